// The daily reward pop-up on the launched game with the built reward sets (first day: 100 coins and a wand;
// then 50 coins a day): its slots, the receipt with its animations and self-closing, a second receipt on
// the same day refused, a change of day while it is open, the option that opens it; and its pictures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/archive/archive.h"
#include "desktop/panel_option.h"
#include "features/daily_reward/daily_reward_module.h"
#include "features/daily_reward_panel.h"
#include "tests/desktop/screen_fixture.h"

using namespace solitaire;

namespace {

// Take edits the list it is given: with a known screen it removes the flag and the name after it,
// so five arguments become three. A lone flag stays in the list and only reports an error, while
// an unknown screen is removed together with its flag and still kept in the option's name.
TEST(PanelOption, TakesItsNameOutOfTheArgumentsAndRefusesUnknownScreens) {
    struct Case {
        std::vector<std::string> args, left;
        std::string name, error;
    };
    const std::vector<Case> cases = {
        {{"--headless", "--open-panel", "DailyRewardPanel", "--frames", "9"},
         {"--headless", "--frames", "9"},
         "DailyRewardPanel",
         ""},
        {{"--frames", "9"}, {"--frames", "9"}, "", ""},
        {{"--open-panel"}, {"--open-panel"}, "", "--open-panel needs the name of a screen"},
        {{"--open-panel", "../WinPanel"}, {}, "../WinPanel", "--open-panel knows no screen \"../WinPanel\""},
    };
    // Each case is copied, since Take changes the arguments and the table is const. The changed
    // copy is then compared with what should be left.
    for (auto c : cases) {
        auto option = desktop::PanelOption::Take(c.args);
        EXPECT_EQ(option.name, c.name);
        EXPECT_EQ(option.error, c.error);
        EXPECT_EQ(c.args, c.left);
    }
    EXPECT_NE(desktop::PanelOption::Usage().find("DailyRewardPanel"), std::string::npos);
}

class DailyRewardPanelTest : public screen_fixture::ScreenTest {
protected:
    std::shared_ptr<DailyRewardModule> Module() { return Zanvo::Z::Module<DailyRewardModule>(); }
    std::shared_ptr<Archive> TheArchive() { return Zanvo::Z::ArchiveModule<Archive>(); }
    // Gives one flag per slot in slot order, so {true, true, false} means that the first two of
    // three slots are active and the third is hidden.
    static std::vector<bool> Shown(const std::vector<std::shared_ptr<DailyRewardItem>>& slots) {
        std::vector<bool> shown;
        for (const auto& slot : slots)
            shown.push_back(slot->active());
        return shown;
    }
    static bool MaskShown(const std::shared_ptr<DailyRewardItem>& slot) {
        return slot->view()->mask->ActiveSelf();
    }
    // A failed ASSERT here ends only this helper; the calling test goes on.
    void Write(const std::string& name) {
        auto file = Picture(name + ".png");
        ASSERT_TRUE(app->Screenshot(file.string()));
        std::cout << "picture: " << file.string() << "\n";
    }
};

TEST_F(DailyRewardPanelTest, AReceiptGrantsTodaysSetAnimatesAndTheScreenClosesItself) {
    Launch();
    auto items = TheArchive()->ItemDict();
    // The balances are read before the receipt so that the checks compare differences and do not
    // depend on what a new game starts with.
    const int coins = items->GetItemNum(EItem::Coin), wands = items->GetItemNum(10002);
    auto panel = Open<DailyRewardPanel>();
    ASSERT_TRUE(panel);
    auto view = panel->view();
    const auto& today = panel->TodayItems(view);
    const auto& tomorrow = panel->TomorrowItems(view);
    EXPECT_EQ(Shown(today), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Shown(tomorrow), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(view->coin_text->GetText(), std::to_string(coins));
    EXPECT_EQ(view->title_text->GetText(), "Daily Reward");
    EXPECT_EQ(view->receive_text->GetText(), "Collect");
    EXPECT_FALSE(MaskShown(today[0]));
    EXPECT_TRUE(MaskShown(tomorrow[0])) << "tomorrow's reward waits behind its mask";
    // From noon to midnight is 12 hours, so the countdown has just dropped below 12:00:00. The
    // pattern accepts 11:50:00 to 11:59:59, which leaves room for the time spent launching.
    EXPECT_THAT(view->tomorrow_cd_text->GetText(), testing::MatchesRegex("11:5[0-9]:[0-9][0-9]"))
        << "the test clock starts at noon";
    EXPECT_EQ(today[0]->view()->icon_image->GetSprite()->name, "coin");
    // The icon fills its box's width.
    EXPECT_NEAR(today[0]->view()->icon_image->GetRectTransform()->GetRect().width,
                today[0]->view()->icon_image->GetRectTransform()->ParentRect().width, 0.5f);

    ASSERT_TRUE(Click(panel, "portrait/window/receive"));
    EXPECT_EQ(items->GetItemNum(EItem::Coin), coins + 100);
    EXPECT_EQ(items->GetItemNum(10002), wands + 1);
    EXPECT_EQ(TheArchive()->DailyRewardArchiveData()->receiveCount, 1);
    EXPECT_FALSE(view->receive_button->Interactable());
    EXPECT_FALSE(panel->interactable()) << "no input while the slots animate";
    EXPECT_TRUE(today[0]->view()->received_mark->ActiveSelf());
    EXPECT_FALSE(today[2]->view()->received_mark->ActiveSelf()) << "a hidden slot does not animate";
    // Input comes back before the panel closes, so the picture is taken between these two waits,
    // with the received marks in place.
    ASSERT_TRUE(StepUntil([&] { return panel->interactable(); }, 30));
    app->StepFrames(25);
    Write("dailyRewardPanel_received");
    EXPECT_TRUE(StepUntil([&] { return panel->isClosed(); }, 4 * 60)) << "it closes by itself";
    app->StepFrames(2);

    ASSERT_TRUE(Open<DailyRewardPanel>());
    // Only the view is fetched again. The panel pointer and both slot references come from the
    // first opening, so the test relies on the screen reusing the same panel and slots.
    view = panel->view();
    EXPECT_FALSE(view->receive_button->Interactable());
    EXPECT_TRUE(MaskShown(today[0])) << "today's set is taken";
    EXPECT_FALSE(MaskShown(tomorrow[0]));
    // The handler is called directly because the button is disabled. The refusal must therefore
    // come from the handler itself, not just from the button's state.
    panel->OnClickReceive();
    EXPECT_EQ(items->GetItemNum(EItem::Coin), coins + 100) << "once a day";
    EXPECT_FALSE(panel->autoClose());
    // This is the same 4 * 60 that limits the wait for the self-closing above, so a wrongly
    // started closing has time to show.
    app->StepFrames(4 * 60);
    EXPECT_TRUE(panel->isOpened()) << "without a receipt it stays open";
}

TEST_F(DailyRewardPanelTest, ADayChangeWhileOpenBringsTheNextSet) {
    Launch();
    auto panel = Open<DailyRewardPanel>();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(Click(panel, "portrait/window/receive"));
    // The receipt closes the panel by itself, so the test waits for that before opening it again;
    // the day must change under an open panel that has nothing left to collect.
    ASSERT_TRUE(StepUntil([&] { return panel->isClosed(); }, 4 * 60));
    ASSERT_TRUE(Open<DailyRewardPanel>());
    auto& clock = app->Clock();
    // Midnight of the current date plus one day, less half a second: on 1 March this gives
    // 23:59:59.5 of 1 March. The frames that follow carry the clock over midnight while the panel
    // is open.
    clock.Set(clock.Now().Date().AddDays(1).AddTicks(-engine::DateTime::kTicksPerSecond / 2));
    app->StepFrames(90);
    auto view = panel->view();
    EXPECT_TRUE(view->receive_button->Interactable()) << "a new day, a new receipt";
    EXPECT_EQ(Shown(panel->TodayItems(view)), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(panel->TodayItems(view)[0]->view()->mask->ActiveSelf());
    // Read after the first day's 100 coins are in, so the difference below is the second set's 50
    // alone.
    const int coins = TheArchive()->ItemDict()->GetItemNum(EItem::Coin);
    ASSERT_TRUE(Click(panel, "portrait/window/receive"));
    EXPECT_EQ(TheArchive()->ItemDict()->GetItemNum(EItem::Coin), coins + 50);
    EXPECT_EQ(TheArchive()->DailyRewardArchiveData()->receiveCount, 2);
}

TEST_F(DailyRewardPanelTest, Pictures) {
    Launch();
    ASSERT_TRUE(Open<DailyRewardPanel>());
    app->StepFrames(15);
    Write("dailyRewardPanel_portrait");
    // The panel is closed before the turn and opened again after it, so the second picture shows a
    // fresh opening in landscape.
    UI()->ClosePanel<DailyRewardPanel>(true);
    app->StepFrames(2);
    Turn(1280, 720);
    ASSERT_TRUE(Open<DailyRewardPanel>());
    app->StepFrames(15);
    Write("dailyRewardPanel_landscape");
}

}  // namespace
