// Launches of the game's archive for tests: an entry that loads and registers Archive as the game's does,
// the first frame (the entry's start: launch count), then the modules' start as at the end of the launch
// load, with small Item, LevelUpdate, ExpModeSetting and theme sheets registered.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/archive/archive.h"
#include "app/tables/card_back_style_sheet_data.h"
#include "app/tables/card_front_style_sheet_data.h"
#include "app/tables/exp_mode_setting_sheet_data.h"
#include "app/tables/game_bg_sheet_data.h"
#include "app/tables/item_sheet_data.h"
#include "app/tables/level_update_sheet_data.h"
#include "engine/core/game_object.h"
#include "engine/host/host_classes.h"
#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"
#include "tests/framework/quiet_ui_module.h"
#include "tests/framework/sheet_fixture.h"
#include "tests/support/scripted_host.h"
#include "tests/support/test_app.h"

namespace archive_fixture {

class GameEntry : public Zanvo::ZEntry {
public:
    void Start() override {
        AddModule(Zanvo::ZArchiveModule::LoadArchive<solitaire::Archive>());
        AddModule(Zanvo::Make<testing_support::QuietUIModule>());
        ZEntry::Start();
    }
    using ZEntry::LaunchLoaderComplete;
};

// Sheets read as the loader reads them; the fixture's folder lives as long as the test program.
inline testing_support::SheetFixture& Sheets() {
    static testing_support::SheetFixture fixture;
    return fixture;
}

// Coins start at 100, magic wands at 2.
inline std::shared_ptr<Zanvo::ItemSheetData> ItemSheet(std::vector<std::pair<int, int>> rows = {{10001, 100},
                                                                                                {10002, 2}}) {
    engine::json::Json list = engine::json::Json::array();
    for (auto [key, initNum] : rows)
        list.push_back({{"key", key}, {"initNum", initNum}});
    return Sheets().Read<Zanvo::ItemSheetData>("Item", list);
}

// Three levels of 100, 200 and 300 experience; level n gives n x 10 coins.
inline std::shared_ptr<Zanvo::LevelUpdateSheetData> LevelSheet() {
    engine::json::Json list = engine::json::Json::array();
    for (int level = 1; level <= 3; ++level)
        list.push_back({{"key", level},
                        {"level", level},
                        {"exp", level * 100},
                        {"rewardList", {{0, 10001, level * 10}}}});
    return Sheets().Read<Zanvo::LevelUpdateSheetData>("LevelUpdate", list);
}

// One theme sheet row: key, obtain way and price.
struct ThemeRow {
    int key, obtain, price;
};
// Each kind: 1 free, 2 at 0 coins, 3 for 50 coins, 4 at level 2, 5 by video, 6 daily reward, 7 puzzle.
inline const std::vector<ThemeRow> kThemeRows = {{1, -1, 0}, {2, 0, 0}, {3, 0, 50}, {4, 4, 2},
                                                 {5, 3, 0},  {6, 1, 0}, {7, 2, 0}};

template <class Sheet>
std::shared_ptr<Sheet> ThemeSheet(const std::string& name, const std::vector<ThemeRow>& rows = kThemeRows) {
    engine::json::Json list = engine::json::Json::array();
    for (auto [key, obtain, price] : rows)
        list.push_back({{"key", key}, {"obtain", obtain}, {"price", price}});
    return Sheets().Read<Sheet>(name, list);
}

inline void RegisterThemeSheets(const std::vector<ThemeRow>& rows = kThemeRows) {
    Zanvo::Z::CacheSheetData(ThemeSheet<Zanvo::CardBackStyleSheetData>("CardBackStyle", rows));
    Zanvo::Z::CacheSheetData(ThemeSheet<Zanvo::CardFrontStyleSheetData>("CardFrontStyle", rows));
    Zanvo::Z::CacheSheetData(ThemeSheet<Zanvo::GameBgSheetData>("GameBg", rows));
}

inline void RegisterSheets(std::shared_ptr<Zanvo::ItemSheetData> items = ItemSheet(),
                           const std::vector<ThemeRow>& themeRows = kThemeRows) {
    Zanvo::Z::ClearSheetDataCahce();
    Zanvo::Z::CacheSheetData(items);
    Zanvo::Z::CacheSheetData(LevelSheet());
    Zanvo::Z::CacheSheetData(Sheets().Read<Zanvo::ExpModeSettingSheetData>(
        "ExpModeSetting", engine::json::Json::array({engine::json::Json::object()})));
    RegisterThemeSheets(themeRows);
}

// Starts the entry; with startModules, also the modules' start. The registered archive.
inline std::shared_ptr<solitaire::Archive> Launch(testing_support::TestApp& app, bool startModules = true) {
    auto entry = engine::GameObject::Create("Entry")->AddComponent<GameEntry>();
    app.StepFrames(1);
    if (startModules) entry->LaunchLoaderComplete(true);
    return Zanvo::Z::ArchiveModule<solitaire::Archive>();
}

// A host whose older-app helper answers text; each getValue call is counted in the classes' calls. The
// caller sets the host's classes back to none.
inline std::shared_ptr<testing_support::ScriptedHostClasses> OlderApp(std::string text) {
    using engine::HostResult;
    auto classes = std::make_shared<testing_support::ScriptedHostClasses>();
    classes->DefineMethod("Activity", "toString",
                          [](const auto&) { return HostResult::Ok(std::string("a")); });
    classes->SetStatic(solitaire::CocosTool::kPlayerClass, "currentActivity",
                       classes->NewObject("Activity", {}).value);
    classes->DefineMethod(
        solitaire::CocosTool::kHelperClass, "getValue", [text](const std::vector<engine::HostValue>& args) {
            if (args.size() != 1 || !std::holds_alternative<std::shared_ptr<engine::HostObject>>(args[0]))
                return HostResult::Fail("getValue needs the activity");
            return HostResult::Ok(text);
        });
    engine::HostClasses::SetCurrent(classes);
    return classes;
}

inline std::string StoredArchive(testing_support::TestApp& app) {
    return app.App().Store().GetString(Zanvo::ZArchiveModule::kArchiveKey);
}

inline void Pause(testing_support::TestApp& app) {
    app.App().InjectEvent({engine::PlatformEvent::Type::FocusLost});
    app.StepFrames(1);
}

inline void Resume(testing_support::TestApp& app) {
    app.App().InjectEvent({engine::PlatformEvent::Type::FocusGained});
    app.StepFrames(1);
}

}  // namespace archive_fixture
