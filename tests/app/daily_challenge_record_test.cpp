// The saved daily challenge record: start-up repairs and trimming, crowns, medals and their events, the win
// cup, box claims kept per box across restarts, and the older app's results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/records/activity_event.h"
#include "app/records/daily_challenge_data.h"
#include "app/utilities/i_resource_event.h"
#include "app/utilities/msg_event_system.h"
#include "tests/app/archive_fixture.h"
#include "tests/app/progression_fakes.h"
#include "tests/app/progression_sheets.h"

using namespace archive_fixture;
using namespace progression_sheets;
using namespace solitaire;
using engine::DateTime;
using engine::LogLevel;
using Gain = testing_support::FakeResourceEvent::Gain;
using Kuzo::KZCResGetFrom;
using Kuzo::KZCResType;
using testing_support::TestApp;
using testing_support::TestAppOptions;
using Zanvo::ZArchiveModule;

namespace {

// Ticks of midnight on the day as decimal text, ready to be spliced into the stored JSON.
std::string Tick(int year, int month, int day) {
    return std::to_string(DateTime(year, month, day).Ticks());
}

// Launches the real archive on test sheets, with a fake receiver that notes the crowns and badges
// sent out. Start gives the record to work on, and Saved shows what it would leave in the store.
class DailyChallengeRecord : public testing::Test {
protected:
    void SetUp() override {
        Zanvo::Z::Reset();
        RegisterSheets();
        // Installed before any launch, so gains sent during start-up would be noted as well; two
        // tests rely on there being none.
        IResourceEvent::Install(resources);
    }
    void TearDown() override {
        IResourceEvent::Install(nullptr);
        // The current host classes are global like the receiver and Z, so they are cleared to keep
        // them from the next test.
        engine::HostClasses::SetCurrent(nullptr);
        Zanvo::Z::Reset();
    }

    // Launches on the app's data with the archive text stored first (none: a fresh archive).
    static std::shared_ptr<DailyChallengeData> Start(TestApp& app, const std::string& stored = "") {
        // The text must be in the store before Launch, which reads the archive. Empty text leaves
        // the store alone, so a launch after Restart finds what the app saved before.
        if (!stored.empty()) app.App().Store().SetString(ZArchiveModule::kArchiveKey, stored);
        return Launch(app)->DailyChallengeData();
    }
    static std::string Saved(TestApp& app) {
        // Saves first, so the text comes from the store and not from memory. It is compared as a
        // string, so the order of the fields matters too.
        Zanvo::Z::ArchiveModule<Archive>()->SaveAll();
        return engine::json::Json::parse(StoredArchive(app))["_dailyChallengeData"].dump();
    }
    // One won daily deal of the day, as the challenge module records it.
    static void WinDeal(const std::shared_ptr<DailyChallengeData>& data, const DateTime& date) {
        // The level goes up before OnPassChallenge, because the third win is the one that makes
        // the day passed. WinAChallenge comes separately: it fills the cup whether or not the day
        // gained a level.
        auto day = data->GetData(date, true, true);
        day->ChallengLv(day->ChallengLv() + 1);
        data->OnPassChallenge(date);
        data->RecordChallenge();
        data->WinAChallenge();
    }
    // Listed as wood, silver, gold, the order in which the expected values below are written.
    static std::vector<EMonthMedalStatus> Boxes(const std::shared_ptr<ChallengeMonth>& month) {
        return {month->CheckMedalAwardStatus(EMonthMedalLevel::wood),
                month->CheckMedalAwardStatus(EMonthMedalLevel::silver),
                month->CheckMedalAwardStatus(EMonthMedalLevel::gold)};
    }

    std::shared_ptr<testing_support::FakeResourceEvent> resources =
        std::make_shared<testing_support::FakeResourceEvent>();
};

using S = EMonthMedalStatus;

// Counts refreshes of the medal boxes alone; the comparison adds 1 for that event type and 0 for
// other activity events.
struct BoxRefreshes {
    int count = 0;
    void On(const ActivityEvent& ev) { count += ev.mEventType == ActivityEventType::RefreshMedalBoxStatus; }
};

}  // namespace

TEST_F(DailyChallengeRecord, StartUpDropsDuplicatesKeepsTwoMonthsOfBoxesAndRunsTheRepairsOfOldVersions) {
    MonthThresholds({{2, {1, 2, 3}}});
    TestApp app;  // 1 March 2026
    // Installed with 4.1.0: every repair runs. 10 February is won three times but not marked passed, 11
    // February is passed at level 1, and 10 February appears twice.
    auto data = Start(app, R"({"_firstLaunchVersion":"4.1.0","_launch_count":5,"_dailyChallengeData":{
        "_dataList":[{"dateTick":)" +
                               Tick(2026, 2, 10) + R"(,"challengLv":3,"_isPass":false,"_layoutId":7},
                     {"dateTick":)" +
                               Tick(2026, 2, 11) + R"(,"challengLv":1,"_isPass":true,"_layoutId":-1},
                     {"dateTick":)" +
                               Tick(2026, 2, 10) + R"(,"challengLv":0,"_isPass":false,"_layoutId":-1},
                     {"dateTick":)" +
                               Tick(2025, 12, 5) + R"(,"challengLv":3,"_isPass":true,"_layoutId":-1}],
        "_monthBoxList":[{"year":2026,"month":1,"numOfClaimedBox":3},{"year":2026,"month":2,"numOfClaimedBox":0},
                         {"year":2025,"month":12,"numOfClaimedBox":1}],
        "_totalCrowns":40,"_totalMedals":9}})");
    // One error for the one repeated day. Of the two 10 February entries the first survives, with
    // its level 3 and layout 7, and the later one with level 0 is dropped.
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 1);
    // The record saved below also shows that stored totals are not trusted: 40 crowns and 9 medals
    // become 3 and 1. The box records of January and December go, February's stays and March gets
    // an empty one.
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "[DailyChallengeData] 出现重复数据DailyData"));
    // Three passed days; February's one crown counted at start reached wood, so the repair claims its box.
    EXPECT_EQ(
        Saved(app),
        R"({"_dataList":[{"dateTick":)" + Tick(2026, 2, 10) +
            R"(,"challengLv":3,"_isPass":true,"_layoutId":7},{"dateTick":)" + Tick(2026, 2, 11) +
            R"(,"challengLv":3,"_isPass":true,"_layoutId":-1},{"dateTick":)" + Tick(2025, 12, 5) +
            R"(,"challengLv":3,"_isPass":true,"_layoutId":-1}],)"
            R"("_monthBoxList":[{"year":2026,"month":2,"numOfClaimedBox":1,"claimedMask":1},)"
            R"({"year":2026,"month":3,"numOfClaimedBox":0,"claimedMask":0}],)"
            R"("_lastChallengeTick":0,"_lastPlayDateTick":0,"_totalCrowns":3,"_totalMedals":1,)"
            R"("_challengeWins":0,"_challengeLastWins":0,"_challengeWinLevel":1,"_totalWinLevelConfig":0,)"
            R"("_fix_260":true,"_notific":true,"_fix_400":true,"_fix_421":true,"_pendingWinGiftLevels":[]})");
    // The repairs correct the record without sending crowns or medals to the player again.
    EXPECT_TRUE(resources->gains.empty());
    // December is older than last month: once it has a passed day its boxes count as claimed.
    EXPECT_EQ(Boxes(data->GetMonthData(2025, 12)), (std::vector<S>{S::Claimed, S::Claimed, S::Claimed}));
    // November is just as old but has no passed day, so its boxes stay locked instead of counting
    // as claimed.
    EXPECT_EQ(Boxes(data->GetMonthData(2025, 11)), (std::vector<S>{S::Lock, S::Lock, S::Lock}));
}

TEST_F(DailyChallengeRecord, PassedDaysCountCrownsRaiseMedalsAndEveryWinFillsTheCup) {
    MonthThresholds({{3, {1, 2, 3}}});
    // Each entry is the number of wins a cup level needs, then its gift. Levels 1 to 3 need 3, 5
    // and 7 wins, so a full round takes 15.
    WinLevels({{3, {{0, 10001, 30}}}, {5, {{1, 2, 8}}}, {7, {{0, 10002, 1}}}});
    TestApp app;
    auto data = Start(app);
    // Held across all the wins below, so the test also requires that new wins show up in a month
    // object fetched earlier.
    auto march = data->GetMonthData(2026, 3);
    auto refreshes = std::make_shared<BoxRefreshes>();
    MsgEventSystem::instance().Register<ActivityEvent>(refreshes, &BoxRefreshes::On);

    for (int level = 0; level < 3; ++level)
        WinDeal(data, DateTime(2026, 3, 1, 9));
    // The first two wins send nothing. The third passes the day, which gives a crown, and that one
    // crown meets March's wood threshold of 1, so a badge follows. The last number in an entry is
    // the one that rises with later gains.
    EXPECT_EQ(resources->gains,
              (std::vector<Gain>{{KZCResType::crown, KZCResGetFrom::dailyChallenge, 1, 1},
                                 {KZCResType::badge, KZCResGetFrom::dailyChallenge, 1, 1}}));
    EXPECT_TRUE(data->animFlags.PlayMedalAnim && data->animFlags.GetGoldMedalAnim &&
                data->animFlags.PlayClaimBtnAnim);
    EXPECT_EQ(march->medals(), EMonthMedalLevel::wood);
    EXPECT_TRUE(data->HasPassToday());
    EXPECT_TRUE(data->hasTodayChallenged());

    // A fourth win on the passed day keeps its level and sends nothing, but fills the cup: 3 wins gave
    // level 1's gift, one more counts toward level 2.
    WinDeal(data, DateTime(2026, 3, 1));
    // The fourth win asked for level 4, yet the level stays 3. The earlier wins were at nine
    // o'clock and this lookup uses midnight, so a day is found by its date without the hour.
    EXPECT_EQ(data->GetData(DateTime(2026, 3, 1), false, false)->ChallengLv(), 3);
    EXPECT_EQ(resources->gains.size(), 2u);
    EXPECT_EQ(data->ShowChallengeWin(), 1);
    // The cup's value before the latest win: 0 after level 1 was completed, against 1 now.
    EXPECT_EQ(data->ShowChallengeLastWin(), 0);
    EXPECT_EQ(data->_challengeWinLevel, 2);
    EXPECT_EQ(data->PendingWinLevelGift(), (engine::Vector3{0, 10001, 30}));

    // Two more passed days take the month from wood to silver to gold, one level each.
    for (int day = 2; day <= 3; ++day)
        for (int level = 0; level < 3; ++level)
            WinDeal(data, DateTime(2026, 3, day));
    // Each further day adds one crown, and with thresholds 1, 2 and 3 each crown also raises the
    // medal, so crown and badge alternate with the crown first.
    EXPECT_EQ(resources->gains,
              (std::vector<Gain>{{KZCResType::crown, KZCResGetFrom::dailyChallenge, 1, 1},
                                 {KZCResType::badge, KZCResGetFrom::dailyChallenge, 1, 1},
                                 {KZCResType::crown, KZCResGetFrom::dailyChallenge, 1, 2},
                                 {KZCResType::badge, KZCResGetFrom::dailyChallenge, 1, 2},
                                 {KZCResType::crown, KZCResGetFrom::dailyChallenge, 1, 3},
                                 {KZCResType::badge, KZCResGetFrom::dailyChallenge, 1, 3}}));
    EXPECT_EQ(march->monthCrowns(), 3);
    // UnLock means reached but not yet claimed; no box has been claimed so far.
    EXPECT_EQ(Boxes(march), (std::vector<S>{S::UnLock, S::UnLock, S::UnLock}));
    EXPECT_EQ(data->totalCrowns(), 3);
    // 10 wins: level 1 (3), level 2 (5), then 2 toward level 3. Both gifts wait for the calendar in order.
    EXPECT_EQ(data->_challengeWinLevel, 3);
    EXPECT_EQ(data->ShowChallengeWin(), 2);
    EXPECT_EQ(data->_pendingWinGiftLevels, (std::vector<int32_t>{1, 2}));
    // Removes just the oldest waiting gift. Levels 1 and 2 were waiting, so level 2's gift is
    // next.
    data->ClearPendingWinLevelGift();
    EXPECT_EQ(data->PendingWinLevelGift(), (engine::Vector3{1, 2, 8}));
    // Three views of the cup: the oldest waiting gift and the last completed level both give level
    // 2's gift here, while UpdateWinlevelGift gives that of level 3, still being filled.
    EXPECT_EQ(data->LastWinLevelGift(), (engine::Vector3{1, 2, 8}));
    EXPECT_EQ(data->UpdateWinlevelGift(), (engine::Vector3{0, 10002, 1}));

    // Level 3 at 6 wins: the next win completes it and the cup starts again at level 1.
    data->_challengeWins = 6;
    // 6 + 1 reaches the 7 wins of level 3. There is no fourth row, so the level wraps to 1 and the
    // count to 0.
    data->WinAChallenge();
    EXPECT_EQ(data->_challengeWinLevel, 1);
    EXPECT_EQ(data->ShowChallengeWin(), 0);
    EXPECT_EQ(data->LastWinLevelGift(), (engine::Vector3{0, 10002, 1}));
    // Level 2 is still waiting because only level 1 was cleared; level 3 joins behind it.
    EXPECT_EQ(data->_pendingWinGiftLevels, (std::vector<int32_t>{2, 3}));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "rql WinAChallenge1    0"));

    march->DoGetMedalAward(EMonthMedalLevel::silver);
    // Exactly one refresh since registration: the claim sent it, and none of the wins above did.
    EXPECT_EQ(refreshes->count, 1);
    // Silver is claimed while wood is still open, so a claim does not depend on the lower boxes.
    EXPECT_EQ(Boxes(march), (std::vector<S>{S::UnLock, S::Claimed, S::UnLock}));
}

TEST_F(DailyChallengeRecord, AGiftlessCupLevelAndAMissingRowLeaveNothingToShow) {
    WinLevels({{1, {}}});
    TestApp app;
    auto data = Start(app);
    // The single win completes the level, but with an empty gift list nothing is queued for the
    // calendar, and the last gift reads as a zero vector.
    data->WinAChallenge();
    EXPECT_FALSE(data->NeedShowWinLevelGift());
    EXPECT_EQ(data->LastWinLevelGift(), (engine::Vector3{}));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "ChallengeTimesReward 1: the gift list is empty"));
    data->_challengeWinLevel = 5;  // no row: every win completes the level
    // -1 is the answer when the current level has no row, both above the table and, further down,
    // for level 0.
    EXPECT_EQ(data->ChallengeWinsGap(), -1);
    EXPECT_EQ(data->UpdateWinlevelGift(), (engine::Vector3{}));
    data->_challengeWinLevel = 0;
    EXPECT_EQ(data->ChallengeWinsGap(), -1);
}

TEST_F(DailyChallengeRecord, MedalThresholdsFollowTheSheetOrTheDefaults) {
    MonthThresholds({{4, {5, 6, 7}}, {4, {8, 9, 30}}});  // the last row of a key wins
    TestApp app;
    auto data = Start(app);
    struct Row {
        int year, month, crowns;
        EMonthMedalLevel expected;
    };
    // Without rows: wood 10, silver 20, gold every day of the month.
    const std::vector<Row> rows = {
        {2025, 11, 9, EMonthMedalLevel::none},  {2025, 11, 10, EMonthMedalLevel::wood},
        {2025, 11, 19, EMonthMedalLevel::wood}, {2025, 11, 20, EMonthMedalLevel::silver},
        {2025, 11, 30, EMonthMedalLevel::gold}, {2028, 2, 29, EMonthMedalLevel::gold},
        {2027, 2, 28, EMonthMedalLevel::gold},  {2026, 4, 8, EMonthMedalLevel::wood},
        {2026, 4, 9, EMonthMedalLevel::silver}};
    // Each row builds a month with the given number of passed days and reads its medal, testing
    // both sides of a threshold.
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.year) + "-" + std::to_string(row.month) + " " +
                     std::to_string(row.crowns));
        ChallengeMonth month(row.year, row.month, {});
        // Crowns double as day numbers, so a row may not ask for more than its month has. That is
        // how 29 days of February 2028 and 28 of February 2027 both reach gold.
        for (int day = 1; day <= row.crowns; ++day) {
            auto passed = std::make_shared<DailyData>(DateTime(row.year, row.month, day).Ticks());
            passed->ChallengLv(3);
            passed->PassChallenge();
            month.AddDayData(passed, true);
        }
        // April shows that the later row wins: with 8, 9, 30 in force, 8 crowns give wood and 9
        // give silver, where 5, 6, 7 would give gold for both.
        EXPECT_EQ(month.medals(), row.expected);
    }
    EXPECT_EQ(data->GetMonthData(2026, 4)->getMonthMedalsByLevel(EMonthMedalLevel::gold), 30);
    // The two equal rewards stay separate entries and are not merged into one of 40.
    EXPECT_EQ(data->GetMonthData(2026, 4)->GetMonthRewardData(EMonthMedalLevel::silver),
              (std::vector<engine::Vector3>{{0, 10001, 20}, {0, 10001, 20}}));
    EXPECT_TRUE(data->GetMonthData(2026, 4)->GetMonthRewardData(EMonthMedalLevel::none).empty());
}

TEST_F(DailyChallengeRecord, BoxClaimsAreKeptPerBoxAndAMonthBegunDuringTheRunGetsItsRecord) {
    MonthThresholds({{2, {1, 2, 3}}, {3, {1, 2, 3}}});
    TestAppOptions options;
    // One second before midnight on a leap day, so the month can change while the app is running.
    options.start = DateTime(2028, 2, 29, 23, 59, 59);
    TestApp app(options);
    // An older archive kept only counts: February's 2 become wood and silver.
    std::string days;
    // The comma goes before each entry except the first, which keeps the joined text valid JSON.
    for (int day = 1; day <= 3; ++day)
        days += std::string(day > 1 ? "," : "") + R"({"dateTick":)" + Tick(2028, 2, day) +
                R"(,"challengLv":3,"_isPass":true,"_layoutId":-1})";
    auto data = Start(app, R"({"_dailyChallengeData":{"_dataList":[)" + days +
                               R"(],"_monthBoxList":[{"year":2028,"month":2,"numOfClaimedBox":2}]}})");
    // Three passed days reach gold as well, but a stored count of 2 covers only the two lower
    // boxes, so gold is left to claim.
    EXPECT_EQ(Boxes(data->GetMonthData(2028, 2)), (std::vector<S>{S::Claimed, S::Claimed, S::UnLock}));

    // Past midnight, March has no box record yet; its gold box is claimed before the others.
    app.Clock().Set(DateTime(2028, 3, 1, 0, 0, 1));
    // Days 2 and 3 lie ahead of the clock; wins are booked on the date passed in, not on today.
    for (int day = 1; day <= 3; ++day)
        for (int level = 0; level < 3; ++level)
            WinDeal(data, DateTime(2028, 3, day));
    data->GetMonthData(2028, 3)->DoGetMedalAward(EMonthMedalLevel::gold);
    // A count of boxes, not a level: gold alone gives 1. Claiming it again must leave the count at
    // 1.
    EXPECT_EQ(data->getBoxHasClaimed(2028, 3), 1);
    data->GetMonthData(2028, 3)->DoGetMedalAward(EMonthMedalLevel::gold);
    EXPECT_EQ(data->getBoxHasClaimed(2028, 3), 1);
    // The test makes no save of its own before Restart, so the claims have to reach the store
    // through this pause.
    Pause(app);

    app.Restart();
    app.Clock().Set(DateTime(2028, 3, 2));
    // Sheets and thresholds must be back before the launch, because box states are worked out from
    // them.
    RegisterSheets();
    MonthThresholds({{2, {1, 2, 3}}, {3, {1, 2, 3}}});
    data = Start(app);
    // Shows why the claims are kept per box: a bare count of 1 would come back as wood claimed and
    // gold open.
    EXPECT_EQ(Boxes(data->GetMonthData(2028, 3)), (std::vector<S>{S::UnLock, S::UnLock, S::Claimed}));
    // February is last month now, so its record is kept, and the claims converted from the old
    // count survive a second launch.
    EXPECT_EQ(Boxes(data->GetMonthData(2028, 2)), (std::vector<S>{S::Claimed, S::Claimed, S::UnLock}));
    // -1 means there is no record for the month, as distinct from 0 for one with no claims.
    EXPECT_EQ(data->getBoxHasClaimed(2028, 1), -1);
    data->addClaimedBox(2027, 12, 1);  // an old month keeps no record
    EXPECT_EQ(data->getBoxHasClaimed(2027, 12), -1);
}

TEST_F(DailyChallengeRecord, TheOlderAppsWonDaysOfTheLast62DaysBecomePassedDays) {
    // Two lines qualify: 20 February and 30 December, the oldest day still taken. 29 December is
    // one day too old, 21 February has no wins, 22 February has no number, and 23 February writes
    // its month as 02, which is not the form looked up.
    OlderApp(
        "Day_Challenge_Success_Num_2026_2_20:2\n"
        "Day_Challenge_Success_Num_2025_12_30:1\n"
        "Day_Challenge_Success_Num_2025_12_29:1\n"
        "Day_Challenge_Success_Num_2026_2_21:0\n"
        "Day_Challenge_Success_Num_2026_2_22:x\n"
        "Day_Challenge_Success_Num_2026_02_23:1");
    TestApp app;  // 1 March 2026: 30 December 2025 is the 61st day before
    auto data = Start(app);
    std::vector<std::string> days;
    for (const auto& day : data->_dataList) {
        DateTime date = day->Date();
        days.push_back(std::to_string(date.Month()) + "/" + std::to_string(date.Day()) + " " +
                       std::to_string(day->ChallengLv()) + (day->isPass() ? " passed" : ""));
    }
    // An imported day gets the full level 3 whatever its old count was, here 2 and 1, and the
    // newer day comes first.
    EXPECT_EQ(days, (std::vector<std::string>{"2/20 3 passed", "12/30 3 passed"}));
    EXPECT_EQ(data->totalCrowns(), 2);
    EXPECT_EQ(data->GetMonthData(2026, 2)->monthCrowns(), 1);
    // Imported days raise the totals but send no crown gains.
    EXPECT_TRUE(resources->gains.empty());
}
