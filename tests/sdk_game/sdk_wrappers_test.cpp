// The game-side wrappers of the SDK in a launched game: the bottom banner with the ad removal and the
// screen's rotations, resource reports tagged with the topic of the game mode (from the game core, the
// records and the theme collections), and the remove-ads purchase as the purchase logic receives it.
#include <gtest/gtest.h>

#include <vector>

#include "app/orientation/screen_rotate_module.h"
#include "game/flow/game_play_manager.h"
#include "sdk/events/kzd_user_data.h"
#include "sdk/facade/kz_code.h"
#include "sdk/game/iap_product.h"
#include "sdk/game/resource_event.h"
#include "tests/sdk_game/wrappers_fixture.h"

using Kuzo::BannerAds;
using Kuzo::KZCResGetFrom;
using Kuzo::KZCResType;
using Kuzo::KZCResUseTo;
using Kuzo::KZHashtable;
using Kuzo::KZHooks;
using solitaire::EGameMode;
namespace Code = Kuzo::KZCode;

namespace {

class SdkWrappersTest : public WrappersFixture {
protected:
    void SetUp() override {
        WrappersFixture::SetUp();
        KZHooks::Get().adBannerShow = [this](const std::string& node, bool isBottom) {
            banners.push_back(node + (isBottom ? " bottom" : " top"));
        };
    }

    static void Rotate() {
        solitaire::ScreenRotateModule::onScreenRotate.Invoke("test",
                                                             engine::ScreenOrientation::LandscapeLeft);
    }
    int BannerHides() const {
        int hides = 0;
        for (const auto& message : host->Messages(Code::kAdBanner))
            hides += message == R"({"isShow":"False"})";
        return hides;
    }
    std::vector<std::string> banners;
};

}  // namespace

TEST_F(SdkWrappersTest, TheBannerIsAskedForAgainAtEachShowAndAfterEachTurnUntilHidden) {
    Kuzo::KZDUserData::GetInstance().USER_I_STATUS_REMOVEADS = 1;
    BannerAds::ShowBanner(false);
    EXPECT_TRUE(banners.empty());
    EXPECT_FALSE(BannerAds::IsShow());
    EXPECT_FALSE(BannerAds::IsListening());

    Kuzo::KZDUserData::GetInstance().USER_I_STATUS_REMOVEADS = 0;
    BannerAds::ShowBanner(false);
    BannerAds::ShowBanner(true);
    EXPECT_EQ(banners, (std::vector<std::string>{"b_bottom bottom", "b_bottom bottom"}));
    Rotate();  // one subscription: one hide and one show
    EXPECT_EQ(BannerHides(), 1);
    EXPECT_EQ(banners.size(), 3u);

    BannerAds::HideBanner();
    EXPECT_EQ(BannerHides(), 2);
    EXPECT_FALSE(BannerAds::IsShow());
    Rotate();
    EXPECT_EQ(BannerHides(), 2);
    EXPECT_EQ(banners.size(), 3u);
    // The temporary switch silences it too.
    Kuzo::KuzoSDK::m_IsTempRemoveAds = true;
    BannerAds::ShowBanner(false);
    EXPECT_EQ(banners.size(), 3u);
}

TEST_F(SdkWrappersTest, ResourceReportsCarryTheTopicOfTheGameMode) {
    solitaire::IResourceEvent::Current()->CommonResGet(KZCResType::experience, KZCResGetFrom::levelWin, 20,
                                                       140, {});
    EXPECT_EQ(Queued("resGet", "lvTopic"), "lvTopic_mainGame");  // no game yet
    EXPECT_EQ(Queued("resGet", "resStock"), "140");

    module->InitGame();
    auto controller = module->PlayManager();
    struct Case {
        EGameMode mode;
        const char* topic;
    };
    for (const Case& c :
         {Case{EGameMode::Daily_Easy, "lvTopic_dailyChallenge_1"},
          Case{EGameMode::Daily_Medium, "lvTopic_dailyChallenge_2"},
          Case{EGameMode::Daily_Hard, "lvTopic_dailyChallenge_3"},
          Case{EGameMode::PuzzleActivity, "lvTopic_event"}, Case{EGameMode::Main_Random, "lvTopic_mainGame"},
          Case{EGameMode::NewGuide, "lvTopic_mainGame"}}) {
        controller->_gameMode = c.mode;
        solitaire::IResourceEvent::Current()->CommonResUse(KZCResType::hint, module->GetCurrentUseTo(), 1, 0,
                                                           {});
        EXPECT_EQ(Queued("resUse", "lvTopic"), c.topic) << solitaire::NameOf(c.mode);
    }
    EXPECT_EQ(Queued("resUse", "resNode"), "level");
    EXPECT_EQ(Queued("resUse", "resType"), "hint");

    // The theme collections report by texts.
    controller->_gameMode = EGameMode::Daily_Medium;
    solitaire::ThemeHooks::CommonResUse("coin", "buySkin", 300, 20);
    EXPECT_EQ(Queued("resUse", "resNode"), "buySkin");
    EXPECT_EQ(Queued("resUse", "lvTopic"), "lvTopic_dailyChallenge_2");
    EXPECT_EQ(Kuzo::KZDEvent::Instance().GetResLastCount("res_coin"), 20);
    solitaire::ThemeHooks::TopicResGet("cardBack3", "coinBuy", 1, 1);
    EXPECT_EQ(Queued("resGet", "resType"), "cardBack3");
    solitaire::ThemeHooks::ProcessOn("skin", "2_3_1");
    EXPECT_EQ(Queued("processOn", "processNode"), "skin_2_3_1");

    // A caller's own topic is its error: nothing is sent.
    size_t queued = Kuzo::KZDEvent::Instance().m_QueueEvent.size();
    KZHashtable ownTopic{{"lvTopic", "mine"}};
    Kuzo::ResourceEvent::CommonResGet(KZCResType::coin, KZCResGetFrom::video, 5, 25, &ownTopic);
    EXPECT_EQ(Kuzo::KZDEvent::Instance().m_QueueEvent.size(), queued);
}

TEST_F(SdkWrappersTest, TheRemoveAdsProductIsBoughtByItsPriceAndType) {
    std::vector<bool> answers;
    Kuzo::IapProduct::RemoveAds.Buy([&](bool done) { answers.push_back(done); });
    EXPECT_EQ(answers, std::vector<bool>{false});  // nothing to buy it with

    std::string asked;
    KZHooks::Get().iapBuy = [&](const std::string& node, const std::string& price, const std::string& type,
                                Kuzo::DelegateActionClick callback, bool isRemoveAds) {
        asked = "[" + node + "] " + price + " " + type + (isRemoveAds ? " removes ads" : "");
        callback(true);
    };
    Kuzo::IapProduct::RemoveAds.Buy([&](bool done) { answers.push_back(done); });
    EXPECT_EQ(asked, "[] 5.99 inAppUnConsume removes ads");
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}
