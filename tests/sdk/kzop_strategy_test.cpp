// The strategy configuration: where the text comes from and what a bad one leaves in force, the reading of
// rows and cells (several nodes in one row, cells of the wrong type, rows that are not objects), the
// lookups, and the built-in configuration the program ships.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/asset_loader.h"
#include "engine/json/record.h"
#include "sdk/operations/kzc_ops_node.h"
#include "sdk/operations/strategy_hooks.h"
#include "tests/sdk/strategy_fixture.h"
#include "tests/support/built_assets.h"

using engine::LogLevel;
using Kuzo::KZOPStrategy;
namespace Code = Kuzo::KZCode;

namespace {

// Checks how the strategy tables are filled and searched. A test supplies text through the host's
// online answer, through a built-in file written by BuiltIn, or directly with Load, and then
// queries the one shared strategy instance. Each load replaces what the lookups see, while a
// failed one leaves the earlier tables, so the order of loads within a test matters. Warnings are
// read from the log, which is cleared first wherever a count or a single step is at stake.
class KZOPStrategyTest : public StrategyFixture {
protected:
    KZOPStrategy& strategy = KZOPStrategy::Instance();

    // The built-in text of the build variant the host names.
    void BuiltIn(const std::string& text) {
        // The platform answer becomes part of the file name looked up, so it has to match the name
        // written below.
        host->Answer(Code::kSDKPlatform, "Android_Open");
        auto content = std::filesystem::path(app.DataDir()) / "content";
        std::filesystem::create_directories(content / "resources/KZConfig");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the content directory is opened.
        std::ofstream(content / "resources/KZConfig/OP_STRATEGY_Android_Open.json") << text;
        engine::AssetLoader::Get().OpenContent(content);
    }
    // Gives the names in table order and keeps empty ones, so a test sees both the splitting and
    // the dropping of rows.
    std::vector<std::string> Nodes() {
        std::vector<std::string> names;
        for (const auto& row : strategy.GetNode())
            names.push_back(row->NODE);
        return names;
    }
};

TEST_F(KZOPStrategyTest, TheOnlineTextWinsThenTheBuiltInOneThenWhatIsInForce) {
    BuiltIn(R"({"VERSION":[{"info":"9","gameName":"built-in"}]})");
    struct Step {
        const char* online;
        bool builtInThere;
        const char* version;
    };
    // The steps build on each other. Version 2 from the fifth step is what the last two must still
    // find, and the built-in file, once removed, is not put back.
    const Step steps[] = {
        {R"({"VERSION":[{"info":"1","gameName":"online"}]})", true, "1"},  // even when older
        {"", true, "9"},
        {"{not json", true, "9"},
        {"[1,2]", true, "9"},
        {R"({"VERSION":[{"info":"2"}]})", true, "2"},
        {"{not json", false, "2"},  // neither source: the tables in force stay
        {"", false, "2"},
    };
    for (const auto& step : steps) {
        host->Answer(Code::kOnlineConfig, step.online);
        // The last two steps both come here; removing a file that is already gone returns false
        // and does not throw.
        if (!step.builtInThere)
            std::filesystem::remove(std::filesystem::path(app.DataDir()) /
                                    "content/resources/KZConfig/OP_STRATEGY_Android_Open.json");
        // Each step is judged by its own messages. After the loop the log therefore holds just the
        // last step's, where neither source gave a text.
        app.Logs().Clear();
        strategy.Init();
        EXPECT_EQ(strategy.GetVersion(), step.version) << step.online;
        // An empty online text counts as no answer and logs no error, while "[1,2]" is valid JSON
        // but refused for not being an object.
        bool refused =
            std::string_view(step.online) == "{not json" || std::string_view(step.online) == "[1,2]";
        EXPECT_EQ(app.Logs().Contains(LogLevel::Error, "strategy configuration online is not a JSON object"),
                  refused)
            << step.online;
    }
    EXPECT_TRUE(
        app.Logs().Contains(LogLevel::Error, " 请检查本地配置 ------ KZConfig/OP_STRATEGY_Android_Open"));
    EXPECT_EQ(host->Messages(Code::kOnlineConfig).back(), "_Config_KZO_NEW");
}

TEST_F(KZOPStrategyTest, TheFacadesStartAndInitLoadTheConfigurationAndActivateTheInitItems) {
    // The hooks connect the facade to the strategy, so they are bound before the facade starts and
    // asks for its configuration.
    Kuzo::BindStrategyHooks();
    host->Answer(Code::kOnlineConfig, R"({"VERSION":[{"info":"5","gameName":"Solitaire"}],
      "OPSNODE":[{"NODE":"init","STRATEGY":"{A=1}"}],"OPSITEMLIST":[{"ID":"A","ACTION":"opsEvent","GROUP":"gA"}],
      "IAPLIST":[{"TYPE":"inApp","PRICE":"0.99","ANDROID":"coins"}]})");
    StartFacade();
    EXPECT_EQ(strategy.GetVersion(), "5");
    EXPECT_EQ(user->Int("m_Int_OpenTimes"), 1);  // the personas' start ran
    Kuzo::KuzoSDK::Init("", "");
    // The start message carries the purchase list in the form of GetIaps, the Android ID and the
    // type joined by a bar.
    EXPECT_EQ(engine::json::Json::parse(host->Messages(Code::kInit).back())["IAP"], "coins|inApp");
    // The group has a time record only because Init ran the "init" node and activated its item A.
    ASSERT_TRUE(user->GetEffectiveTime("gA"));
}

TEST_F(KZOPStrategyTest, RowsNamingSeveralNodesSplitInPlaceAndUnnamedRowsGo) {
    Load(R"({"OPSNODE":[
      {"NODE":"a,b","STRATEGY":"{A=1}"},
      {"NODE":""},
      {"STRATEGY":"{A=2}"},
      null, "text",
      {"NODE":"c,,d,","STRATEGY":"{A=3}"},
      {"NODE":"a","STRATEGY":"{A=4}"}]})");
    // "c,,d," splits into four names, two of them empty, and these stay. A row whose whole name is
    // empty or absent is dropped, and the two entries that are not objects are skipped and counted
    // in one warning.
    EXPECT_EQ(Nodes(), (std::vector<std::string>{"a", "b", "c", "", "d", "", "a"}));
    // Two rows are named "a"; the earlier one, split from "a,b", is found before the one with A=4.
    EXPECT_EQ(strategy.GetOPSNodeByName("a")->STRATEGY, "{A=1}");
    EXPECT_EQ(strategy.GetOPSNodeByName("b")->STRATEGY, "{A=1}");
    EXPECT_NE(strategy.GetOPSNodeByName("a"), strategy.GetOPSNodeByName("b"));  // independent copies
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "2 rows of OPSNODE are not objects"));
    // An empty name from the list yields nothing, whoever asks for it.
    EXPECT_EQ(Pick(""), "");
    EXPECT_TRUE(app.Logs().Contains(" NODE = , 该节点找不到 ~ "));
}

TEST_F(KZOPStrategyTest, CellsOfTheWrongTypeReadAsEmptyWithAWarning) {
    Load(R"({"OPSNODE":[{"NODE":5,"STRATEGY":"{A=1}"},{"NODE":"n","STRATEGY":{"A":1}}],
             "OPSITEMLIST":[{"ID":"A","GROUP":["g"],"comment":"ignored"}],
             "PUSHLIST":[{"ID":"7","NODE":"p"},{"ID":8.5}],
             "IAPLIST":"none",
             "VERSION":[{"info":1}]})");
    // The number 5 is read as an empty name, so that row goes the way of an unnamed one and only
    // "n" is left.
    EXPECT_EQ(Nodes(), (std::vector<std::string>{"n"}));
    EXPECT_EQ(strategy.GetOPSNodeByName("n")->STRATEGY, "");
    EXPECT_EQ(strategy.GetOPSItemByName("A")->GROUP, "");
    // A quoted "7" is not taken as a number; the ID falls back to 0 and the row itself stays.
    EXPECT_EQ(strategy.GetPushList().at(0)->ID, 0);
    EXPECT_TRUE(strategy.GetIAPList().empty());
    EXPECT_EQ(strategy.GetVersion(), "");
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning,
                                    "OPSNODE[0].NODE: expected a text, found number, read as empty"));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "IAPLIST: expected a list"));
}

TEST_F(KZOPStrategyTest, LookupsFindTheFirstMatchingRow) {
    EXPECT_TRUE(strategy.GetNode().empty());  // no configuration yet
    EXPECT_EQ(strategy.GetIaps(), "");
    EXPECT_EQ(strategy.GetVersion(), "");
    EXPECT_FALSE(strategy.GetOPSItemByName("A"));
    Load(R"({
      "OPSITEMLIST":[{"ID":"A","ACTION":"ngs"},{"ID":"A","ACTION":"video"}],
      "IAPLIST":[
        {"TYPE":"inAppUnConsume","PRICE":"5.99","ANDROID":"a.noads","IOS":"i.noads"},
        {"TYPE":"inAppUnConsume","PRICE":"5.99","ANDROID":"a.noads2","IOS":"i.noads2","RESTORE_ITEM":"{removeAdsStatus=1}"},
        {"TYPE":"inApp","PRICE":"0.99","ANDROID":"a.coins","IOS":"i.coins"}],
      "PUSHLIST":[{"NODE":"p","ID":7},{"NODE":"q","ID":7}],
      "VERSION":[{"info":"3","gameName":"Solitaire"},{"info":"4"}]})");
    EXPECT_EQ(strategy.GetOPSItemByName("A")->ACTION, "ngs");
    EXPECT_FALSE(strategy.GetOPSItemByName(""));
    // For this type the first row has the right price but no RESTORE_ITEM and is passed over. The
    // inApp row below has none either and is still found, so the demand is tied to the type.
    EXPECT_EQ(strategy.GetBuyID("inAppUnConsume", "5.99"), "a.noads2");  // a restore item is needed
    EXPECT_EQ(strategy.GetBuyID("inApp", "0.99"), "a.coins");
    EXPECT_EQ(strategy.GetBuyID("inApp", "5.99"), "");
    EXPECT_EQ(strategy.GetBuyID("", "0.99"), "");
    EXPECT_EQ(strategy.GetIapModel("a.coins")->PRICE, "0.99");
    // The search goes by the Android column, so the IOS identifier of the same row finds nothing.
    EXPECT_FALSE(strategy.GetIapModel("i.coins"));
    // The list for the host holds every row, including the one GetBuyID passes over.
    EXPECT_EQ(strategy.GetIaps(), "a.noads|inAppUnConsume,a.noads2|inAppUnConsume,a.coins|inApp");
    EXPECT_EQ(strategy.GetPushModel("7")->NODE, "p");
    // The ID is compared as text: "7" matches the number 7 and takes the first of two such rows,
    // "07" matches none.
    EXPECT_FALSE(strategy.GetPushModel("07"));
    EXPECT_EQ(strategy.GetVersion(), "3");
    EXPECT_EQ(strategy.GetGameName(), "Solitaire");
}

TEST_F(KZOPStrategyTest, TheShippedConfigurationServesEveryNodeTheGameAsks) {
    std::ifstream in(testing_support::BuiltAssets() / "resources/KZConfig/OP_STRATEGY_Android_Open.json");
    ASSERT_TRUE(in) << "the build copies the built-in configuration";
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Drops earlier messages, so that the count of zero speaks for the shipped text alone.
    app.Logs().Clear();
    Load(text);
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning), 0);

    using Kuzo::KZCOPSNode;
    const KZCOPSNode asked[] = {
        KZCOPSNode::n_lvStartgame,  KZCOPSNode::n_lvContinue,     KZCOPSNode::n_settingClick,
        KZCOPSNode::n_settingTopic, KZCOPSNode::n_statisticClick, KZCOPSNode::n_beforeWin,
        KZCOPSNode::n_afterWin,     KZCOPSNode::n_magicWand,      KZCOPSNode::v_getCoin_popUp,
        KZCOPSNode::v_getCoin_win,  KZCOPSNode::v_getCoin_theam,  KZCOPSNode::v_use_magicWand,
        KZCOPSNode::v_getTheme,     KZCOPSNode::nd_splash,        KZCOPSNode::nd_resume,
        KZCOPSNode::b_bottom,       KZCOPSNode::nd_pause,         KZCOPSNode::pop_lvStart,
        KZCOPSNode::ps_lowerLeft,
    };
    user->Int("USER_I_TIMES_PLAY") = 10;
    for (KZCOPSNode node : asked) {
        std::string name(Kuzo::NameOf(node));
        ASSERT_TRUE(strategy.GetOPSNodeByName(name)) << name;
        bool offered = false;
        // A single pick may come back empty without the node being wrong, so up to 40 are tried
        // and one offer is enough. The rating check below turns this round and wants all 40 empty.
        for (int i = 0; i < 40 && !offered; ++i)
            offered = !Pick(name).empty();
        EXPECT_TRUE(offered) << name;
    }
    for (KZCOPSNode push :
         {KZCOPSNode::push_halfGame, KZCOPSNode::push_dailyChallenge, KZCOPSNode::push_return}) {
        // Begin and end must come from the same list, so it is held in a local before the search.
        auto rows = strategy.GetPushList();
        auto it = std::find_if(rows.begin(), rows.end(),
                               [&](const auto& row) { return row->NODE == Kuzo::NameOf(push); });
        ASSERT_NE(it, rows.end()) << Kuzo::NameOf(push);
        auto texts = Kuzo::KZUtil::Instance().ParseDic((*it)->INFO);
        EXPECT_TRUE(texts.ContainsKey("title") && texts.ContainsKey("text")) << Kuzo::NameOf(push);
    }
    EXPECT_EQ(strategy.GetBuyID("inAppUnConsume", "5.99"), "solitaire.removeads");
    // The rating prompt waits for three wins; the puzzle event is open for everyone.
    Kuzo::KuzoSDK::Reset();
    // The fixture's pointer and the current portrait are replaced together; otherwise the test
    // would go on writing to a portrait nobody reads. The configuration is then loaded again,
    // after the reset.
    Kuzo::KZOPSUserData::SetCurrent(user = std::make_shared<Kuzo::KZOPSMemoryUserData>());
    SetNetworkTime(engine::DateTime(2026, 3, 6, 10, 0, 0));
    Load(text);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(Pick("pop_lvStart"), "");
    EXPECT_EQ(Pick("ps_lowerLeft"), "puzzle_event");
}

}  // namespace
