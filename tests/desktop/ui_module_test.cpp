// The game's UI module: the registry of the nineteen panels in order, and the back key: one press per 0.2
// seconds, used up by the top panel whatever it does with it, reaching it only when it is open, not
// destroyed, returnable and interactable.
#include "app/ui/ui_module.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/first_panel.h"
#include "app/ui/launch_panel.h"
#include "app/ui/portrait_landscape_panel.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "features/daily_challenge_panel.h"
#include "features/puzzle_panel.h"
#include "screens/common_reward_panel.h"
#include "screens/dialog_panel.h"
#include "screens/game_panel.h"
#include "tests/desktop/panel_fixture.h"

using panel_fixture::GameUI;
using panel_fixture::Screen;
using namespace solitaire;
using testing_support::TestApp;

namespace {

class ReturnProbe : public PortraitLandscapePanel<DialogPanelView> {
public:
    ReturnProbe() : PortraitLandscapePanel("Assets/ZBundles/Panels/dialogPanel.prefab") {}
    void OnPressReturn() override { ++presses; }
    int presses = 0;

protected:
    void InitView() override {}
    void ReleaseView() override {}
};
class LowerProbe : public ReturnProbe {};

void PressBack(TestApp& app) {
    engine::PlatformEvent down{engine::PlatformEvent::Type::KeyDown};
    down.key = engine::kKeyEscape;
    engine::PlatformEvent up{engine::PlatformEvent::Type::KeyUp};
    up.key = engine::kKeyEscape;
    app.App().InjectEvent(down);
    app.StepFrames(1);
    app.App().InjectEvent(up);
}

struct BackKey : ::testing::Test {
    BackKey() : app(Screen(720, 1280)), ui(app) {
        ui.UI()->AddLogic(lower);
        ui.UI()->AddLogic(probe);
        ui.Start();
    }
    TestApp app;
    GameUI ui;
    std::shared_ptr<LowerProbe> lower = Zanvo::Make<LowerProbe>();
    std::shared_ptr<ReturnProbe> probe = Zanvo::Make<ReturnProbe>();
};

}  // namespace

TEST(UIModuleRegistry, RegistersTheNineteenPanelsInOrder) {
    TestApp app(Screen(720, 1280));
    GameUI ui(app);
    const char* expected[] = {
        "solitaire::LaunchPanel",         "solitaire::MenuPanel",        "solitaire::FirstPanel",
        "solitaire::OptionPanel",         "solitaire::GamePanel",        "solitaire::WinPanel",
        "solitaire::LanguagePanel",       "solitaire::RecordPanel",      "solitaire::ThemePanel",
        "solitaire::PreviewPanel",        "solitaire::DialogPanel",      "solitaire::DailyChallengePanel",
        "solitaire::NoCoinPanel",         "solitaire::DailyRewardPanel", "solitaire::HowToPlayPanel",
        "solitaire::MagicWandVideoPanel", "solitaire::PuzzlePanel",      "solitaire::RateUsPanel",
        "solitaire::CommonRewardPanel"};
    const auto& registry = UIModule::PanelRegistry();
    ASSERT_EQ(registry.size(), std::size(expected));
    std::vector<std::string> addresses;
    for (size_t i = 0; i < registry.size(); ++i) {
        auto panel = registry[i]();
        EXPECT_EQ(panel->GetZType().FullName(), expected[i]);
        EXPECT_EQ(ui.UI()->GetPanel(panel->GetZType()) != nullptr, true) << expected[i];
        addresses.push_back(panel->templateAddress());
    }
    EXPECT_EQ(addresses.front(), "Assets/ZBundles/Panels/launchPanel.prefab");
    EXPECT_EQ(addresses[4], "Assets/ZBundles/Panels/gamePanel.prefab");
    EXPECT_EQ(addresses.back(), "Assets/ZBundles/Panels/CommonRewardPanel.prefab");

    // Panels of the base class sort by open order; the launch panel lies above them at its fixed depth.
    auto launch = ui.UI()->GetPanel<LaunchPanel>();
    EXPECT_TRUE(launch->isFullScreenOverlap());
    EXPECT_EQ(launch->fixDepth(), 1000);
    auto game = ui.UI()->GetPanel<GamePanel>();
    EXPECT_FALSE(game->isFullScreenOverlap());
    EXPECT_EQ(game->fixDepth(), Zanvo::ZPanel::kDynamicDepth);
    EXPECT_EQ(ui.UI()->GetPanel<Zanvo::ZPanel>(), launch);
    EXPECT_TRUE(ui.UI()->GetPanel<DailyChallengePanel>());
    EXPECT_TRUE(ui.UI()->GetPanel<FirstPanel>());
}

TEST_F(BackKey, OnePressPerFifthOfASecond) {
    ASSERT_TRUE(ui.Open<ReturnProbe>());
    app.StepFrames(30);
    PressBack(app);
    EXPECT_EQ(probe->presses, 1);
    const float first = ui.UI()->preReturnPressTime();
    app.StepFrames(5);
    PressBack(app);  // 0.1 s after the first
    EXPECT_EQ(probe->presses, 1);
    EXPECT_EQ(ui.UI()->preReturnPressTime(), first);
    app.StepFrames(5);
    PressBack(app);  // 0.2 s after the first
    EXPECT_EQ(probe->presses, 2);
    EXPECT_EQ(lower->presses, 0);
}

// A press the top panel cannot take is used up all the same: it moves the time and reaches no panel.
TEST_F(BackKey, TopPanelThatCannotTakeItUsesThePressUp) {
    ASSERT_TRUE(ui.Open<LowerProbe>());
    app.StepFrames(30);

    // Opening: on top, not yet open.
    ui.UI()->OpenPanel<ReturnProbe>();
    ASSERT_TRUE(ui.StepUntil([&] { return probe->requestOpened() && !probe->isOpened(); }));
    PressBack(app);
    EXPECT_GT(ui.UI()->preReturnPressTime(), 0);
    ASSERT_TRUE(ui.StepUntil([&] { return probe->isOpened() && !probe->requestOpened(); }));
    EXPECT_EQ(probe->presses + lower->presses, 0);

    // Queued again behind its atlas load: queued panels count above open ones.
    ui.UI()->ClosePanel<ReturnProbe>(true);
    app.StepFrames(30);
    ui.UI()->OpenPanel<ReturnProbe>();
    ASSERT_FALSE(ui.UI()->waitOpenList().empty());
    const float queued = ui.UI()->preReturnPressTime();
    PressBack(app);
    EXPECT_GT(ui.UI()->preReturnPressTime(), queued);
    ASSERT_TRUE(ui.StepUntil([&] { return probe->isOpened() && !probe->requestOpened(); }));
    app.StepFrames(12);
    EXPECT_EQ(probe->presses + lower->presses, 0);

    probe->canvasGroup()->SetInteractable(false);
    PressBack(app);
    EXPECT_EQ(probe->presses, 0);
    EXPECT_EQ(lower->presses, 0);
    probe->canvasGroup()->SetInteractable(true);

    ASSERT_TRUE(ui.Open<LaunchPanel>());  // fixed depth: on top, and not returnable
    app.StepFrames(12);
    const float atLaunch = ui.UI()->preReturnPressTime();
    PressBack(app);
    EXPECT_GT(ui.UI()->preReturnPressTime(), atLaunch);
    EXPECT_EQ(probe->presses, 0);
    EXPECT_EQ(lower->presses, 0);
}
