// The theme screen through the real loop: the list of each kind in its order with the in-use mark, the
// kind chosen by the opener, and a purchase in the preview that re-sorts the list and redraws the table.
#include <gtest/gtest.h>

#include <vector>

#include "app/archive/archive.h"
#include "app/records/theme_module.h"
#include "features/theme_panel.h"
#include "screens/menu_panel.h"
#include "screens/preview_panel.h"
#include "tests/desktop/screen_fixture.h"

using namespace solitaire;

namespace {

// Keys reads the order of the group's data and Shown reads what the cells display, so a list that
// is re-sorted in its data but not redrawn makes the two differ.
class ThemePanelTest : public screen_fixture::ScreenTest {
protected:
    static std::vector<int> Keys(const ThemeGroupCom& group) {
        std::vector<int> keys;
        for (const auto& data : group.dataList())
            keys.push_back(data->key());
        return keys;
    }
    // The ids the cells show, by list position, with the one marked in use.
    static std::vector<int> Shown(const ThemeGroupCom& group, int& inUse) {
        // A position that no active cell fills stays 0, which is not among the expected ids, so a
        // missing cell fails the comparison instead of shortening the list.
        std::vector<int> shown(group.dataList().size(), 0);
        inUse = 0;
        for (const auto& item : group.itemList()) {
            if (!item->data() || !item->gameobject()->ActiveSelf()) continue;
            // Cells are placed by their loopIndex, so their order in itemList does not matter. An
            // index outside the data, a negative one included, makes at() throw.
            shown.at(static_cast<size_t>(item->loopIndex())) = item->data()->key();
            // With several marked cells the last one wins, so a leftover mark goes unnoticed here;
            // a test that cares has to count the marks itself.
            if (item->view()->use_obj->ActiveSelf()) inUse = item->data()->key();
        }
        return shown;
    }
};

TEST_F(ThemePanelTest, ListsOwnedThenLockedByIdWithTheMarkAndOpensOnTheKindAsked) {
    Launch();
    auto panel = Open<ThemePanel>();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(StepUntil([&] { return panel->bgCom()->inited(); }));
    EXPECT_TRUE(panel->view()->bg_list->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(panel->view()->cardBack_list->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Keys(*panel->bgCom()), (std::vector<int>{1, 2, 3, 4, 5}));
    int inUse = 0;
    EXPECT_EQ(Shown(*panel->bgCom(), inUse), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(inUse, 1);
    // The same panel pointer is read again after the reopening below, so the test relies on one
    // instance being closed and shown again.
    UI()->ClosePanel<ThemePanel>(true);
    app->StepFrames(2);

    // The card-back shortcut of the settings opens the card-back list.
    ASSERT_TRUE(Open<ThemePanel>({EThemeType::CardBack}));
    // Each kind's list has its own inited state; the background list being built earlier says
    // nothing about this one.
    ASSERT_TRUE(StepUntil([&] { return panel->cardBackCom()->inited(); }));
    EXPECT_TRUE(panel->view()->cardBack_toggle->IsOn());
    EXPECT_TRUE(panel->view()->cardBack_list->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(panel->view()->bg_list->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Keys(*panel->cardBackCom()), (std::vector<int>{1, 2, 3, 4, 5}))
        << "the daily-reward back 6 is not listed";
    EXPECT_EQ(app->Logs().Count(engine::LogLevel::Error), 0);
}

TEST_F(ThemePanelTest, AThemeObtainedInThePreviewReSortsTheListAndMovesTheMark) {
    Launch();
    auto panel = Open<ThemePanel>({EThemeType::CardBack});
    ASSERT_TRUE(panel);
    auto& group = *panel->cardBackCom();
    ASSERT_TRUE(StepUntil([&] { return group.inited(); }));
    auto backs = ThemeModule::ThemeDataDict(EThemeType::CardBack);
    auto preview = Open<PreviewPanel>(
        {std::make_shared<PreviewArg>(EThemeType::CardBack, backs, backs->GetThemeData(4), nullptr)});
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->view()->video_icon->ActiveSelf());
    // The SDK's answer for a video watched to its end.
    preview->onVideoDone(true);
    ASSERT_TRUE(WaitClosed<PreviewPanel>());
    int inUse = 0;
    // Owned ids come first, each part in ascending order: with 4 obtained the owned part is 1, 2,
    // 4 and the locked part 3, 5, so 4 moves ahead of 3.
    EXPECT_EQ(Keys(group), (std::vector<int>{1, 2, 4, 3, 5}));
    EXPECT_EQ(Shown(group, inUse), (std::vector<int>{1, 2, 4, 3, 5}));
    EXPECT_EQ(inUse, 4);
    // Counts the marks over the whole item list, inactive cells included, because Shown would
    // report 4 even if the previously used back had kept its mark.
    int marks = 0;
    for (const auto& item : group.itemList())
        marks += item->view()->use_obj->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(marks, 1);
}

TEST_F(ThemePanelTest, AListBuiltBeforeAThemeWasObtainedGrowsAtItsNextShow) {
    Launch();
    auto panel = Open<ThemePanel>();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(StepUntil([&] { return panel->bgCom()->inited(); }));
    ASSERT_EQ(panel->bgCom()->itemList().size(), 5u);
    UI()->ClosePanel<ThemePanel>(true);
    app->StepFrames(2);
    // A picture-puzzle background is won meanwhile.
    ASSERT_TRUE(ThemeModule::ThemeDataDict(EThemeType::GameBG)->Unlock(7));
    ASSERT_TRUE(Open<ThemePanel>());
    // The cell count is part of the wait because inited was already reached with five cells at the
    // first show and does not prove that the sixth exists.
    ASSERT_TRUE(
        StepUntil([&] { return panel->bgCom()->inited() && panel->bgCom()->itemList().size() == 6u; }));
    int inUse = 0;
    // Background 7 was not listed while locked; once owned it sorts after 1 and 2 and before the
    // locked 3, 4, 5.
    EXPECT_EQ(Shown(*panel->bgCom(), inUse), (std::vector<int>{1, 2, 7, 3, 4, 5}));
}

TEST_F(ThemePanelTest, OnItsOwnTheCloseShowsAndTheInfoAreasGrowInsideTheTabMenuNeither) {
    Launch();
    auto panel = Open<ThemePanel>();
    ASSERT_TRUE(panel);
    auto height = [&](const engine::Ref<ThemePanelView>& view) { return view->info_rect->SizeDelta().y; };
    // Measured while the panel is open on its own, so both heights already include the growth; the
    // checks below subtract PinfoY or LinfoY to get the ungrown height.
    const float portrait = height(panel->Portrait()), landscape = height(panel->Landscape());
    EXPECT_TRUE(panel->view()->close_button->GetGameObject()->ActiveSelf());
    UI()->ClosePanel<ThemePanel>(true);
    app->StepFrames(2);
    EXPECT_EQ(height(panel->Portrait()), portrait - ThemePanel::PinfoY) << "shrunk back on close";
    EXPECT_EQ(height(panel->Landscape()), landscape - ThemePanel::LinfoY);

    ASSERT_TRUE(Open<MenuPanel>({Zanvo::ZType::Of<ThemePanel>()}));
    // The menu opens the theme screen as its tab, so the wait is for that panel to be open with no
    // request pending, not just for the menu.
    ASSERT_TRUE(StepUntil([&] { return panel->isOpened() && !panel->requestOpened(); }));
    EXPECT_FALSE(panel->view()->close_button->GetGameObject()->ActiveSelf());
    EXPECT_EQ(height(panel->Portrait()), portrait - ThemePanel::PinfoY);
    UI()->ClosePanel<MenuPanel>(false);
    ASSERT_TRUE(WaitClosed<ThemePanel>()) << "the menu takes its screen with it";
    // Closing inside the menu must not shrink an area that was not grown: a second subtraction
    // would leave portrait - 2 * PinfoY.
    EXPECT_EQ(height(panel->Portrait()), portrait - ThemePanel::PinfoY);
}

}  // namespace
