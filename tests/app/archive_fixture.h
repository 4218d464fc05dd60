// Launches of the game's archive for tests: an entry that loads and registers Archive as the game's does,
// the first frame (the entry's start: launch count), then the modules' start as at the end of the launch
// load, with small Item, LevelUpdate and ExpModeSetting sheets registered.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "app/archive/archive.h"
#include "app/tables/exp_mode_setting_sheet_data.h"
#include "app/tables/item_sheet_data.h"
#include "app/tables/level_update_sheet_data.h"
#include "engine/core/game_object.h"
#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"
#include "tests/framework/sheet_fixture.h"
#include "tests/support/test_app.h"

namespace archive_fixture {

class GameEntry : public Zanvo::ZEntry {
public:
    void Start() override {
        AddModule(Zanvo::ZArchiveModule::LoadArchive<solitaire::Archive>());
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

inline void RegisterSheets(std::shared_ptr<Zanvo::ItemSheetData> items = ItemSheet()) {
    Zanvo::Z::ClearSheetDataCahce();
    Zanvo::Z::CacheSheetData(items);
    Zanvo::Z::CacheSheetData(LevelSheet());
    Zanvo::Z::CacheSheetData(Sheets().Read<Zanvo::ExpModeSettingSheetData>(
        "ExpModeSetting", engine::json::Json::array({engine::json::Json::object()})));
}

// Starts the entry; with startModules, also the modules' start. The registered archive.
inline std::shared_ptr<solitaire::Archive> Launch(testing_support::TestApp& app, bool startModules = true) {
    auto entry = engine::GameObject::Create("Entry")->AddComponent<GameEntry>();
    app.StepFrames(1);
    if (startModules) entry->LaunchLoaderComplete(true);
    return Zanvo::Z::ArchiveModule<solitaire::Archive>();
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
