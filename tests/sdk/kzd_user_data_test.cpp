// The SDK's user record: its saved form in the settings store and cloud save, loading with the cloud copy
// first and damaged texts kept aside, the tables saved as key and value lists, the derived purchase and ad
// values over the network time, RFM and DSA codes, ad revenue and online time from the host.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/app.h"
#include "sdk/conditions/kzops_user_data.h"
#include "sdk/facade/kuzo_sdk.h"
#include "tests/sdk/analytics_fixture.h"

using engine::LogLevel;
using Kuzo::KZDUserData;
namespace Code = Kuzo::KZCode;

namespace {

class KZDUserDataTest : public AnalyticsFixture {
protected:
    // Reads the raw text from the settings store without going through the user record, so a test
    // sees what was really written. A missing key gives an empty text.
    std::string Stored(const char* key) { return app.App().Store().GetString(key, ""); }
};

}  // namespace

TEST_F(KZDUserDataTest, TheRecordIsSavedLocallyAndToTheCloudAndReadBackByItsFieldNames) {
    user().USER_I_TIMES_PLAY = 3;
    user().USER_S_NETWORK = "organic";
    user().today_ltv = 0.0125;
    // The tables are not saved as JSON objects: Save writes each as two lists, one of keys and one
    // of values, matched by position.
    user().m_Dic_MissingOrder.Set("remove.ads", R"({"ID":"7"})");
    user().m_Dic_MissingOrder.Set("coins.big", R"({"ID":"9"})");
    user().m_Dic_ShowTimes.Set("n_afterWin", 4);
    user().USER_LIST_LV_TIMES.push_back({"lvTopic_mainGame_12", 2});
    user().Save();

    Json saved = Json::parse(Stored(KZDUserData::kStoreKey));
    EXPECT_EQ(saved.begin().key(), "S_PROMOTION_SHOWTIMES");
    // Pins the shape of the saved record; a field added to or removed from it changes this number.
    EXPECT_EQ(saved.size(), 87u);
    EXPECT_EQ(saved["USER_I_TIMES_PLAY"], 3);
    // The value of a record without purchases, which must not look like a purchase made today, as
    // 0 would.
    EXPECT_EQ(saved["USER_I_RECENCY"], 100);
    EXPECT_EQ(saved["m_Bool_FirstMigrate"], true);
    EXPECT_EQ(saved["today_ltv"], 0.0125);
    EXPECT_EQ(saved["m_Dic_MissingOrder_Key"], Json({"remove.ads", "coins.big"}));
    EXPECT_EQ(saved["USER_LIST_LV_TIMES"][0]["key"], "lvTopic_mainGame_12");
    auto cloud = host->Messages(Code::kCloudSet);
    ASSERT_FALSE(cloud.empty());
    EXPECT_EQ(Json::parse(cloud[0])["KEY"], "a1");
    // The cloud message wraps the record as an object under VALUE, with the same content as the
    // local copy.
    EXPECT_EQ(Json::parse(cloud[0])["VALUE"], saved);
    EXPECT_EQ(host->Count(Code::kCloudSave), 1);

    Restart();
    EXPECT_EQ(user().USER_I_TIMES_PLAY, 3);
    EXPECT_EQ(user().USER_S_NETWORK, "organic");
    EXPECT_EQ(user().m_Dic_MissingOrder.Count(), 2u);
    EXPECT_EQ(user().m_Dic_MissingOrder.Get("coins.big"), R"({"ID":"9"})");
    EXPECT_EQ(user().m_Dic_ShowTimes.Get("n_afterWin"), 4);
    // Loading moves the lists into the table and empties them, so the table is the only place to
    // change entries afterwards.
    EXPECT_TRUE(user().m_Dic_MissingOrder_Key.empty());
}

TEST_F(KZDUserDataTest, TheCloudCopyWinsAndDamagedOrPartialTextsFallBack) {
    app.App().Store().SetString(KZDUserData::kStoreKey, R"({"USER_I_TIMES_PLAY":1})");
    // The record is loaded at the first user() call, so both copies have to be in place before it.
    // The value 8 instead of 1 then shows which one was taken.
    host->Answer(Code::kCloudGet, R"({"USER_I_TIMES_PLAY":8,"today_videoTimes":"two"})");
    EXPECT_EQ(user().USER_I_TIMES_PLAY, 8);
    // A field of the wrong kind costs only itself: it keeps its default with a warning, and the
    // rest of the text is still used.
    EXPECT_EQ(user().today_videoTimes, 0);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "today_videoTimes: expected an integer"));

    // A cloud text that does not read: the local copy.
    KZDUserData::Reset();
    // Reset has dropped the record held in memory, so the next user() call loads again.
    host->Answer(Code::kCloudGet, "{ not json");
    EXPECT_EQ(user().USER_I_TIMES_PLAY, 1);

    // Neither reads: a new record, and the local text kept aside.
    KZDUserData::Reset();
    // Valid JSON, but a list where the record needs an object, so it counts as unreadable. The
    // cloud still answers with its broken text.
    app.App().Store().SetString(KZDUserData::kStoreKey, "[1, 2]");
    EXPECT_EQ(user().USER_I_TIMES_PLAY, 0);
    EXPECT_EQ(user().USER_I_RECENCY, 100);
    // The new record will replace the local text at its next save, so the old text is copied to
    // another key unchanged.
    EXPECT_EQ(Stored(KZDUserData::kBrokenKey), "[1, 2]");

    // Key and value lists of unequal length leave their table empty.
    KZDUserData::Reset();
    host->Answer(
        Code::kCloudGet,
        R"({"m_Dic_ShowTimes_Key":["a","b"],"m_Dic_ShowTimes_Value":[1],"m_Dic_MissingOrder_Key":["p"],)"
        R"("m_Dic_MissingOrder_Value":["{}"]})");
    EXPECT_TRUE(user().m_Dic_ShowTimes.Empty());
    // With two keys and one value the pairs cannot be matched, so nothing is moved and the lists
    // stay as read. The other table is filled as usual.
    EXPECT_EQ(user().m_Dic_ShowTimes_Key.size(), 2u);
    EXPECT_EQ(user().m_Dic_MissingOrder.Get("p"), "{}");
}

TEST_F(KZDUserDataTest, RecencyFrequencyAndMonetaryValueCountTheLastThirtyDays) {
    const int64_t now = 1'770'000'000;
    user().m_List_PayModel = {{9.99f, now - 40 * kDay}, {4.99f, now - 5 * kDay}};
    // Before the network time is known every purchase is of today.
    user().InitCommonProperties();
    // Ages cannot be worked out yet, so even the purchase of 40 days ago counts as made today.
    EXPECT_EQ(user().USER_I_RECENCY, 0);
    EXPECT_EQ(user().USER_I_FREQUENCY, 2);

    SetNetworkTime(now);
    // Recency is the age of the newest purchase. The one of 40 days lies outside the window, so
    // frequency and amount come from the 4.99 purchase alone.
    EXPECT_EQ(user().GetCurrentRecency(), 5);
    EXPECT_EQ(user().GetCurrentFrequency(), 1);
    EXPECT_FLOAT_EQ(user().GetCurrentMonetary(), 4.99f);

    user().m_List_NgsTimes = {now - 11 * kDay, now - 5 * kDay, now - kDay, now};
    user().m_List_VideoTimes = {now - 2 * kDay};
    EXPECT_EQ(user().GetThreeNgsTimes(), 2);
    // The getter also trims the list. The entry of 11 days ago is removed, while the one of 5 days
    // ago is kept though it is too old for the count of 2.
    EXPECT_EQ(user().m_List_NgsTimes, (std::vector<int64_t>{now - 5 * kDay, now - kDay, now}));
    EXPECT_EQ(user().GetThreeVideoTimes(), 1);

    user().USER_I_RFM_R = 1;
    user().USER_I_RFM_F = 2;
    user().USER_I_RFM_M = 3;
    // The three codes become the digits of one number: 1 * 100 + 2 * 10 + 3. The getter stores the
    // result in the record as well.
    EXPECT_EQ(user().GetRFM(), 123);
    EXPECT_EQ(user().USER_I_RFM, 123);
    EXPECT_EQ(user().GetDSA(), 0);
}

TEST_F(KZDUserDataTest, APurchaseWithoutTheNetworkTimeTakesTheDeviceTime) {
    user().SetPaySuccess(5.99f);
    ASSERT_EQ(user().m_List_PayModel.size(), 1u);
    EXPECT_EQ(user().m_List_PayModel[0].times, Kuzo::KZUTime::Instance().GetTimestampToLong());
    SetNetworkTime(1'770'000'000);
    user().SetPaySuccess(0.99f);
    // Once the network time is known, a purchase takes that instead of the device clock.
    EXPECT_EQ(user().m_List_PayModel[1].times, 1'770'000'000);
}

TEST_F(KZDUserDataTest, AdRevenueFromTheHostCountsOnlySaneAmountsAndStartsANewDayAfresh) {
    StartSdk();
    user().RefreshToday();
    // Must follow RefreshToday, which marks the current day; the amount then belongs to March 1
    // when the clock moves on.
    user().today_ltv = 1.5;
    app.Clock().Set(engine::DateTime(2026, 3, 2, 8, 0, 0));
    // Only the first amount may count. A single nan or inf added to a running total would spoil it
    // for good, since no later addition brings it back to a number.
    for (const char* revenue : {"0.0125", "-1", "nan", "inf", "1e9", "lots"})
        host->ScheduleCallback(Code::kAdRevenue, revenue);
    app.StepFrames(1);
    // The old 1.5 is cleared before the amount is added; otherwise this would be 1.5125.
    EXPECT_DOUBLE_EQ(user().today_ltv, 0.0125);
    EXPECT_DOUBLE_EQ(user().current_ltv, 0.0125);
    EXPECT_FLOAT_EQ(user().USER_F_LTV, 0.0125f);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "ad revenue outside"));
    EXPECT_TRUE(std::isfinite(user().current_ltv));
}

TEST_F(KZDUserDataTest, OnlineTimeAndSavingFollowTheHostsPauses) {
    StartSdk();
    monotonic->Advance(75'000);
    host->ScheduleCallback(Code::kBackground, "");
    app.StepFrames(1);
    EXPECT_EQ(user().current_onlineTimes, 75);
    // The record is saved during the pause itself, as the system may end an app in the background
    // without further notice.
    EXPECT_EQ(Json::parse(Stored(KZDUserData::kStoreKey))["current_onlineTimes"], 75);
    host->ScheduleCallback(Code::kForeground, "");
    app.StepFrames(1);
    monotonic->Advance(10'000);
    // The getter adds the stretch now running to the stored total: 75 + 10, with the background
    // time left out.
    EXPECT_EQ(user().GetCurrentOnlineTimes(), 85);
}

TEST_F(KZDUserDataTest, TheStrategyEngineReadsAndWritesTheSavedRecordByFieldNameAndKind) {
    auto& stats = Kuzo::KZOPSUserData::Current();
    user().USER_I_TIMES_PLAY = 5;
    user().USER_S_NETWORK = "organic";
    EXPECT_EQ(stats.Int("USER_I_TIMES_PLAY"), 5);
    EXPECT_EQ(stats.Text("USER_S_NETWORK"), "organic");
    // Int returns a reference into the live record, so assigning to it changes the user's field
    // directly.
    stats.Int("USER_I_STATUS_REMOVEADS") = 1;
    EXPECT_EQ(user().USER_I_STATUS_REMOVEADS, 1);
    EXPECT_TRUE(Kuzo::KuzoSDK::UserHasRemoveAds());

    // A name the record lacks, or a field of another kind, reads as the default and takes no write.
    EXPECT_EQ(stats.IntField("USER_S_NETWORK"), nullptr);
    EXPECT_EQ(stats.IntField("no_such_field"), nullptr);
    // The write lands outside the record and is not kept: the next read gives 0 again, so a
    // misspelt name cannot pass a value on to a later caller.
    stats.Int("no_such_field") = 9;
    EXPECT_EQ(stats.Int("no_such_field"), 0);

    // The list is the record's own and not a copy, so the added tag shows up in user() at once.
    stats.m_List_TAG().push_back("whale");
    EXPECT_EQ(user().m_List_TAG.back(), "whale");
}
