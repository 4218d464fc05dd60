// The tutorial layout of the in-game screen on a game launched from a fresh archive: the start pop-up and
// the typed tips, the two skips and the continue of the end pop-up, and a turn in the middle of it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/archive/archive.h"
#include "app/records/game_play_data.h"
#include "app/records/play_guide_data.h"
#include "app/records/player_data.h"
#include "app/utilities/msg_event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/z_tools.h"
#include "game/flow/game_play_ui_event.h"
#include "screens/game_panel.h"
#include "tests/desktop/screen_fixture.h"

using namespace solitaire;

namespace {

class GameGuideTest : public screen_fixture::ScreenTest {
protected:
    std::shared_ptr<GamePanel> Hud() { return Panel<GamePanel>(); }
    engine::Ref<GameGuideView> Guide() { return Hud()->guideView(); }
    std::shared_ptr<Archive> GameArchive() { return Zanvo::Z::ArchiveModule<Archive>(); }
    bool Passed() { return GameArchive()->NewGuideData()->HasPassGuide().value(); }
    std::string Tip() { return Guide()->guideTipText->GetText(); }
    static std::string TipOf(int stage) { return Zanvo::ZTools::GetLanguageText(112102 + stage); }
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->ActiveSelf();
    }
    template <class C>
    static bool Shown(const engine::Ref<C>& component) {
        return component && component->GetGameObject()->ActiveSelf();
    }
    void Stage(int stage) {
        MsgEventSystem::instance().Broadcast(
            GamePlayUIEvent(EGPEventType::NewGuideTipRefresh, std::vector<float>{static_cast<float>(stage)}));
    }
    void Seconds(float s) { app->StepFrames(static_cast<int>(s * 60 + 0.5f)); }
    void ExpectTutorialLayout(bool popOpen) {
        auto guide = Guide();
        EXPECT_FALSE(Shown(guide->Top)) << "the counters are hidden";
        EXPECT_TRUE(Shown(guide->Top_guide));
        EXPECT_TRUE(Shown(guide->guideTip));
        EXPECT_EQ(Shown(guide->guidePop), popOpen);
        EXPECT_EQ(guide->menuGroup->Alpha(), 0.0f);
    }
    void ExpectNormalLayout() {
        auto guide = Guide();
        EXPECT_TRUE(Shown(guide->Top));
        EXPECT_FALSE(Shown(guide->Top_guide) || Shown(guide->guideTip) || Shown(guide->guidePop));
        EXPECT_EQ(guide->menuGroup->Alpha(), 1.0f);
    }
    // The first main deal follows.
    void ExpectMainDeal() {
        auto manager = Zanvo::Z::Module<GamePlayModule>()->PlayManager();
        EXPECT_TRUE(StepUntil(
            [&] {
                return manager->gameMode() == EGameMode::Main_Winning &&
                       manager->state() == GamePlayManager::EGameState::Ready;
            },
            600));
        EXPECT_EQ(GameArchive()->mainGamePlayData()->_mode, EGameMode::Main_Winning);
    }
};

TEST_F(GameGuideTest, AFreshArchiveStartsTheTutorialAndTypesEachStageTip) {
    Launch();
    ASSERT_FALSE(Passed());
    EXPECT_EQ(Zanvo::Z::Module<GamePlayModule>()->PlayManager()->gameMode(), EGameMode::NewGuide);
    auto guide = Guide();
    ASSERT_TRUE(guide);
    ExpectTutorialLayout(true);
    EXPECT_TRUE(Shown(guide->startBtn) && Shown(guide->skipBtn) && Shown(guide->intro));
    EXPECT_FALSE(Shown(guide->finishBtn) || Shown(guide->end) || Shown(guide->end2));
    EXPECT_EQ(guide->guideTitle->GetText(), "Start Tutorial");
    Seconds(GamePanel::kGuideTipTypeTime);
    EXPECT_EQ(Tip(), TipOf(1));

    ASSERT_TRUE(Click(Hud(), "portrait/guidePop/window/startBtn"));
    ExpectTutorialLayout(false);

    // A second tip within the first one's typing starts again from a blank.
    Stage(2);
    Seconds(1);
    const std::string partly = Tip();
    EXPECT_FALSE(partly.empty());
    EXPECT_LT(partly.size(), TipOf(2).size());
    EXPECT_EQ(TipOf(2).rfind(partly, 0), 0u) << partly;
    Stage(3);
    app->StepFrames(1);
    EXPECT_LT(Tip().size(), partly.size());
    Seconds(GamePanel::kGuideTipTypeTime);
    EXPECT_EQ(Tip(), TipOf(3));
    for (int stage : {0, 7}) {
        Stage(stage);
        app->StepFrames(2);
        EXPECT_EQ(Tip(), TipOf(3)) << stage;
    }

    // A turn keeps the tutorial: the closed pop-up stays closed and the tip is there at once.
    Turn(1280, 720);
    ASSERT_EQ(Hud()->view(), Hud()->Landscape());
    ExpectTutorialLayout(false);
    EXPECT_EQ(Tip(), TipOf(3));
    EXPECT_FALSE(Passed());
}

TEST_F(GameGuideTest, BothSkipsPassTheTutorialAndDealTheFirstMainGame) {
    struct Case {
        const char* button;
        bool started;  // the top bar's skip is reached once the start pop-up is closed
        bool firstPlayerAfter;
    };
    for (const auto& c : std::vector<Case>{{"portrait/guidePop/window/skipBtn", false, false},
                                           {"portrait/Top_guide/skip", true, true}}) {
        SCOPED_TRACE(c.button);
        Launch();
        ASSERT_FALSE(Passed());
        ASSERT_TRUE(GameArchive()->playerData()->FirstPlayer());
        if (c.started) {
            ASSERT_TRUE(Click(Hud(), "portrait/guidePop/window/startBtn"));
        }
        ASSERT_TRUE(Click(Hud(), c.button));
        EXPECT_TRUE(Passed());
        EXPECT_EQ(GameArchive()->playerData()->FirstPlayer(), c.firstPlayerAfter);
        ExpectNormalLayout();
        ExpectMainDeal();
    }
}

TEST_F(GameGuideTest, TheEndPopUpContinuesToTheFirstMainGame) {
    Launch();
    ASSERT_TRUE(Click(Hud(), "portrait/guidePop/window/startBtn"));
    // The game core's end of the tutorial: passed, then the end pop-up.
    GameArchive()->NewGuideData()->HasPassGuide().value(true);
    ExpectNormalLayout();
    MsgEventSystem::instance().Broadcast(GamePlayUIEvent(EGPEventType::NewGuideFinish, std::vector<float>{}));
    auto guide = Guide();
    EXPECT_TRUE(Shown(guide->guidePop));
    EXPECT_TRUE(Shown(guide->finishBtn) && Shown(guide->end) && Shown(guide->end2));
    EXPECT_FALSE(Shown(guide->startBtn) || Shown(guide->skipBtn) || Shown(guide->intro));
    EXPECT_EQ(guide->guideTitle->GetText(), "Well Done!");
    EXPECT_EQ(guide->end->GetText(), "You've finished the tutorial!\nNow try a real game on your own.");
    ASSERT_TRUE(Click(Hud(), "portrait/guidePop/window/finishBtn"));
    EXPECT_FALSE(Shown(guide->guidePop));
    ExpectMainDeal();
}

// The last stage's tip asks for the auto-win offer: the message line must leave it in sight, in both views
// and on a narrow and a wide screen of each.
TEST_F(GameGuideTest, TheTipLineLeavesTheAutoWinOfferInSight) {
    auto rectOf = [](const engine::GameObject& element) {
        engine::Vector3 corners[4];
        element.GetTransform().As<engine::RectTransform>()->GetWorldCorners(corners);
        return engine::Rect{corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                            corners[2].y - corners[0].y};
    };
    Launch();
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{
             {720, 1280}, {720, 1560}, {960, 1280}, {1280, 720}, {1560, 720}, {1280, 960}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Turn(width, height);
        Hud()->OpenAutoWin();
        app->StepFrames(1);
        auto offer = Hud()->view()->autoWin;
        ASSERT_TRUE(Shown(offer));
        const auto a = rectOf(*offer->GetGameObject());
        const auto b = rectOf(*Guide()->guideTip);
        EXPECT_TRUE(a.xMax() <= b.x || b.xMax() <= a.x || a.yMax() <= b.y || b.yMax() <= a.y)
            << "offer " << a.x << "," << a.y << " " << a.width << "x" << a.height << "; tip " << b.x << ","
            << b.y << " " << b.width << "x" << b.height;
    }
}

// Pictures of the tutorial at its start, in play with a tip typed, and at its end.
TEST_F(GameGuideTest, Pictures) {
    for (const auto& c : screen_fixture::kPictureCases) {
        Launch(c.width, c.height, c.language);
        Seconds(GamePanel::kGuideTipTypeTime);
        WritePicture("guideStart", c.suffix);
        Hud()->OnClickStartGuide();
        Stage(2);
        Seconds(GamePanel::kGuideTipTypeTime);
        WritePicture("guideTip", c.suffix);
        Hud()->initGuidePopWindow(true);
        app->StepFrames(5);
        WritePicture("guideEnd", c.suffix);
    }
}

}  // namespace
