/*
 * Runs the game's launch from device setup to the first game. Start prepares the device and SDK,
 * loads the archive, registers the modules and only then hands over to the framework's start.
 * LaunchComplete later uses that archive to choose the first mode. The makers and the
 * enterFirstGame callback are read from one shared GameParts, so SetGameParts has to be called
 * before Start for those modules to be registered.
 */
#include "app/launch/entry.h"

#include <mutex>

#include "app/archive/archive.h"
#include "app/launch/launch_loader.h"
#include "app/notifications/notific_module.h"
#include "app/orientation/screen_rotate_module.h"
#include "app/ui/ui_module.h"
#include "engine/assets/component_types.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/physics/physics_2d.h"
#include "framework/entry/z.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/operations/kzc_ops_node.h"

namespace solitaire {
namespace {

constexpr int kPhysicsLayers = 32;

Entry::GameParts& Parts() {
    static Entry::GameParts parts;
    return parts;
}

}  // namespace

void Entry::SetGameParts(GameParts parts) {
    Parts() = std::move(parts);
}

// May be called repeatedly; call_once lets the registration run a single time.
void Entry::RegisterType() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The template fields are the framework entry's field list.
        engine::ComponentTypes::Register<Entry>("Entry");
    });
}

// Level 2 needs all three limits met. 3000 MHz, 8 processors and 6144 MB give 2; the same machine
// with 5120 MB gives 1, and with 1024 MB gives 0.
int Entry::QualityLevelFor(int processorMHz, int processorCount, int memoryMB) {
    const bool lowEnd = processorMHz < 2500 || processorCount < 5 || memoryMB < 5121;
    if (!lowEnd) return 2;
    return memoryMB >= 2048 ? 1 : 0;
}

void Entry::SetUpDevice() {
    for (int a = 0; a < kPhysicsLayers; ++a)
        for (int b = 0; b < kPhysicsLayers; ++b) {
            engine::Physics2D::IgnoreLayerCollision(a, b, true);
            engine::Physics::IgnoreLayerCollision(a, b, true);
        }
    // Has to follow the loop, which switched off every pair of layers. Afterwards only layer 0
    // against itself collides, and only in 3D physics.
    engine::Physics::IgnoreLayerCollision(0, 0, false);
    auto& device = engine::Device::Current();
    device.SetQualityLevel(
        QualityLevelFor(device.ProcessorFrequencyMHz(), device.ProcessorCount(), device.SystemMemoryMB()));
    device.SetTargetFrameRate(kFrameRate);
    device.SetScreenSleep(engine::ScreenSleep::SystemSetting);
}

void Entry::Start() {
    SetUpDevice();
    // The SDK starts before a fresh archive or any game module exists.
    Kuzo::KuzoSDK::Init("", "");
    _archive = Zanvo::ZArchiveModule::LoadArchive<Archive>();
    // An empty maker or a null module is skipped, so the modules after it keep their relative
    // order.
    auto add = [this](const GameParts::ModuleMaker& make) {
        if (!make) return;
        if (auto module = make()) AddModule(module);
    };
    AddModule(_archive);
    AddModule(Zanvo::Make<UIModule>());
    AddModule(Zanvo::Make<ScreenRotateModule>());
    add(Parts().gamePlay);
    add(Parts().dailyChallenge);
    AddModule(Zanvo::Make<NotificModule>());
    add(Parts().dailyReward);
    add(Parts().puzzleActivity);
    // Comes last so that the framework starts with the module list complete.
    ZEntry::Start();
}

std::shared_ptr<Zanvo::ZLaunchLoader> Entry::EnterLaunchLoader() {
    return Zanvo::Make<LaunchLoader>();
}

// Called for its effect on the activity records; the result is not used. It does nothing while no
// archive module is available.
void Entry::RefreshActivitySwitch() {
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    if (!archive || !archive->ActivityDataDict()) return;
    archive->ActivityDataDict()->GetActivityOpenByOPG(EActivity::Puzzle);
}

// Gaining and losing focus are treated alike.
void Entry::OnApplicationFocus(bool) {
    RefreshActivitySwitch();
}

void Entry::LaunchComplete() {
    ZEntry::LaunchComplete();
    // Both time arguments are 5 * 24 * 3600 = 432000 seconds, or five days.
    Kuzo::KuzoSDK::PushAddNotific(std::string(Kuzo::NameOf(Kuzo::KZCOPSNode::push_return)),
                                  kReturnPushSeconds, kReturnPushSeconds);
    RefreshActivitySwitch();
    if (!_archive || !Parts().enterFirstGame) return;
    // IsFirstPlay also writes the first-time settings, so it is called once here, and only when
    // there is a callback to enter a game.
    Parts().enterFirstGame(_archive->IsFirstPlay() ? EGameMode::NewGuide
                                                   : _archive->playerData()->lastGameMode());
}

}  // namespace solitaire
