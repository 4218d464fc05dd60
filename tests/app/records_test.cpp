/*
 * Exercises the saved records: item counts, levels and experience, preferences, reward triples and
 * the parsing of older saved text. Item and level records take their starting state from config
 * sheets in ZStart, so the sheets must be cached before it runs and saved text must be read in
 * before it too. The tests then change a record and compare its values with the events it raised,
 * the gains it reported and the lines it logged. Tests that need other tables clear the sheet
 * cache and fill it again first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "app/archive/archive.h"
#include "app/records/item_data.h"
#include "app/records/level_exp_data.h"
#include "app/records/player_data.h"
#include "app/utilities/i_resource_event.h"
#include "engine/core/log.h"
#include "tests/app/archive_fixture.h"
#include "tests/app/progression_fakes.h"

using namespace archive_fixture;
using namespace solitaire;
using engine::LogLevel;

namespace {

class RecordsTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        Zanvo::Z::Reset();
        RegisterSheets();
    }
    void TearDown() override {
        Zanvo::Z::Reset();
        engine::Log::SetStderr(true);
    }

    // A started collection read from text.
    std::shared_ptr<ItemDataDict> Items(const std::string& text = "{}") {
        auto items = Zanvo::Make<ItemDataDict>();
        // EXPECT is used because gtest's ASSERT macros need a function that returns void, and this
        // one returns the collection.
        EXPECT_TRUE(engine::json::Read(text, *items).ok);
        // ZStart must follow the read, as it matches the loaded records against the item sheet.
        // With the default "{}" it fills in the sheet's items at their starting counts, such as
        // 100 coins.
        items->ZStart();
        return items;
    }

    // Capturing starts with the fixture, before SetUp, so tests clear the log before a step whose
    // lines they want to check alone.
    engine::LogCapture logs;
};

using Change = std::tuple<EItem, int32_t, int32_t>;

}  // namespace

TEST_F(RecordsTest, ItemCountsChangeByDeltaOrToAValueAndReportEachChange) {
    auto items = Items();
    std::vector<Change> changes;
    items->onItemChange.Add(
        [&](EItem item, int32_t from, int32_t to) { changes.emplace_back(item, from, to); });

    EXPECT_EQ(items->GetItemNum(EItem::Coin), 100);
    // A delta of 0 returns the count and raises no event.
    EXPECT_EQ(items->ModifyItemNum(EItem::Coin, 0), 100);
    EXPECT_TRUE(changes.empty());

    // The third argument set to true changes the count without an event, so only the step from 0
    // to -1 is recorded. Counts may go below zero.
    items->ModifyItemNumTo(EItem::MagicWand, 0, true);
    EXPECT_EQ(items->ModifyItemNum(EItem::MagicWand, -1), -1);
    EXPECT_EQ(changes, (std::vector<Change>{{EItem::MagicWand, 0, -1}}));

    changes.clear();
    // 50 is set silently, 60 raises the event, and setting 60 again raises nothing because the
    // count does not change. That leaves the single change 50 to 60.
    items->ModifyItemNumTo(EItem::Coin, 50, true);
    items->ModifyItemNumTo(EItem::Coin, 60, false);
    items->ModifyItemNumTo(EItem::Coin, 60, false);
    EXPECT_EQ(changes, (std::vector<Change>{{EItem::Coin, 50, 60}}));
    // 10001 is the key of Coin, so the overload that takes a number reads the same record.
    EXPECT_EQ(items->GetItemNum(10001), 60);

    // The count returned is the one after the handlers ran.
    int token = items->onItemChange.Add([&](EItem item, int32_t, int32_t to) {
        // The handler changes the count while its own event is running, and silently, so that the
        // event is not raised again. 60 + 500 gives 560, the handler cuts it to 100, and 100 is
        // returned.
        if (to > 100) items->ModifyItemNumTo(item, 100, true);
    });
    EXPECT_EQ(items->ModifyItemNum(EItem::Coin, 500), 100);
    items->onItemChange.Remove(token);
    EXPECT_TRUE(logs.Lines().empty());

    // Keys without a record.
    EXPECT_EQ(items->ModifyItemNum(5, 1), -1);
    // The logged error is what marks a missing record, since -1 is also a possible count, as with
    // the wand above. Reading such a key gives 0 and setting it logs nothing.
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "找不到Key=5,的物品数据……"));
    logs.Clear();
    EXPECT_EQ(items->GetItemNum(5), 0);
    items->ModifyItemNumTo(5, 3, false);
    EXPECT_TRUE(logs.Lines().empty());
}

TEST_F(RecordsTest, ItemCountsStopAtThe32BitBounds) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // Start, delta and expected count. Each true sum lies outside the 32-bit range: (max - 1) + 5
    // would be max + 4, so the count stops at max.
    const std::tuple<int32_t, int32_t, int32_t> rows[] = {
        {kMax - 1, 5, kMax},
        {kMax, kMax, kMax},
        {kMin + 1, -5, kMin},
        {-10, kMin, kMin},
    };
    for (auto [start, delta, expected] : rows) {
        SCOPED_TRACE(std::to_string(start) + " + " + std::to_string(delta));
        auto items = Items();
        items->ModifyItemNumTo(EItem::Coin, start, true);
        // Setting the start value is not part of the check, so the log is cleared to count only
        // the warning from the overflowing change.
        logs.Clear();
        EXPECT_EQ(items->ModifyItemNum(EItem::Coin, delta), expected);
        EXPECT_EQ(logs.Count(LogLevel::Warning), 1);
    }
}

TEST_F(RecordsTest, TheItemStartDropsRecordsOfRemovedRowsAndAddsNewRows) {
    // Key 99 has no row in the item sheet and is dropped. 10002 has one and keeps its saved 7,
    // while 10001 is new and is added behind it with its starting count of 100.
    auto items = Items(R"({"_dataList":[{"_key":99,"_num":4},{"_key":10002,"_num":7}]})");
    ASSERT_EQ(items->GetDatas().size(), 2u);
    EXPECT_EQ(items->GetDatas()[0]->key(), 10002);
    EXPECT_EQ(items->GetItemNum(EItem::MagicWand), 7);
    EXPECT_EQ(items->GetDatas()[1]->key(), 10001);
    EXPECT_EQ(items->GetItemNum(EItem::Coin), 100);
    EXPECT_FALSE(items->HasData(99));
    EXPECT_TRUE(logs.Lines().empty());

    // Without the sheet, or with a sheet of no rows, nothing can be checked and nothing is thrown away.
    for (bool emptySheet : {false, true}) {
        SCOPED_TRACE(emptySheet ? "empty sheet" : "no sheet");
        Zanvo::Z::ClearSheetDataCahce();
        if (emptySheet) Zanvo::Z::CacheSheetData(ItemSheet({}));
        logs.Clear();
        // Both saved records survive, the unknown key 99 included, and 10001 is not added. ZStart
        // logs an error instead.
        auto kept = Items(R"({"_dataList":[{"_key":99,"_num":4},{"_key":10002,"_num":7}]})");
        EXPECT_EQ(kept->GetDatas().size(), 2u);
        EXPECT_EQ(kept->GetItemNum(99), 4);
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "ItemDataDict.ZStart"));
    }
}

TEST_F(RecordsTest, LevelGiftsAreGivenOnlyForUnclaimedLevelsOfTheTable) {
    LevelExpData levels;
    levels.ZStart();
    EXPECT_EQ(levels.Level(), 1);
    EXPECT_EQ(levels.MaxLevel(), 3);
    // ZStart gives the claim list one flag per level of the table, here three.
    EXPECT_EQ(levels._HasGotLevelAward, (std::vector<bool>{false, false, false}));

    auto gift = levels.GetLevelAward(2);
    ASSERT_EQ(gift.size(), 1u);
    EXPECT_EQ(gift[0], (engine::Vector3{0, 10001, 20}));
    // Claiming works once per level, and the second claim is refused whatever its flag. The player
    // is still at level 1, so having reached the level is not a condition of either method.
    EXPECT_TRUE(levels.DoClaimLevelAward(3, false));
    EXPECT_FALSE(levels.DoClaimLevelAward(3, true));
    EXPECT_TRUE(logs.Lines().empty());

    // Level 3 has been claimed, 4 is past the table and the rest lie below its first level. All
    // give the same error and an empty gift. The smallest int matters because subtracting 1 from
    // it to form an index would overflow.
    for (int level : {3, 4, 0, -1, std::numeric_limits<int32_t>::min()}) {
        SCOPED_TRACE(level);
        logs.Clear();
        EXPECT_TRUE(levels.GetLevelAward(level).empty());
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "GetLevelAward 无法领取已经领取过的等级奖励！"));
    }
    EXPECT_FALSE(levels.DoClaimLevelAward(0, false));
    EXPECT_FALSE(levels.DoClaimLevelAward(4, false));

    // Claim flags are kept when the table shrinks; a stored level is not replaced.
    LevelExpData stored;
    ASSERT_TRUE(engine::json::Read(R"({"_level":2,"_HasGotLevelAward":[true,false,false,true]})", stored).ok);
    stored.ZStart();
    EXPECT_EQ(stored.Level(), 2);
    EXPECT_EQ(stored._HasGotLevelAward.size(), 4u);
}

TEST_F(RecordsTest, PreferenceSettersRaiseTheirEventOnEveryCall) {
    PlayerData player;
    // The three handlers write to one list, so the order across different events is checked too.
    std::vector<std::string> seen;
    player.onHandTypeChanged.Add([&](EHandType t) { seen.push_back("hand " + std::to_string(int(t))); });
    player.onDrawTypeChanged.Add([&](EDrawType t) { seen.push_back("draw " + std::to_string(int(t))); });
    player.onHintChanged.Add([&](bool on) { seen.push_back(on ? "hint on" : "hint off"); });

    player.SetHandType(EHandType::Right);
    player.SetHandType(EHandType::Left);
    player.SetDrawType(EDrawType::One);
    player.SetHint(true);
    player.SetHint(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"hand 1", "hand 0", "draw 1", "hint on", "hint off"}));
    EXPECT_EQ(player.HandType(), EHandType::Left);
    EXPECT_FALSE(player.Hint());

    // After this call the field is false while the getter still answers true, so the getter is not
    // a plain read of the field.
    player.autoWinTip(false);
    EXPECT_FALSE(player._autoWinTip);
    EXPECT_TRUE(player.autoWinTip());
}

TEST_F(RecordsTest, RewardTriplesBecomeUnitsByTruncation) {
    struct Row {
        engine::Vector3 triple;
        ERewardType type;
        int32_t id, num;
    };
    // A triple holds type, id and amount as floats. Each is cut toward zero: 250.9 gives 250, -1.5
    // gives -1, and 1.7 gives type 1, Theme. NaN becomes 0, and 1e20 stops at the largest 32-bit
    // value.
    const Row rows[] = {
        {{0, 10001, 250.9f}, ERewardType::Item, 10001, 250},
        {{1.7f, 2, 3}, ERewardType::Theme, 2, 3},
        {{0, 10002, -1.5f}, ERewardType::Item, 10002, -1},
        {{0, std::nanf(""), 1e20f}, ERewardType::Item, 0, std::numeric_limits<int32_t>::max()},
    };
    for (const auto& row : rows) {
        auto unit = RewardDataUnit::FromTriple(row.triple);
        EXPECT_EQ(unit.RewardType, row.type);
        EXPECT_EQ(unit.ItemID, row.id);
        EXPECT_EQ(unit.num, row.num);
    }
}

TEST_F(RecordsTest, OlderAppNumbersAndFlagsParseAsTheOlderAppWroteThem) {
    // One leading sign and blanks around the number are accepted, up to both ends of the 32-bit
    // range.
    const std::pair<const char*, int32_t> numbers[] = {
        {"250", 250},
        {"-5", -5},
        {"+7", 7},
        {" 12\t", 12},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
    };
    for (auto [text, expected] : numbers) {
        int32_t value = 0;
        EXPECT_TRUE(Archive::TryParseInt(text, value)) << text;
        EXPECT_EQ(value, expected) << text;
    }
    for (const char* text : {"", " ", "+", "+-5", "--5", "12a", "1 2", "2147483648", "0x10", "1.5"}) {
        // A refused text must leave the output as it was, so callers can keep a default in it; 99
        // stands for that default. 2147483648 is refused for being one past the range, not cut to
        // fit.
        int32_t value = 99;
        EXPECT_FALSE(Archive::TryParseInt(text, value)) << text;
        EXPECT_EQ(value, 99) << text;
    }
    const std::pair<const char*, bool> flags[] = {
        {"true", true}, {"FALSE", false}, {"True", true}, {" false ", false}};
    for (auto [text, expected] : flags) {
        // Starting from the opposite value makes the check fail if the parser reports success
        // without writing.
        bool value = !expected;
        EXPECT_TRUE(Archive::TryParseBool(text, value)) << text;
        EXPECT_EQ(value, expected) << text;
    }
    for (const char* text : {"", "1", "0", "yes", "truth", "t"}) {
        bool value = true;
        EXPECT_FALSE(Archive::TryParseBool(text, value)) << text;
    }
}

TEST_F(RecordsTest, AWinsExperienceAddsItsPartsByBracketsAndRaisesLevels) {
    // Each pair is an upper limit and the experience it gives, with the limit itself included: 45
    // s falls under 60 and gives 30, 200 s falls under 300 and gives 10, and 301 s gives no time
    // part.
    engine::json::Json pairs60 = {{60, 30}, {120, 20}, {300, 10}};
    // Clearing drops the sheets that SetUp registered, so the level sheet has to be cached again
    // beside the new experience sheet before ZStart.
    Zanvo::Z::ClearSheetDataCahce();
    Zanvo::Z::CacheSheetData(LevelSheet());
    Zanvo::Z::CacheSheetData(Sheets().Read<Zanvo::ExpModeSettingSheetData>(
        "ExpModeSetting", engine::json::Json::array({{{"key", 1},
                                                      {"mode", 0},
                                                      {"constExp", 20},
                                                      {"timeExp", pairs60},
                                                      {"stepExp", {{80, 30}, {150, 0}}},
                                                      {"firstWin", 10}}})));
    auto reporter = std::make_shared<testing_support::FakeResourceEvent>();
    // The reporter is installed for the whole process, so the end of the test takes it out with
    // nullptr.
    IResourceEvent::Install(reporter);
    LevelExpData levels;
    levels.ZStart();
    using From = Kuzo::KZCResGetFrom;
    using Gain = testing_support::FakeResourceEvent::Gain;
    const auto exp = Kuzo::KZCResType::experience;

    // 45 s and exactly 80 moves on the day's first win: every part, each reported with the running total.
    levels.AddExpBySource(ELevelExpSource::MWNNING, {45, 80, true});
    // 20 + 10 + 30 + 30 = 90, which is still short of the 100 that level 1 needs.
    EXPECT_EQ(levels.CurExp(), 90);
    EXPECT_EQ(levels.Level(), 1);
    EXPECT_EQ(reporter->gains, (std::vector<Gain>{{exp, From::levelWin, 20, 20},
                                                  {exp, From::winFirst, 10, 30},
                                                  {exp, From::levelTime, 30, 60},
                                                  {exp, From::levelStep, 30, 90}}));
    ASSERT_EQ(levels.NewExpList().size(), 4u);
    EXPECT_EQ(levels.NewExpList()[2].eCondition, ELevelExpCondition::TIME);
    // The entry keeps the limit of the bracket that was hit, 60, and not the 45 seconds played.
    EXPECT_EQ(levels.NewExpList()[2].eConfigValue, 60);

    // 200 s and 150 moves, not the first win: a step part of 0 still counts; 40 passes level 1's 100.
    reporter->gains.clear();
    levels.AddExpBySource(ELevelExpSource::MWNNING, {200, 150, false});
    // Reported totals run on from 90 and ignore the level change: they end at 120, although CurExp
    // is 20 once level 1's 100 has been taken off.
    EXPECT_EQ(reporter->gains, (std::vector<Gain>{{exp, From::levelWin, 20, 110},
                                                  {exp, From::levelTime, 10, 120},
                                                  {exp, From::levelStep, 0, 120}}));
    EXPECT_EQ(levels.Level(), 2);
    EXPECT_EQ(levels.CurExp(), 20);
    // The old values hold the state before this win, while the progress is the new one: 20 of 200
    // is 0.1.
    EXPECT_EQ(levels.OldLevel(), 1);
    EXPECT_EQ(levels.OldExp(), 90);
    EXPECT_EQ(levels.NextLevelGap(), 200);
    EXPECT_EQ(levels.OldLevelGap(), 100);
    EXPECT_FLOAT_EQ(levels.ProgressRate(), 0.1f);

    // Past the brackets only the constant part; a source without a row gives nothing.
    levels.AddExpBySource(ELevelExpSource::MWNNING, {301, 151, false});
    EXPECT_EQ(levels.NewExpList().size(), 1u);
    levels.AddExpBySource(ELevelExpSource::PUZZLE, {1, 1, true});
    EXPECT_TRUE(levels.NewExpList().empty());
    // The win before added 20 to 20. A source without a row still empties the list and moves the
    // old values up to the present state.
    EXPECT_EQ(levels.OldExp(), 40);

    // Two levels at once, then the highest level only gathers experience and shows a full bar.
    levels.CurExp(levels.CurExp() + 1000);
    EXPECT_EQ(levels.Level(), 3);
    EXPECT_EQ(levels.CurExp(), 840);
    EXPECT_EQ(levels.OldLevel(), 2);
    EXPECT_FLOAT_EQ(levels.ProgressRate(), 1.0f);
    IResourceEvent::Install(nullptr);
}

TEST_F(RecordsTest, ALevelThatRequiresNothingIsPassedAndItsBarIsFull) {
    engine::json::Json rows = engine::json::Json::array();
    // Levels 1 and 2 require 0 experience and level 3 requires 50.
    for (int level = 1; level <= 3; ++level)
        rows.push_back({{"key", level}, {"level", level}, {"exp", level == 3 ? 50 : 0}});
    Zanvo::Z::ClearSheetDataCahce();
    Zanvo::Z::CacheSheetData(Sheets().Read<Zanvo::LevelUpdateSheetData>("LevelUpdate", rows));
    LevelExpData levels;
    levels.ZStart();
    EXPECT_EQ(levels.NextLevelGap(), 0);
    // ZStart does not climb the free levels. With a gap of 0 the rate is given as full instead of
    // being the result of a division by zero.
    EXPECT_FLOAT_EQ(levels.ProgressRate(), 1.0f);
    // Setting the experience does the climbing: levels 1 and 2 take nothing off, so all 5 points
    // arrive at level 3.
    levels.CurExp(5);
    EXPECT_EQ(levels.Level(), 3);
    EXPECT_EQ(levels.CurExp(), 5);
    EXPECT_FLOAT_EQ(levels.ProgressRate(), 1.0f);
}
