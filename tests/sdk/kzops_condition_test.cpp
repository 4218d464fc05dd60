// The condition language against the user portrait and against an event's table: every operator with its
// alternatives, tags, installed apps, online parameters with and without a host answer, blanks, empty right
// sides, exact date numbers, and the log line of the piece that fails.
#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "sdk/conditions/kzo_persona.h"
#include "sdk/conditions/kzops_condition.h"
#include "tests/sdk/strategy_fixture.h"

using Kuzo::KZHashtable;
using Kuzo::KZOPSCondition;
namespace Code = Kuzo::KZCode;

namespace {

class KZOPSConditionTest : public StrategyFixture {
protected:
    KZOPSConditionTest() {
        user->Int("m_Int_DayN") = 3;
        user->Int("USER_I_DAY_INSTALL") = 20260301;
        user->Text("USER_S_PLATFORM") = "android";
        user->Text("USER_S_CAMPAIGN") = "big_summer_sale";
        user->m_List_TAG() = {"A2_SHOW_BUY"};
        host->AnswerWith(Code::kOnlineConfig, [](const std::string& key) {
            return key == "lv_gate" ? "20" : key == "shop" ? "gold" : "";
        });
        host->AnswerWith(Code::kAppInstall,
                         [](const std::string& package) { return package == "com.b" ? "true" : "false"; });
    }
    bool Holds(const std::string& condition, const KZHashtable* table = nullptr) {
        return KZOPSCondition::Instance().AnalyzingCondition(condition, table);
    }
};

TEST_F(KZOPSConditionTest, EveryOperatorAgainstThePortrait) {
    struct Case {
        const char* condition;
        int32_t iapTimes;
        bool holds;
    };
    const Case cases[] = {
        {"", 0, true},
        {"{dayN>=3}", 0, true},
        {"{dayN >= 3}", 0, true},  // numbers are read with blanks around
        {"{dayN>3}", 0, false},
        {"{dayN<4},{dayN<=3}", 0, true},
        {"{dayN<3},{dayN>=0}", 0, false},
        {"{dayN=1|3|5}", 0, true},
        {"{dayN!=1|3}", 0, false},
        {"{dayN!=1|2}", 0, true},
        {"{platform=android|ios}", 0, true},
        {"{platform = android}", 0, false},  // the value keeps its leading blank
        {"{platform!=ios}", 0, true},
        {"{platform!=}", 0, false},  // an empty right side holds nothing
        {"{platform=}", 0, false},
        {"{iapTimes%=3|5}", 3, true},
        {"{iapTimes%=3|5}", 13, true},
        {"{iapTimes%=3|5}", 25, true},
        {"{iapTimes%=3|5}", 30, false},
        {"{user_campaign+=summer}", 0, true},
        {"{user_campaign+=winter}", 0, false},
        {"{TAG=A1_SHOW_BUY|A2_SHOW_BUY}", 0, true},
        {"{TAG=A1_SHOW_BUY}", 0, false},
        {"{TAG!=A2_SHOW_BUY}", 0, false},
        {"{package=com.a|com.b}", 0, true},
        {"{package=com.a}", 0, false},
        {"{maxLv>=OLP_INT_10_lv_gate}", 15, false},    // the host's 20
        {"{maxLv>=OLP_INT_10_other_gate}", 15, true},  // no host value: the default 10
        {"{maxLv<OLP_FLOAT_15.5_none}", 15, true},
        {"{user_country=OLP_STRGING_us_none}", 0, false},
        {"{installData=20260301}", 0, true},  // exact beyond single precision
        {"{installData=20260302}", 0, false},
        {"{installData>20260300}", 0, true},
        {"{someKey>0}", 0, true},  // from the settings store
        {"{unknownKey>0}", 0, false},
    };
    app.App().Store().SetInt("someKey", 4);
    user->Text("USER_S_COUNTRY") = "de";
    for (const auto& c : cases) {
        user->Int("USER_I_TIMES_IAP") = c.iapTimes;
        user->Int("USER_I_MAX_LV") = c.iapTimes;
        EXPECT_EQ(Holds(c.condition), c.holds) << c.condition << " with " << c.iapTimes;
    }
}

TEST_F(KZOPSConditionTest, TheFirstFailingPieceEndsTheListAndIsLogged) {
    user->Int("m_Int_DayN") = 2;
    user->Text("USER_S_CAMPAIGN") = "";  // reading it would ask the host
    app.Logs().Clear();
    EXPECT_FALSE(Holds("{dayN>=3},{user_campaign+=summer}"));
    EXPECT_TRUE(
        app.Logs().Contains("Nubis-Core-Strategy : 不符合条件!  条件为 => (dayN >= 3)， 对应值为 = 2"));
    EXPECT_EQ(host->Count(Code::kAttribution), 0);  // the second piece was never read
    EXPECT_FALSE(Holds("{maxLv>=OLP_INT_10_lv_gate}"));
    EXPECT_TRUE(app.Logs().Contains("(maxLv >= OLP_INT_10_lv_gate)， maxLv = 0, OLP_INT_10_lv_gate = 20"));
    EXPECT_FALSE(Holds("{platform=ios}"));
    EXPECT_TRUE(app.Logs().Contains("(platform = ios)， 对应值为 = android"));
}

TEST_F(KZOPSConditionTest, AnEventTableSuppliesTheValuesByTheirKind) {
    KZHashtable asNumber{{"lv", int32_t{5}}, {"big", int64_t{20260301}}, {"rate", 0.5}};
    KZHashtable asText{{"lv", "5"}};
    EXPECT_TRUE(Holds("{lv>=5},{lv=5},{big=20260301},{rate>0}", &asNumber));
    EXPECT_TRUE(Holds("{lv=5}", &asText));        // text against text
    EXPECT_FALSE(Holds("{lv>=5}", &asText));      // a text is no number: 0 against 5
    EXPECT_FALSE(Holds("{dayN>=1}", &asNumber));  // the portrait is not asked
    EXPECT_TRUE(Holds("{missing<1}", &asNumber));
}

TEST_F(KZOPSConditionTest, OnlineParametersKeepTheLastValueOfTheirKind) {
    auto& condition = KZOPSCondition::Instance();
    condition.InitOnLineP("OLP_INT_10_lv_gate");
    EXPECT_EQ(condition.m_OnLineValueFloat, 20);
    condition.InitOnLineP("OLP_STRGING_none_shop");
    EXPECT_EQ(condition.m_OnLineValueStr, "gold");
    condition.InitOnLineP("OLP_INT_10");  // three parts: nothing read
    condition.InitOnLineP("OLP_BOOL_1_x");
    EXPECT_EQ(condition.m_OnLineValueFloat, 20);
    EXPECT_EQ(condition.m_OnLineValueStr, "gold");
    // Keys keep further underscores.
    host->AnswerWith(Code::kOnlineConfig, [](const std::string& key) { return key == "a_b_c" ? "7" : ""; });
    condition.InitOnLineP("OLP_LENGHT_1_a_b_c");
    EXPECT_EQ(condition.m_OnLineValueFloat, 7);
}

}  // namespace
