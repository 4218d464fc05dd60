// The magic-wand offer's rewarded video on the launched game, with a host that answers as a phone does: the
// video's requests at the offer's node, what a watched, a skipped and a never-loaded video give, and the
// loading mask that covers the wait.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/archive/archive.h"
#include "app/records/item_data.h"
#include "app/records/player_data.h"
#include "engine/host/host_bridge.h"
#include "game/data/game_play_module.h"
#include "game/flow/game_play_manager.h"
#include "screens/game_panel.h"
#include "screens/magic_wand_video_panel.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/facade/kz_code.h"
#include "tests/desktop/screen_fixture.h"
#include "tests/support/scripted_host.h"

using namespace solitaire;

namespace {

namespace Code = Kuzo::KZCode;

class WandVideoOfferTest : public screen_fixture::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Host();
    }
    // The host answers as the phone's of the desktop's platform, whose built-in strategy offers the video.
    void Host() {
        host->Answer(Code::kSDKPlatform, "Android_Open");
        engine::HostBridge::SetCurrent(host);
    }
    void TearDown() override {
        engine::HostBridge::SetCurrent(nullptr);
        ScreenTest::TearDown();
        Kuzo::KuzoSDK::Reset();
    }
    // A new host and SDK state for a further launch in the same test.
    void Fresh() {
        app.reset();
        Kuzo::KuzoSDK::Reset();
        host = std::make_shared<testing_support::ScriptedHost>();
        Host();
        closes.clear();
    }
    std::shared_ptr<ItemDataDict> Items() { return Zanvo::Z::ArchiveModule<Archive>()->ItemDict(); }
    std::shared_ptr<GamePlayManager> Manager() { return Zanvo::Z::Module<GamePlayModule>()->PlayManager(); }
    bool Masked() {
        auto sdk = Kuzo::KuzoSDK::GetInstance();
        return sdk && sdk->SdkIsLoading();
    }

    // A main deal ready for input, no wand and no coins: the HUD's wand button opens the offer.
    std::shared_ptr<MagicWandVideoPanel> OpenOffer() {
        // Past the new player's deals, whose HUD shows help in place of the wand.
        Zanvo::Z::ArchiveModule<Archive>()->playerData()->FirstPlayer(false);
        PassTutorial();
        auto manager = Manager();
        EXPECT_TRUE(StepUntil([&] { return manager->allowOperate(); }));
        Items()->ModifyItemNumTo(EItem::MagicWand, 0, false);
        Items()->ModifyItemNumTo(EItem::Coin, 0, false);
        auto hud = Panel<GamePanel>();
        auto wand = hud->view()->GetGameObject()->Find("menuBar/play/wand");
        EXPECT_TRUE(wand && app->Click(wand->Path()));
        auto offer = Panel<MagicWandVideoPanel>();
        EXPECT_TRUE(StepUntil([&] { return offer->isOpened() && !offer->requestOpened(); }));
        offer->onCloseEvent.Add([this](bool watched) { closes.push_back(watched); });
        return offer;
    }

    std::shared_ptr<testing_support::ScriptedHost> host = std::make_shared<testing_support::ScriptedHost>();
    std::vector<bool> closes;
};

TEST_F(WandVideoOfferTest, AWatchedVideoGrantsOneWandOnceAndUsesIt) {
    Launch();
    // Ready at once; the video starts, ends, and a late second end arrives as some ad networks send it.
    host->Answer(Code::kHasVideoAd, "true");
    host->CallbackOn(Code::kAdVideoShow, Code::kAdVideoShow, "show", 10);
    host->CallbackOn(Code::kAdVideoShow, Code::kAdVideoShow, "success", 30);
    host->CallbackOn(Code::kAdVideoShow, Code::kAdVideoShow, "success", 35);
    auto offer = OpenOffer();
    ASSERT_TRUE(offer);
    const int moves = Manager()->gameplayData()->step;

    ASSERT_TRUE(Click(offer, "portrait/window/ok"));
    EXPECT_TRUE(Masked()) << "the mask covers the wait for the host";
    EXPECT_EQ(host->Messages(Code::kHasVideoAd), std::vector<std::string>{MagicWandVideoPanel::kVideoNode});
    EXPECT_EQ(host->Messages(Code::kAdVideoShow), std::vector<std::string>{MagicWandVideoPanel::kVideoNode});
    ASSERT_TRUE(WaitClosed<MagicWandVideoPanel>());
    EXPECT_FALSE(Masked());
    EXPECT_EQ(Items()->GetItemNum(EItem::MagicWand), 1);
    EXPECT_EQ(closes, std::vector<bool>{true});

    // A second later the wand collects a card and is spent; the late answer grants nothing more.
    auto manager = Manager();
    ASSERT_TRUE(StepUntil([&] { return manager->gameplayData()->step > moves && manager->allowOperate(); }));
    app->StepFrames(60);
    EXPECT_EQ(Items()->GetItemNum(EItem::MagicWand), 0);
    EXPECT_EQ(manager->gameplayData()->step, moves + 1);
    EXPECT_EQ(closes, std::vector<bool>{true});
    EXPECT_EQ(host->Count(Code::kAdVideoShow), 1);
}

TEST_F(WandVideoOfferTest, ASkippedOrNeverLoadedVideoGrantsNothingAndFreesTheOffer) {
    struct Case {
        const char* name;
        std::vector<std::string> ready;  // answers to the asks whether a video is loaded
        const char* answer;              // the host's answer to the show, if one is sent
        int asks;
    };
    for (const auto& c :
         std::vector<Case>{{"skipped", {"true"}, "cancel", 1},
                           {"never loaded", {"false"}, nullptr, 9},
                           {"loaded on the fourth ask", {"false", "false", "false", "true"}, "cancel", 4}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        Launch();
        host->AnswerSequence(Code::kHasVideoAd, c.ready);
        if (c.answer) host->CallbackOn(Code::kAdVideoShow, Code::kAdVideoShow, c.answer, 10);
        auto offer = OpenOffer();
        ASSERT_TRUE(offer);
        ASSERT_TRUE(Click(offer, "portrait/window/ok"));
        EXPECT_TRUE(Masked());
        ASSERT_TRUE(StepUntil([&] { return !Masked(); }, 60 * 12))
            << "the mask hides after the host's answers";
        app->StepFrames(30);
        EXPECT_EQ(host->Count(Code::kHasVideoAd), c.asks);
        EXPECT_EQ(host->Count(Code::kAdVideoShow), c.answer ? 1 : 0);
        EXPECT_EQ(Items()->GetItemNum(EItem::MagicWand), 0);
        EXPECT_TRUE(offer->isOpened()) << "the offer stays for another try";
        EXPECT_TRUE(closes.empty());

        // The offer still takes clicks: its close button closes it, unwatched.
        ASSERT_TRUE(Click(offer, "portrait/window/close"));
        ASSERT_TRUE(WaitClosed<MagicWandVideoPanel>());
        EXPECT_EQ(closes, std::vector<bool>{false});
    }
}

}  // namespace
