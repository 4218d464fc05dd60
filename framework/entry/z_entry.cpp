/*
 * Drives the game from the entry object's start to its destruction. Start registers the game's
 * modules, settles the archive, fills in the framework's modules and opens the launch panel; then
 * an optional content update and the launch load run as states of the game machine, and a
 * successful load sends ZStart to the modules. Frame, pause, quit and destroy calls walk the
 * registry, a type list for the order beside a map from type to module, and the two must change
 * together. Launch callbacks lock a reference to the entry first, so one that is gone is left
 * alone.
 */
#include "framework/entry/z_entry.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "framework/archive/z_archive_module.h"
#include "framework/audio/z_audio_module.h"
#include "framework/core/z_archive_saver.h"
#include "framework/core/z_state_machine.h"
#include "framework/entry/z.h"
#include "framework/launch/z_asset_update_state.h"
#include "framework/launch/z_base_loading_panel.h"
#include "framework/launch/z_launch_manager.h"
#include "framework/launch/z_load_module.h"
#include "framework/launch/z_loading_state.h"
#include "framework/launch/z_scene_load_module.h"
#include "framework/launch/z_scene_module.h"
#include "framework/ui/framework_component_types.h"
#include "framework/ui/z_ui_module.h"

namespace Zanvo {
namespace {
engine::Ref<ZEntry> gInstance;
// Read at Start and again when the launch loader is made, so a setup given between the two still
// decides the loader.
ZGameSetup gGameSetup;
}  // namespace

void ZEntry::SetGameSetup(ZGameSetup setup) {
    gGameSetup = std::move(setup);
}

engine::Ref<ZEntry> ZEntry::instance() {
    return gInstance;
}

void ZEntry::Awake() {
    RegisterFrameworkComponentTypes();
    auto current = gInstance.Lock();
    if (!current) {
        gInstance = SelfRef<ZEntry>();
        _eventSystem = GetGameObject()->GetComponentInChildren<engine::EventSystem>(true);
        return;
    }
    if (current.get() == this) return;
    // The name is taken first, since the destruction below may end this object.
    std::string typeName = ZType::Of(*this).FullName();
    // On the same game object just this component goes; a duplicate elsewhere takes its whole game
    // object with it.
    if (current->GetGameObject() == GetGameObject()) {
        engine::DestroyImmediate(SelfRef<engine::Object>());
        Z::LogWarning("只允许挂载一个 " + typeName);
    } else {
        engine::DestroyImmediate(GetGameObject());
        Z::LogWarning("只允许存在一个 " + typeName);
    }
}

void ZEntry::Start() {
    // A copy is called, so a callback that calls SetGameSetup does not replace the function it is
    // running in.
    if (auto registerModules = gGameSetup.registerModules)
        engine::Guard("the game setup's modules", [&] { registerModules(*this); });
    // Asked after the game's modules are in, so the game's own archive is found first and the
    // framework's is loaded just when there is none.
    auto archive = GetModule<ZArchiveSaver>();
    if (!archive) {
        auto loaded = ZArchiveModule::LoadArchive<ZArchiveModule>();
        AddModule(loaded);
        archive = loaded;
    }
    _archiveModule = archive;
    // An archive saver of another kind is not counted, since the launch count is read and set
    // through ZArchiveModule.
    if (auto module = std::dynamic_pointer_cast<ZArchiveModule>(archive)) CountLaunch(*module);
    AddFrameworkModules();
    // Handlers run after the framework's modules are added and before the launch panel is asked
    // for.
    Z::DispatchCreateGane(SelfRef<ZEntry>());
    OpenLaunchPanel();
}

ZPassSwitches ZEntry::passSwitches() const {
    auto manager = ZLaunchManager::instance().Lock();
    return manager ? manager->passSwitches() : ZPassSwitches{};
}

void ZEntry::OpenLaunchPanel() {
    auto ui = GetModule<ZUIModule>();
    if (!ui) return;
    auto self = SelfRef<ZEntry>();
    ui->OpenPanel(ZType::Of<ZLaunchPanel>(), false, [self](const std::shared_ptr<ZPanel>&) {
        if (auto entry = self.Lock()) entry->OnLaunchPanelOpened();
    });
}

void ZEntry::OnLaunchPanelOpened() {
    engine::Log::Info("launch panel Opened");
    if (Z::requestUpdateAssets()) {
        // A null state, which an override may return, falls through to the launch load instead of
        // ending the launch.
        if (auto state = EnterLaunchAssetUpdate()) {
            engine::Log::Info("content update");
            if (auto machine = GetModule<ZGameMachine>()) machine->Enter(state);
            return;
        }
    }
    EnterLaunchLoad();
}

std::shared_ptr<ZAssetUpdateState> ZEntry::EnterLaunchAssetUpdate() {
    auto self = SelfRef<ZEntry>();
    // The completion callback is built before the state it reports on exists, so it gets a shared
    // holder that is filled right after. The holder is weak towards the state; a strong one would
    // close a cycle from state to callback to holder and back, keeping the state alive.
    auto step = std::make_shared<std::weak_ptr<ZProgressState>>();
    auto state = Make<ZAssetUpdateState>(
        [self, step](bool completeLoaded) {
            if (auto entry = self.Lock()) {
                entry->HeardLaunchStep(*step);
                entry->LaunchAssetsUpdateComplete(completeLoaded);
            }
        },
        0.0f, cdnAssetProgressTotal());
    *step = state;
    return state;
}

void ZEntry::HeardLaunchStep(const std::weak_ptr<ZProgressState>& step) {
    auto state = step.lock();
    // Overwritten at the end of each step, so a reason left by the content update does not show up
    // in the launch load's message. A state already gone gives no reason.
    _launchStepFailure = state ? state->failure() : std::string();
}

std::string ZEntry::LaunchStepCause() const {
    return _launchStepFailure.empty() ? std::string() : " (" + _launchStepFailure + ")";
}

void ZEntry::LaunchAssetsUpdateComplete(bool completeLoaded) {
    if (!completeLoaded) Z::LogWarning("资源未完整更新……,使用本地资源进入游戏……" + LaunchStepCause());
    EnterLaunchLoad();
}

std::shared_ptr<ZLaunchLoader> ZEntry::EnterLaunchLoader() {
    if (auto launchLoader = gGameSetup.launchLoader) {
        std::shared_ptr<ZLaunchLoader> loader;
        engine::Guard("the game setup's launch loader", [&] { loader = launchLoader(); });
        return loader;
    }
    return Make<ZLaunchLoader>();
}

void ZEntry::EnterLaunchLoad() {
    auto loader = EnterLaunchLoader();
    // A setup function or an override may give no loader; the launch then goes on with the
    // framework's.
    if (!loader) {
        Z::LogWarning("不提供一个自定义的启动加载器,那么使用框架自己的ZLaunchLoader");
        loader = Make<ZLaunchLoader>();
    }
    // The load's range starts where the update's share ends, whether or not an update ran: with
    // the default shares 0.6 and 0.4 the bar goes from 0.60 to 1.00.
    float start = cdnAssetProgressTotal();
    float end = start + launchLoaderProgressTotal();
    auto self = SelfRef<ZEntry>();
    auto step = std::make_shared<std::weak_ptr<ZProgressState>>();
    auto state = Make<ZLoadingState>(
        loader, nullptr,
        [self, step](bool completeLoaded) {
            if (auto entry = self.Lock()) {
                entry->HeardLaunchStep(*step);
                entry->LaunchLoaderComplete(completeLoaded);
            }
        },
        start, end);
    *step = state;
    char range[64];
    std::snprintf(range, sizeof range, ", bar %.2f to %.2f", start, end);
    engine::Log::Info("launch load: " + loader->GetZType().FullName() + range);
    if (auto machine = GetModule<ZGameMachine>()) machine->Enter(state);
}

void ZEntry::CountLaunch(ZArchiveModule& archive) {
    // The count stays at INT32_MAX, since one more would overflow.
    if (archive.launch_count() < INT32_MAX) archive.launch_count(archive.launch_count() + 1);
#ifndef NDEBUG
    engine::Log::Info("app version: " + ZArchiveModule::CurrentAppVersion());
    engine::Log::Info("first launch version: " + archive.storedFirstLaunchVersion());
    engine::Log::Info("launch count: " + std::to_string(archive.launch_count()));
    engine::Log::Info("launches completed by this version: " +
                      std::to_string(archive.currentVersionCompleteLaunchTimes()));
    engine::Log::Info("bound platform: " + archive.bind_platform_name() + " " + archive.bind_platform_id());
    if (engine::App::Current()) engine::Log::Info("content cache: " + engine::Device::Current().CachePath());
#endif
}

template <class T>
void ZEntry::AddModuleWhenMissing() {
    // GetModule also matches derived types, so a game's subclass counts as present and is kept.
    if (!GetModule<T>()) AddModule(Make<T>());
}

// Modules added here take their places in the passes in this order, after the game's own.
// DestroyFrameworkModules takes the last five in reverse, so a change here should be matched
// there.
void ZEntry::AddFrameworkModules() {
    AddModuleWhenMissing<ZLoadModule>();
    AddModuleWhenMissing<ZGameMachine>();
    AddModuleWhenMissing<ZAudioModule>();
    AddModuleWhenMissing<ZUIModule>();
    AddModuleWhenMissing<ZSceneLoadModule>();
    AddModuleWhenMissing<ZSceneModule>();
}

// ZLoadModule is not among them, so it goes in the first destroy pass with the game's modules.
bool ZEntry::IsDestroyedLast(const ZModule& module) {
    return dynamic_cast<const ZGameMachine*>(&module) != nullptr ||
           dynamic_cast<const ZAudioModule*>(&module) != nullptr ||
           dynamic_cast<const ZUIModule*>(&module) != nullptr ||
           dynamic_cast<const ZSceneLoadModule*>(&module) != nullptr ||
           dynamic_cast<const ZSceneModule*>(&module) != nullptr;
}

void ZEntry::DestroyFrameworkModules() {
    // This entry's own modules: a second entry that destroys itself must not tear down the first one's.
    auto destroy = [](const std::shared_ptr<ZModule>& module) {
        // A module already destroyed, for instance by another module's hook, is skipped so that
        // ZDestroy does not run on it again.
        if (module && !module->isDestroyed())
            engine::Guard([&] { return "ZDestroy of " + module->GetZType().FullName(); },
                          [&] { module->ZDestroy(); });
    };
    destroy(GetModule<ZSceneModule>());
    destroy(GetModule<ZSceneLoadModule>());
    destroy(GetModule<ZUIModule>());
    destroy(GetModule<ZAudioModule>());
    destroy(GetModule<ZGameMachine>());
}

// Compares the new type with the registered ones in order, and the first related type decides.
// With ZUIModule and ZSceneModule registered, a subclass of ZUIModule takes the first place and
// ZSceneModule keeps the second; adding a plain ZUIModule after that is refused.
void ZEntry::AddModule(const std::shared_ptr<ZModule>& targetModule) {
    if (!targetModule) {
        Z::LogError("AddModule: a null module is not registered");
        return;
    }
    ZType type = targetModule->GetZType();
    auto destroy = [](const std::shared_ptr<ZModule>& old) {
        if (old && !old->isDestroyed())
            engine::Guard([&] { return "ZDestroy of " + old->GetZType().FullName(); },
                          [&] { old->ZDestroy(); });
    };
    for (size_t i = 0; i < _typesList.size(); ++i) {
        ZType left = _typesList[i];
        if (type.IsSubclassOf(left)) {
            // The registry is settled before the old module's hooks run.
            auto old = _type2ModuleDict[left];
            _type2ModuleDict.erase(left);
            // Reusing the slot keeps the module's place in the order of the passes.
            _typesList[i] = type;
            _type2ModuleDict[type] = targetModule;
            engine::Log::Info("module registered: " + type.FullName() + " in place of " + left.FullName());
            destroy(old);
            return;
        }
        if (left.IsSubclassOf(type)) {
            Z::LogWarning(type.FullName() + " 替换 " + left.FullName() + " 无效，模块父类无法替换子类模块!");
            return;
        }
        if (left == type) {
            auto old = _type2ModuleDict[left];
            // The same object again must leave before destroy is reached, which would end the
            // module that stays registered.
            if (old == targetModule) {
                Z::LogError("重复添加模块>" + type.FullName() + "!");
                return;
            }
            // The key is unchanged, so the type list needs no edit, and the new module is in place
            // before the old one's hook runs.
            _type2ModuleDict[type] = targetModule;
            engine::Log::Info("module registered again: " + type.FullName());
            destroy(old);
            return;
        }
    }
    _typesList.push_back(type);
    _type2ModuleDict[type] = targetModule;
    engine::Log::Info("module registered: " + type.FullName());
}

template <class Call>
void ZEntry::ForEachModule(const char* pass, Call&& call) {
    // Modules registered during the walk wait for the next one; the map lookup allocates nothing.
    const size_t count = _typesList.size();
    // Walks by index, since a hook that registers a module may make the list reallocate. With
    // three modules, a fourth added by the second one's hook is first called in the next pass. The
    // second bound covers a list that shrinks, as when OnDestroy clears it during a walk.
    for (size_t i = 0; i < count && i < _typesList.size(); ++i) {
        auto it = _type2ModuleDict.find(_typesList[i]);
        if (it == _type2ModuleDict.end()) continue;
        std::shared_ptr<ZModule> module = it->second;  // a hook may replace it in the registry
        if (!module || module->isDestroyed()) continue;
        engine::Guard([&] { return std::string(pass) + " of " + module->GetZType().FullName(); },
                      [&] { call(*module); });
    }
}

void ZEntry::Update() {
    if (!passSwitches().useUpdate) return;
    ForEachModule("ZUpdate", [](ZModule& m) { m.ZUpdate(); });
}

void ZEntry::FixedUpdate() {
    if (!passSwitches().useFixedUpdate) return;
    ForEachModule("ZFixedUpdate", [](ZModule& m) { m.ZFixedUpdate(); });
}

void ZEntry::LateUpdate() {
    if (!passSwitches().useLateUpdate) return;
    ForEachModule("ZLateUpdate", [](ZModule& m) { m.ZLateUpdate(); });
}

void ZEntry::OnGUI() {
    if (!passSwitches().useOnGUI) return;
    ForEachModule("ZOnGUI", [](ZModule& m) { m.ZOnGUI(); });
}

std::shared_ptr<ZArchiveSaver> ZEntry::HeldArchive() {
    auto held = _archiveModule.lock();
    // Whether it is destroyed can be asked just of a saver that is also a ZLogic; another kind
    // counts as usable while it exists.
    auto* logic = dynamic_cast<ZLogic*>(held.get());
    if (held && (!logic || !logic->isDestroyed())) return held;
    // The module taken at start was replaced since: the registered one saves instead.
    held = GetModule<ZArchiveSaver>();
    _archiveModule = held;
    return held;
}

void ZEntry::OnApplicationPause(bool pause) {
    _inPaused = pause;
    // Modules hear of the pause before the archive saves, so data they hand it in this hook is
    // there for that save. The upload comes after the save, and a resume stops after this walk.
    ForEachModule("ZApplicationPause", [this](ZModule& m) { m.ZApplicationPause(_inPaused); });
    if (!_inPaused) return;
    if (auto archive = HeldArchive()) {
        engine::Guard("SaveAll of the archive at pause", [&] { archive->SaveAll(); });
        engine::Guard("UploadArchive2Cloud at pause", [&] { archive->UploadArchive2Cloud(nullptr); });
    }
}

void ZEntry::OnApplicationQuit() {
    ForEachModule("ZApplicationQuit", [](ZModule& m) { m.ZApplicationQuit(); });
    // A quit while paused keeps the save made at the pause.
    if (!_inPaused)
        if (auto archive = HeldArchive())
            engine::Guard("SaveAll of the archive at quit", [&] { archive->SaveAll(); });
    // This comes last because OnDestroy destroys the modules and clears the registry, which the
    // hooks and the save above still need.
    engine::DestroyImmediate(GetGameObject());
}

void ZEntry::OnDestroy() {
    // The first pass takes the game's modules and ZLoadModule in registration order, while the
    // framework modules they may still use are alive; DestroyFrameworkModules then takes those.
    ForEachModule("ZDestroy", [](ZModule& m) {
        if (!IsDestroyedLast(m)) m.ZDestroy();
    });
    DestroyFrameworkModules();
    _type2ModuleDict.clear();
    _typesList.clear();
    _archiveModule.reset();
    // A duplicate entry being destroyed must leave the first one's instance in place, hence the
    // comparison with this.
    if (gInstance.Weak().lock().get() == this) gInstance.Reset();
}

void ZEntry::LaunchLoaderComplete(bool completeLoaded) {
    // A failed load stops the launch here: no module gets ZStart and LaunchComplete does not run.
    if (!completeLoaded) {
        Z::LogError("启动Loader加载失败??????" + LaunchStepCause());
        return;
    }
    // A module appended from inside a ZStart is outside this walk, so it has to be registered
    // earlier to get the call.
    ForEachModule("ZStart", [](ZModule& m) {
        engine::Log::Info("ZStart: " + m.GetZType().FullName());
        m.ZStart();
    });
    engine::Guard("LaunchComplete", [&] { LaunchComplete(); });
    engine::Log::Info("LaunchComplete");
}

engine::Ref<engine::Camera> ZEntry::currentBaseCamera() const {
    // Fixes the current base on first use, once a template camera is there. After that the stored
    // reference answers even when its camera is gone, and CurrentStack then gives null.
    if (!currentBaseTaken_ && _baseCamera) {
        _currentBaseCamera = _baseCamera;
        currentBaseTaken_ = true;
    }
    return currentBaseTaken_ ? _currentBaseCamera : _baseCamera;
}

engine::CameraStack* ZEntry::CurrentStack() const {
    auto base = currentBaseCamera().Lock();
    // The stack belongs to the base camera, so callers fetch it anew on each call instead of
    // keeping the pointer across a base change.
    return base ? &base->Stack() : nullptr;
}

void ZEntry::InsertCamera(const engine::Ref<engine::Camera>& camera, int index) {
    auto* stack = CurrentStack();
    auto cam = camera.Lock();
    if (!stack || !cam) return;
    // Taking the camera out first shifts the later ones down, so index counts without it: with
    // desk, bag and shop in the stack, moving desk to index 1 gives bag, desk, shop.
    if (stack->Contains(camera))
        stack->Remove(camera);
    else if (cam->RenderType() != engine::CameraRenderType::Overlay)
        cam->SetRenderType(engine::CameraRenderType::Overlay);
    stack->Insert(index, camera);
}

void ZEntry::InsertAtFirst(const engine::Ref<engine::Camera>& camera) {
    InsertCamera(camera, 0);
}

void ZEntry::AddCameraAtLast(const engine::Ref<engine::Camera>& camera) {
    InsertCamera(camera, std::numeric_limits<int>::max());  // clamped to the end
}

void ZEntry::RemoveCamera(const engine::Ref<engine::Camera>& camera) {
    if (auto* stack = CurrentStack(); stack && camera) stack->Remove(camera);
}

int ZEntry::GetCameraIndex(const engine::Ref<engine::Camera>& camera) const {
    auto* stack = CurrentStack();
    return stack ? stack->IndexOf(camera) : -1;
}

void ZEntry::ReplaceBaseCamera(engine::Ref<engine::Camera> camera) {
    if (!camera) camera = _baseCamera;
    auto current = currentBaseCamera();
    auto next = camera.Lock();
    // Leaves before any change when the camera is already the base; clearing its stack below would
    // lose the overlays.
    if (!next || current == camera) return;
    auto old = current.Lock();
    // Just the entry's own camera is switched off; another base camera being replaced keeps its
    // enabled state.
    if (old && current == _baseCamera) old->SetEnabled(false);
    // Overlays from an earlier use go first, so the new base ends with just the ones moved from
    // the old.
    next->Stack().Clear();
    if (old)
        for (const auto& overlay : old->Stack().Cameras())
            next->Stack().Add(overlay);
    next->SetRenderType(engine::CameraRenderType::Base);
    _currentBaseCamera = camera;
    currentBaseTaken_ = true;
    // Emptied after the copy, because the loop above reads this list; the overlays are then in the
    // new base's stack and no longer in the old one's.
    if (old) old->Stack().Clear();
    if (camera == _baseCamera) next->SetEnabled(true);
}

}  // namespace Zanvo
