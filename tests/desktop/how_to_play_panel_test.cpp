// The help screen: paging forward and back with the previous button disabled on the first page, the
// closing third press, a turn keeping the page, and every opening starting on the first page.
#include <gtest/gtest.h>

#include "screens/how_to_play_panel.h"
#include "tests/desktop/screen_fixture.h"

using namespace solitaire;

namespace {

// The helper reads whatever view the panel has at the time of the call, so the tests can use it
// before and after a turn without knowing which layout is shown.
class HowToPlayPanelTest : public screen_fixture::ScreenTest {
protected:
    // The page the current view shows: its one active picture and its one indicator that is on.
    int ShownPage(const std::shared_ptr<HowToPlayPanel>& panel) {
        auto view = panel->view();
        // Both indices start at -1 and would agree if nothing were active, so the count of active
        // pictures is checked as well. On the third page the loops give picture 2, shown 1 and dot
        // 2.
        int picture = -1, dot = -1, shown = 0;
        for (int i = 0; i < view->pictures->ChildCount(); ++i)
            if (view->pictures->Child(i)->ActiveSelf()) picture = i, ++shown;
        for (int i = 0; i < view->toggles->ChildCount(); ++i)
            if (view->toggles->Child(i)->GetComponent<engine::Toggle>()->IsOn()) dot = i;
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(picture, dot);
        return picture;
    }
};

TEST_F(HowToPlayPanelTest, PagesForwardAndBackAndTheLastNextCloses) {
    Launch();
    auto panel = Open<HowToPlayPanel>();
    ASSERT_TRUE(panel);
    auto view = panel->view();
    EXPECT_EQ(ShownPage(panel), 0);
    EXPECT_FALSE(view->last_button->Interactable());
    EXPECT_EQ(view->page_text->GetText(), Zanvo::ZTools::GetLanguageText(112002));
    EXPECT_EQ(view->next_text->GetText(), "Next");
    // The press on the disabled button must leave the index at 0 rather than take it to -1 or
    // round to the last page.
    ASSERT_TRUE(Click(panel, "portrait/window/last"));
    EXPECT_EQ(panel->helpIndex(), 0);

    ASSERT_TRUE(Click(panel, "portrait/window/next"));
    ASSERT_TRUE(Click(panel, "portrait/window/next"));
    EXPECT_EQ(ShownPage(panel), 2);
    EXPECT_TRUE(view->last_button->Interactable());
    EXPECT_EQ(view->page_text->GetText(), Zanvo::ZTools::GetLanguageText(112004));
    EXPECT_EQ(view->next_text->GetText(), "Got It");
    // Going back to page 1 means the next two presses do different things: the first goes from 1
    // to 2 again, the second closes the panel.
    ASSERT_TRUE(Click(panel, "portrait/window/last"));
    EXPECT_EQ(ShownPage(panel), 1);
    ASSERT_TRUE(Click(panel, "portrait/window/next"));
    ASSERT_TRUE(Click(panel, "portrait/window/next"));
    EXPECT_TRUE(WaitClosed<HowToPlayPanel>());

    ASSERT_TRUE(Open<HowToPlayPanel>());
    EXPECT_EQ(ShownPage(panel), 0) << "every opening starts on the first page";
    EXPECT_EQ(app->Logs().Count(engine::LogLevel::Error), 0);
}

TEST_F(HowToPlayPanelTest, ATurnKeepsThePageWithTheOtherViewsOwnIndicator) {
    Launch();
    auto panel = Open<HowToPlayPanel>();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(Click(panel, "portrait/window/next"));
    Turn(1280, 720);
    ASSERT_EQ(panel->view(), panel->Landscape());
    EXPECT_EQ(ShownPage(panel), 1);
    EXPECT_TRUE(panel->view()->last_button->Interactable());
    // These two turns show the landscape view a second time, so the press below lands on a view
    // that was left and entered again.
    Turn(720, 1280);
    Turn(1280, 720);
    ASSERT_TRUE(Click(panel, "landscape/window/last"));
    EXPECT_EQ(ShownPage(panel), 0) << "one press of previous goes back exactly one page";
    EXPECT_EQ(panel->helpIndex(), 0);
}

}  // namespace
