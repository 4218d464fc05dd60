// The tab menu through the real loop: opening on a screen's type turns its tab on and hosts the screen
// once, a second tab while the first screen opens is refused, a tab change closes the hosted screen, and
// the bar comes back above each hosted screen.
#include <gtest/gtest.h>

#include "features/theme_panel.h"
#include "screens/menu_panel.h"
#include "screens/option_panel.h"
#include "screens/record_panel.h"
#include "tests/desktop/screen_fixture.h"

using namespace solitaire;

namespace {

class MenuPanelTest : public screen_fixture::ScreenTest {
protected:
    bool MenuOnTop() {
        const auto& open = UI()->dynamicDepthPanelList();
        return !open.empty() && open.back() == Panel<MenuPanel>();
    }
};

TEST_F(MenuPanelTest, HostsOneScreenAtATimeAndKeepsTheBarAboveIt) {
    Launch();
    auto menu = Panel<MenuPanel>();
    auto record = Panel<RecordPanel>();
    auto themes = Panel<ThemePanel>();
    int recordOpenings = 0;
    record->onPanelStateChange.Add([&](const Zanvo::ZPanel::Ptr&, Zanvo::EPanelState state) {
        if (state == Zanvo::EPanelState::Opening) ++recordOpenings;
    });
    UI()->OpenPanel<MenuPanel>(false, nullptr, {Zanvo::ZType::Of<RecordPanel>()});
    ASSERT_TRUE(StepUntil([&] { return !menu->isClosed(); }));
    EXPECT_TRUE(menu->view()->data_extoggle->IsOn());
    EXPECT_TRUE(menu->changing());
    // A second tab while the statistics are still on their way is refused.
    menu->view()->theme_extoggle->SetIsOn(true);
    EXPECT_TRUE(themes->isClosed());
    ASSERT_TRUE(
        StepUntil([&] { return record->isOpened() && !record->requestOpened() && !menu->changing(); }));
    EXPECT_EQ(menu->curPanel(), record);
    EXPECT_EQ(recordOpenings, 1);
    app->StepFrames(2);
    EXPECT_TRUE(MenuOnTop());

    // A tab change closes the hosted screen and hosts the chosen one, under the bar.
    menu->view()->options_extoggle->SetIsOn(true);
    auto option = Panel<OptionPanel>();
    ASSERT_TRUE(StepUntil([&] { return option->isOpened() && record->isClosed() && !menu->changing(); }));
    EXPECT_EQ(menu->curPanel(), option);
    app->StepFrames(2);
    EXPECT_TRUE(MenuOnTop());

    // A turn carries the tabs over.
    Turn(1280, 720);
    ASSERT_EQ(menu->view(), menu->Landscape());
    EXPECT_TRUE(menu->view()->options_extoggle->IsOn());
    EXPECT_FALSE(menu->view()->data_extoggle->IsOn());

    // Closing the menu closes what it hosts.
    UI()->ClosePanel<MenuPanel>(false);
    ASSERT_TRUE(StepUntil([&] { return menu->isClosed() && option->isClosed(); }));
    EXPECT_FALSE(menu->curPanel());
}

TEST_F(MenuPanelTest, AScreenOpenAlreadyLeavesNoChangePendingSoTheOtherTabsStillAnswer) {
    Launch();
    auto menu = Open<MenuPanel>();
    auto record = Open<RecordPanel>();
    ASSERT_TRUE(menu && record);
    EXPECT_TRUE(menu->ChangePanel<RecordPanel>());
    EXPECT_FALSE(menu->changing());
    menu->view()->options_extoggle->SetIsOn(true);
    auto option = Panel<OptionPanel>();
    ASSERT_TRUE(StepUntil([&] { return option->isOpened() && !menu->changing(); }));
    EXPECT_EQ(menu->curPanel(), option);
}

}  // namespace
