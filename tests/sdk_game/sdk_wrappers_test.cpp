// The game-side wrappers of the SDK in a launched game: the bottom banner with the ad removal and the
// screen's rotations, resource reports tagged with the topic of the game mode (from the game core, the
// records and the theme collections), and the remove-ads purchase through the host, kept over a restart.
#include <gtest/gtest.h>

#include <vector>

#include "app/orientation/screen_rotate_module.h"
#include "game/flow/game_play_manager.h"
#include "sdk/base/kzu_time.h"
#include "sdk/events/kzd_user_data.h"
#include "sdk/facade/kz_code.h"
#include "sdk/game/iap_product.h"
#include "sdk/game/resource_event.h"
#include "sdk/operations/kzop_strategy.h"
#include "sdk/operations/strategy_hooks.h"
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

// The banner's node and the remove-ads product, as the program's configuration holds them.
constexpr const char* kConfig = R"({
  "OPSNODE":[{"NODE":"b_bottom","STRATEGY":"{banner_bottom=1}"}],
  "OPSITEMLIST":[{"ID":"banner_bottom","ACTION":"banner","GROUP":"g_banner"}],
  "IAPLIST":[{"TYPE":"inAppUnConsume","PRICE":"5.99","ANDROID":"solitaire.removeads","IOS":"ios.removeads",
              "RESTORE_ITEM":"removeAdsStatus=1"}]})";

class SdkWrappersTest : public WrappersFixture {
protected:
    void SetUp() override {
        WrappersFixture::SetUp();
        Kuzo::BindStrategyHooks();
        StartSdkObject();
        Kuzo::KuzoSDK::Init("", "");
        ASSERT_TRUE(Kuzo::KZOPStrategy::Instance().Load(kConfig, "test"));
        // Items are offered once the time is known.
        auto& time = Kuzo::KZUTime::Instance();
        time.m_LocalTime = time.m_UTCTime = time.GetTimestampToLong();
        time.m_ElapsedRealtime = monotonic->Milliseconds();
    }
    // The banner requests to show, as "node side".
    std::vector<std::string> Banners() const {
        std::vector<std::string> shows;
        for (const auto& message : host->Messages(Code::kAdBanner))
            if (message != R"({"isShow":"False"})") shows.push_back(message);
        return shows;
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
};

}  // namespace

TEST_F(SdkWrappersTest, TheBannerIsAskedForAgainAtEachShowAndAfterEachTurnUntilHidden) {
    const std::string show = R"({"isShow":"True","isBottom":"True"})";
    Kuzo::KZDUserData::GetInstance().USER_I_STATUS_REMOVEADS = 1;
    BannerAds::ShowBanner(false);
    EXPECT_TRUE(Banners().empty());
    EXPECT_FALSE(BannerAds::IsShow());
    EXPECT_FALSE(BannerAds::IsListening());

    Kuzo::KZDUserData::GetInstance().USER_I_STATUS_REMOVEADS = 0;
    BannerAds::ShowBanner(false);
    BannerAds::ShowBanner(true);
    EXPECT_EQ(Banners(), (std::vector<std::string>{show, show}));
    Rotate();  // one subscription: one hide and one show
    EXPECT_EQ(BannerHides(), 1);
    EXPECT_EQ(Banners().size(), 3u);

    BannerAds::HideBanner();
    EXPECT_EQ(BannerHides(), 2);
    EXPECT_FALSE(BannerAds::IsShow());
    Rotate();
    EXPECT_EQ(BannerHides(), 2);
    EXPECT_EQ(Banners().size(), 3u);
    // The temporary switch silences it too.
    Kuzo::KuzoSDK::m_IsTempRemoveAds = true;
    BannerAds::ShowBanner(false);
    EXPECT_EQ(Banners().size(), 3u);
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

TEST_F(SdkWrappersTest, TheRemoveAdsPurchaseIsSavedAtOnceAndKeepsTheBannerAwayAfterARestart) {
    std::vector<bool> answers;
    std::string answer = "canceled";
    host->AnswerWith(Code::kIapBuy, [&](const std::string&) {
        host->ScheduleCallback(Code::kIapBuy, answer);
        return std::string();
    });
    Kuzo::IapProduct::RemoveAds.Buy([&](bool done) { answers.push_back(done); });
    EXPECT_EQ(host->Messages(Code::kIapBuy), (std::vector<std::string>{"solitaire.removeads"}));
    app.StepFrames(2);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(Kuzo::KuzoSDK::UserHasRemoveAds());

    answer = "true";
    BannerAds::ShowBanner(false);
    Kuzo::IapProduct::RemoveAds.Buy([&](bool done) {
        answers.push_back(done);
        // By the answer the status is set and the banner hidden.
        EXPECT_TRUE(Kuzo::KuzoSDK::UserHasRemoveAds());
        EXPECT_EQ(BannerHides(), 1);
    });
    app.StepFrames(2);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));

    // The record read afresh, as after a restart, keeps the ads away.
    Kuzo::KZDUserData::Reset();
    EXPECT_EQ(Kuzo::KZDUserData::GetInstance().USER_I_STATUS_REMOVEADS, 1);
    host->ClearRequests();
    BannerAds::ShowBanner(false);
    EXPECT_TRUE(Banners().empty());
}
