// The end of a deal through the real loop: the no-moves check with its pop-up and level-failed event, the
// win with its records, animation and victory screen, and the level analytics with their keys.
#include <algorithm>

#include "app/records/game_play_record.h"
#include "app/records/level_exp_data.h"
#include "app/records/player_data.h"
#include "engine/host/host_bridge.h"
#include "screens/game_panel.h"
#include "sdk/events/kzd_event.h"
#include "sdk/facade/kz_code.h"
#include "tests/desktop/play_fixture.h"
#include "tests/support/scripted_host.h"

namespace {

using namespace play_fixture;
using engine::json::Json;
using solitaire::EGPEventType;

class WinLoss : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        engine::HostBridge::SetCurrent(host);
    }
    void TearDown() override {
        PlayTest::TearDown();
        engine::HostBridge::SetCurrent(nullptr);
        solitaire::GameScreens::Reset();
    }
    int Count(EGPEventType type) const {
        return static_cast<int>(std::count_if(listener->events.begin(), listener->events.end(),
                                              [type](const auto& e) { return e.Type() == type; }));
    }
    // The analytics events of that name sent so far.
    std::vector<Json> Sent(const std::string& id) {
        Kuzo::KZDEvent::Instance().SendAllEvent();
        std::vector<Json> found;
        for (const auto& message : host->Messages(Kuzo::KZCode::kGaEvent)) {
            auto json = Json::parse(message, nullptr, false);
            if (json.is_object() && json.value("event_id", "") == id) found.push_back(json);
        }
        return found;
    }
    // A key's value as the host got it (numbers arrive as texts).
    static std::string Text(const Json& event, const char* key) {
        if (!event.contains(key)) return "(none)";
        const auto& value = event[key];
        return value.is_string() ? value.get<std::string>() : value.dump();
    }
    // The victory screen's openings, in place of the screen.
    void CatchWinPanel() {
        solitaire::GameScreens::OpenWinPanel = [this](solitaire::WinArgStruct arg) {
            winArgs.push_back(arg);
        };
    }

    std::shared_ptr<testing_support::ScriptedHost> host = std::make_shared<testing_support::ScriptedHost>();
    std::vector<solitaire::WinArgStruct> winArgs;
};

TEST_F(WinLoss, NoMovesSendLevelFailedOncePerDealAndOpenThePopUpOncePerReadinessWhenTheSettingIsOn) {
    Start();
    auto player = ArchiveOf()->playerData();
    auto click = [&] {
        // The no-moves pop-up covers the table; its back button gives the table back.
        auto hud = Zanvo::Z::UIModule()->GetPanel<solitaire::GamePanel>();
        auto fail = hud ? hud->gameFailCom() : nullptr;
        if (fail && fail->isShow()) fail->OnClickFailBack();
        ClickDeck();
        // The move settles, and input is back unless the pop-up opened again and holds it.
        ASSERT_TRUE(app->StepUntil(
            [&] {
                auto* tweens = engine::TweenManager::Current();
                return (M()->allowOperate() || (fail && fail->isShow())) &&
                       (!tweens || tweens->EndingCount() == 0);
            },
            240));
        app->StepFrames(2);
    };
    ASSERT_TRUE(player->gameFailTip());
    Pose(NoMoves());
    const int lose0 = Count(EGPEventType::Lose);
    click();  // the redeal: a move, after which nothing is left
    EXPECT_EQ(Count(EGPEventType::Lose), lose0 + 1);
    auto failed = Sent("lvFailed");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(Text(failed[0], "lvStep"), "1");
    EXPECT_TRUE(failed[0].contains("lvScore") && failed[0].contains("lvCostTime"));
    click();  // still nothing: neither event again
    EXPECT_EQ(Count(EGPEventType::Lose), lose0 + 1);
    M()->Hint();  // the hint button opens it every time
    EXPECT_EQ(Count(EGPEventType::Lose), lose0 + 2);
    // A new readiness of the same deal: the pop-up once more, no second level-failed event.
    Pose(NoMoves());
    click();
    EXPECT_EQ(Count(EGPEventType::Lose), lose0 + 3);
    EXPECT_EQ(Sent("lvFailed").size(), 1u);

    // With the setting off only the hint button opens it.
    player->gameFailTip(false);
    Pose(NoMoves());
    click();
    EXPECT_EQ(Count(EGPEventType::Lose), lose0 + 3);
    M()->Hint();
    EXPECT_EQ(Count(EGPEventType::Lose), lose0 + 4);
}

// One card short of a win: the King of Diamonds waits in a column.
Position OneToWin() {
    Position p;
    p.sites = {{313}, {}, {}, {}, {}, {}, {}};
    p.collects = {{}, {}, {}, {}};
    for (int suit = 0; suit < 4; ++suit)
        for (int n = 1; n <= (suit == 3 ? 12 : 13); ++n)
            p.collects[static_cast<size_t>(suit)].push_back(suit * 100 + n);
    return p;
}

TEST_F(WinLoss, AWinIsRecordedRewardedAndAnimatedAndOpensTheVictoryScreenOnceWhenSkipped) {
    Start();
    CatchWinPanel();
    auto archive = ArchiveOf();
    const int wins = archive->GamePlayRecord()->TotalVictory(true);
    const int exp = archive->GameLevelData()->CurExp() + archive->GameLevelData()->Level() * 100000;
    Pose(OneToWin());
    auto m = M();
    Tap(313);
    ASSERT_TRUE(app->StepUntil([&] { return m->state() == State::WinAnim; }, 120));
    EXPECT_TRUE(m->InWinDeal());
    EXPECT_EQ(archive->GamePlayRecord()->TotalVictory(true), wins + 1);
    EXPECT_GT(archive->GameLevelData()->CurExp() + archive->GameLevelData()->Level() * 100000, exp);
    auto complete = Sent("lvComplete");
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_EQ(Text(complete[0], "lvStep"), "1");
    EXPECT_EQ(Text(complete[0], "current_userConfig"), std::to_string(archive->GameLevelData()->Level()));
    EXPECT_EQ(Count(EGPEventType::WinAnim), 1);
    EXPECT_TRUE(winArgs.empty());

    app->StepFrames(30);
    m->SkipWinAnim();
    ASSERT_EQ(winArgs.size(), 1u);
    EXPECT_EQ(winArgs[0].gameMode, solitaire::EGameMode::Main_Winning);
    EXPECT_EQ(winArgs[0].step, 1);
    EXPECT_EQ(winArgs[0].time, 0);  // the clock runs from the first move
    EXPECT_EQ(winArgs[0].coin, 10);
    EXPECT_EQ(m->state(), State::Win);
    EXPECT_FALSE(m->InWinDeal());
    EXPECT_EQ(Record().layoutId(), -1);
    app->StepFrames(10 * 60);  // the animation's own end opens nothing more
    m->SkipWinAnim();
    EXPECT_EQ(winArgs.size(), 1u);
    EXPECT_EQ(Count(EGPEventType::Win), 1);
    // The victory screen's continue deals anew.
    ASSERT_TRUE(m->NewLayout());
    ASSERT_TRUE(app->StepUntil([&] { return m->state() == State::Ready; }, 600));
    EXPECT_EQ(archive->GamePlayRecord()->TotalVictory(true), wins + 1);
}

TEST_F(WinLoss, AResizeWhileTheSkipLinkShowsAsksTheBeforeWinNodeAndSkipsTheShow) {
    // The built-in strategy of the desktop's platform, and the SDK's log on, as the desktop host has them.
    host->Answer(Kuzo::KZCode::kSDKPlatform, "Android_Open");
    host->Answer(Kuzo::KZCode::kGameDebug, "true");
    Start();
    CatchWinPanel();
    Pose(OneToWin());
    auto m = M();
    auto hud = Zanvo::Z::UIModule()->GetPanel<solitaire::GamePanel>();
    ASSERT_TRUE(hud);
    // The strategy's line for each ask of the node.
    auto asks = [&] {
        int n = 0;
        for (const auto& line : app->Logs().Lines())
            n += line.text.find("获取运营策略 NODE = n_beforeWin") != std::string::npos ? 1 : 0;
        return n;
    };
    Tap(313);
    ASSERT_TRUE(app->StepUntil([&] { return m->state() == State::WinAnim; }, 120));
    EXPECT_EQ(asks(), 1) << "the show's own ask";
    ASSERT_TRUE(app->StepUntil([&] { return hud->view()->skipWin->ActiveSelf(); }, 60));
    EXPECT_TRUE(winArgs.empty());

    app->App().SetScreenSize(1280, 720);
    ASSERT_TRUE(app->StepUntil([&] { return !winArgs.empty(); }, 30)) << "the turn skipped the show";
    EXPECT_EQ(asks(), 2) << "the skip asks again";
    EXPECT_EQ(m->state(), State::Win);
    EXPECT_EQ(hud->view(), hud->Landscape());
    EXPECT_FALSE(hud->view()->skipWin->ActiveSelf());
    app->StepFrames(10 * 60);  // the show's own end opens nothing more
    EXPECT_EQ(winArgs.size(), 1u);
}

TEST_F(WinLoss, TheLevelEventsCarryTheirKeysAndGivingUpSendsLevelQuitWithItsNode) {
    Start();
    auto m = M();
    const auto started = Sent("lvStart");
    ASSERT_FALSE(started.empty());
    const auto& start = started.back();
    EXPECT_EQ(Text(start, "lv"), std::to_string(m->layoutId()));
    EXPECT_EQ(Text(start, "lvTopic"), "lvTopic_mainGame");
    EXPECT_EQ(
        Text(start, "lvMode"),
        "ad_False,autoTip_True,autoWin_True,loseTip_True,auto_collect_True,sound_True,score_True,ts_True,"
        "hand_Right,screen_Portrait");
    EXPECT_EQ(Text(start, "lv_friendly_open"), "1");
    EXPECT_EQ(Text(start, "lv_friendly_level"), "1");
    EXPECT_FALSE(start.contains("lvDate"));
    EXPECT_NE(Text(start, "lvSkin"), "(none)");

    ClickDeck();
    ASSERT_TRUE(Settle());
    m->Replay();
    ASSERT_TRUE(app->StepUntil([&] { return m->state() == State::Ready; }, 600));
    ASSERT_TRUE(m->NewLayout());
    ASSERT_TRUE(app->StepUntil([&] { return m->state() == State::Ready; }, 600));
    const auto quits = Sent("lvQuit");
    ASSERT_EQ(quits.size(), 2u);
    EXPECT_EQ(Text(quits[0], "lvNode"), "lvNode_rePlay");
    EXPECT_EQ(Text(quits[0], "lvStep"), "1");
    EXPECT_EQ(Text(quits[1], "lvNode"), "lvNode_startNewgame");
    EXPECT_EQ(Text(quits[1], "lvStep"), "0");
    EXPECT_EQ(Sent("lvStart").size(), started.size() + 2);

    EXPECT_EQ(solitaire::GamePlayManager::formatDateTime(engine::DateTime(2024, 3, 7, 10, 0, 0)), "2024-3-7");
    m->_gameMode = solitaire::EGameMode::Daily_Hard;
    EXPECT_EQ(m->ModeToKZCString(), "lvTopic_dailyChallenge_3");
    m->_gameMode = solitaire::EGameMode::NewGuide;
    EXPECT_EQ(m->ModeToKZCString(), "NewGuide");
    EXPECT_TRUE(app->Logs().Contains(engine::LogLevel::Error, "unknow mode NewGuide"));
    m->_gameMode = solitaire::EGameMode::Main_Winning;
}

}  // namespace
