// A main deal played and won as the game reports it to the SDK, under the scripted host: the launch's
// banner and Init, the deal's interstitial point and level start, a hint, the win's experience, level
// complete and interstitial point, and the coins of the victory screen; then what reached the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/records/theme_module.h"
#include "sdk/facade/kz_code.h"
#include "tests/sdk_game/wrappers_fixture.h"

using Kuzo::KZHashtable;
using solitaire::EGameMode;
using Json = engine::json::Json;
namespace Code = Kuzo::KZCode;

namespace {

class DealAnalyticsTest : public WrappersFixture {};

}  // namespace

TEST_F(DealAnalyticsTest, AWonMainDealReachesTheHostAsTheGameReportsIt) {
    // The launch: the SDK object starts, the entry's Init, the launch's banner.
    StartSdkObject();
    Kuzo::KuzoSDK::Init("", "");
    Kuzo::BannerAds::ShowBanner(false);

    // A new main deal: the interstitial point, then the level start with the deal's keys.
    const EGameMode mode = EGameMode::Main_Winning;
    Kuzo::KuzoSDK::AdNgsShow("n_lvStartgame");
    int32_t layout = module->GetLayout(mode, -1);
    KZHashtable start{{"lv", layout},
                      {"lvTopic", "lvTopic_mainGame"},
                      {"lvSkin", solitaire::ThemeModule::GetThemeString()},
                      {"lvMode",
                       "ad_False,autoTip_True,autoWin_True,loseTip_True,auto_collect_True,sound_True,"
                       "score_True,ts_True,hand_Right,screen_Portrait"},
                      {"lv_friendly_open", module->GetDrawCount(mode)},
                      {"lv_friendly_level", static_cast<int32_t>(module->GetScoreMode(mode))}};
    Kuzo::KZDEvent::Instance().lvStart(&start);
    Kuzo::BannerAds::ShowBanner(true);  // the deal is ready to play

    // A hint, 95 s of play, then the win.
    app.StepFrames(30);
    solitaire::IResourceEvent::Current()->CommonResUse(Kuzo::KZCResType::hint, module->GetCurrentUseTo(), 1,
                                                       0, {});
    monotonic->Advance(95'000);
    // The experience award reports each of its parts with the running total.
    auto reporter = solitaire::IResourceEvent::Current();
    reporter->CommonResGet(Kuzo::KZCResType::experience, Kuzo::KZCResGetFrom::levelWin, 20, 20, {});
    reporter->CommonResGet(Kuzo::KZCResType::experience, Kuzo::KZCResGetFrom::winFirst, 10, 30, {});
    const int32_t playerLevel = archive->GameLevelData()->Level();
    KZHashtable won{{"lvScore", 610},
                    {"lvStep", 87},
                    {"lvCostTime", 95},
                    {"current_userConfig", std::to_string(playerLevel)}};
    Kuzo::KZDEvent::Instance().lvComplete(&won);
    Kuzo::KuzoSDK::AdNgsShow("n_beforeWin");
    // The victory screen pays the deal's coins through the reward display.
    reporter->CommonResGet(Kuzo::KZCResType::coin, Kuzo::KZCResGetFrom::levelWin, module->GetRewardCoin(mode),
                           110, {});
    ASSERT_TRUE(app.StepUntil([] { return Kuzo::KZDEvent::Instance().m_QueueEvent.empty(); }, 600));

    std::vector<std::string> order;
    std::vector<Json> sent;
    std::vector<int64_t> frames;
    for (const auto& request : host->Requests()) {
        if (request.code != Code::kGaEvent && request.code != Code::kGaUserEvent) continue;
        Json json = Json::parse(request.message);
        order.push_back(request.code == Code::kGaUserEvent ? "user" : json["event_id"].get<std::string>());
        sent.push_back(json);
        frames.push_back(request.frame);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"user", "lvStart", "resUse", "resGet", "resGet", "lvComplete",
                                               "resGet"}));
    for (size_t i = 0; i < sent.size(); ++i) {
        if (i > 0) {
            EXPECT_GE(frames[i] - frames[i - 1], 9) << i;  // 0.15 s at 60 frames a second
        }
        for (const auto& [key, value] : sent[i].items())
            EXPECT_TRUE(value.is_string()) << order[i] << " " << key;
    }
    EXPECT_EQ(sent[0], Json({{"user_todayStartTimes", "1"}}));
    EXPECT_EQ(sent[1]["lv"], std::to_string(layout));
    EXPECT_EQ(sent[1]["lvTimes"], "1");
    EXPECT_EQ(sent[1]["lv_times_success"], "1");
    EXPECT_EQ(sent[1]["lv_friendly_level"], "1");
    EXPECT_EQ(sent[2]["resType"], "hint");
    EXPECT_EQ(sent[2]["resNode"], "level");
    EXPECT_EQ(sent[3]["resType"], "experience");
    EXPECT_EQ(sent[3]["resNode"], "levelWin");
    EXPECT_EQ(sent[4]["resNode"], "winFirst");
    EXPECT_EQ(sent[4]["resStock"], "30");
    const Json& complete = sent[5];
    EXPECT_EQ(complete["lvScore"], "610");
    EXPECT_EQ(complete["lvStep"], "87");
    EXPECT_EQ(complete["lvCostTime"], "95");
    EXPECT_EQ(complete["lvTimes"], "1");
    EXPECT_EQ(complete["current_startTimes"], "1");
    EXPECT_EQ(complete["current_playTimes"], "1");
    EXPECT_EQ(complete["today_playTimes"], "1");
    EXPECT_EQ(complete["current_userConfig"], std::to_string(playerLevel));
    EXPECT_TRUE(complete.contains("current_onlineTimes"));
    for (size_t i = 2; i < sent.size(); ++i) {
        if (order[i] == "lvComplete") continue;
        EXPECT_EQ(sent[i]["lvTopic"], "lvTopic_mainGame") << i;
    }
    EXPECT_EQ(sent[6]["resType"], "coin");
    EXPECT_EQ(Kuzo::KZDEvent::Instance().GetResLastCount("res_coin"), 110);
}
