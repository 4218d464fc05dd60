// The launch panel closes as soon as its bar's target is full and it is open; the bar it shows goes on
// filling while the panel fades out.
#include "app/ui/launch_panel.h"

#include <gtest/gtest.h>

#include "framework/core/z_state_machine.h"
#include "framework/entry/z.h"
#include "framework/launch/z_progress_state.h"
#include "tests/desktop/panel_fixture.h"

using panel_fixture::GameUI;
using panel_fixture::Screen;
using solitaire::LaunchPanel;
using testing_support::TestApp;

TEST(LaunchPanel, ClosesOnceTheTargetIsFullWithoutWaitingForTheShownBar) {
    TestApp app(Screen(720, 1280));
    GameUI ui(app);
    ui.Start();
    auto panel = ui.UI()->GetPanel<LaunchPanel>();
    ASSERT_TRUE(ui.Open<LaunchPanel>());
    ASSERT_LT(panel->currentRate(), 0.5f);

    Zanvo::Z::GameMachine()->Enter(Zanvo::Make<Zanvo::ZProgressState>(nullptr, 1.0f, 1.0f));
    ASSERT_TRUE(ui.StepUntil([&] { return !panel->isOpened(); }, 5));
    EXPECT_TRUE(panel->requestClosed());
    const float atClose = panel->currentRate();
    EXPECT_LT(atClose, 0.5f);

    ASSERT_TRUE(ui.StepUntil([&] { return panel->isClosed() && !panel->requestClosed(); }));
    EXPECT_GT(panel->currentRate(), atClose);
}
