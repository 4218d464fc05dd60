// The not-enough-coins pop-up and the rate-us prompt on the launched game, with a scripted host: the video's
// node, what a completed and a failed video give, the prompt a ready deal opens, its ways out and the rating
// request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/archive/archive.h"
#include "app/records/item_data.h"
#include "engine/host/host_bridge.h"
#include "game/data/game_play_module.h"
#include "game/flow/game_play_manager.h"
#include "screens/no_coin_panel.h"
#include "screens/rate_us_panel.h"
#include "sdk/facade/kz_code.h"
#include "sdk/operations/kzop_strategy.h"
#include "tests/desktop/screen_fixture.h"
#include "tests/support/scripted_host.h"

using namespace solitaire;

namespace {

class PopUpTest : public screen_fixture::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        engine::HostBridge::SetCurrent(host);
    }
    void TearDown() override {
        engine::HostBridge::SetCurrent(nullptr);
        ScreenTest::TearDown();
    }
    int Coins() { return Zanvo::Z::ArchiveModule<Archive>()->ItemDict()->GetItemNum(EItem::Coin); }
    std::shared_ptr<GamePlayManager> Controller() {
        return Zanvo::Z::Module<GamePlayModule>()->PlayManager();
    }

    std::shared_ptr<testing_support::ScriptedHost> host = std::make_shared<testing_support::ScriptedHost>();
};

TEST_F(PopUpTest, NotEnoughCoinsGrantsTheCoinsOnlyForACompletedVideo) {
    Launch();
    auto panel = Open<NoCoinPanel>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->node(), Kuzo::KZCOPSNode::v_getCoin_popUp) << "opened without a node";
    EXPECT_EQ(panel->view()->reward_text->GetText(), "+100");
    EXPECT_EQ(panel->view()->title_text->GetText(), "Not Enough Coins");
    const int coins = Coins();

    // No operations item offers a video here: the video fails, nothing is granted and the pop-up stays.
    ASSERT_TRUE(Click(panel, "portrait/window/video"));
    app->StepFrames(5);
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(panel->isOpened());

    // The SDK's answer for a video that played to its end.
    panel->GetCoin(true);
    EXPECT_EQ(Coins(), coins + NoCoinPanel::kRewardCoins);
    ASSERT_TRUE(WaitClosed<NoCoinPanel>());

    ASSERT_TRUE(Open<NoCoinPanel>({Kuzo::KZCOPSNode::v_getCoin_theam}));
    EXPECT_EQ(panel->node(), Kuzo::KZCOPSNode::v_getCoin_theam);
    ASSERT_TRUE(Click(panel, "portrait/window/close"));
    ASSERT_TRUE(WaitClosed<NoCoinPanel>());
    EXPECT_EQ(Coins(), coins + NoCoinPanel::kRewardCoins) << "closing gives nothing";
}

TEST_F(PopUpTest, RateUsRunsItsItemSendsOneRatingRequestAndEveryWayOutGivesTheTableBack) {
    Launch();
    auto manager = Controller();
    auto panel = Panel<RateUsPanel>();
    struct Case {
        const char* action;  // the item's style
        const char* button;
        int requests;  // rating requests the host sees
    };
    const Case cases[] = {
        {"opsEvent", "portrait/window/buttons/ok",
         1},  // the item only counts: the prompt asks for the rating
        {"rateGame", "portrait/window/buttons/ok",
         1},  // the item's own action is the request: not sent twice
        {"rateGame", "portrait/window/buttons/cancle", 0},
        {"rateGame", "portrait/window/close", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.button);
        host->ClearRequests();
        manager->LimitOperate();
        ASSERT_TRUE(Open<RateUsPanel>({screen_fixture::RatePromptItem(c.action)}));
        ASSERT_TRUE(Click(panel, c.button));
        ASSERT_TRUE(WaitClosed<RateUsPanel>());
        EXPECT_EQ(host->Count(RateUsPanel::kRateRequest), c.requests);
        EXPECT_TRUE(manager->allowOperate()) << "the table takes input again";
        EXPECT_FALSE(panel->item()) << "the item goes with the close";
    }
}

TEST_F(PopUpTest, RateUsWithoutAnItemLogsAndItsOkOnlyRates) {
    Launch();
    for (const Zanvo::ZPanelArgs& args :
         {Zanvo::ZPanelArgs{}, Zanvo::ZPanelArgs{std::string("not an item")}}) {
        app->Logs().Clear();
        host->ClearRequests();
        auto panel = Open<RateUsPanel>(args);
        ASSERT_TRUE(panel);
        EXPECT_TRUE(app->Logs().Contains(engine::LogLevel::Error, "请传入评价页面运营节点"));
        panel->OnClickOk();
        EXPECT_EQ(host->Count(RateUsPanel::kRateRequest), 1);
        ASSERT_TRUE(WaitClosed<RateUsPanel>());
    }
}

// A strategy that asks for the prompt at every ready deal.
TEST_F(PopUpTest, AReadyDealOpensThePromptTheStrategyGivesAndBlocksTheTableUntilItCloses) {
    Launch();
    PassTutorial();
    ASSERT_FALSE(Panel<RateUsPanel>()->isOpened()) << "the shipped strategy waits for three deals";
    ASSERT_TRUE(Kuzo::KZOPStrategy::Instance().Load(
        R"({"OPSNODE":[{"NODE":"pop_lvStart","STRATEGY":"{rate_prompt=1}"}],
            "OPSITEMLIST":[{"ID":"rate_prompt","ACTION":"rateGame","GROUP":"g_rate"}]})",
        "test"));
    auto manager = Controller();
    app->Logs().Clear();
    host->ClearRequests();
    ASSERT_TRUE(manager->NewLayout(EGameMode::Main_Winning));
    ASSERT_TRUE(StepUntil([&] { return manager->state() == GamePlayManager::EGameState::Ready; }));
    auto panel = Panel<RateUsPanel>();
    ASSERT_TRUE(StepUntil([&] { return panel->isOpened(); }));
    ASSERT_TRUE(panel->item());
    EXPECT_EQ(panel->item()->m_KZOPSItemModel->ID, "rate_prompt");
    EXPECT_FALSE(manager->allowOperate());
    // The item is reported as shown.
    EXPECT_TRUE(StepUntil([&] {
        for (const auto& message : host->Messages(Kuzo::KZCode::kGaEvent))
            if (message.find("opsShow") != std::string::npos &&
                message.find("rate_prompt") != std::string::npos)
                return true;
        return false;
    }));
    ASSERT_TRUE(Click(panel, "portrait/window/buttons/ok"));
    ASSERT_TRUE(WaitClosed<RateUsPanel>());
    EXPECT_EQ(host->Count(RateUsPanel::kRateRequest), 1);
    EXPECT_TRUE(manager->allowOperate());
}

TEST_F(PopUpTest, RateUsShowsTheSameTextsAfterATurn) {
    Launch();
    auto panel = Open<RateUsPanel>({screen_fixture::RatePromptItem("rateGame")});
    ASSERT_TRUE(panel);
    Turn(1280, 720);
    ASSERT_EQ(panel->view(), panel->Landscape());
    EXPECT_EQ(panel->view()->message_text->GetText(), Zanvo::ZTools::GetLanguageText(112201));
    EXPECT_EQ(panel->view()->cancle_text->GetText(), "Not Now");
}

}  // namespace
