// The puzzle screen on the launched game with the built content (its period runs over the test date, two
// pictures): choosing a piece and Play entering its deal, paging by drag, a completed picture received with
// its pop-up, the coins after a won deal, the switch closing the screen, the countdown; and its pictures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "app/archive/archive.h"
#include "app/records/activity_data_dict.h"
#include "app/records/theme_module.h"
#include "app/ui/tools.h"
#include "engine/ui/rect_transform.h"
#include "features/puzzle/puzzle_activity_module.h"
#include "features/puzzle/puzzle_paging.h"
#include "features/puzzle_panel.h"
#include "game/flow/game_screens.h"
#include "screens/common_reward_panel.h"
#include "tests/desktop/screen_fixture.h"

using namespace solitaire;

namespace {

TEST(PuzzlePaging, ADragMovesAtMostOnePageAndFivePercentOfAPageSpringsBack) {
    // p is the scroll position at release, shown the page the drag began on, target the expected
    // page. Page 1 of 3 sits at 0.5: 0.47 is 0.03 away, past the 0.025 limit, and goes to page 0,
    // while 0.48 is 0.02 away and stays. Positions beyond the ends, -0.2 and 1.3, stay on the
    // outer pages. With two pictures a page is 1 wide, so the limit is 0.05: 0.06 turns the page
    // and 0.04 does not.
    struct Case {
        float p;
        int shown, count, target;
    };
    // Three pictures sit at 0, 0.5 and 1; 5 % of a page is 0.025.
    for (const auto& c :
         {Case{0.47f, 1, 3, 0}, Case{0.48f, 1, 3, 1}, Case{0.53f, 1, 3, 2}, Case{0.9f, 1, 3, 2},
          Case{0.02f, 1, 3, 0}, Case{-0.2f, 0, 3, 0}, Case{1.3f, 2, 3, 2}, Case{0.9f, 0, 1, 0},
          Case{0.06f, 0, 2, 1}, Case{0.04f, 0, 2, 0}})
        EXPECT_EQ(PuzzlePaging::DragTarget(c.p, c.shown, c.count), c.target)
            << c.p << " shown " << c.shown << " of " << c.count;
    // Pages sit at index over count minus one, so index 2 of 3 gives 1. For a single picture that
    // would be zero over zero, and the answer has to be 0.
    EXPECT_EQ(PuzzlePaging::PagePosition(0, 1), 0.0f);
    EXPECT_EQ(PuzzlePaging::PagePosition(2, 3), 1.0f);
}

// Launch comes before the other helpers, which need the running app and the open event. Progress
// is made on the module with Pass before the screen is opened to show it.
class PuzzlePanelTest : public screen_fixture::ScreenTest {
protected:
    // The game launched with the event's operations switch on; the event opens at its once-a-second check.
    void Launch(int width = 720, int height = 1280) {
        ScreenTest::Launch(width, height);
        Zanvo::Z::ArchiveModule<Archive>()->ActivityDataDict()->_puzzleEventOpen = true;
        // The module is checked for null before it is asked. A failed ASSERT leaves this helper
        // alone, so the calling test would run on.
        ASSERT_TRUE(StepUntil([&] { return Module() && Module()->isOpen(); }, 120));
    }
    std::shared_ptr<PuzzleActivityModule> Module() { return Zanvo::Z::Module<PuzzleActivityModule>(); }
    // Wins pieces of the current picture as the game flow does after a puzzle deal.
    void Pass(int from, int to) {
        // The end is excluded: Pass(0, 2) wins pieces 0 and 1, and Pass(0, 16) completes a
        // picture. The index is set before each PassLevel, which wins the piece it points to.
        for (int piece = from; piece < to; ++piece) {
            Module()->curPuzzleIdx(piece);
            Module()->PassLevel();
        }
    }
    // Worked out at each call, so paths built from it follow the view in use.
    std::string Root(const std::shared_ptr<PuzzlePanel>& panel) {
        return panel->view() == panel->Portrait() ? "portrait" : "landscape";
    }
    std::string Piece(const std::shared_ptr<PuzzlePanel>& panel, int page, int piece) {
        return Root(panel) + "/window/scroll/content/page" + std::to_string(page) + "/pic/lockMask/piece" +
               std::to_string(piece) + "/hit";
    }
    // Waits for the pictures of the period and the page tween.
    void Settle() { app->StepFrames(30); }
    // Takes three pictures in one run: the page at rest, the page in mid-drag and the next page
    // after the release.
    void Shoot(int w, int h, const std::string& name) {
        Launch(w, h);
        Pass(0, 7);
        auto panel = Open<PuzzlePanel>();
        ASSERT_TRUE(panel);
        Settle();
        Write("puzzlePanel_" + name);
        auto centre = app->ScreenPointOf(panel->view()->puzzle_scroll->GetGameObject()->Path());
        ASSERT_TRUE(centre);
        app->PointerDown(*centre + engine::Vector2{160, 0});
        // Starts 160 to the right of the centre and moves 40 to the left per frame, ending 160 to
        // the left after eight steps. Moving one frame at a time lets the scroll follow the
        // finger.
        for (int i = 1; i <= 8; ++i) {
            app->PointerMove(*centre + engine::Vector2{160 - 40.0f * i, 0});
            app->StepFrames(1);
        }
        // Written while the pointer is still down, since the release would start the move to a
        // page.
        Write("puzzlePanel_paging_" + name);
        app->PointerUp(*centre - engine::Vector2{160, 0});
        Settle();
        // Makes sure the drag really turned the page, or the next picture would show the wrong
        // page under the name "locked".
        EXPECT_EQ(panel->shownIndex(), 1);
        Write("puzzlePanel_locked_" + name);
    }
    void Write(const std::string& name) {
        auto file = Picture(name + ".png");
        // The test proves that the file was written, not what it shows; the path is printed so
        // that someone can look at it.
        ASSERT_TRUE(app->Screenshot(file.string()));
        std::cout << "picture: " << file.string() << "\n";
    }
};

TEST_F(PuzzlePanelTest, AChosenPiecePlaysItsPuzzleDealAndTheScreenCloses) {
    Launch();
    // Past the tutorial, which every deal of a first play starts with.
    PassTutorial();
    ASSERT_EQ(Module()->picCount(), 2);
    // Pieces 0 and 1 are won, which makes piece 2 the first locked one and the progress 2 of 16.
    Pass(0, 2);
    auto panel = Open<PuzzlePanel>();
    ASSERT_TRUE(panel);
    auto view = panel->view();
    EXPECT_EQ(view->title_text->GetText(), "Puzzle Event");
    EXPECT_EQ(panel->puzzleItems().size(), 2u);
    // The prefab has a third page and a third toggle; with two pictures both have to be hidden.
    EXPECT_EQ(view->puzzle_scroll->Content()->GetGameObject()->Child(2)->ActiveSelf(), false);
    EXPECT_FALSE(view->page_toggles->Child(2)->ActiveSelf());
    EXPECT_EQ(panel->shownIndex(), 0);
    EXPECT_EQ(panel->selectIndex(), 2) << "the first locked piece is chosen";
    EXPECT_EQ(app->TextOf(panel->gameobject()
                              ->Find(Root(panel) + "/window/scroll/content/page0/pic/progress/text")
                              ->Path()),
              "2/16");
    // Held as a reference, so the check on piece 2 further down sees its state after the clicks.
    auto& pieces = panel->puzzleItems()[0]->lockItems();
    EXPECT_TRUE(pieces[0]->isUnlock());
    EXPECT_FALSE(pieces[0]->toggle()->Interactable()) << "a won piece cannot be chosen";
    EXPECT_TRUE(
        panel->gameobject()->Find(Root(panel) + "/window/scroll/content/page1/pic/lock")->ActiveSelf());

    // The click itself goes through; what must not change is the choice.
    ASSERT_TRUE(Click(panel, Piece(panel, 0, 0)));
    EXPECT_EQ(panel->selectIndex(), 2) << "a won piece's cover takes no click";
    ASSERT_TRUE(Click(panel, Piece(panel, 0, 9)));
    EXPECT_EQ(panel->selectIndex(), 9);
    EXPECT_FALSE(pieces[2]->toggle()->IsOn()) << "one piece is chosen at a time";

    ASSERT_TRUE(Click(panel, Root(panel) + "/window/play"));
    EXPECT_TRUE(WaitClosed<PuzzlePanel>());
    auto gamePlay = Zanvo::Z::Module<GamePlayModule>();
    ASSERT_TRUE(StepUntil([&] { return gamePlay->GetCurrentGameMode() == EGameMode::PuzzleActivity; }));
    // The piece chosen on the screen has reached the module, which is where the deal's result will
    // be counted.
    EXPECT_EQ(Module()->curPuzzleIdx(), 9);
    EXPECT_EQ(app->Logs().Count(engine::LogLevel::Error), 0);
}

TEST_F(PuzzlePanelTest, ADragPagesByOneAndASmallOneSpringsBack) {
    Launch();
    auto panel = Open<PuzzlePanel>();
    ASSERT_TRUE(panel);
    Settle();
    auto scroll = panel->view()->puzzle_scroll;
    auto centre = app->ScreenPointOf(scroll->GetGameObject()->Path());
    ASSERT_TRUE(centre);
    // A drag of 300 to the left brings in the next page, which is the last of two and so sits at
    // position 1.
    app->Drag(*centre + engine::Vector2{150, 0}, *centre - engine::Vector2{150, 0});
    Settle();
    EXPECT_EQ(panel->shownIndex(), 1);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1.0f, 0.01f);
    EXPECT_TRUE(panel->view()->page_toggles->Child(1)->GetComponent<engine::Toggle>()->IsOn());
    // A short pull to the right, towards page 0, that stays under 5 % of a page.
    app->Drag(*centre, *centre + engine::Vector2{10, 0});
    Settle();
    EXPECT_EQ(panel->shownIndex(), 1) << "a drag of a few pixels springs back";
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1.0f, 0.01f);
    // Page 1 is still locked, so Play must start no deal. The index changes with the click, before
    // the page has finished moving.
    ASSERT_TRUE(Click(panel, Root(panel) + "/window/play"));
    EXPECT_EQ(panel->shownIndex(), 0) << "Play on a locked picture pages back to the current one";
    EXPECT_TRUE(panel->isOpened());
}

TEST_F(PuzzlePanelTest, ACompletedPictureIsReceivedWhenShownWithItsBackground) {
    Launch();
    // A first opening loads the pictures, so that the checks after the second one can compare
    // sprites without waiting.
    auto panel = Open<PuzzlePanel>();
    ASSERT_TRUE(panel);
    Settle();
    UI()->ClosePanel<PuzzlePanel>(true);
    app->StepFrames(2);
    Pass(0, 16);
    ASSERT_EQ(Module()->curPicIndex(), 1) << "sixteen pieces unlock the next picture";
    const int picId = Module()->GetPicId(0);
    auto backgrounds = ThemeModule::ThemeDataDict(EThemeType::GameBG);
    // The picture's id is also the id of its background theme. It has to be locked beforehand, or
    // finding it unlocked later would prove nothing.
    EXPECT_FALSE(backgrounds->GetThemeData(picId)->unlock());

    // Opening the screen is enough to receive the picture; no button is clicked. It shows page 0
    // although the current picture is already 1.
    ASSERT_TRUE(Open<PuzzlePanel>());
    EXPECT_EQ(panel->shownIndex(), 0) << "the completed picture is shown first";
    ASSERT_TRUE(panel->receiveBgPop()->isShown());
    EXPECT_TRUE(Module()->IsReceived(0));
    EXPECT_TRUE(backgrounds->GetThemeData(picId)->unlock()) << "its background is the player's";
    EXPECT_EQ(panel->receiveBgPop()->view()->bg_image->GetSprite(), panel->LoadedSprite(0));
    app->StepFrames(10);
    Write("puzzlePanel_received");

    ASSERT_TRUE(Click(panel, Root(panel) + "/receivePop/window/button"));
    EXPECT_FALSE(panel->receiveBgPop()->isShown());
    EXPECT_EQ(panel->shownIndex(), 1);
    // Goes back to the received picture directly instead of by a drag. There the receive button
    // stands in the place of Play.
    panel->UpdateIndex(0);
    EXPECT_TRUE(panel->view()->receive_button->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(panel->view()->play_button->GetGameObject()->ActiveSelf());
    EXPECT_EQ(panel->view()->receive_text->GetText(), "Collected");
    ASSERT_TRUE(Click(panel, Root(panel) + "/window/receive"));
    EXPECT_EQ(panel->shownIndex(), 1) << "the receive button pages to the current picture";
    EXPECT_FALSE(panel->receiveBgPop()->isShown()) << "a picture is received once";
}

TEST_F(PuzzlePanelTest, AfterAWonPuzzleDealTheCoinDisplayOpensHalfASecondLater) {
    Launch();
    Pass(0, 1);
    // Called directly, as on leaving a puzzle deal, so no deal has to be played.
    GameScreens::OpenAfterQuit(EGameMode::PuzzleActivity);
    auto panel = Panel<PuzzlePanel>();
    // Waits for the request and not for the open screen, because the frames counted below start
    // from here.
    ASSERT_TRUE(StepUntil([&] { return panel->requestOpened(); }));
    EXPECT_EQ(panel->whereFrom, E_PuzzleWhereFrom::Default);
    EXPECT_TRUE(panel->NeedShowCoinPanel);
    auto reward = Panel<CommonRewardPanel>();
    int frames = 0;
    // Counts frames until the reward screen is asked for; the limit of 120 ends the loop if it
    // never is. Half a second is about 30 frames, and the bounds of 28 and 36 leave room around
    // that.
    while (!reward->requestOpened() && !reward->isOpened() && frames < 120) {
        app->StepFrames(1);
        ++frames;
    }
    EXPECT_GE(frames, 28) << "half a second after the opening";
    EXPECT_LE(frames, 36);
    ASSERT_TRUE(StepUntil([&] { return panel->isOpened(); }));
    // Calls the handler itself, so the check does not depend on whether the button can be reached
    // at this moment.
    panel->OnClickPlay();
    EXPECT_TRUE(panel->isOpened()) << "Play waits while the coins are pending";
    ASSERT_TRUE(StepUntil([&] { return !panel->NeedShowCoinPanel; }, 150));
}

TEST_F(PuzzlePanelTest, TheCountdownAndTheSwitchGoingOff) {
    Launch();
    auto panel = Open<PuzzlePanel>();
    ASSERT_TRUE(panel);
    auto& clock = app->Clock();
    struct Case {
        engine::DateTime now;
        const char* text;
    };
    // The built period ends on 1 July 2027.
    // The clock runs on by a frame's time each frame, so the text is read within a second of the setting.
    for (const auto& c : {Case{engine::DateTime(2027, 6, 28, 18, 30, 0), "2d 5h"},
                          Case{engine::DateTime(2027, 6, 30, 18, 30, 15), "05:29:4[3-5]"}}) {
        clock.Set(c.now);
        // Just over a second of frames, so a text renewed once a second has been written anew.
        // From 18:30 on 28 June to the end are 2 days and 5.5 hours, shown as "2d 5h" without the
        // minutes. From 18:30:15 on 30 June 5:29:45 remain, less the second or so that has run.
        app->StepFrames(65);
        EXPECT_THAT(panel->view()->cd_text->GetText(), testing::MatchesRegex(c.text));
    }
    Zanvo::Z::ArchiveModule<Archive>()->ActivityDataDict()->_puzzleEventOpen = false;
    // The switch is noticed at the next check of the event, so a little over a second has to pass.
    app->StepFrames(65);
    EXPECT_FALSE(Module()->isOpen());
    EXPECT_TRUE(WaitClosed<PuzzlePanel>());
    EXPECT_EQ(panel->LoadedSprite(0), nullptr) << "the period's pictures are let go";
}

TEST_F(PuzzlePanelTest, APictureThatFailsToLoadKeepsItsSlotAndANewPeriodLoadsItsOwn) {
    Launch();
    auto data = Zanvo::Z::ArchiveModule<Archive>()->PuzzleActivityData();
    // Changed before the first opening, because that is when the pictures are loaded.
    data->_picPuzzleList[0]._picId = 99999;  // no such background
    auto panel = Open<PuzzlePanel>();
    ASSERT_TRUE(panel);
    Settle();
    // The failed picture leaves an empty slot 0 instead of moving the second one up, so a slot's
    // index stays the index of its page.
    EXPECT_EQ(panel->LoadedSprite(0), nullptr);
    ASSERT_NE(panel->LoadedSprite(1), nullptr) << "the other picture keeps its place";
    auto page1 = panel->view()->puzzle_scroll->Content()->GetGameObject()->Child(1)->Find("pic");
    EXPECT_EQ(page1->GetComponent<engine::Image>()->GetSprite(), panel->LoadedSprite(1));
    UI()->ClosePanel<PuzzlePanel>(true);

    auto switches = Zanvo::Z::ArchiveModule<Archive>()->ActivityDataDict();
    switches->_puzzleEventOpen = false;
    // The switch has to stay off past one check; turned off and on between two checks, it would go
    // unnoticed and no new period would begin.
    app->StepFrames(65);
    switches->_puzzleEventOpen = true;
    ASSERT_TRUE(StepUntil([&] { return Module()->isOpen(); }, 120));
    ASSERT_TRUE(Open<PuzzlePanel>());
    Settle();
    // The new period brings its own picture ids in place of the broken one, so slot 0 fills again.
    EXPECT_NE(panel->LoadedSprite(0), nullptr) << "the new period's pictures are loaded at the opening";
    EXPECT_NE(panel->LoadedSprite(1), nullptr);
}

// A picture partly won, the same page halfway through a drag, and the next picture still locked.
TEST_F(PuzzlePanelTest, PicturesPortrait) {
    Shoot(720, 1280, "portrait");
}

TEST_F(PuzzlePanelTest, PicturesLandscape) {
    Shoot(1280, 720, "landscape");
}

}  // namespace
