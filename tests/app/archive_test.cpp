/*
 * Drives the archive through whole launches against a scripted app and checks what it loads,
 * changes and stores. A test first puts a text under the archive key or scripts an older app's
 * answer, then launches, and reads the records, the logs and, after a pause or SaveAll, the stored
 * text. Launch also starts the modules, which changes values such as the launch count; LoadArchive
 * alone does not, so it serves to compare plain loading. Host classes and Z's registrations are
 * shared by the process, so the fixture clears them around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/host/host_classes.h"
#include "framework/audio/z_audio_module.h"
#include "tests/app/archive_fixture.h"
#include "tests/support/scripted_host.h"

using namespace archive_fixture;
using namespace solitaire;
using engine::HostResult;
using engine::HostValue;
using engine::LogLevel;
using testing_support::TestApp;
using Zanvo::ZArchiveModule;

namespace {

// A fresh theme collection of the fixture's rows: the free one and the one at 0 coins owned, the first in
// use.
const std::string kFreshThemes =
    R"({"_dataList":[{"_key":1,"_sheetName":"","_unlock":true},{"_key":2,"_sheetName":"","_unlock":true},)"
    R"({"_key":3,"_sheetName":"","_unlock":false},{"_key":4,"_sheetName":"","_unlock":false},)"
    R"({"_key":5,"_sheetName":"","_unlock":false},{"_key":6,"_sheetName":"","_unlock":false},)"
    R"({"_key":7,"_sheetName":"","_unlock":false}],"_curStyleId":1})";

// The stored text of a fresh archive after its first start on 1 March 2026 (with the fixture's sheets). The
// daily challenge's repairs read the first-launch version, which sets it.
std::string FreshArchive() {
    // Many values follow from the fixture: the item counts 100 and 2 come from the Item sheet;
    // _maxLevel 3, the gap of 100 and the three award flags come from the level sheet.
    // _activityDataDict is empty because no Activity sheet is registered. The text is compared
    // whole, so a field that is added, renamed or moved in a record has to change here as well.
    return R"({"_bind_platform_name":"","_bind_platform_id":"","_firstLaunchVersion":")" +
           ZArchiveModule::CurrentAppVersion() +
           R"(","_purchase_times":0,)"
           R"("_launch_count":1,"_userPropertiesKeyList":[],"_userPropertiesValueList":[],"_event_index":0,)"
           R"("_msg_index":0,"_sent_index":0,)"
           R"("_cardBackStyleDataDict":)" +
           kFreshThemes + "," + R"("_cardFrontStyleDataDict":)" + kFreshThemes + "," +
           R"("_gameBgDataDict":)" + kFreshThemes + "," +
           R"("_mainGamePlayData":{"_mode":0,"_scoreMode":0,"_layoutId":-1,"_firstPlayDate":-1,"_lastPuzzleId":-1,)"
           R"("_lastSelectDate":-1,"_siteCardList":[],"_slotList":[],"_deckList":[],"_drawList":[],)"
           R"("_deckRecordList":[],"_darkCardsList":[],"score":0,"time":0.0,"step":0},)"
           R"("_dailyGamePlayData":{"_mode":0,"_scoreMode":0,"_layoutId":-1,"_firstPlayDate":-1,"_lastPuzzleId":-1,)"
           R"("_lastSelectDate":-1,"_siteCardList":[],"_slotList":[],"_deckList":[],"_drawList":[],)"
           R"("_deckRecordList":[],"_darkCardsList":[],"score":0,"time":0.0,"step":0},)"
           R"("_puzzleGamePlayData":{"_mode":0,"_scoreMode":0,"_layoutId":-1,"_firstPlayDate":-1,"_lastPuzzleId":-1,)"
           R"("_lastSelectDate":-1,"_siteCardList":[],"_slotList":[],"_deckList":[],"_drawList":[],)"
           R"("_deckRecordList":[],"_darkCardsList":[],"score":0,"time":0.0,"step":0},)"
           R"("_playerData":{"_firstPlayer":true,"_showGameScore":{"_value":true},"_showGameTimeMove":{"_value":true},)"
           R"("_hint":true,"_drawType":1,"_handType":1,"_screenOrientation":1,"_lockGameMenu":false,)"
           R"("_gameScoreMode":1,"_lastGameMode":0,"_gameFailTip":true,"_autoCollect":false,"_autoWinTip":true},)"
           R"("_gamePlayRecord":{"_totalPlay":0,"_totalVictory":0,"_fixedRecentlyVictory":[],"_vicMinMoves":-1,)"
           R"("_vicMinTimes":-1,"_vicMaxScore":0,"_totalScore":0,"_clearCount":0,"_maxWinStreak":0,)"
           R"("_vegasComulativeScore":0,"_totalPlay_show":0,"_totalVictory_show":0,"_vicMinMoves_show":-1,)"
           R"("_vicMinTimes_show":-1,"_vicMaxScore_show":0,"_totalScore_show":0,"_maxWinStreak_show":0,)"
           R"("_vegasComulativeScore_show":0,"_todayTick":639079200000000000,"_todayBestTime":2147483647,"_todayVictory":0,)"
           R"("_randomModeData":{"_diffLv":0,"_lvVicCount":0,"_lvFailCount":0},"_winStreak":0},)"
           R"("_itemDict":{"_dataList":[{"_key":10001,"_sheetName":"","_num":100},)"
           R"({"_key":10002,"_sheetName":"","_num":2}]},)"
           R"("_dailyChallengeData":{"_dataList":[],"_monthBoxList":[{"year":2026,"month":3,"numOfClaimedBox":0,)"
           R"("claimedMask":0},{"year":2026,"month":2,"numOfClaimedBox":0,"claimedMask":0}],"_lastChallengeTick":0,"_lastPlayDateTick":0,)"
           R"("_totalCrowns":0,"_totalMedals":0,"_challengeWins":0,"_challengeLastWins":0,"_challengeWinLevel":1,)"
           R"("_totalWinLevelConfig":0,"_fix_260":false,"_notific":true,"_fix_400":false,"_fix_421":false,)"
           R"("_pendingWinGiftLevels":[]},)"
           R"("_dailyRewardArchiveData":{"receiveCount":0,"lastDateTicks":0,"popDateTicks":0},)"
           R"("_puzzleActivityData":{"_openCount":0,"_isOpen":false,"_liveDay":0,"_closeDateTick":0,)"
           R"("_startDateTick":0,"_activityKey":-1,"_lastcloseTick":0,"_picPuzzleList":[],"_layoutId":-1},)"
           R"("_activityDataDict":{"_dataList":[],"_puzzleEventOpen":false},)"
           R"("_newGuideData":{"_hasPassGuide":{"_value":true},"_curStep":10,"_stepListPointer":0,"_lockOperate":true},)"
           R"("_levelExpData":{"_level":1,"_maxLevel":3,"_curExp":0,"_oldLevel":0,"_oldExp":0,"_nextLevelGap":100,)"
           R"("_oldLevelGap":0,"_HasGotLevelAward":[false,false,false]},)"
           R"("_gameDifficultyData":{"_continuousGames":0,"_continuousTimes":0,"_useEasyStrategeThisGame":false}})";
}

class ArchiveTest : public testing::Test {
protected:
    void SetUp() override {
        Zanvo::Z::Reset();
        RegisterSheets();
    }
    void TearDown() override {
        // A test that calls OlderApp leaves its scripted host installed; without this the next
        // test's first launch would import from it.
        engine::HostClasses::SetCurrent(nullptr);
        Zanvo::Z::Reset();
    }

    // The launch with the framework's audio module registered before the modules start.
    static std::shared_ptr<Archive> LaunchWithAudio(TestApp& t) {
        // The modules' start is held back, because the audio module has to be there when the
        // archive's start imports the older app's sound switch.
        Launch(t, false);
        auto entry = Zanvo::ZEntry::instance();
        // Added only when none is registered, so repeated launches within one test do not add a
        // second one.
        if (!Zanvo::Z::AudioModule()) entry->AddModule(Zanvo::Make<Zanvo::ZAudioModule>());
        entry.As<GameEntry>()->LaunchLoaderComplete(true);
        return Zanvo::Z::ArchiveModule<Archive>();
    }
};

}  // namespace

TEST_F(ArchiveTest, AFreshArchiveIsSavedAtPauseInKeyOrderAndReadBackByTheNextStart) {
    TestApp t;
    auto archive = Launch(t);
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->launch_count(), 1);
    // Losing the focus triggers the save, and Pause steps one frame so that the event is handled
    // before the store is read.
    Pause(t);
    EXPECT_EQ(StoredArchive(t), FreshArchive());

    // Changed after the pause: the quit saves them.
    Resume(t);
    archive->ItemDict()->ModifyItemNum(EItem::Coin, 25);
    archive->GameLevelData()->Level(2);
    archive->playerData()->SetDrawType(EDrawType::Three);
    t.Restart();
    // The sheets are registered again before the second launch, since the new archive's start
    // reads them.
    RegisterSheets();

    auto again = Launch(t);
    ASSERT_TRUE(again);
    // A different object shows that the values below were read from the store and not left over in
    // memory.
    EXPECT_NE(again, archive);
    EXPECT_EQ(again->launch_count(), 2);
    // The fixture's 100 coins plus the 25 added after the pause. The pause had stored 100, so 125
    // can only come from the save at the quit.
    EXPECT_EQ(again->ItemDict()->GetItemNum(EItem::Coin), 125);
    EXPECT_EQ(again->ItemDict()->GetItemNum(EItem::MagicWand), 2);
    EXPECT_EQ(again->GameLevelData()->Level(), 2);
    // The gap belongs to the level: the sheet gives level 2 an experience of 200.
    EXPECT_EQ(again->GameLevelData()->NextLevelGap(), 200);
    EXPECT_EQ(again->playerData()->DrawType(), EDrawType::Three);
    EXPECT_EQ(t.Logs().Count(LogLevel::Error), 0);
}

TEST_F(ArchiveTest, StoredTextsThatLackKeysKeepDefaultsAndUnreadableOnesAreKeptAside) {
    // The text of an archive that was never loaded or started, which is what a load that falls
    // back to defaults has to equal.
    const std::string fresh = engine::json::Write(*Zanvo::Make<Archive>());
    // Valid brackets, but nested so deep that a parser recursing once per level could exhaust the
    // stack; the load has to report an error and go on with defaults.
    const std::string deep = R"({"_playerData":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    struct Row {
        const char* name;
        std::string stored;  // empty: the number 7 is stored
        int errors;
        int warnings;
        std::string expected;  // the text of the loaded archive, before it starts
        bool keptAside;        // the stored value is kept, as it was, under the backup key
    };
    // An unreadable whole costs one error, while a single unreadable field costs only warnings and
    // leaves the rest of the archive loaded. Missing or unknown keys cost neither, and nothing is
    // kept aside for them. An empty expected text skips the comparison; that row is launched after
    // the loop instead.
    std::vector<Row> rows = {
        {"every key missing", "{}", 0, 0, fresh, false},
        {"an older build: a record missing, an unknown key",
         R"({"_launch_count":4,"_playerData":{"_drawType":3},"_removedRecord":{"x":1}})", 0, 0, "", false},
        {"a field of the wrong type keeps its default once the text is kept",
         R"({"_playerData":{"_hint":"yes"}})", 0, 2, fresh, true},
        {"not JSON", "garbage", 1, 0, fresh, true},
        {"JSON, but no object", "[1,2]", 1, 0, fresh, true},
        {"nested 100,000 levels", deep, 1, 0, fresh, true},
        {"not a text", "", 1, 0, fresh, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new app for each row gives it its own store and logs, so the counts below start at
        // zero.
        TestApp t;
        auto& store = t.App().Store();
        if (row.stored.empty())
            store.SetInt(ZArchiveModule::kArchiveKey, 7);
        else
            store.SetString(ZArchiveModule::kArchiveKey, row.stored);
        // Loaded without a launch: the modules' start would raise the launch count and fill in
        // dates and items, and the text would no longer equal the defaults.
        auto archive = ZArchiveModule::LoadArchive<Archive>();
        ASSERT_TRUE(archive);
        EXPECT_EQ(t.Logs().Count(LogLevel::Error), row.errors);
        EXPECT_EQ(t.Logs().Count(LogLevel::Warning), row.warnings);
        if (!row.expected.empty()) {
            EXPECT_EQ(engine::json::Write(*archive), row.expected);
        }
        if (row.errors) {
            EXPECT_TRUE(t.Logs().Contains(LogLevel::Error, "整个存档丢失 error:"));
            // The log has to carry the complete stored value, even the 200,000 brackets, and the
            // number 7 written as text.
            EXPECT_TRUE(
                t.Logs().Contains(LogLevel::Error, ",json:" + (row.stored.empty() ? "7" : row.stored)));
        }
        // The next save replaces the archive; the stored value stays under its own key, as it was.
        archive->SaveAll();
        EXPECT_EQ(store.HasKey(ZArchiveModule::kCorruptArchiveKey), row.keptAside);
        // The backup keeps the type as well: a stored number is read back as a number, not as its
        // text.
        if (row.keptAside && row.stored.empty()) {
            EXPECT_EQ(store.GetInt(ZArchiveModule::kCorruptArchiveKey), 7);
        } else if (row.keptAside) {
            EXPECT_EQ(store.GetString(ZArchiveModule::kCorruptArchiveKey), row.stored);
        }
        if (row.keptAside) {
            EXPECT_EQ(StoredArchive(t), fresh);
        }
    }

    // The older build's text through a full launch: the count goes from 4 to 5, the saved draw
    // type 3 holds, the hand type takes its default, and the missing item record is filled from
    // the sheet with 100 coins.
    TestApp t;
    t.App().Store().SetString(ZArchiveModule::kArchiveKey, rows[1].stored);
    auto older = Launch(t);
    EXPECT_EQ(older->launch_count(), 5);
    EXPECT_EQ(older->playerData()->DrawType(), EDrawType::Three);
    EXPECT_EQ(older->playerData()->HandType(), EHandType::Right);
    EXPECT_EQ(older->ItemDict()->GetItemNum(EItem::Coin), 100);
}

// An archive written by a newer build keeps what this build does not know through its saves.
TEST_F(ArchiveTest, KeysOfANewerBuildAreWrittenBackByEverySave) {
    TestApp t;
    // One unknown key at the top level and one inside a known record, since both levels have to
    // hold on to what they cannot read.
    t.App().Store().SetString(
        ZArchiveModule::kArchiveKey,
        R"({"_launch_count":4,"_newRecord":{"a":[1,{"b":2}]},"_playerData":{"_drawType":3,"_newField":"x"}})");
    auto archive = Launch(t);
    EXPECT_FALSE(t.Logs().Contains(LogLevel::Warning, "存档字段无法读取"));
    archive->playerData()->SetDrawType(EDrawType::One);
    // The second save catches an archive that writes the unknown keys once and then forgets them.
    // The known _drawType has to change from 3 to 1 beside them.
    for (int save = 0; save < 2; ++save) {
        archive->SaveAll();
        auto saved = engine::json::Json::parse(StoredArchive(t));
        EXPECT_EQ(saved["_launch_count"], 5);
        EXPECT_EQ(saved["_newRecord"].dump(), R"({"a":[1,{"b":2}]})");
        EXPECT_EQ(saved["_playerData"]["_newField"], "x");
        EXPECT_EQ(saved["_playerData"]["_drawType"], 1);
        // Stepping back from the end gives the last key in written order. Sorted by name,
        // _playerData would come after _newRecord.
        EXPECT_EQ((--saved.end()).key(), "_newRecord") << "after the keys this build writes";
        EXPECT_EQ(saved.begin().key(), "_bind_platform_name");
    }
    EXPECT_FALSE(t.App().Store().HasKey(ZArchiveModule::kCorruptArchiveKey));
}

TEST_F(ArchiveTest, TheFirstStartImportsTheOlderAppsPairsOnce) {
    // Six lines but four pairs: a line counts only with exactly one colon, so the second and third
    // are dropped.
    auto classes = OlderApp(
        "st_is_draw_3:true\n"
        "a line without a colon\n"
        "st_is_left_hand:true:x\n"
        "strgScreenDirectionSelect:2\n"
        "st_is_auto_hint:FALSE\n"
        "strGoldOfLastGame:MjUw");
    TestApp t;
    auto archive = Launch(t);
    EXPECT_TRUE(archive->syncCocosData());
    EXPECT_EQ(archive->cocosPrefDict.size(), 4u);
    auto player = archive->playerData();
    EXPECT_EQ(player->DrawType(), EDrawType::Three);
    EXPECT_EQ(player->HandType(), EHandType::Right);  // its line had two colons
    // The older app's direction 2 becomes LandscapeLeft.
    EXPECT_EQ(player->ScreenOrientation(), engine::ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(player->Hint());
    // The older app's gold replaces the sheet's 100 coins; it is not added to them.
    EXPECT_EQ(archive->ItemDict()->GetItemNum(EItem::Coin), 250);
    // The helper is asked exactly once in the whole launch, although several settings are taken
    // from its answer.
    EXPECT_EQ(classes->Calls(),
              (std::vector<std::string>{std::string(CocosTool::kHelperClass) + ".getValue"}));
    EXPECT_TRUE(t.Scene().Find("CocosTool"));

    // A later launch does not ask again.
    Pause(t);
    t.Restart();
    RegisterSheets();
    auto again = Launch(t);
    EXPECT_FALSE(again->syncCocosData());
    EXPECT_EQ(classes->Calls().size(), 1u);
    EXPECT_EQ(again->ItemDict()->GetItemNum(EItem::Coin), 250);
}

// Each setting is parsed for itself, so a bad value costs only its own setting and the other lines
// still apply.
TEST_F(ArchiveTest, OlderAppValuesThatDoNotParseLeaveTheirSettings) {
    struct Row {
        const char* text;
        engine::ScreenOrientation orientation;
        int coins;
        bool hint;
    };
    // The defaults are Portrait, 100 coins and hints on. "yes", "abc!", "two" and an empty gold
    // leave them alone. Direction 7 with blanks around it reads as LandscapeLeft, gold may be
    // plain digits as in 300, and a negative amount is taken over as it is.
    const Row rows[] = {
        {"strgScreenDirectionSelect:0\nstrGoldOfLastGame:300\nst_is_auto_hint:yes",
         engine::ScreenOrientation::AutoRotation, 300, true},
        {"strgScreenDirectionSelect:1\nstrGoldOfLastGame:abc!", engine::ScreenOrientation::Portrait, 100,
         true},
        {"strgScreenDirectionSelect:two\nstrGoldOfLastGame:", engine::ScreenOrientation::Portrait, 100, true},
        {"strgScreenDirectionSelect: 7 \nstrGoldOfLastGame:LTU=\nst_is_auto_hint:False",
         engine::ScreenOrientation::LandscapeLeft, -5, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // Installed before the launch, because the archive's start is when the older app is asked.
        // Each row's host replaces the one before.
        OlderApp(row.text);
        TestApp t;
        auto archive = Launch(t);
        EXPECT_EQ(archive->playerData()->ScreenOrientation(), row.orientation);
        EXPECT_EQ(archive->ItemDict()->GetItemNum(EItem::Coin), row.coins);
        EXPECT_EQ(archive->playerData()->Hint(), row.hint);
    }
}

TEST_F(ArchiveTest, TheOlderAppsThemeChoicesAreImportedByRowPosition) {
    // Per kind there is a flag that unlocks, one that must not, and a choice. "maybe" is no truth
    // value and "true" means locked, so backs 6 and 7 stay locked; the front flag for 4 has an
    // underscore and is not found.
    OlderApp(
        "st_card_back_style_isLock_5:False\nst_card_back_style_isLock_6:maybe\n"
        "st_card_back_style_isLock_7:true\ncard_back_id:7\n"
        "st_face_style_isLock3:false\nst_face_style_isLock_4:false\ncard_face_id:0\n"
        "st_game_bg_isLock_7:FALSE\ngame_bg_id:99");
    TestApp t;
    auto archive = Launch(t);
    // Generic, because the three collections have different types. In the fixture's sheets the key
    // equals the row position, so the keys can be read as positions.
    auto owned = [](auto& dict) {
        std::vector<int32_t> keys;
        for (auto& data : dict->GetDatas())
            if (data->unlock()) keys.push_back(data->key());
        return keys;
    };
    // Backs own the first 4 rows, fronts the first 2 and backgrounds the first 6, then the flags that say
    // "not locked"; a front flag has no underscore before the position.
    EXPECT_EQ(owned(archive->cardBackStyleDataDict()), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(owned(archive->cardFrontStyleDataDict()), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(owned(archive->GameBgDataDict()), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
    // The theme in use by its 1-based row position; outside the rows nothing changes.
    EXPECT_EQ(archive->cardBackStyleDataDict()->curStyleId(), 7);
    EXPECT_EQ(archive->cardFrontStyleDataDict()->curStyleId(), 1);
    EXPECT_EQ(archive->GameBgDataDict()->curStyleId(), 1);
    EXPECT_TRUE(t.Logs().Contains(LogLevel::Warning, "找不到第 -1 行"));
    EXPECT_TRUE(t.Logs().Contains(LogLevel::Warning, "找不到第 98 行"));
    // Rows the sheet had already given stay owned, with the repeat warning.
    EXPECT_TRUE(t.Logs().Contains(LogLevel::Warning, "1卡牌背景重复解锁"));
}

TEST_F(ArchiveTest, TheOlderAppsSoundSwitchIsTheGlobalVolume) {
    struct Row {
        const char* text;
        float stored, volume;
        bool sound;
    };
    // "false" gives volume 0 and "true" gives 1 whatever was stored, so 0.5 rises to 1. An
    // unreadable or missing switch leaves the stored volume, and the sound counts as on only at
    // full volume.
    const Row rows[] = {
        {"isSoundOn:false", 1, 0, false},         {"isSoundOn:TRUE", 0, 1, true},
        {"isSoundOn:maybe", 1, 1, true},          {"isSoundOn:true", 0.5f, 1, true},
        {"st_is_draw_3:true", 0.5f, 0.5f, false},  // a volume between is not "on"
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        OlderApp(row.text);
        TestApp t;
        // Stored before the launch, so the audio module starts from this volume and the import
        // then changes it or leaves it.
        t.App().Store().SetFloat("Global_volume", row.stored);
        auto archive = LaunchWithAudio(t);
        EXPECT_FLOAT_EQ(Zanvo::Z::AudioModule()->golbalVolume(), row.volume);
        // The store is checked as well as the module: the imported volume has to survive the next
        // start.
        EXPECT_FLOAT_EQ(t.App().Store().GetFloat("Global_volume"), row.volume);
        EXPECT_EQ(archive->playerData()->Sound(), row.sound);
    }
    // Without an audio module the switch reads off and setting it is refused.
    TestApp t;
    PlayerData player;
    player.SetSound(true);
    EXPECT_FALSE(player.Sound());
    EXPECT_TRUE(t.Logs().Contains(LogLevel::Error, "SetSound"));
}

TEST_F(ArchiveTest, WithoutAnOlderAppNothingIsImportedAndTheLaunchGoesOn) {
    {
        TestApp t;
        auto archive = Launch(t);
        EXPECT_FALSE(archive->syncCocosData());
        EXPECT_TRUE(archive->cocosPrefDict.empty());
        EXPECT_EQ(archive->ItemDict()->GetItemNum(EItem::Coin), 100);
        EXPECT_EQ(t.Logs().Count(LogLevel::Error), 0);
        // The fixture registers no launch panel: that is the one warning.
        EXPECT_EQ(t.Logs().Count(LogLevel::Warning), 1);
        EXPECT_TRUE(t.Logs().Contains(LogLevel::Warning, "ZLaunchPanel,未注册"));
    }
    // A host that answers the empty text counts the same.
    OlderApp("");
    TestApp t;
    EXPECT_FALSE(Launch(t)->syncCocosData());
}

TEST_F(ArchiveTest, OnlyANewPlayerOfThisVersionIsAFirstTimePlayer) {
    struct Row {
        const char* name;
        std::string stored;
        bool firstPlay;
    };
    // The last row has one real deal but a shown count of 0, so the real count decides. An empty
    // text stores nothing at all.
    const Row rows[] = {
        {"a fresh install", "", true},
        {"installed with this version, no deal played",
         R"({"_firstLaunchVersion":")" + ZArchiveModule::CurrentAppVersion() + R"("})", true},
        {"installed with an earlier version", R"({"_firstLaunchVersion":"1.0.0"})", false},
        {"a real deal played", R"({"_gamePlayRecord":{"_totalPlay":1,"_totalPlay_show":0}})", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp t;
        if (!row.stored.empty()) t.App().Store().SetString(ZArchiveModule::kArchiveKey, row.stored);
        auto archive = Launch(t);
        EXPECT_EQ(archive->IsFirstPlay(), row.firstPlay);
        // A first-time player gets auto-collect on and the guide still to do. The text saved after
        // a fresh launch has both the other way round, so these values arise from the calls made
        // here and not from the launch itself.
        EXPECT_EQ(archive->playerData()->autoCollect(), row.firstPlay);
        EXPECT_EQ(archive->NewGuideData()->HasPassGuide().value(), !row.firstPlay);
        // Two rows store no version, so the start has to have filled it in.
        EXPECT_NE(archive->firstLaunchVersion(), "");
    }
}
