// The not-enough-coins pop-up and the rate-us prompt on the launched game, with a scripted host: the video's
// node, what a completed and a failed video give, the prompt's ways out and the rating request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/archive/archive.h"
#include "app/records/item_data.h"
#include "engine/host/host_bridge.h"
#include "screens/no_coin_panel.h"
#include "screens/rate_us_panel.h"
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
        RateUsPanel::ItemActionClick = nullptr;
        RateUsPanel::BackGame = nullptr;
        engine::HostBridge::SetCurrent(nullptr);
        ScreenTest::TearDown();
    }
    int Coins() { return Zanvo::Z::ArchiveModule<Archive>()->ItemDict()->GetItemNum(EItem::Coin); }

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

TEST_F(PopUpTest, RateUsRunsTheItemBeforeTheRatingRequestAndEveryWayOutGivesTheTableBack) {
    Launch();
    std::vector<std::string> calls;
    bool itemRates = false;
    RateUsPanel::ItemActionClick = [&](const std::any& item) {
        calls.push_back("item " + std::any_cast<std::string>(item) + " at request " +
                        std::to_string(host->Count(RateUsPanel::kRateRequest)));
        return itemRates;
    };
    RateUsPanel::BackGame = [&] { calls.push_back("back"); };

    auto panel = Open<RateUsPanel>({std::string("rate")});
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->view()->title_text->GetText(), "Enjoying the Game?");
    EXPECT_EQ(panel->view()->ok_text->GetText(), "Rate Now");
    ASSERT_TRUE(Click(panel, "portrait/window/buttons/ok"));
    EXPECT_EQ(calls, (std::vector<std::string>{"item rate at request 0", "back"}));
    EXPECT_EQ(host->Count(RateUsPanel::kRateRequest), 1);
    ASSERT_TRUE(WaitClosed<RateUsPanel>());
    EXPECT_FALSE(panel->item().has_value()) << "the item goes with the close";

    // An item whose own action is the rating request: the request goes out once.
    itemRates = true;
    calls.clear();
    ASSERT_TRUE(Open<RateUsPanel>({std::string("rate")}));
    ASSERT_TRUE(Click(panel, "portrait/window/buttons/ok"));
    EXPECT_EQ(host->Count(RateUsPanel::kRateRequest), 1);
    ASSERT_TRUE(WaitClosed<RateUsPanel>());

    for (const char* button : {"portrait/window/buttons/cancle", "portrait/window/close"}) {
        calls.clear();
        ASSERT_TRUE(Open<RateUsPanel>({std::string("rate")}));
        ASSERT_TRUE(Click(panel, button));
        EXPECT_EQ(calls, std::vector<std::string>{"back"}) << button;
        ASSERT_TRUE(WaitClosed<RateUsPanel>());
    }
    EXPECT_EQ(host->Count(RateUsPanel::kRateRequest), 1) << "cancel and close send nothing";
}

TEST_F(PopUpTest, RateUsWithoutAnItemLogsAndItsOkOnlyRates) {
    Launch();
    int runs = 0;
    RateUsPanel::ItemActionClick = [&](const std::any&) { return ++runs, false; };
    auto panel = Open<RateUsPanel>();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(app->Logs().Contains(engine::LogLevel::Error, "请传入评价页面运营节点"));
    panel->OnClickOk();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(host->Count(RateUsPanel::kRateRequest), 1);
}

TEST_F(PopUpTest, RateUsShowsTheSameTextsAfterATurn) {
    Launch();
    auto panel = Open<RateUsPanel>({std::string("rate")});
    ASSERT_TRUE(panel);
    Turn(1280, 720);
    ASSERT_EQ(panel->view(), panel->Landscape());
    EXPECT_EQ(panel->view()->message_text->GetText(), Zanvo::ZTools::GetLanguageText(112201));
    EXPECT_EQ(panel->view()->cancle_text->GetText(), "Not Now");
}

}  // namespace
