// ZEntry: the one entry object of the running game, an engine behaviour. It keeps the module registry (by
// exact run-time type, in registration order), forwards the engine's frame, pause, quit and destroy
// notifications to the modules in that order, and hosts the game's frame-stepped routines (StartRoutine on
// instance()).
//
// The game's entry derives from it: its Start registers the game's modules (its archive first) and then runs
// this Start, which loads the framework's own archive module when none is registered and counts the launch.
//
// It also keeps the camera stack: the base camera from its template and the overlay cameras drawn after it
// (the desk camera first, then the panel cameras the UI module sorts in).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/component_types.h"
#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "framework/core/z_module.h"

namespace Zanvo {

class ZArchiveSaver;
class ZArchiveModule;
class ZAssetUpdateState;
class ZLaunchLoader;
class ZProgressState;

// Which of the entry object's passes run: the launch manager's switches. These are its construction defaults.
struct ZPassSwitches {
    bool useUpdate = true;
    bool useFixedUpdate = false;
    bool useLateUpdate = false;
    bool useOnGUI = false;
};

class ZEntry;

// What the program gives every entry object while the game has no entry class of its own: the modules to
// register before the framework's (as a game entry's start does), and the launch's loader.
struct ZGameSetup {
    std::function<void(ZEntry&)> registerModules;
    std::function<std::shared_ptr<ZLaunchLoader>()> launchLoader;
};

class ZEntry : public engine::Behaviour {
public:
    ZEntry() = default;
    // An entry object made from its template starts with an empty registry.
    ZEntry(const ZEntry& other) : engine::Behaviour(other) { engine::CopyListedFields(*this, other); }

    // Set by the entry object's template; a game entry's type registers them too.
    ENGINE_FIELDS(_baseCamera, _uiTempleteCanvas)

    // The entry object, or null while there is none.
    static engine::Ref<ZEntry> instance();
    // For the entry objects made from now on; an empty setup gives the framework's alone.
    static void SetGameSetup(ZGameSetup setup);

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

    const engine::Ref<engine::Camera>& baseCamera() const { return _baseCamera; }
    // The canvas that every panel's canvas, scaler, camera and clips are copied from.
    const engine::Ref<engine::Canvas>& uiTempleteCanvas() const { return _uiTempleteCanvas; }
    const engine::Ref<engine::EventSystem>& eventSystem() const { return _eventSystem; }

    // The camera stack. Inserting a camera that is in the stack moves it; one that is not becomes an
    // overlay camera. Without a base camera these do nothing.
    engine::Ref<engine::Camera> currentBaseCamera() const;
    void InsertAtFirst(const engine::Ref<engine::Camera>& camera);
    void AddCameraAtLast(const engine::Ref<engine::Camera>& camera);
    void InsertCamera(const engine::Ref<engine::Camera>& camera, int index);
    void RemoveCamera(const engine::Ref<engine::Camera>& camera);
    // -1 for a null camera or one not in the stack.
    int GetCameraIndex(const engine::Ref<engine::Camera>& camera) const;
    // Moves the stack to another base camera (null: the entry's own), which is drawn as a base camera; the
    // entry's own base camera is on only while it is the base.
    void ReplaceBaseCamera(engine::Ref<engine::Camera> camera);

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

    // The launch, once the launch panel is open: the content update when the launch manager asks for it,
    // then the launch load, then ZStart of every module and LaunchComplete.
    // The content-update state, over the content update's share of the bar.
    virtual std::shared_ptr<ZAssetUpdateState> EnterLaunchAssetUpdate();
    // The content update has ended. Either way the launch load follows: a failed update leaves the local
    // content in use.
    virtual void LaunchAssetsUpdateComplete(bool completeLoaded);
    // The launch's loader: the game setup's, else the framework's.
    virtual std::shared_ptr<ZLaunchLoader> EnterLaunchLoader();
    // The end of the launch, after every module got ZStart. Empty here.
    virtual void LaunchComplete() {}

protected:
    // Set by the entry object's template.
    engine::Ref<engine::Camera> _baseCamera;
    engine::Ref<engine::Canvas> _uiTempleteCanvas;

    // The launch manager's switches; the construction defaults without one.
    virtual ZPassSwitches passSwitches() const;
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
    void OpenLaunchPanel();
    void OnLaunchPanelOpened();
    void EnterLaunchLoad();
    // Hears a launch step end, keeping why it broke off for the line that tells of it.
    void HeardLaunchStep(const std::weak_ptr<ZProgressState>& step);
    // " (why)" after the text of a launch step that broke off; empty when it gave no reason.
    std::string LaunchStepCause() const;
    engine::CameraStack* CurrentStack() const;

    mutable engine::Ref<engine::Camera> _currentBaseCamera;
    mutable bool currentBaseTaken_ = false;
    engine::Ref<engine::EventSystem> _eventSystem;
    std::weak_ptr<ZArchiveSaver> _archiveModule;
    bool _inPaused = false;
    std::string _launchStepFailure;
    std::unordered_map<ZType, std::shared_ptr<ZModule>> _type2ModuleDict;
    std::vector<ZType> _typesList;
};

}  // namespace Zanvo
