// A launched game for tests of the game's data: an entry that registers the archive, the game module and the
// progression stand-ins, started as at the end of the launch load, over small deal sheets:
//   LevelLayout      1 (difficulty 0), 101 and 102 (1), 103 (2), 104 (3), 105 (5), 200001 (2), 200002 (4),
//                    200003 (6)
//   LevelNewPlayer   101, 102, then one of difficulty 3
//   LevelMain        0 wins: (1, 1); 2 wins: (1, 1) to 30 %, (2, 2) to 70 %, (3, 3) to 100 %, tapjoy (5, 5)
//   LevelDailyChallenge  0 crowns: (1, 2); 3 crowns: (5, 5)
//   LevelRandomMode  (2, 2) and (4, 4), up after 2 wins, down after 1 loss; then (6, 6)
//   GameModeSetting  Main_Random and Main_Winning follow the player; Daily_Easy draws 3, no hints, 20 coins
//                    (a second row for it says 999); Daily_Medium 30 coins; the tutorial row draws 3
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/archive/archive.h"
#include "app/tables/game_mode_setting_sheet_data.h"
#include "app/tables/level_daily_challenge_sheet_data.h"
#include "app/tables/level_layout_sheet_data.h"
#include "app/tables/level_main_sheet_data.h"
#include "app/tables/level_new_player_sheet_data.h"
#include "app/tables/level_random_mode_sheet_data.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/host/host_bridge.h"
#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"
#include "game/data/game_play_module.h"
#include "tests/app/archive_fixture.h"
#include "tests/app/progression_fakes.h"
#include "tests/support/scripted_host.h"
#include "tests/support/test_app.h"

namespace game_fixture {

using Json = engine::json::Json;

// A test entry that adds its modules itself instead of through the launch flow. The using
// declaration puts LaunchLoaderComplete in the public section, so GameTest::Launch can end the
// launch load by a direct call.
class GameTestEntry : public Zanvo::ZEntry {
public:
    void Start() override {
        AddModule(Zanvo::ZArchiveModule::LoadArchive<solitaire::Archive>());
        AddModule(Zanvo::Make<solitaire::GamePlayModule>());
        AddModule(Zanvo::Make<testing_support::FakeDailyChallengeModule>());
        AddModule(Zanvo::Make<testing_support::FakePuzzleActivityModule>());
        ZEntry::Start();
    }
    using ZEntry::LaunchLoaderComplete;
};

// Just the first pair names its type: the element type is deduced from it, and the braced pairs
// after it are converted to it. Several tests rely on a difficulty that a single layout has, such
// as 3 for layout 104, so a new row may make their result ambiguous.
inline Json LayoutRows() {
    Json rows = Json::array();
    for (auto [key, difficulty] : {std::pair{1, 0},
                                   {101, 1},
                                   {102, 1},
                                   {103, 2},
                                   {104, 3},
                                   {105, 5},
                                   {200001, 2},
                                   {200002, 4},
                                   {200003, 6}})
        rows.push_back({{"key", key}, {"difficulty", difficulty}});
    return rows;
}

// Rows 99 and 100 give nothing but a key, so their other fields keep the defaults of the sheet's
// row type. Daily_Hard has no row on purpose: the module test uses it to reach the fallbacks for
// an unconfigured mode.
inline Json ModeRows() {
    return Json::array({{{"key", 99}},
                        {{"key", 100}},
                        {{"key", 101}, {"hint", -1}, {"draw", 3}, {"reward", 20}},
                        {{"key", 101}, {"reward", 999}},
                        {{"key", 102}, {"hint", 1}, {"reward", 30}},
                        {{"key", 105}, {"draw", 3}, {"reward", 50}}});
}

// The sheets of the launch, with the given LevelLayout and GameModeSetting rows.
inline void RegisterGameSheets(const Json& layouts = LayoutRows(), const Json& modes = ModeRows(),
                               const Json& randomLevels = Json()) {
    auto& sheets = archive_fixture::Sheets();
    archive_fixture::RegisterSheets();
    Zanvo::Z::CacheSheetData(sheets.Read<Zanvo::LevelLayoutSheetData>("LevelLayout", layouts));
    Zanvo::Z::CacheSheetData(sheets.Read<Zanvo::GameModeSettingSheetData>("GameModeSetting", modes));
    // The third row has layoutId -1 and gives a difficulty range instead. With the default layouts
    // the range {3, 3} leaves one candidate, layout 104, so the deal is predictable without fixing
    // the random source.
    Zanvo::Z::CacheSheetData(sheets.Read<Zanvo::LevelNewPlayerSheetData>(
        "LevelNewPlayer", Json::array({{{"key", 1}, {"layoutId", 101}},
                                       {{"key", 2}, {"layoutId", 102}},
                                       {{"key", 3}, {"layoutId", -1}, {"difficultRange", {3, 3}}}})));
    // The third number of a range is a running total, not a share: 30, 70 and 100 give the three
    // ranges 30 %, 40 % and 30 %. Row 3 repeats the threshold of 2 wins with difficulty 6, which
    // just layout 200003 has, so a deal drawn from it would stand out.
    Zanvo::Z::CacheSheetData(sheets.Read<Zanvo::LevelMainSheetData>(
        "LevelMain", Json::array({{{"key", 1}, {"dayVicCount", 0}, {"diffRangeList", {{1, 1, 100}}}},
                                  {{"key", 2},
                                   {"dayVicCount", 2},
                                   {"diffRangeList", {{1, 1, 30}, {2, 2, 70}, {3, 3, 100}}},
                                   {"tapjoy_diffRangeList", {{5, 5, 100}}}},
                                  {{"key", 3}, {"dayVicCount", 2}, {"diffRangeList", {{6, 6, 100}}}}})));
    Zanvo::Z::CacheSheetData(sheets.Read<Zanvo::LevelDailyChallengeSheetData>(
        "LevelDailyChallenge", Json::array({{{"key", 1}, {"dayVicCount", 0}, {"layoutDiffRange", {1, 2}}},
                                            {{"key", 2}, {"dayVicCount", 3}, {"layoutDiffRange", {5, 5}}}})));
    // The default argument is a null Json, which is not an array and so selects the three rows
    // below. An empty array does count as an array and registers a sheet without rows.
    Json levels =
        randomLevels.is_array()
            ? randomLevels
            : Json::array({{{"key", 1}, {"layoutDiffRange", {2, 2}}, {"upgrade", 2}, {"demote", 1}},
                           {{"key", 2}, {"layoutDiffRange", {4, 4}}, {"upgrade", 2}, {"demote", 1}},
                           {{"key", 3}, {"layoutDiffRange", {6, 6}}, {"upgrade", 2}, {"demote", 1}}});
    Zanvo::Z::CacheSheetData(sheets.Read<Zanvo::LevelRandomModeSheetData>("LevelRandomMode", levels));
}

// A launched game; the sheets are registered before the modules start.
class GameTest : public testing::Test {
protected:
    // Launch is left to the test, which can first choose its sheets and write a stored archive.
    // Standard error is silenced because many tests provoke warnings and errors; they check these
    // through the captured logs.
    void SetUp() override {
        engine::Log::SetStderr(false);
        Zanvo::Z::Reset();
        engine::HostBridge::SetCurrent(host);
    }
    // The module registry, the current host and the log switch are reached through static calls
    // and outlive a test, so each is put back here for the next one.
    void TearDown() override {
        Zanvo::Z::Reset();
        engine::HostBridge::SetCurrent(nullptr);
        engine::Log::SetStderr(true);
    }

    // Needs the sheets, and any stored archive text, in place beforehand. The frame between
    // AddComponent and LaunchLoaderComplete lets the entry's Start add its modules before the load
    // is declared complete.
    void Launch() {
        entry = engine::GameObject::Create("Entry")->AddComponent<GameTestEntry>();
        app.StepFrames(1);
        entry->LaunchLoaderComplete(true);
        archive = Zanvo::Z::ArchiveModule<solitaire::Archive>();
        module = Zanvo::Z::Module<solitaire::GamePlayModule>();
        daily = Zanvo::Z::Module<testing_support::FakeDailyChallengeModule>();
        puzzle = Zanvo::Z::Module<testing_support::FakePuzzleActivityModule>();
    }

    // Declared first and therefore destroyed last, after the entry reference and the module
    // pointers below.
    testing_support::TestApp app;
    std::shared_ptr<testing_support::ScriptedHost> host = std::make_shared<testing_support::ScriptedHost>();
    engine::Ref<GameTestEntry> entry;
    // This pointer and the three after it are null until Launch. Being shared, they keep their
    // objects alive past the Reset in TearDown, until the fixture itself is destroyed.
    std::shared_ptr<solitaire::Archive> archive;
    std::shared_ptr<solitaire::GamePlayModule> module;
    std::shared_ptr<testing_support::FakeDailyChallengeModule> daily;
    std::shared_ptr<testing_support::FakePuzzleActivityModule> puzzle;
};

}  // namespace game_fixture
