// The saved activity switches: records follow the Activity sheet and their open conditions, later changes
// reach the collection's event, and the puzzle event's operations switch follows the strategy engine.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/records/activity_data_dict.h"
#include "sdk/base/kzu_time.h"
#include "sdk/operations/kzop_strategy.h"
#include "tests/app/archive_fixture.h"

using namespace archive_fixture;
using namespace solitaire;
using testing_support::TestApp;

namespace {

struct ActivityRow {
    int key, condition;
    std::vector<int> args;
};

// Runs the collection against a scripted archive. The Activity sheet has to be registered before a
// launch or Started, because starting the collection is what matches its records to the sheet.
class ActivitySwitches : public testing::Test {
protected:
    void SetUp() override {
        Zanvo::Z::Reset();
        RegisterSheets();
    }
    void TearDown() override {
        // The strategy engine and the clock are singletons that outlive the test, so the offered
        // item and the time set by the puzzle test are cleared here; otherwise a later test would
        // start with them.
        Kuzo::KZOPStrategy::Instance().Load(R"({"OPSNODE":[],"OPSITEMLIST":[]})", "test");
        Kuzo::KZUTime::Instance().m_LocalTime = Kuzo::KZUTime::Instance().m_UTCTime = 0;
        Zanvo::Z::Reset();
    }

    static void RegisterActivitySheet(const std::vector<ActivityRow>& rows) {
        engine::json::Json list = engine::json::Json::array();
        for (const auto& [key, condition, args] : rows)
            list.push_back({{"key", key}, {"openCondition", condition}, {"openArg", args}});
        Zanvo::Z::CacheSheetData(Sheets().Read<Zanvo::ActivitySheetData>("Activity", list));
    }

    // The collection read from saved text and started against the archive's play record.
    static std::shared_ptr<ActivityDataDict> Started(const std::string& text) {
        auto dict = Zanvo::Make<ActivityDataDict>();
        // EXPECT, not ASSERT: a fatal assertion needs a function that returns void.
        EXPECT_TRUE(engine::json::Read(text, *dict).ok);
        dict->ZStart();
        return dict;
    }

    // Pairs come in the collection's own order, so comparing them checks the order of the records
    // too.
    static std::vector<std::pair<int, bool>> States(const std::shared_ptr<ActivityDataDict>& dict) {
        std::vector<std::pair<int, bool>> states;
        for (const auto& data : dict->GetDatas())
            states.emplace_back(data->key(), data->isOpen());
        return states;
    }
};

}  // namespace

TEST_F(ActivitySwitches, AFreshArchiveTakesTheConditionsSilentlyAndAnnouncesALaterOpening) {
    // Condition 0 is open from the start. Condition 1 with argument 5 waits for played deals: four
    // leave key 20 closed, and the next two open it.
    RegisterActivitySheet({{10001, 0, {}}, {20, 1, {5}}});
    TestApp app;
    auto archive = Launch(app);
    auto dict = archive->ActivityDataDict();
    EXPECT_EQ(States(dict), (std::vector<std::pair<int, bool>>{{10001, true}, {20, false}}));

    std::vector<std::pair<int, bool>> events;
    dict->onActivityStateChanged.Add([&](EActivity id, bool open) { events.emplace_back(int(id), open); });
    for (int i = 0; i < 4; ++i)
        archive->GamePlayRecord()->OnPlayGame();
    EXPECT_TRUE(events.empty());
    archive->GamePlayRecord()->OnPlayGame();
    // One deal more than needed: the single event expected below shows that an activity already
    // open is not announced again.
    archive->GamePlayRecord()->OnPlayGame();
    EXPECT_EQ(events, (std::vector<std::pair<int, bool>>{{20, true}}));
    EXPECT_EQ(States(dict), (std::vector<std::pair<int, bool>>{{10001, true}, {20, true}}));
}

TEST_F(ActivitySwitches, SavedRecordsFollowTheSheetWithoutEvents) {
    // 1 is now closed, 2 has an unknown condition, 3 counts deals without a count, 4 is new, 9 is gone.
    RegisterActivitySheet({{1, -1, {}}, {2, 2, {}}, {3, 1, {}}, {4, 1, {0}}});
    TestApp app;
    // The archive itself is not used here, but the collection started below counts deals in its
    // play record.
    Launch(app);
    auto dict = Started(R"({"_dataList":[{"_key":9,"_sheetName":"","_open":true},
        {"_key":1,"_sheetName":"","_open":true},{"_key":2,"_sheetName":"","_open":true},
        {"_key":3,"_sheetName":"","_open":false}],"_puzzleEventOpen":true})");
    // The result has the sheet's order. Key 2 keeps its saved true, key 3 stays closed, and key 4
    // opens at once because zero deals meet its count of 0.
    EXPECT_EQ(States(dict),
              (std::vector<std::pair<int, bool>>{{1, false}, {2, true}, {3, false}, {4, true}}));
    EXPECT_TRUE(dict->puzzleEventOpen());
    EXPECT_EQ(
        engine::json::Write(*dict),
        R"({"_dataList":[{"_key":1,"_sheetName":"","_open":false},{"_key":2,"_sheetName":"","_open":true},)"
        R"({"_key":3,"_sheetName":"","_open":false},{"_key":4,"_sheetName":"","_open":true}],)"
        R"("_puzzleEventOpen":true})");
}

TEST_F(ActivitySwitches, ThePuzzleSwitchFollowsTheOperationsItemOfItsNode) {
    RegisterActivitySheet({{10001, 0, {}}});
    TestApp app;
    Launch(app);
    auto dict = Started("{}");
    // The engine picks only while it knows the network time.
    auto& time = Kuzo::KZUTime::Instance();
    time.m_LocalTime = time.m_UTCTime = time.GetTimestampToLong(app.Clock().Now());
    // Each call replaces the whole configuration with one node whose only candidate is A. A failed
    // ASSERT leaves just the lambda, so the test would run on with the old configuration.
    auto offer = [](const std::string& node) {
        ASSERT_TRUE(Kuzo::KZOPStrategy::Instance().Load(
            R"({"OPSNODE":[{"NODE":")" + node +
                R"(","STRATEGY":"{A=1}"}],)"
                R"("OPSITEMLIST":[{"ID":"A","ACTION":"opsEvent","GROUP":"gA"}]})",
            "test"));
    };
    // The puzzle's switch is looked up under this node name, so an item here turns it on, and the
    // same item under "other" turns it off at the next refresh.
    offer("ps_lowerLeft");
    dict->GetActivityOpenByOPG(EActivity::Puzzle);
    EXPECT_TRUE(dict->puzzleEventOpen());
    offer("other");
    dict->GetActivityOpenByOPG(static_cast<EActivity>(20));
    EXPECT_TRUE(dict->puzzleEventOpen()) << "only the puzzle's id refreshes the switch";
    dict->GetActivityOpenByOPG(EActivity::Puzzle);
    EXPECT_FALSE(dict->puzzleEventOpen());
}
