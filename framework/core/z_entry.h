// ZEntry: the one entry object of the running game, an engine behaviour. It keeps the module registry (by
// exact run-time type, in registration order), forwards the engine's frame, pause, quit and destroy
// notifications to the modules in that order, and hosts the game's frame-stepped routines (StartRoutine on
// instance()).
//
// The game's entry derives from it: its Start registers the game's modules (its archive first) and then runs
// this Start, which loads the framework's own archive module when none is registered and counts the launch.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "framework/core/z_module.h"

namespace Zanvo {

class ZArchiveSaver;
class ZArchiveModule;

// Which of the entry object's passes run: the launch manager's switches. These are its construction defaults.
struct ZPassSwitches {
    bool useUpdate = true;
    bool useFixedUpdate = false;
    bool useLateUpdate = false;
    bool useOnGUI = false;
};

class ZEntry : public engine::Behaviour {
public:
    ZEntry() = default;
    // An entry object made from its template starts with an empty registry.
    ZEntry(const ZEntry& other) : engine::Behaviour(other) {}

    // The entry object, or null while there is none.
    static engine::Ref<ZEntry> instance();

    // Registers a module under its exact run-time type: a subclass of a registered module replaces it in its
    // place; a base class of a registered module is refused; another object of the same type replaces the
    // registered one in its place.
    void AddModule(const std::shared_ptr<ZModule>& targetModule);
    // The module of the first registered type that is T or derives from it.
    template <class T>
    std::shared_ptr<T> GetModule() const {
        for (const auto& type : _typesList) {
            auto it = _type2ModuleDict.find(type);
            if (it == _type2ModuleDict.end()) continue;
            if (auto module = std::dynamic_pointer_cast<T>(it->second)) return module;
        }
        return nullptr;
    }
    const std::vector<ZType>& typesList() const { return _typesList; }

    // Shares of the loading bar: the content update, then the launch load.
    virtual float cdnAssetProgressTotal() const { return 0.6f; }
    virtual float launchLoaderProgressTotal() const { return 0.4f; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnGUI() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // The end of the launch, after every module got ZStart. Empty here.
    virtual void LaunchComplete() {}

protected:
    virtual ZPassSwitches passSwitches() const { return {}; }
    // The launch load has ended: on success every live module gets ZStart in registration order, then
    // LaunchComplete runs.
    void LaunchLoaderComplete(bool completeLoaded);

private:
    template <class Call>
    void ForEachModule(const char* pass, Call&& call);
    // One more launch on the archive; in a debug build, the launch's figures as information lines.
    static void CountLaunch(ZArchiveModule& archive);
    template <class T>
    void AddModuleWhenMissing();
    void AddFrameworkModules();
    // Framework modules that the game's modules may still use while they are destroyed.
    static bool IsDestroyedLast(const ZModule& module);
    void DestroyFrameworkModules();
    std::shared_ptr<ZArchiveSaver> HeldArchive();

    std::weak_ptr<ZArchiveSaver> _archiveModule;
    bool _inPaused = false;
    std::unordered_map<ZType, std::shared_ptr<ZModule>> _type2ModuleDict;
    std::vector<ZType> _typesList;
};

}  // namespace Zanvo
