/*
 * Backs the static facade with its shared state: weak module caches, two event handlers and the
 * catalog hash. Module getters go through CachedModule, camera calls pass to the current entry
 * object, and launch settings are asked of the launch manager on each call. The caches are weak,
 * so the facade does not keep a module alive; the entry's registry does.
 */
#include "framework/entry/z.h"

#include <optional>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "framework/archive/z_archive_module.h"
#include "framework/audio/z_audio_module.h"
#include "framework/core/z_state_machine.h"
#include "framework/launch/z_launch_manager.h"

namespace Zanvo {
namespace {
// No value means the store has not been asked yet, which an empty hash text could not tell apart.
std::optional<std::string> gCatalogHash;
}

std::function<void(const engine::Ref<ZEntry>&)> Z::onCreateGame;
std::function<void(const engine::DateTime&)> Z::onGetServerDateTime;
std::weak_ptr<ZGameMachine> Z::_gameMachine;
std::weak_ptr<ZAudioModule> Z::_audioModule;
std::weak_ptr<ZArchiveModule> Z::_dataModule;
std::weak_ptr<ZUIModule> Z::_uiModule;
std::weak_ptr<ZSceneModule> Z::_sceneModule;
std::weak_ptr<ZSceneLoadModule> Z::_sceneLoaderModule;

std::shared_ptr<ZGameMachine> Z::GameMachine() {
    return CachedModule(_gameMachine);
}

std::shared_ptr<ZAudioModule> Z::AudioModule() {
    return CachedModule(_audioModule);
}

std::shared_ptr<ZArchiveModule> Z::ArchiveModule() {
    return CachedModule(_dataModule);
}

std::shared_ptr<ZUIModule> Z::UIModule() {
    return CachedModule(_uiModule);
}

std::shared_ptr<ZSceneModule> Z::SceneMudule() {
    return CachedModule(_sceneModule);
}

std::shared_ptr<ZSceneLoadModule> Z::SceneLoaderModule() {
    return CachedModule(_sceneLoaderModule);
}

void Z::InsertAtFirst(const engine::Ref<engine::Camera>& camera) {
    if (auto entry = ZEntry::instance()) entry->InsertAtFirst(camera);
}

void Z::AddCameraAtLast(const engine::Ref<engine::Camera>& camera) {
    if (auto entry = ZEntry::instance()) entry->AddCameraAtLast(camera);
}

void Z::RemoveCamera(const engine::Ref<engine::Camera>& camera) {
    if (auto entry = ZEntry::instance()) entry->RemoveCamera(camera);
}

void Z::LogError(std::string_view message) {
    engine::Log::Error(message);
}

void Z::LogWarning(std::string_view message) {
    engine::Log::Warning(message);
}

void Z::DispatchCreateGane(const engine::Ref<ZEntry>& instance) {
    if (!onCreateGame) return;
    // Runs a copy, so a handler that clears or replaces onCreateGame does not destroy the function
    // being executed.
    auto call = onCreateGame;
    engine::Guard("onCreateGame", [&] { call(instance); });
}

void Z::OnGetServerTime(const engine::DateTime& localTime) {
    if (!onGetServerDateTime) return;
    auto call = onGetServerDateTime;
    engine::Guard("onGetServerDateTime", [&] { call(localTime); });
}

namespace {

// Looks the manager up afresh each time; callers test the result for null and give their own
// fallback.
std::shared_ptr<ZLaunchManager> LaunchManager() {
    auto manager = ZLaunchManager::instance().Lock();
    if (!manager) Z::LogError("接口调用过早……");
    return manager;
}

}  // namespace

bool Z::useOnGUI() {
    auto manager = LaunchManager();
    return manager && manager->useOnGUI();
}

bool Z::requestUpdateAssets() {
    auto manager = LaunchManager();
    return manager && manager->requestUpdateAssets();
}

engine::SystemLanguage Z::currentLanguage() {
    if (auto manager = LaunchManager()) return manager->currentLanguage();
    // With no manager the device answers, and with no current app either, the environment does.
    return engine::App::Current() ? engine::Device::Current().Language() : engine::LanguageFromEnvironment();
}

void Z::currentLanguage(engine::SystemLanguage language) {
    if (auto manager = LaunchManager()) manager->currentLanguage(language);
}

const std::string& Z::currentCatalogHash() {
    if (!gCatalogHash) {
        auto* app = engine::App::Current();
        // The first read settles the value, an empty one included; later calls answer from memory
        // until the setter or Reset changes it.
        gCatalogHash = app ? app->Store().GetString("CurrentHashValue") : std::string();
    }
    return *gCatalogHash;
}

void Z::currentCatalogHash(std::string value) {
    // Changes the value in memory; nothing is written to the settings store here.
    gCatalogHash = std::move(value);
}

// Clearing the hash makes the next read ask the store again, and references handed out by
// currentCatalogHash end here.
void Z::Reset() {
    onCreateGame = nullptr;
    onGetServerDateTime = nullptr;
    _gameMachine.reset();
    _audioModule.reset();
    _dataModule.reset();
    _uiModule.reset();
    _sceneModule.reset();
    _sceneLoaderModule.reset();
    gCatalogHash.reset();
    ResetSheetRegistry();
}

}  // namespace Zanvo
