// Analytics as the host sees them: the level events with their kept values, try counts and playing time,
// the common properties and user properties around each event, the spacing of the sender and the flush at a
// pause, the event list's auto-posts, resources and stocks, the stock report, the operations-item and
// purchase events, and what a caller's faulty keys do.
#include <gtest/gtest.h>

#include <set>

#include "sdk/base/kz_storage.h"
#include "sdk/facade/kz_hooks.h"
#include "tests/sdk/analytics_fixture.h"

using engine::DateTime;
using engine::LogLevel;
using Kuzo::EnumEvent;
using Kuzo::KZCResGetFrom;
using Kuzo::KZCResType;
using Kuzo::KZCResUseTo;
using Kuzo::KZCString;
using Kuzo::KZHashtable;
using Kuzo::KZHooks;
namespace Code = Kuzo::KZCode;

namespace {

// The tests look at one pipeline from two ends. Queued reads the latest event of a name while it
// waits in the event queue; Analytics and Events read what the host has received, so they follow a
// Drain or a pause. Checks on Queued therefore belong before the Drain that empties the queue.
class KZDEventTest : public AnalyticsFixture {};

// The level keys the game passes at a deal's start.
KZHashtable MainDeal(int32_t lv = 12) {
    return {{"lv", lv},
            {"lvTopic", "lvTopic_mainGame"},
            {"lvSkin", "3_1_2"},
            {"lvMode", "ad_False,autoTip_True"},
            {"lv_friendly_open", 3},
            {"lv_friendly_level", 1}};
}

// The tests add the size of this list to an event's own keys to get an exact count, so a new
// common property has to be listed here too.
const char* const kCommonKeys[] = {
    "current_startTimes",
    "current_playTimes",
    "current_maxLevel",
    "current_level",
    "current_userConfig",
    "today_startTimes",
    "today_playTimes",
    "today_ngsTimes",
    "today_videoTimes",
    "current_recency",
    "current_frequency",
    "current_monetary",
    "current_rfm",
    "current_onlineTimes",
    "current_dayGap",
    "current_threeNgsTimes",
    "current_threeVideoTimes",
    "current_dsa",
    "current_day",
    "today_ltv",
    "current_ltv",
};

}  // namespace

TEST_F(KZDEventTest, ADealsEventsReachTheHostQuotedWithTheCommonPropertiesAndSpacedApart) {
    StartSdk();
    KZHashtable deal = MainDeal();
    event().lvStart(&deal);
    // 42 seconds pass on the clock while the caller reports 41 below, which shows that a
    // lvCostTime given by the caller wins over the measured one.
    monotonic->Advance(42'000);
    KZHashtable won{{"lvScore", 560}, {"lvStep", 87}, {"lvCostTime", 41}, {"current_userConfig", "3"}};
    event().lvComplete(&won);
    KZHashtable topic{{"lvTopic", "lvTopic_mainGame"}};
    event().resGet(KZCResType::experience, KZCResGetFrom::levelWin, 20, 120, &topic);
    Drain();

    auto sent = Analytics();
    // Three events were raised, but the first start also changed a user property, and that goes
    // out ahead of them as a message of its own.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].code, Code::kGaUserEvent);
    EXPECT_EQ(sent[0].json, Json({{"user_todayStartTimes", "1"}}));
    for (size_t i = 1; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].code, Code::kGaEvent);
        EXPECT_GE(sent[i].frame - sent[i - 1].frame, 9) << i;  // 0.15 s at 60 frames a second
    }

    const Json& start = sent[1].json;
    EXPECT_EQ(start["event_id"], "lvStart");
    EXPECT_EQ(start["lvTimes"], "1");
    EXPECT_EQ(start["lv_times_success"], "1");
    EXPECT_EQ(start["lv"], "12");
    EXPECT_EQ(start["lvTopic"], "lvTopic_mainGame");
    EXPECT_EQ(start["lv_friendly_open"], "3");
    EXPECT_EQ(start["current_startTimes"], "1");
    EXPECT_EQ(start["current_recency"], "100");
    // Still empty here, because the value first arrives with the win's table.
    EXPECT_EQ(start["current_userConfig"], "");
    for (const char* key : kCommonKeys)
        EXPECT_TRUE(start.contains(key)) << key;
    // Numbers too must reach the host as JSON strings.
    for (const auto& [key, value] : start.items())
        EXPECT_TRUE(value.is_string()) << key;

    const Json& complete = sent[2].json;
    EXPECT_EQ(complete["event_id"], "lvComplete");
    // The win's table holds none of these six keys. They come from the values lvStart kept, so a
    // complete depends on the start before it.
    for (const char* key : {"lv", "lvTopic", "lvSkin", "lvMode", "lv_friendly_level", "lv_friendly_open"})
        EXPECT_EQ(complete[key], start[key]) << key;
    EXPECT_FALSE(complete.contains("lvDate"));
    EXPECT_FALSE(complete.contains("lvReviveTimes"));
    EXPECT_EQ(complete["lvScore"], "560");
    EXPECT_EQ(complete["lvStep"], "87");
    EXPECT_EQ(complete["lvCostTime"], "41");  // the caller's own
    EXPECT_EQ(complete["lvTimes"], "1");
    EXPECT_EQ(complete["current_playTimes"], "1");
    EXPECT_EQ(complete["current_userConfig"], "3");
    // Twelve keys are the event's own. current_userConfig came from the caller but is one of the
    // common keys, so it replaces that entry and does not add to the count.
    EXPECT_EQ(complete.size(), 12u + std::size(kCommonKeys));

    EXPECT_EQ(sent[3].json["event_id"], "resGet");
    EXPECT_EQ(sent[3].json["resType"], "experience");
    EXPECT_EQ(sent[3].json["resNode"], "levelWin");
    EXPECT_EQ(sent[3].json["lvTopic"], "lvTopic_mainGame");
    EXPECT_EQ(sent[3].json["current_userConfig"], "3");  // kept from the win
    EXPECT_EQ(user().current_userConfig, "3");
    // The level topic is not the main line: the highest level stays.
    EXPECT_EQ(user().current_maxLevel, 0);
    EXPECT_EQ(user().USER_I_TIMES_PLAY, 1);
}

TEST_F(KZDEventTest, WithoutLevelDataTheEventsCarryOnlyTheCounts) {
    event().lvStart();
    auto start = Queued("lvStart");
    // The three are event_id, lvTimes and lv_times_success; the rest are common properties.
    EXPECT_EQ(start.Count(), 3u + std::size(kCommonKeys));
    event().lvFailed();
    auto failed = Queued("lvFailed");
    // Level values that were never given are left out entirely, not sent as empty texts or default
    // numbers.
    for (const char* key :
         {"lv", "lvTopic", "lvSkin", "lvMode", "lv_friendly_level", "lv_friendly_open", "lvDate"})
        EXPECT_FALSE(failed.ContainsKey(key)) << key;
    // The counts, unlike the level values, are sent even when they are zero.
    EXPECT_EQ(TextIn(failed, "lvReviveTimes"), "0");
    EXPECT_EQ(TextIn(failed, "lvCostTime"), "0");
    event().lvQuit(KZCString::lvNode_rePlay);
    EXPECT_EQ(TextIn(Queued("lvQuit"), "lvNode"), "lvNode_rePlay");
    EXPECT_EQ(user().current_startTimes, 1);
    // Only a completed level counts as played; the failure and the quit above leave this at 0.
    EXPECT_EQ(user().current_playTimes, 0);
}

TEST_F(KZDEventTest, PlayingTimeLeavesOutPausesAndAPauseSendsTheWholeQueueAtOnce) {
    StartSdk();
    // Empties the queue of whatever the start of the SDK put there, so that the count below covers
    // this test's events only.
    Drain();
    event().lvStart();
    event().processOn(KZCString::process_ask);
    // lvStart and processOn, plus the user property that the start changed.
    ASSERT_EQ(event().m_QueueEvent.size(), 3u);
    host->ClearRequests();
    host->ScheduleCallback(Code::kBackground, "");
    // The host's callback takes effect during the next frame, so the frame has to be stepped
    // before anything is checked.
    app.StepFrames(1);
    auto flushed = Analytics();
    ASSERT_EQ(flushed.size(), 3u);
    std::set<int64_t> frames;
    for (const auto& sent : flushed)
        frames.insert(sent.frame);
    // One distinct frame number for all three messages: the flush ignores the usual spacing, which
    // could not be kept once the app is paused.
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_TRUE(event().m_QueueEvent.empty());
    EXPECT_FALSE(event().IsSending());

    monotonic->Advance(30'000);
    host->ScheduleCallback(Code::kForeground, "");
    app.StepFrames(1);
    EXPECT_TRUE(app.Logs().Contains(" 离线间隔时间 = 30000"));
    monotonic->Advance(60'000);
    // A video between the start and the win is not playing time either.
    host->ScheduleCallback(Code::kVideoStarted, "");
    app.StepFrames(1);
    monotonic->Advance(5'000);
    host->ScheduleCallback(Code::kVideoStopped, "");
    app.StepFrames(1);
    // Of the 95 seconds since the start, 30 passed in the background and 5 in the video, which
    // leaves 60.
    EXPECT_EQ(event().GetLvCostTime(), 60);
    event().lvComplete();
    EXPECT_EQ(TextIn(Queued("lvComplete"), "lvCostTime"), "60");
    EXPECT_TRUE(event().IsSending());  // the next event starts a sender again
}

TEST_F(KZDEventTest, TheSenderRestsWhileTheQueueIsEmptyAndTheNextEventWakesIt) {
    StartSdk();
    Drain();
    app.StepFrames(1);
    const auto& routines = engine::App::Current()->GetScene().Routines();
    // Taken while the queue is empty and the sender is idle, this is the baseline for the two
    // comparisons below.
    const int resting = routines.Count();
    EXPECT_TRUE(event().IsSending());
    host->ClearRequests();
    event().lvStart();
    // The sender still reports that it is sending while it rests, so the extra routine is the
    // visible sign that the event woke it.
    EXPECT_EQ(routines.Count(), resting + 1);
    Drain();
    app.StepFrames(1);
    EXPECT_EQ(routines.Count(), resting);  // nothing is left to wake an idle game
    EXPECT_FALSE(Analytics().empty());
}

TEST_F(KZDEventTest, TryCountsPerLevelGoOnAcrossRuns) {
    KZHashtable deal = MainDeal();
    std::vector<int32_t> times, success;
    for (int start = 0; start < 3; ++start) {
        event().lvStart(&deal);
        times.push_back(event().lvTimes);
        success.push_back(event().lv_times_success);
        if (start == 1) event().lvComplete();
    }
    // lvTimes counts every start of the level. lv_times_success rises only until the first win:
    // starts one and two give 1 and 2, the win follows, and the third start stays at 2. It is the
    // number of tries the first win took.
    EXPECT_EQ(times, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(success, (std::vector<int32_t>{1, 2, 2}));

    Restart();
    event().lvStart(&deal);
    // Both counts are looked up from the saved record, so a new run continues at 4 and 2 instead
    // of beginning again.
    EXPECT_EQ(event().lvTimes, 4);
    EXPECT_EQ(event().lv_times_success, 2);
    EXPECT_EQ(user().current_startTimes, 4);
    // The same number under another topic is another level.
    KZHashtable daily{{"lv", 12}, {"lvTopic", "lvTopic_dailyChallenge_1"}};
    event().lvStart(&daily);
    EXPECT_EQ(event().lvTimes, 1);
}

TEST_F(KZDEventTest, TheFirstStartOfANewDayIsCountedForThatDay) {
    app.Clock().Set(DateTime(2026, 3, 1, 23, 59, 0));
    event().lvStart();
    event().lvStart();
    EXPECT_EQ(TextIn(Queued("lvStart"), "today_startTimes"), "2");
    app.Clock().Set(DateTime(2026, 3, 2, 0, 1, 0));
    event().lvStart();
    // The day change must be handled before the start is counted. The other way round, the reset
    // would wipe out this start and the day would begin at 0.
    EXPECT_EQ(TextIn(Queued("lvStart"), "today_startTimes"), "1");
    // The lifetime total has no daily reset.
    EXPECT_EQ(TextIn(Queued("lvStart"), "current_startTimes"), "3");
    // The day is kept as one number: 2026 * 10000 + 3 * 100 + 2.
    EXPECT_EQ(user().__lastRefreshTotayTime, 20260302);
    event().lvComplete();
    EXPECT_EQ(TextIn(Queued("lvComplete"), "today_playTimes"), "1");
}

TEST_F(KZDEventTest, OnlyMainLineLevelsRaiseTheHighestLevelAndEveryFifthReportsTheStocks) {
    StartSdk();
    event().SaveResLastCount("coin", 120);
    // A stock of zero, to show further down that empty resources are not reported.
    event().SaveResLastCount("magicWand", 0);
    KZHashtable level{{"lv", 5}, {"lvTopic", "main"}};
    event().lvStart(&level);
    // No table is passed, so the level number 5 and the topic "main" are those kept from lvStart.
    event().lvComplete();
    EXPECT_EQ(user().current_maxLevel, 5);
    EXPECT_EQ(user().USER_I_MAX_LV, 5);
    Drain();
    // The report is spread over several frames, so it needs these steps before the second Drain
    // can send it.
    app.StepFrames(20);  // one resource type a frame
    Drain();
    auto reports = Events("resResport");
    // Only coin is left, since magicWand has no stock.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["resType"], "coin");
    EXPECT_EQ(reports[0]["resStock"], "120");
}

TEST_F(KZDEventTest, ResourcesStoreTheirStockAndProgressMarksNameTheirNode) {
    event().resUse(KZCResType::coin, KZCResUseTo::buySkin, 50, -5);
    // The stock was passed as -5 and reads back without its sign. This getter takes the key with
    // its "res_" prefix, while IsContainsResLast and SaveResLastCount take the bare name.
    EXPECT_EQ(event().GetResLastCount("res_coin"), 5);
    EXPECT_TRUE(event().IsContainsResLast("coin"));
    EXPECT_FALSE(event().IsContainsResLast("hint"));
    EXPECT_EQ(TextIn(Queued("resUse"), "resNode"), "buySkin");
    // Resource and node may also be free texts outside the enums; the stock is stored under the
    // same prefix.
    event().resGet("backGround7", "coinBuy", 1, 1);
    EXPECT_EQ(event().GetResLastCount("res_backGround7"), 1);

    struct Case {
        KZCString node;
        std::optional<std::string> value;
        const char* sent;
    };
    // A missing value and an empty one differ: without a value the node name is sent alone, while
    // an empty text still adds the underscore and gives "skin_".
    for (const Case& c :
         {Case{KZCString::process_eventTimes, "3", "process_eventTimes_3"},
          Case{KZCString::process_ask, std::nullopt, "process_ask"}, Case{KZCString::skin, "", "skin_"}}) {
        event().processOn(c.node, c.value);
        EXPECT_EQ(TextIn(Queued("processOn"), "processNode"), c.sent);
    }
}

TEST_F(KZDEventTest, OperationsAndPurchaseEventsCarryTheirTexts) {
    StartSdk();
    event().opsShow("17", "ngs", "n_afterWin", "");
    auto shown = Queued("opsShow");
    EXPECT_EQ(TextIn(shown, "opsID"), "17");
    // An empty text stays in the event as an empty value; a key that is not there would read as
    // "(absent)".
    EXPECT_EQ(TextIn(shown, "opsNodeParams"), "");

    // Only products of the purchase list send their price; the id itself is not sent.
    host->ScheduleCallback(Code::kIapVerified, "trueremove.ads");
    app.StepFrames(1);
    // No price hook is set yet, so the purchase has no known price and there is no iapValue to
    // find.
    EXPECT_EQ(TextIn(Queued("iapSuccess"), "iapValue"), "(absent)");
    KZHooks::Get().iapPrice = [](const std::string& id) -> std::optional<std::string> {
        if (id == "remove.ads") return "5.99";
        return std::nullopt;
    };
    // The message is the verification result followed directly by the product id. A failed
    // verification still sends the event, with iapVerify set to false.
    host->ScheduleCallback(Code::kIapVerified, "falseremove.ads");
    host->ScheduleCallback(Code::kIapVerified, "trueunknown");
    app.StepFrames(1);
    auto bought = Queued("iapSuccess");
    EXPECT_EQ(TextIn(bought, "iapValue"), "5.99");
    EXPECT_EQ(TextIn(bought, "iapVerify"), "false");
    Drain();
    // Of the three callbacks, the first came before the hook existed and the last has no price, so
    // one event remains.
    EXPECT_EQ(Events("iapSuccess").size(), 1u);
}

TEST_F(KZDEventTest, AChangedValueIsSentAsAUserPropertyBeforeAndAfterItsEvent) {
    StartSdk();
    Drain();
    SetNetworkTime(1'770'000'000);
    // Set directly in the record, so the next event finds it different from what was last sent.
    user().USER_I_MAX_LV = 5;
    user().m_List_PayModel.push_back({4.99f, 1'770'000'000 - 5 * kDay});  // the refresh moves the recency
    // A row gives platform, token, type, a once-only mark and a condition. Only the first two lead
    // to a post: the others lack a token or a platform, or have a type or platform that is not
    // handled.
    KZHooks::Get().eventList = [] {
        return std::vector<KZHooks::EventListRow>{
            {"adjust", "tok_user", "user", "YES", "always"},
            {"firebase", "first_deal", "event", "", "event_id=lvStart"},
            {"adjust", "", "user", "", "always"},
            {"", "no_platform", "user", "", "always"},
            {"adjust", "odd_type", "later", "", "always"},
            {"other", "tok_other", "user", "YES", "always"},
        };
    };
    // The event pointer is null when a condition is checked without an event, so it is tested
    // before the table is read.
    KZHooks::Get().analyzingCondition = [](const std::string& condition, const KZHashtable* event) {
        if (condition == "always") return true;
        return event && condition == "event_id=lvStart" && TextIn(*event, "event_id") == "lvStart";
    };
    event().lvStart();
    std::vector<EnumEvent> kinds;
    for (const auto& item : event().m_QueueEvent)
        kinds.push_back(item.eventName);
    // The order matters to the host: changed user properties first so that they apply to the
    // event, then the event, then its auto-posts, and last the properties that changed while it
    // was being built.
    EXPECT_EQ(kinds, (std::vector<EnumEvent>{EnumEvent::USEREVENT, EnumEvent::GAEVENT, EnumEvent::ADJUST,
                                             EnumEvent::FIREBASE, EnumEvent::USEREVENT}));
    host->ClearRequests();
    Drain();
    auto sent = Analytics();
    ASSERT_EQ(sent.size(), 5u);
    std::vector<int32_t> codes;
    for (const auto& s : sent)
        codes.push_back(s.code);
    EXPECT_EQ(codes, (std::vector<int32_t>{1025, 1024, 1026, 1027, 1025}));
    EXPECT_EQ(sent[0].json["user_maxLevel"], "5");
    // Adjust and Firebase posts carry just the token, not a table.
    EXPECT_EQ(sent[2].json, "tok_user");
    EXPECT_EQ(sent[3].json, "first_deal");
    // The single purchase is 5 days old and cost 4.99, which gives all three values.
    EXPECT_EQ(sent[4].json,
              Json({{"user_recency", "5"}, {"user_frequency", "1"}, {"user_monetary", "4.99"}}));
    EXPECT_EQ(Kuzo::KZStorage::Instance().GetInt("other_tok_other", 0), 1);  // marked, though never posted

    // Nothing changed: no user properties; the once-only row stays quiet, in this run and the next.
    event().processOn(KZCString::survey);
    // The once-only mark lies in the settings store, so it has to hold after a restart as well.
    Restart();
    event().processOn(KZCString::survey);
    for (const auto& item : event().m_QueueEvent) {
        EXPECT_NE(item.eventName, EnumEvent::ADJUST);
        EXPECT_NE(item.json, "tok_user");
    }
}

TEST_F(KZDEventTest, ARepeatedKeyDropsTheEventAndAMistypedLevelKeyFallsBack) {
    // lvStart adds lvTimes itself, so the caller's own lvTimes makes the key appear twice.
    KZHashtable repeated{{"lv", 3}, {"lvTimes", 9}};
    event().lvStart(&repeated);
    EXPECT_TRUE(Queued("lvStart").Empty());
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "already has the key \"lvTimes\""));
    EXPECT_EQ(user().current_startTimes, 1);  // counted and saved all the same
    // current_level is one of the common properties, so the clash comes from the common table this
    // time. The processOn event queued before it shows that only the clashing event is dropped.
    KZHashtable common{{"current_level", 9}};
    event().processOn(KZCString::survey);
    event().TrackEvents({{"event_id", "custom"}}, &common);
    EXPECT_TRUE(Queued("custom").Empty());
    EXPECT_FALSE(Queued("processOn").Empty());

    KZHashtable mistyped{{"lv", "12"}, {"lvTopic", 4}, {"lv_friendly_open", 3.5}};
    event().lvStart(&mistyped);
    // Each key falls back on its own when its kind does not fit: the text "12" is not converted to
    // a number, and the fallback for lv_friendly_open is -1, not 0.
    EXPECT_EQ(event().lv, 0);
    EXPECT_EQ(event().lvTopic, "");
    EXPECT_EQ(event().lv_friendly_open, -1);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "\"lv\" is not a whole number: 12"));
    EXPECT_FALSE(Queued("lvStart").Empty());  // sent with the caller's keys as given
}
