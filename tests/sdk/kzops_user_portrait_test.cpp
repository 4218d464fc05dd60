// The user portrait's names, the personas' start-of-run counters, the calculation limits of a node and the
// user-trend rules.
#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "sdk/conditions/kzo_persona.h"
#include "sdk/conditions/kzops_tend.h"
#include "sdk/conditions/kzops_user_portrait.h"
#include "tests/sdk/strategy_fixture.h"

using engine::DateTime;
using Kuzo::KZOPersona;
using Kuzo::KZOPSUserPortrait;
namespace Code = Kuzo::KZCode;

namespace {

// Checks what the SDK knows about a user and how that knowledge limits offers. The portrait reads
// and writes named values, which come from the user data, the app's store, the host or the clocks.
// The persona fixes the counters of a run in InitData and decides through AnalyzingCalculation
// whether a node's limits let it pass, using the shows, clicks and queries recorded so far. Trend
// rules change the same user data when their conditions hold, and a mark in the store outlives a
// restart.
class KZOPSUserPortraitTest : public StrategyFixture {
protected:
    KZOPSUserPortrait& portrait = KZOPSUserPortrait::Instance();
    KZOPersona& persona = KZOPersona::Instance();
};

TEST_F(KZOPSUserPortraitTest, NamesReadTheirSources) {
    user->Int("USER_I_TIMES_PLAY") = 12;
    user->Int("USER_I_RFM_R") = 1;
    user->Int("USER_I_RFM_F") = 2;
    user->Int("USER_I_RFM_M") = 3;
    user->Float("USER_F_AMOUNT_IAP") = 4.99f;
    app.App().Store().SetInt("res_coin", 250);
    app.App().Store().SetInt("OPSUserProperty_vip", 2);
    EXPECT_EQ(portrait.GetUserPortraitByInt("playTimes"), 12);
    // The digits are put together in the order R, F, M, so 1, 2 and 3 read as 123.
    EXPECT_EQ(portrait.GetUserPortraitByInt("user_rfm"), 123);
    EXPECT_EQ(portrait.GetUserPortraitByInt("res_coin"), 250);
    EXPECT_EQ(portrait.GetUserPortraitByInt("coin"), 0);
    EXPECT_EQ(portrait.GetUserPortraitByInt("vip"), 2);
    EXPECT_EQ(portrait.GetUserPortraitByInt(""), 0);
    EXPECT_FLOAT_EQ(portrait.GetUserPortraitByFloat("iapAmount"), 4.99f);
    // The getters answer for names of their own type: playTimes is a whole number, so the float
    // getter gives 0 and the text getter gives no value.
    EXPECT_EQ(portrait.GetUserPortraitByFloat("playTimes"), 0);
    EXPECT_FALSE(portrait.GetUserPortraitByStr("playTimes"));
    Kuzo::KuzoSDK::m_IsTempRemoveAds = true;
    EXPECT_EQ(portrait.GetUserPortraitByInt("removeAdsTemporarily"), 1);
    Kuzo::KuzoSDK::m_IsTempRemoveAds = false;

    SetNetworkTime(DateTime(2026, 3, 8, 23, 59, 0));  // a Sunday
    EXPECT_EQ(portrait.GetUserPortraitByInt("current_week"), 7);
    EXPECT_EQ(portrait.GetUserPortraitByInt("current_dayTime"), 23);
    ForgetNetworkTime();  // timestamp 0: Thursday, midnight
    EXPECT_EQ(portrait.GetUserPortraitByInt("current_week"), 4);
    EXPECT_EQ(portrait.GetUserPortraitByInt("current_dayTime"), 0);
}

TEST_F(KZOPSUserPortraitTest, AnEmptyAttributionIsAskedOfTheHostAtEveryRead) {
    host->AnswerSequence(Code::kAttribution, {"", "", "summer"});
    EXPECT_EQ(portrait.GetUserPortraitByStr("user_campaign"), "");
    EXPECT_EQ(portrait.GetUserPortraitByStr("user_campaign"), "");
    EXPECT_EQ(portrait.GetUserPortraitByStr("user_campaign"), "summer");
    EXPECT_EQ(portrait.GetUserPortraitByStr("user_campaign"), "summer");
    EXPECT_EQ(host->Count(Code::kAttribution), 3);
    EXPECT_EQ(portrait.GetUserPortraitByStr("platform"), "");  // not an attribution text
    EXPECT_EQ(host->Count(Code::kAttribution), 3);
}

TEST_F(KZOPSUserPortraitTest, SettingWritesTheNamesFieldAndExtendsTagsAndStocksOfTheName) {
    portrait.SetUserPortrait("user_rfm", "999");
    EXPECT_EQ(user->Int("USER_I_RFM"), 999);
    EXPECT_EQ(portrait.GetUserPortraitByInt("user_rfm"), 0);  // recomputed from the digits
    portrait.SetUserPortrait("iapMaxPay", "9.99");
    EXPECT_FLOAT_EQ(user->Float("USER_F_MAX_IAP"), 9.99f);
    portrait.SetUserPortrait("user_country", "fr");
    EXPECT_EQ(user->Text("USER_S_COUNTRY"), "fr");
    portrait.SetUserPortrait("user_ltv", "5");  // read only
    EXPECT_EQ(user->Float("USER_F_LTV"), 0);

    user->m_List_TAG() = {"vip"};
    // Starts at 1 so that the 0 expected later proves a write and not a missing key.
    app.App().Store().SetInt("res_vip", 1);
    portrait.SetUserPortrait("vip", "gold");
    portrait.SetUserPortrait("vip", "gold");
    // The new tag joins name and value, and setting the same value twice adds it once.
    EXPECT_EQ(user->m_List_TAG(), (std::vector<std::string>{"vip", "vip_gold"}));
    EXPECT_EQ(app.App().Store().GetInt("res_vip"), 0);  // "gold" is no whole number
    portrait.SetUserPortrait("vip", "3");
    EXPECT_EQ(app.App().Store().GetInt("res_vip"), 3);
    EXPECT_FALSE(app.App().Store().HasKey("res_playTimes"));
}

TEST_F(KZOPSUserPortraitTest, TheStartFixesTheOpeningCountersInCalendarDays) {
    SetNetworkTime(DateTime(2026, 1, 31, 9, 0, 0));
    host->Answer(Code::kAppVersion, "10203");
    persona.InitData();  // the first start ever
    EXPECT_EQ(user->Int("USER_I_DAY_INSTALL"), 20260131);
    EXPECT_EQ(user->Int("USER_I_DAY_LASTOPEN"), 20260131);
    EXPECT_EQ(user->Text("USER_S_INSTANCE_VERSION"), "10203");
    EXPECT_EQ(user->Text("USER_S_PLATFORM"), "android");
    EXPECT_EQ(user->Int("m_Int_DayGapOpen"), 0);
    EXPECT_EQ(user->Int("m_Int_DayN"), 0);
    EXPECT_EQ(user->Int("m_Int_OpenTimes"), 1);
    EXPECT_EQ(user->Long("m_Long_StartTimes"), At(DateTime(2026, 1, 31, 9, 0, 0)));

    struct Start {
        DateTime at;
        int32_t dayGap, dayN, sinceInstall;
    };
    // The rows build on one another, as each gap counts from the day of the start before it. 4
    // February is 3 days after 1 February and 4 days after the install. dayN rises by one for a
    // start on a later day, however long the gap, and a clock set back gives a gap of 0 and not
    // -2.
    const Start starts[] = {
        {DateTime(2026, 1, 31, 20, 0, 0), 0, 0, 0},  // the same day
        {DateTime(2026, 2, 1, 8, 0, 0), 1, 1, 1},    // across a month's end: one day, not 70
        {DateTime(2026, 2, 4, 8, 0, 0), 3, 2, 4},
        {DateTime(2026, 2, 2, 8, 0, 0), 0, 2, 2},  // the clock went back
    };
    for (const auto& start : starts) {
        SetNetworkTime(start.at);
        persona.InitData();
        EXPECT_EQ(user->Int("m_Int_DayGapOpen"), start.dayGap) << start.at.ToString();
        EXPECT_EQ(user->Int("m_Int_DayN"), start.dayN) << start.at.ToString();
        EXPECT_EQ(portrait.GetUserPortraitByInt("day"), start.sinceInstall) << start.at.ToString();
    }
    EXPECT_EQ(user->Int("m_Int_OpenTimes"), 5);
    EXPECT_EQ(user->Int("USER_I_DAY_INSTALL"), 20260131);
}

TEST_F(KZOPSUserPortraitTest, TheAttributionTextsAreReadThreeSecondsAfterTheStart) {
    StartFacade();
    // Echoes the key, so that a text stored in the wrong field would show.
    host->AnswerWith(Code::kAttribution, [](const std::string& key) { return "v_" + key; });
    persona.InitData();
    app.StepFrames(60);
    EXPECT_EQ(user->Text("USER_S_NETWORK"), "");
    app.StepFrames(150);
    EXPECT_EQ(user->Text("USER_S_NETWORK"), "v_user_network");
    EXPECT_EQ(user->Text("USER_S_COUNTRY"), "v_user_country");
}

TEST_F(KZOPSUserPortraitTest, ACooldownRefusesFromTheShowUntilItsLastSecond) {
    const std::string calc = "{cdSeconds=60}";
    EXPECT_TRUE(persona.AnalyzingCalculation("n", calc));  // never shown in this run
    persona.SetShowByNode("n");
    struct Probe {
        double after;
        bool passes;
    };
    double at = 0;
    // The probes are times since the show, so each step advances by the difference to the one
    // before: 0.5, 29.5, 29.9 and 1.1 s.
    for (const Probe probe : {Probe{0.5, false}, Probe{30, false}, Probe{59.9, false}, Probe{61, true}}) {
        Advance(probe.after - at);
        at = probe.after;
        EXPECT_EQ(persona.AnalyzingCalculation("n", calc), probe.passes)
            << probe.after << " s after the show";
    }
    // The first probe, 0.5 s after the show, is logged as 0, since the gap is reported in whole
    // seconds.
    EXPECT_TRUE(app.Logs().Contains("不符合计算方式 配置时间间隔 = 60 当前距离上一次的时间间隔 = 0"));
}

TEST_F(KZOPSUserPortraitTest, MaxTimesCountsClicksAndHitGapsCountQueriesFromTheirSeed) {
    EXPECT_TRUE(persona.AnalyzingCalculation("m", "{maxTimes=1}"));
    persona.SetClickByNode("m");
    EXPECT_FALSE(persona.AnalyzingCalculation("m", "{maxTimes=1}"));
    EXPECT_TRUE(app.Logs().Contains("不符合计算方式 配置最大展示次数 = 1 当前展示次数 = 1"));

    auto passes = [&](const std::string& node, const std::string& calc) {
        std::vector<int> at;
        // Each call counts as a query and raises the node's hit count, so asking twice changes
        // later answers. With a gap of 3 a query passes when the count is a multiple of 3.
        for (int query = 1; query <= 9; ++query)
            if (persona.AnalyzingCalculation(node, calc)) at.push_back(query);
        return at;
    };
    EXPECT_EQ(passes("h", "{hitGapTimes=3}"), (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(passes("s", "{hitGapTimes=3},{initTimes=2}"), (std::vector<int>{1, 4, 7}));
    // The seed of 2 makes the first query the third hit, which is why queries 1, 4 and 7 pass. The
    // seed plus nine queries leaves 11.
    EXPECT_EQ(persona.GetCalculationModel("s").hitTimes, 11);
    EXPECT_TRUE(persona.AnalyzingCalculation("", "{maxTimes=0}"));
    EXPECT_TRUE(persona.AnalyzingCalculation("n", ""));
}

TEST_F(KZOPSUserPortraitTest, AdGapsCountFromTheDeviceStartUntilTheFirstAd) {
    persona.InitData();
    EXPECT_EQ(persona.GetGapNgs(), 5);  // the monotonic clock started at 5 s
    Advance(10);
    persona.SetGapNgs();
    Advance(4.5);
    EXPECT_EQ(persona.GetGapNgs(), 4);
    EXPECT_EQ(portrait.GetUserPortraitByInt("ngsGap"), 4);
    // No video was marked, so its gap still counts from the clock's start: 5 + 10 + 4.5 = 19.5 s,
    // cut to 19. The marked ad has 4.5 s, cut to 4.
    EXPECT_EQ(portrait.GetUserPortraitByInt("videoGap"), 19);
}

TEST_F(KZOPSUserPortraitTest, AOnceOnlyTrendRuleActsOnceAcrossRestarts) {
    const std::string config = R"({"TENDLIST":[
      {"ID":"t1","ONCE":"YES","TYPE":"user","CONDITION":"{playTimes>=2}","ACTION":"{user_tend_iap=1},{rfm_R=4}"},
      {"ID":"t2","TYPE":"user","CONDITION":"{playTimes>=2}","ACTION":"{user_tend_video=7}"},
      {"ID":"t3","TYPE":"event","ACTION":"{user_tend_ngs=9}"}]})";
    auto run = [&] {
        Load(config);
        // One play fails the condition of t1 and t2, and a rule that does not match must not use
        // up its single action.
        user->Int("USER_I_TIMES_PLAY") = 1;
        Kuzo::KZOPSTend::Instance().TendAction();
        EXPECT_EQ(user->Int("USER_I_TEND_IAP"), 0);
        user->Int("USER_I_TIMES_PLAY") = 2;
        for (int event = 0; event < 2; ++event) {
            // Cleared before each event, so that the checks see only what this event sets.
            user->Int("USER_I_TEND_IAP") = 0;
            user->Int("USER_I_TEND_VIDEO") = 0;
            Kuzo::KZOPSTend::Instance().TendAction();
            EXPECT_EQ(user->Int("USER_I_TEND_VIDEO"), 7);  // acts on every event
            EXPECT_EQ(user->Int("USER_I_TEND_NGS"), 0);
        }
    };
    run();
    EXPECT_EQ(user->Int("USER_I_TEND_IAP"), 0);  // set at the first event only, then reset above
    // The loop does not reset this value, so the 4 is the proof that t1 did act.
    EXPECT_EQ(user->Int("USER_I_RFM_R"), 4);
    EXPECT_EQ(app.App().Store().GetInt("STG_TendKey_t1"), 1);
    app.Restart();
    Kuzo::KuzoSDK::Reset();
    // The new user data starts without the 4 in USER_I_RFM_R, and the fixture and the SDK must
    // share the same object. The stored mark of t1 outlives the restart, so the second run leaves
    // the value at 0.
    Kuzo::KZOPSUserData::SetCurrent(user = std::make_shared<Kuzo::KZOPSMemoryUserData>());
    SetNetworkTime(DateTime(2026, 3, 7, 10, 0, 0));
    run();
    EXPECT_EQ(user->Int("USER_I_RFM_R"), 0);
}

}  // namespace
