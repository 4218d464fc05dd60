// Node queries and the weighted selection: rows, node parameters, conditions and limits in their order, the
// glPart and defaultFill references (loops included), the filters of the weighted pick (remove-ads, groups,
// windows, negative weights), the "init" activation and the numbered item lists.
#include <gtest/gtest.h>

#include <algorithm>

#include "sdk/facade/kuzo_sdk.h"
#include "sdk/operations/kzops_loop_type.h"
#include "tests/sdk/strategy_fixture.h"

using engine::LogLevel;
using Kuzo::KZOPSNode;
using Kuzo::KZOPStrategy;

namespace {

class KZOPSNodeTest : public StrategyFixture {};

constexpr const char* kItems = R"(
  {"ID":"A","ACTION":"opsEvent","GROUP":"gA"},
  {"ID":"B","ACTION":"opsEvent","GROUP":"gB"},
  {"ID":"ngs","ACTION":"ngs","GROUP":"gN"},
  {"ID":"ban","ACTION":"banner","GROUP":"gBan"},
  {"ID":"vid","ACTION":"video","GROUP":"gV"},
  {"ID":"rich","ACTION":"opsEvent","GROUP":"gR","CONDITION":"{iapTimes>=1}"},
  {"ID":"nogroup","ACTION":"opsEvent"},
  {"ID":"neg","ACTION":"opsEvent","GROUP":"gNeg","OPS_DURATION":"600"})";

std::string Config(const std::string& nodes, const std::string& extraItems = "") {
    return std::string(R"({"OPSNODE":[)") + nodes + R"(],"OPSITEMLIST":[)" + kItems + extraItems + "]}";
}

TEST_F(KZOPSNodeTest, AWeightOfOneAgainstJumpThreeIsOfferedAQuarterOfTheTimeAndSeedsRepeatTheDraws) {
    Load(Config(R"({"NODE":"n","STRATEGY":"{A=1},{jump=3}"})"));
    auto draws = [&] {
        std::string seen;
        for (int i = 0; i < 4000; ++i)
            seen += Pick("n") == "A" ? 'A' : '-';
        return seen;
    };
    Kuzo::KZUtil::Instance().Seed(11);
    std::string first = draws();
    double share = static_cast<double>(std::count(first.begin(), first.end(), 'A')) / 4000;
    EXPECT_NEAR(share, 0.25, 0.025);
    Kuzo::KZUtil::Instance().Seed(11);
    EXPECT_EQ(draws(), first);
}

TEST_F(KZOPSNodeTest, RowsAreTriedInOrderUntilOneDecides) {
    Load(Config(R"(
      {"NODE":"n","CONDITION":"{playTimes>=5}","STRATEGY":"{A=1}"},
      {"NODE":"n","STRATEGY":"{B=1}"},
      {"NODE":"limited","CALCULATION":"{maxTimes=0}","STRATEGY":"{A=1}"},
      {"NODE":"limited","STRATEGY":"{B=1}"},
      {"NODE":"empty","STRATEGY":"{nothing=0}"},
      {"NODE":"empty","STRATEGY":"{B=1}"})"));
    EXPECT_EQ(Pick("n"), "B");  // the first row's condition fails
    user->Int("USER_I_TIMES_PLAY") = 5;
    EXPECT_EQ(Pick("n"), "A");
    EXPECT_EQ(Pick("limited"), "");  // a failed limit answers jump: the second row is not tried
    EXPECT_EQ(Pick("empty"), "B");   // a row that yields nothing hands over to the next
    app.Logs().Clear();
    EXPECT_EQ(Pick("unknown"), "");
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "OPSNODE配置表找不到节点 = unknown"));
}

TEST_F(KZOPSNodeTest, NodeParametersAdmitRowsByTheirAlternatives) {
    Load(Config(R"(
      {"NODE":"n","NODE_PARAMS":"{p=p1|p2}","STRATEGY":"{A=1}"},
      {"NODE":"n","STRATEGY":"{B=1}"})"));
    EXPECT_EQ(Pick("n"), "B");        // without parameters only rows without NODE_PARAMS
    EXPECT_EQ(Pick("n", "p2"), "A");  // p2 is among the alternatives
    EXPECT_EQ(Pick("n", "p3"), "B");
    EXPECT_TRUE(app.Logs().Contains("NODE_PARAMS 不匹配，NODE = n，NODE_PARAMS = {p=p1|p2}"));
    auto item = KZOPSNode("p1").GetOPSItem("n", -1);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->m_OpsNodeParams, "p1");
    EXPECT_EQ(item->m_KZOPSItemModel->NODE, "n");
}

TEST_F(KZOPSNodeTest, GlPartDecidesFirstAndDefaultFillFillsIn) {
    Load(Config(R"(
      {"NODE":"lead","STRATEGY":"{B=1}"},
      {"NODE":"closed","CONDITION":"{playTimes>=9}","STRATEGY":"{B=1}"},
      {"NODE":"idle","STRATEGY":"{A=0}"},
      {"NODE":"follows","CALCULATION":"{glPart=lead}","STRATEGY":"{A=1}"},
      {"NODE":"blocked","CALCULATION":"{glPart=closed}","STRATEGY":"{A=1}"},
      {"NODE":"own","CALCULATION":"{glPart=idle}","STRATEGY":"{A=1}"},
      {"NODE":"filled","CALCULATION":"{defaultFill=lead}","STRATEGY":"{rich=1}"},
      {"NODE":"unfilled","CALCULATION":"{defaultFill=idle}","STRATEGY":"{rich=1}"})"));
    EXPECT_EQ(Pick("follows"), "B");  // the referenced node's item wins
    EXPECT_EQ(Pick("blocked"), "");   // its failing condition blocks with jump
    EXPECT_TRUE(app.Logs().Contains("执行glPart计算方式 没有运营项，返回jump"));
    EXPECT_EQ(Pick("own"), "A");  // it yields nothing, so the node's own list decides
    EXPECT_EQ(Pick("filled"), "B");
    EXPECT_EQ(
        KZOPSNode().GetOPSStrategyID("unfilled", KZOPStrategy::Instance().GetOPSNodeByName("unfilled").get()),
        "jump");
    user->Int("USER_I_TIMES_IAP") = 1;
    EXPECT_EQ(Pick("filled"), "rich");
}

TEST_F(KZOPSNodeTest, ReferenceLoopsAnswerJumpWithAnError) {
    Load(Config(R"(
      {"NODE":"self","CALCULATION":"{glPart=self}","STRATEGY":"{A=1}"},
      {"NODE":"ping","CALCULATION":"{glPart=pong}","STRATEGY":"{A=1}"},
      {"NODE":"pong","CALCULATION":"{defaultFill=ping}","STRATEGY":"{A=0}"},
      {"NODE":"twice","CALCULATION":"{glPart=idle},{defaultFill=idle}","STRATEGY":"{A=0}"},
      {"NODE":"idle","STRATEGY":"{A=0}"})"));
    for (const char* node : {"self", "ping", "pong"}) {
        app.Logs().Clear();
        EXPECT_EQ(Pick(node), "") << node;
        EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "leads back to NODE")) << node;
    }
    // The same node referenced twice from one row is not a loop.
    app.Logs().Clear();
    EXPECT_EQ(KZOPSNode().GetOPSStrategyID("twice", KZOPStrategy::Instance().GetOPSNodeByName("twice").get()),
              "jump");
    EXPECT_FALSE(app.Logs().Contains(LogLevel::Error, "leads back"));
    EXPECT_TRUE(app.Logs().Contains("执行defaultFill计算方式 没有运营项，返回jump"));
}

TEST_F(KZOPSNodeTest, RemoveAdsAndSubscriptionsKeepInterstitialsAndBannersOut) {
    Load(Config(R"(
      {"NODE":"i","STRATEGY":"{ngs=1},{A=1}"},
      {"NODE":"b","STRATEGY":"{ban=1}"},
      {"NODE":"v","STRATEGY":"{vid=1}"})"));
    user->Int("USER_I_STATUS_REMOVEADS") = 1;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Pick("i"), "A");  // filtered out of the list
    EXPECT_TRUE(app.Logs().Contains("ID = ngs，用户购买了移除广告，被移除～～"));
    EXPECT_EQ(Pick("b"), "");  // a banner passes the filter, then the query refuses it
    EXPECT_TRUE(app.Logs().Contains("用户去广告状态 ID = ban"));
    EXPECT_EQ(Pick("v"), "vid");
    user->Int("USER_I_STATUS_REMOVEADS") = 0;
    Kuzo::KuzoSDK::m_IsTempRemoveAds = true;
    EXPECT_EQ(Pick("b"), "");
    Kuzo::KuzoSDK::m_IsTempRemoveAds = false;
    user->Int("USER_I_STATUS_SUB") = 2;
    EXPECT_EQ(Pick("b"), "");
    EXPECT_TRUE(app.Logs().Contains("用户订阅状态 ID = ban"));
    Kuzo::KZUtil::SetEditorEmulation(true);  // no subscriptions in the editor
    EXPECT_EQ(Pick("b"), "ban");
}

TEST_F(KZOPSNodeTest, WithoutNetworkTimeNothingIsOfferedAndDefaultFillAnswersJump) {
    Load(Config(R"(
      {"NODE":"n","STRATEGY":"{A=1}"},
      {"NODE":"f","CALCULATION":"{defaultFill=n}","STRATEGY":"{B=1}"})"));
    ForgetNetworkTime();
    EXPECT_EQ(Pick("n"), "");
    EXPECT_TRUE(app.Logs().Contains("没网络，中断执行～"));
    EXPECT_EQ(KZOPSNode().GetOPSStrategyID("f", KZOPStrategy::Instance().GetOPSNodeByName("f").get()),
              "jump");
    EXPECT_TRUE(user->m_List_EffectiveTime().empty());
}

TEST_F(KZOPSNodeTest, RunningWindowsComeFirstAndNegativeWeightsCountOnlyInsideOne) {
    Load(Config(R"(
      {"NODE":"n","STRATEGY":"{neg=-5}"},
      {"NODE":"mixed","STRATEGY":"{A=1},{neg=-5}"})"));
    EXPECT_EQ(Pick("n"), "");  // no record: a negative weight is never offered
    // Another node opens the group's window.
    Kuzo::KZOPSLoopType::Instance().Init(KZOPStrategy::Instance().GetOPSItemByName("neg").get());
    EXPECT_EQ(Pick("n"), "neg");
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(Pick("mixed"), "neg");  // A has no record, so it waits while the window runs
    Advance(601);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(Pick("mixed"), "A");  // the window was deleted at its end
}

TEST_F(KZOPSNodeTest, FaultyEntriesOfAListAreLeftOutOrWarnedAbout) {
    Load(Config(R"(
      {"NODE":"group","STRATEGY":"{nogroup=1}"},
      {"NODE":"missing","STRATEGY":"{ghost=1}"},
      {"NODE":"jumpy","STRATEGY":"{jump2=1}"},
      {"NODE":"zero","STRATEGY":"{A=0},{B=x}"})"));
    EXPECT_EQ(Pick("group"), "");
    EXPECT_TRUE(app.Logs().Contains("ID = nogroup，没填写GROUP，被移除～～"));
    EXPECT_EQ(Pick("missing"), "");
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "OPSITEMLIST配置表 找不到 ID = ghost"));
    app.Logs().Clear();
    EXPECT_EQ(Pick("jumpy"), "");  // not examined, drawn from the fall-back pool, then not found
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "找不到 ID = jump2"));
    EXPECT_EQ(Pick("zero"), "");  // weights of 0 and not whole numbers never win
}

TEST_F(KZOPSNodeTest, InitActivatesTheListedWindowsAndListsNumberTheirNodes) {
    Load(Config(R"(
      {"NODE":"init","CONDITION":"{playTimes>=99}","STRATEGY":"{A=0},{rich=1},{ngs=1},{ghost=1}"},
      {"NODE":"m_1","STRATEGY":"{A=1}"},
      {"NODE":"m_2","STRATEGY":"{jump=1}"},
      {"NODE":"m_3","STRATEGY":"{B=1}"},
      {"NODE":"m_5","STRATEGY":"{B=1}"})"));
    user->Int("USER_I_STATUS_REMOVEADS") = 1;
    KZOPSNode().SetOPSItemActivate("init");
    // The row's condition is not consulted, weights are ignored; item conditions and remove-ads still hold.
    ASSERT_EQ(user->m_List_EffectiveTime().size(), 1u);
    EXPECT_EQ(user->m_List_EffectiveTime()[0].group, "gA");
    std::vector<std::string> ids;
    for (const auto& item : KZOPSNode().GetOPSItemList("m"))
        ids.push_back(item->m_KZOPSItemModel->ID + "@" + item->m_Node);
    EXPECT_EQ(ids, (std::vector<std::string>{"A@m_1", "B@m_3"}));
}

}  // namespace
