/*
 * Registers component types, tables and SDK hooks right away, but hands over the modules and the
 * launch loader as functions. Those run later, when the entry objects call them, so no game module
 * is made here. Entry receives its share through GameParts, ZEntry through the game setup.
 */
#include "desktop/game_launch.h"

#include "app/archive/archive.h"
#include "app/launch/entry.h"
#include "app/launch/launch_loader.h"
#include "app/notifications/notific_module.h"
#include "app/orientation/screen_rotate_module.h"
#include "app/tables/config_tables.h"
#include "app/ui/ui_module.h"
#include "features/daily_challenge/daily_challenge_module.h"
#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"
#include "framework/launch/launch_component_types.h"
#include "game/data/game_play_module.h"
#include "game/desk/table_component_types.h"
#include "game/effects/tween_curve_scriptable_object.h"
#include "sdk/events/event_hooks.h"
#include "sdk/facade/sdk_component_types.h"
#include "sdk/game/game_sdk_hooks.h"
#include "sdk/operations/strategy_hooks.h"

namespace desktop {
namespace {

// Takes a function instead of a finished module, so an entry that already has a T makes no second
// one. For Archive this also avoids loading the archive again.
template <class T, class Make>
void AddWhenMissing(Zanvo::ZEntry& entry, Make make) {
    if (!entry.GetModule<T>()) entry.AddModule(make());
}

}  // namespace

void InstallGameLaunch() {
    Zanvo::RegisterLaunchComponentTypes();
    Kuzo::RegisterSdkComponentTypes();
    Kuzo::BindStrategyHooks();
    Kuzo::RegisterEventHooks();
    Kuzo::InstallGameSdkHooks();
    Zanvo::RegisterConfigTables();
    solitaire::RegisterTableComponentTypes();
    solitaire::TweenCurveScriptableObject::RegisterType();
    solitaire::Entry::RegisterType();
    solitaire::Entry::GameParts parts;
    parts.gamePlay = [] { return Zanvo::Make<solitaire::GamePlayModule>(); };
    parts.dailyChallenge = [] { return Zanvo::Make<solitaire::DailyChallengeModule>(); };
    // The module is looked up when the first game starts, not when this is installed. InitGame
    // runs before EnterGame; without the module neither is called.
    parts.enterFirstGame = [](solitaire::EGameMode mode) {
        auto module = Zanvo::Z::Module<solitaire::GamePlayModule>();
        if (!module) return;
        module->InitGame();
        module->EnterGame(mode, true);
    };
    solitaire::Entry::SetGameParts(std::move(parts));
    Zanvo::ZEntry::SetGameSetup({
        [](Zanvo::ZEntry& entry) {
            using namespace solitaire;
            // The archive comes first and the others follow in the order written here, each added
            // after the one before it.
            AddWhenMissing<Archive>(entry, [] { return Zanvo::ZArchiveModule::LoadArchive<Archive>(); });
            AddWhenMissing<UIModule>(entry, [] { return Zanvo::Make<UIModule>(); });
            AddWhenMissing<ScreenRotateModule>(entry, [] { return Zanvo::Make<ScreenRotateModule>(); });
            AddWhenMissing<NotificModule>(entry, [] { return Zanvo::Make<NotificModule>(); });
        },
        [] { return Zanvo::Make<solitaire::LaunchLoader>(); },
    });
}

}  // namespace desktop
