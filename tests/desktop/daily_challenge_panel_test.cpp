// The daily challenge calendar through the real loop: the month's cells, paging, the play strip and its
// snap, the steps after a won daily deal in their order, the box claims and the cup's gift, a turn of the
// screen in the middle of the steps, and pictures of the calendar in both windows.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/archive/archive.h"
#include "app/notifications/notific_module.h"
#include "app/records/daily_challenge_data.h"
#include "app/records/play_guide_data.h"
#include "app/ui/ui_module.h"
#include "engine/ui/ui_system.h"
#include "features/daily_challenge/daily_challenge_module.h"
#include "features/daily_challenge/day_item.h"
#include "features/daily_challenge_panel.h"
#include "game/data/game_play_module.h"
#include "game/flow/game_play_manager.h"
#include "screens/common_reward_args.h"
#include "screens/common_reward_panel.h"
#include "tests/desktop/screen_fixture.h"

using namespace solitaire;
using engine::DateTime;

namespace {

// The reward display as the calendar sees it: it keeps what it was asked to show; Finish closes it the
// way its own buttons do, running the caller's end.
class RecordingRewardPanel : public CommonRewardPanel {
public:
    void Open(bool direct, const Zanvo::ZPanelArgs& args) override {
        CommonRewardPanel::Open(direct, args);
        if (!args.empty())
            if (const auto* given = std::any_cast<CommonRewardArgs>(&args.front())) shown.push_back(*given);
    }
    void Finish() {
        if (auto ui = Zanvo::Z::UIModule()) ui->ClosePanel<CommonRewardPanel>(true);
        if (!shown.empty() && shown.back().mEndCall) shown.back().mEndCall();
    }
    std::vector<CommonRewardArgs> shown;
};

class CalendarTest : public screen_fixture::ScreenTest {
protected:
    void Installed() override {
        auto makers = UIModule::PanelRegistry();
        for (auto& maker : makers)
            if (std::dynamic_pointer_cast<CommonRewardPanel>(maker()))
                maker = [] { return Zanvo::Make<RecordingRewardPanel>(); };
        UIModule::SetPanelRegistry(makers);
    }

    // The game launched at that local time (a fresh data folder unless one is given).
    void LaunchAt(const DateTime& start, int width = 720, int height = 1280,
                  const std::string& dataDir = "") {
        testing_support::TestAppOptions options;
        options.start = start;
        options.width = width;
        options.height = height;
        options.dataDir = dataDir;
        Launch(options);
        // A player past the tutorial, whose deals are the ones asked for.
        Zanvo::Z::ArchiveModule<Archive>()->NewGuideData()->HasPassGuide().value(true);
    }
    std::shared_ptr<DailyChallengeModule> Module() { return Zanvo::Z::Module<DailyChallengeModule>(); }
    std::shared_ptr<DailyChallengeData> Record() {
        return Zanvo::Z::ArchiveModule<Archive>()->DailyChallengeData();
    }
    std::shared_ptr<RecordingRewardPanel> Rewards() { return Panel<RecordingRewardPanel>(); }
    // Won levels of a day, counted as the game flow counts a won daily deal.
    void Win(const DateTime& day, int levels) {
        auto module = Module();
        for (int i = 0; i < levels; ++i) {
            module->ContinueChallenge(day);
            module->PassChallenge();
        }
    }
    // The steps the wins above raised, as when the calendar had already shown them, and the cup at its
    // first level with no wins.
    void Settled() {
        auto record = Record();
        record->animFlags = {};
        while (record->NeedShowWinLevelGift())
            record->ClearPendingWinLevelGift();
        record->_challengeWins = record->_challengeLastWins = 0;
        record->_challengeWinLevel = 1;
    }
    // The game launched at that time with these days' levels won and their steps shown; then the calendar.
    std::shared_ptr<DailyChallengePanel> OpenWith(const DateTime& start,
                                                  const std::vector<std::pair<int, int>>& dayLevels,
                                                  const std::string& dataDir = "") {
        LaunchAt(start, 720, 1280, dataDir);
        for (const auto& [day, levels] : dayLevels)
            Win(DateTime(start.Year(), start.Month(), day), levels);
        Settled();
        return OpenCalendar();
    }
    // Days 1 to 9 passed and two levels of the 17th won: the 17th's last deal brings the tenth crown.
    static std::vector<std::pair<int, int>> NinePassedAndTwoLevels() {
        std::vector<std::pair<int, int>> days;
        for (int day = 1; day <= 9; ++day)
            days.push_back({day, 3});
        days.push_back({17, 2});
        return days;
    }
    // Plays the selected day's next deal from the calendar, wins it and leaves it: the calendar comes back.
    void PlayWinAndReturn(const std::shared_ptr<DailyChallengePanel>& panel, int level) {
        ASSERT_TRUE(Tap(panel, "operator/viewport/content/playBtn" + std::to_string(level)));
        ASSERT_TRUE(WaitClosed<DailyChallengePanel>());
        Module()->PassChallenge();
        Zanvo::Z::Module<GamePlayModule>()->QuitGame();
        ASSERT_TRUE(StepUntil([&] { return panel->isOpened(); }));
    }
    // Opens the calendar and steps until its cells are in place.
    std::shared_ptr<DailyChallengePanel> OpenCalendar() {
        auto panel = Open<DailyChallengePanel>();
        EXPECT_TRUE(panel && StepUntil([&] { return panel->isAllDayitemLoaded(); }));
        app->StepFrames(40);
        return panel;
    }
    void Shoot(const std::string& name) {
        auto file = Picture(name + ".png");
        ASSERT_TRUE(app->Screenshot(file.string()));
        std::cout << "picture: " << file.string() << "\n";
    }
    // A path below the current view's window.
    std::string In(const std::shared_ptr<DailyChallengePanel>& panel, const std::string& path) {
        return std::string(panel->view() == panel->Portrait() ? "portrait" : "landscape") + "/window/" + path;
    }
    bool Tap(const std::shared_ptr<DailyChallengePanel>& panel, const std::string& path) {
        return Click(panel, In(panel, path));
    }
    bool TapDay(const std::shared_ptr<DailyChallengePanel>& panel, int day) {
        auto cell = Cell(panel, day);
        auto bg = cell && cell->view() ? cell->view()->day_image : nullptr;
        auto* ui = app->App().FindService<engine::UISystem>();
        if (!bg || !ui) return false;
        // The 42 cells share their names: the tap goes to the cell's own place.
        auto at = ui->ScreenPointOf(*bg->GetGameObject());
        if (!at) return false;
        app->ClickAt(*at);
        app->StepFrames(1);
        return true;
    }
    void Seconds(float seconds) { app->StepFrames(static_cast<int>(seconds * 60 + 0.5f)); }
    static bool Shown(const engine::Ref<engine::GameObject>& parent, const char* path) {
        auto child = parent ? parent->Find(path) : nullptr;
        return child && child->ActiveSelf();
    }
    float StripX(const std::shared_ptr<DailyChallengePanel>& panel) {
        return panel->view()->btnContent->AnchoredPosition().x;
    }
    bool Playable(const std::shared_ptr<DailyChallengePanel>& panel, int level) {
        auto btn = panel->view()->playBtnGroup[static_cast<size_t>(level - 1)];
        return btn->GetComponent<engine::Button>()->Interactable();
    }
    // The cell showing that day of the shown month.
    std::shared_ptr<DayItem> Cell(const std::shared_ptr<DailyChallengePanel>& panel, int day) {
        for (const auto& item : panel->dayItemList())
            if (item->date().Month() == Module()->curDate().Month() && item->date().Day() == day) return item;
        return nullptr;
    }
};

}  // namespace

TEST_F(CalendarTest, TheMonthShowsItsChoosableDimmedAndHiddenDaysAndPagesBetweenTwoMonths) {
    // February 2026 begins on a Sunday and has 28 days: a whole row before it and one after it stay hidden.
    auto panel = OpenWith(DateTime(2026, 2, 15, 9, 0, 0), {{3, 2}, {4, 3}});
    ASSERT_TRUE(panel);
    const auto& cells = panel->dayItemList();
    ASSERT_EQ(cells.size(), 42u);
    for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(cells[i]->gameobject()->ActiveSelf(), i >= 7 && i < 35) << i;
    EXPECT_EQ(panel->view()->month_text->GetText(), "February");
    EXPECT_FALSE(panel->view()->nextMonth_button->Interactable());
    EXPECT_TRUE(panel->view()->lastMonth_button->Interactable());
    for (int day = 1; day <= 28; ++day) {
        SCOPED_TRACE(day);
        auto cell = Cell(panel, day);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->IsChoosable(), day <= 15);
        EXPECT_EQ(cell->view()->day_image->GetColor(),
                  day <= 15 ? DayItem::normalColor : DayItem::unActiveColor);
        EXPECT_EQ(cell->view()->day_button->Interactable(), day <= 15 && day != 15) << "today is selected";
    }
    // A day shows its number, or its level mark once a level is won.
    EXPECT_TRUE(Cell(panel, 2)->view()->day_text->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Cell(panel, 3)->view()->day_text->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Cell(panel, 3)->view()->challengeLv_image->GetSprite()->name, "daily_lv_2");
    EXPECT_EQ(Cell(panel, 4)->view()->challengeLv_image->GetSprite()->name, "daily_lv_3");
    EXPECT_EQ(Cell(panel, 15)->view()->day_text->FontSize(), 44);

    // A dimmed day takes no tap; a choosable one becomes the selection.
    EXPECT_TRUE(TapDay(panel, 20));
    EXPECT_EQ(Module()->selectDate(), DateTime(2026, 2, 15));
    EXPECT_TRUE(TapDay(panel, 3));
    EXPECT_EQ(Module()->selectDate(), DateTime(2026, 2, 3));
    EXPECT_TRUE(Cell(panel, 3)->IsSelected());
    EXPECT_FALSE(Cell(panel, 15)->IsSelected());

    // The month before: every day can be chosen, and the next-month button is the way back.
    ASSERT_TRUE(Tap(panel, "last"));
    app->StepFrames(5);
    EXPECT_EQ(panel->view()->month_text->GetText(), "January");
    EXPECT_TRUE(panel->view()->nextMonth_button->Interactable());
    EXPECT_FALSE(panel->view()->lastMonth_button->Interactable());
    for (int day = 1; day <= 31; ++day)
        EXPECT_TRUE(Cell(panel, day)->IsChoosable()) << day;
    EXPECT_EQ(Module()->selectDate(), DateTime(2026, 1, 31));
    ASSERT_TRUE(Tap(panel, "next"));
    app->StepFrames(5);
    EXPECT_EQ(panel->view()->month_text->GetText(), "February");
    EXPECT_EQ(Module()->selectDate(), DateTime(2026, 2, 15));

    // In landscape the numbers are larger.
    Turn(1280, 720);
    app->StepFrames(10);
    EXPECT_EQ(Cell(panel, 15)->view()->day_text->FontSize(), 60);
}

TEST_F(CalendarTest, ThePlayStripShowsTheSelectedDaysDealsAndPlayDealsTheNextOne) {
    auto panel = OpenWith(DateTime(2026, 12, 17, 10, 0, 0), {{10, 3}, {16, 1}});
    ASSERT_TRUE(panel);
    struct Case {
        int day;
        float stripX;
        std::array<bool, 3> playable, done, locked;
    };
    for (const auto& c :
         {Case{17, 0, {true, false, false}, {false, false, false}, {false, true, true}},
          Case{16, -861, {false, true, false}, {true, false, false}, {false, false, true}},
          Case{10, -1730, {false, false, false}, {true, true, true}, {false, false, false}}}) {
        SCOPED_TRACE(c.day);
        if (!Cell(panel, c.day)->IsSelected()) {
            ASSERT_TRUE(TapDay(panel, c.day));
        }
        Seconds(0.8f);
        EXPECT_FLOAT_EQ(StripX(panel), c.stripX);
        for (int level = 1; level <= 3; ++level) {
            auto btn = panel->view()->playBtnGroup[static_cast<size_t>(level - 1)];
            EXPECT_EQ(Playable(panel, level), c.playable[static_cast<size_t>(level - 1)]) << level;
            EXPECT_EQ(Shown(btn, "Mask"), c.done[static_cast<size_t>(level - 1)]) << level;
            EXPECT_EQ(Shown(btn, "Img_lock"), c.locked[static_cast<size_t>(level - 1)]) << level;
        }
    }

    // Play on a day with one won level deals its second deal.
    ASSERT_TRUE(TapDay(panel, 16));
    Seconds(0.8f);
    ASSERT_TRUE(Tap(panel, "operator/viewport/content/playBtn2"));
    ASSERT_TRUE(WaitClosed<DailyChallengePanel>());
    auto manager = Zanvo::Z::Module<GamePlayModule>()->PlayManager();
    ASSERT_TRUE(StepUntil([&] { return manager->state() == GamePlayManager::EGameState::Ready; }));
    EXPECT_EQ(manager->gameMode(), EGameMode::Daily_Medium);
    EXPECT_EQ(Record()->LastPlayDateTick(), DateTime(2026, 12, 16).Ticks());
    EXPECT_EQ(panel->lastPlayDate, DateTime(2026, 12, 16));
}

TEST_F(CalendarTest, ADragOfTheStripMovesAtMostOneButtonInItsDirection) {
    LaunchAt(DateTime(2026, 12, 17, 10, 0, 0));
    auto panel = OpenCalendar();
    ASSERT_TRUE(panel);
    ASSERT_FLOAT_EQ(StripX(panel), 0);
    // From where the strip stood, by how much it was dragged: where it snaps.
    struct Case {
        float from, by, to;
    };
    for (const auto& c : {Case{0, -40, 0}, Case{0, -60, -861}, Case{-861, -49, -861}, Case{-861, -300, -1730},
                          Case{-1730, -60, -1730}, Case{-1730, 60, -861}, Case{-861, 40, -861},
                          Case{-861, 900, 0}, Case{0, 60, 0}}) {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.by));
        ASSERT_FLOAT_EQ(StripX(panel), c.from);
        panel->view()->btnContent->SetAnchoredPosition({c.from + c.by, 0});
        panel->fixGroupContentPosDragEnd();
        Seconds(0.4f);
        EXPECT_FLOAT_EQ(StripX(panel), c.to);
        EXPECT_FLOAT_EQ(panel->lastContentPos(), c.to);
    }
    // A real drag to the left, through the strip's scroll rect and its end-of-drag report.
    auto viewport = app->ScreenPointOf(panel->view()->btnContent->GetGameObject()->Parent()->Path());
    ASSERT_TRUE(viewport);
    app->Drag(*viewport, *viewport + engine::Vector2{-150, 0}, 10);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(StripX(panel), -861);
}

TEST_F(CalendarTest, AfterAWonDealTheMarkTheCheckAndTheUnlockPlayInOrderWhileTapsWait) {
    LaunchAt(DateTime(2026, 12, 17, 10, 0, 0));
    auto panel = OpenCalendar();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(Tap(panel, "operator/viewport/content/playBtn1"));
    ASSERT_TRUE(WaitClosed<DailyChallengePanel>());
    auto manager = Zanvo::Z::Module<GamePlayModule>()->PlayManager();
    ASSERT_TRUE(StepUntil([&] { return manager->state() == GamePlayManager::EGameState::Ready; }));
    ASSERT_EQ(manager->gameMode(), EGameMode::Daily_Easy);

    // The deal is won and left: the calendar comes back with the steps of the win.
    Module()->PassChallenge();
    Zanvo::Z::Module<GamePlayModule>()->QuitGame();
    ASSERT_TRUE(StepUntil([&] { return panel->isOpened(); }));
    EXPECT_EQ(panel->whereFrom, E_DailyWhereFrom::WinPanel);
    auto btn1 = panel->view()->playBtnGroup[0];
    auto lock2 = panel->view()->playBtnGroup[1]->Find("Img_lock");
    // Seconds from the opening at which each step ended or began.
    float landed = -1, checkShown = -1, checked = -1, unlockDue = -1, stripMoved = -1, unlocked = -1;
    bool closeTapped = false, dayTapped = false;
    for (int frame = 1; frame <= 6 * 60; ++frame) {
        app->StepFrames(1);
        const float t = frame / 60.0f;
        if (landed < 0 && !panel->PlayMedalAnim()) landed = t;
        if (checkShown < 0 && Shown(btn1, "Mask")) checkShown = t;
        if (checked < 0 && checkShown >= 0 && !panel->PlayCheckAnim()) checked = t;
        if (unlockDue < 0 && panel->PlayUnlockAnim()) unlockDue = t;
        if (stripMoved < 0 && StripX(panel) < -430) stripMoved = t;
        if (unlocked < 0 && unlockDue >= 0 && !panel->PlayUnlockAnim()) unlocked = t;
        // Taps meanwhile change nothing.
        if (!closeTapped && t >= 1.0f) {
            closeTapped = true;
            ASSERT_TRUE(Tap(panel, "close"));
        }
        if (!dayTapped && t >= 2.6f) {
            dayTapped = true;
            ASSERT_TRUE(TapDay(panel, 16));
        }
    }
    EXPECT_TRUE(panel->isOpened()) << "the close button waited";
    EXPECT_EQ(Module()->selectDate(), DateTime(2026, 12, 17)) << "the day tapped meanwhile was not chosen";
    EXPECT_FALSE(Cell(panel, 16)->IsSelected());
    // The mark lands after its flight (0.3 s wait, 0.6 s growing, 0.4 s flight, its clip); the check begins
    // half a second later; the strip moves about a second after the check, and the lock opens after it.
    EXPECT_GT(landed, 1.3f);
    EXPECT_LT(landed, 2.2f);
    EXPECT_NEAR(checkShown - landed, 0.5f, 0.1f);
    EXPECT_GT(checked, checkShown);
    EXPECT_GT(unlockDue, 0);
    EXPECT_NEAR(stripMoved - checkShown, 1.0f + 0.25f, 0.2f);
    EXPECT_NEAR(unlocked - stripMoved, 0.25f + 0.5f, 0.2f);
    EXPECT_FALSE(panel->IsAnyAnimPlaying());
    EXPECT_EQ(panel->whereFrom, E_DailyWhereFrom::Default);
    EXPECT_FLOAT_EQ(StripX(panel), -861);
    EXPECT_TRUE(Playable(panel, 2));
    EXPECT_FALSE(lock2->ActiveSelf());
    EXPECT_EQ(Cell(panel, 17)->view()->challengeLv_image->GetSprite()->name, "daily_lv_1");
    // The cup counted the win.
    EXPECT_EQ(panel->view()->vicProgress->GetText(), "1/3");
    // And now taps are taken again.
    ASSERT_TRUE(Tap(panel, "close"));
    EXPECT_TRUE(WaitClosed<DailyChallengePanel>());
}

TEST_F(CalendarTest, ThePassedDayFillsTheCrownBarAndTheReachedBoxIsClaimedOnceAndStaysClaimed) {
    const std::string dataDir = testing_support::MakeTempDir();
    auto panel = OpenWith(DateTime(2026, 12, 17, 10, 0, 0), NinePassedAndTwoLevels(), dataDir);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->view()->crown_text->GetText(), "9/31");
    auto wood = panel->view()->medal10_selectable->GetGameObject();
    auto woodClaim = panel->view()->wood_button->GetGameObject();
    EXPECT_FALSE(woodClaim->ActiveSelf());
    EXPECT_EQ(app->TextOf(wood->Find("num_text")->Path()), "10");
    EXPECT_EQ(panel->view()->goldMedal_text->GetText(), "31");

    // The third deal of the 17th is won: the day is passed, the tenth crown reaches the wood box.
    ASSERT_TRUE(Tap(panel, "operator/viewport/content/playBtn3"));
    ASSERT_TRUE(WaitClosed<DailyChallengePanel>());
    Module()->PassChallenge();
    ASSERT_TRUE(panel->GetGoldMedalAnim() && panel->PlayClaimBtnAnim());
    Zanvo::Z::Module<GamePlayModule>()->QuitGame();
    ASSERT_TRUE(StepUntil([&] { return panel->isOpened(); }));
    // The bar waits for the day's mark, showing the crowns before the win, then fills.
    EXPECT_EQ(panel->view()->crown_text->GetText(), "9/31");
    ASSERT_TRUE(StepUntil([&] { return !panel->PlayMedalAnim(); }));
    app->StepFrames(2);
    EXPECT_EQ(panel->view()->crown_text->GetText(), "9/31");
    EXPECT_NEAR(panel->view()->medal_slider->Value(), 9.0f / 31, 0.01f);
    ASSERT_TRUE(StepUntil([&] { return !panel->GetGoldMedalAnim(); }, 60));
    EXPECT_EQ(panel->view()->crown_text->GetText(), "10/31");
    EXPECT_NEAR(panel->view()->medal_slider->Value(), 10.0f / 31, 0.01f);
    // The wood box's claim button comes in.
    EXPECT_TRUE(woodClaim->ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return !panel->IsAnyAnimPlaying(); }, 600));
    EXPECT_FLOAT_EQ(StripX(panel), -1730) << "a finished day centres the third button";

    // A double tap claims once: the box flies, then the display shows the month's wood rewards.
    ASSERT_TRUE(Tap(panel, "medal10/woodClaimBtn"));
    panel->OnClickClaimBtn(woodClaim);
    auto rewards = Rewards();
    ASSERT_TRUE(rewards);
    ASSERT_TRUE(StepUntil([&] { return rewards->isOpened(); }, 120));
    app->StepFrames(60);
    ASSERT_EQ(rewards->shown.size(), 1u);
    const auto& shown = rewards->shown.front();
    EXPECT_EQ(shown.mGetRewardFrom, EGetRewardFrom::MonthlyMedal);
    EXPECT_EQ(shown.mIntArg, 1);
    ASSERT_EQ(shown.mRewardData.size(), 1u);
    EXPECT_EQ(shown.mRewardData[0].ItemID, 10001);
    EXPECT_EQ(shown.mRewardData[0].num, 100);
    EXPECT_EQ(Record()->getBoxHasClaimed(2026, 12), 1);
    EXPECT_FALSE(woodClaim->ActiveSelf());
    EXPECT_TRUE(wood->Find("ImageGou")->ActiveSelf());
    rewards->Finish();
    ASSERT_TRUE(WaitClosed<CommonRewardPanel>());

    // After a restart the wood box shows claimed, the silver one still locked.
    Zanvo::Z::ArchiveModule<Archive>()->SaveAll();
    LaunchAt(DateTime(2026, 12, 17, 11, 0, 0), 720, 1280, dataDir);
    panel = OpenCalendar();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->view()->crown_text->GetText(), "10/31");
    wood = panel->view()->medal10_selectable->GetGameObject();
    EXPECT_TRUE(wood->Find("ImageGou")->ActiveSelf());
    EXPECT_FALSE(panel->view()->wood_button->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(panel->view()->medal20_selectable->GetGameObject()->Find("ImageGou")->ActiveSelf());
    EXPECT_FALSE(panel->view()->silver_button->GetGameObject()->ActiveSelf());
    app.reset();
    std::filesystem::remove_all(dataDir);
}

TEST_F(CalendarTest, TheCupsGiftShowsAfterTheCounterFillsAndAGiftLeftOpenComesBackAfterARestart) {
    const std::string dataDir = testing_support::MakeTempDir();
    LaunchAt(DateTime(2026, 12, 17, 10, 0, 0), 720, 1280, dataDir);
    Settled();
    Record()->_challengeWins = 2;  // one win short of the first level's gap of 3
    auto panel = OpenCalendar();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->view()->vicProgress->GetText(), "2/3");
    EXPECT_EQ(app->TextOf(panel->view()->propGiftImage->GetGameObject()->Find("num")->Path()), "+50");
    ASSERT_TRUE(Tap(panel, "operator/viewport/content/playBtn1"));
    ASSERT_TRUE(WaitClosed<DailyChallengePanel>());
    Module()->PassChallenge();
    ASSERT_TRUE(panel->NeedShowWinLevelGift());
    Zanvo::Z::Module<GamePlayModule>()->QuitGame();
    ASSERT_TRUE(StepUntil([&] { return panel->isOpened(); }));

    // The cup flies in, its bar fills to the end, then the display shows the completed level's gift.
    auto rewards = Rewards();
    ASSERT_TRUE(StepUntil([&] { return rewards->isOpened(); }, 300));
    ASSERT_EQ(rewards->shown.size(), 1u);
    EXPECT_EQ(rewards->shown[0].mGetRewardFrom, EGetRewardFrom::WinDailyChallenges);
    EXPECT_EQ(rewards->shown[0].mIntArg, 0);
    ASSERT_EQ(rewards->shown[0].mRewardData.size(), 1u);
    EXPECT_EQ(rewards->shown[0].mRewardData[0].num, 50);
    EXPECT_FLOAT_EQ(panel->view()->vic_slider->Value(), 0) << "the counter moved on to the next level";
    EXPECT_EQ(panel->view()->vicProgress->GetText(), "0/5");
    EXPECT_EQ(app->TextOf(panel->view()->propGiftImage->GetGameObject()->Find("num")->Path()), "x2");
    // The play buttons wait for the gift's display.
    app->StepFrames(120);
    EXPECT_TRUE(panel->PlayCheckAnim());
    EXPECT_FALSE(Shown(panel->view()->playBtnGroup[0], "Mask"));

    // The player quits with the display still open: the gift is kept and shown at the next opening.
    Zanvo::Z::ArchiveModule<Archive>()->SaveAll();
    LaunchAt(DateTime(2026, 12, 17, 12, 0, 0), 720, 1280, dataDir);
    ASSERT_TRUE(Record()->NeedShowWinLevelGift());
    panel = OpenCalendar();
    rewards = Rewards();
    ASSERT_TRUE(panel && rewards);
    ASSERT_TRUE(StepUntil([&] { return rewards->isOpened(); }, 120));
    ASSERT_EQ(rewards->shown.size(), 1u);
    EXPECT_EQ(rewards->shown[0].mRewardData[0].num, 50);
    rewards->Finish();
    EXPECT_FALSE(Record()->NeedShowWinLevelGift());
    app->StepFrames(60);
    EXPECT_EQ(rewards->shown.size(), 1u) << "shown once";
    app.reset();
    std::filesystem::remove_all(dataDir);
}

TEST_F(CalendarTest, ATurnInTheMiddleOfTheStepsFreesTheScreenAndEveryButtonActsOnce) {
    auto panel = OpenWith(DateTime(2026, 12, 17, 10, 0, 0), NinePassedAndTwoLevels());
    ASSERT_TRUE(panel);
    ASSERT_TRUE(Tap(panel, "operator/viewport/content/playBtn3"));
    ASSERT_TRUE(WaitClosed<DailyChallengePanel>());
    Module()->PassChallenge();
    // Turns while the calendar is closed keep its steps for the opening.
    Turn(1280, 720);
    Turn(720, 1280);
    EXPECT_TRUE(panel->PlayMedalAnim() && panel->GetGoldMedalAnim() && panel->PlayClaimBtnAnim());
    Zanvo::Z::Module<GamePlayModule>()->QuitGame();
    ASSERT_TRUE(StepUntil([&] { return panel->isOpened(); }));
    Seconds(0.8f);
    ASSERT_TRUE(panel->IsAnyAnimPlaying());
    // Turned while the mark is in flight, and back, and again.
    Turn(1280, 720);
    Turn(720, 1280);
    Turn(1280, 720);
    app->StepFrames(60);
    EXPECT_FALSE(panel->IsAnyAnimPlaying());
    EXPECT_EQ(panel->whereFrom, E_DailyWhereFrom::Default);
    EXPECT_EQ(panel->view(), panel->Landscape());
    EXPECT_EQ(panel->view()->crown_text->GetText(), "10/31");
    EXPECT_FLOAT_EQ(StripX(panel), -2005);

    // The reached box is claimed once, and the reminder switch acts once per change.
    auto notific = Zanvo::Z::Module<NotificModule>();
    ASSERT_TRUE(panel->view()->wood_button->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(Tap(panel, "medal10/woodClaimBtn"));
    auto rewards = Rewards();
    ASSERT_TRUE(StepUntil([&] { return rewards->isOpened(); }, 120));
    app->StepFrames(30);
    EXPECT_EQ(rewards->shown.size(), 1u);
    EXPECT_EQ(Record()->getBoxHasClaimed(2026, 12), 1);
    rewards->Finish();
    ASSERT_TRUE(WaitClosed<CommonRewardPanel>());
    const bool before = Record()->notific();
    ASSERT_TRUE(Tap(panel, "notific"));
    app->StepFrames(2);
    EXPECT_EQ(Record()->notific(), !before);
    ASSERT_TRUE(Tap(panel, "notific"));
    app->StepFrames(2);
    EXPECT_EQ(Record()->notific(), before);
    ASSERT_TRUE(Tap(panel, "close"));
    EXPECT_TRUE(WaitClosed<DailyChallengePanel>());
}

TEST_F(CalendarTest, MidnightOfALeapDayTurnsTheCalendarToMarchAndANewMonthsClaimSurvivesARestart) {
    const std::string dataDir = testing_support::MakeTempDir();
    // The launch itself takes a while of the clock.
    LaunchAt(DateTime(2028, 2, 29, 23, 50, 0), 720, 1280, dataDir);
    Settled();
    app->Clock().Set(DateTime(2028, 2, 29, 23, 59, 59));
    auto panel = OpenCalendar();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->view()->month_text->GetText(), "February");
    EXPECT_TRUE(Cell(panel, 29)->IsSelected());
    ASSERT_TRUE(Tap(panel, "close"));
    ASSERT_TRUE(WaitClosed<DailyChallengePanel>());

    app->Clock().Set(DateTime(2028, 3, 1, 0, 0, 1));
    panel = OpenCalendar();
    EXPECT_EQ(Module()->today(), DateTime(2028, 3, 1));
    EXPECT_EQ(Module()->lastDate(), DateTime(2028, 2, 29));
    EXPECT_EQ(panel->view()->month_text->GetText(), "March");
    EXPECT_TRUE(Cell(panel, 1)->IsSelected());
    EXPECT_FALSE(Cell(panel, 2)->IsChoosable());
    EXPECT_TRUE(panel->view()->lastMonth_button->Interactable());
    ASSERT_TRUE(Tap(panel, "close"));
    ASSERT_TRUE(WaitClosed<DailyChallengePanel>());

    // Ten days into March, still the same run: March's wood box is reached and claimed; its box record
    // did not exist at the start.
    app->Clock().Set(DateTime(2028, 3, 10, 9, 0, 0));
    for (int day = 1; day <= 10; ++day)
        Win(DateTime(2028, 3, day), 3);
    Settled();
    panel = OpenCalendar();
    ASSERT_TRUE(panel->view()->wood_button->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(Tap(panel, "medal10/woodClaimBtn"));
    auto rewards = Rewards();
    ASSERT_TRUE(StepUntil([&] { return rewards->isOpened(); }, 120));
    rewards->Finish();
    EXPECT_EQ(Record()->getBoxHasClaimed(2028, 3), 1);
    Zanvo::Z::ArchiveModule<Archive>()->SaveAll();

    LaunchAt(DateTime(2028, 3, 10, 18, 0, 0), 720, 1280, dataDir);
    panel = OpenCalendar();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->view()->medal10_selectable->GetGameObject()->Find("ImageGou")->ActiveSelf());
    EXPECT_FALSE(panel->view()->wood_button->GetGameObject()->ActiveSelf());
    app.reset();
    std::filesystem::remove_all(dataDir);
}

TEST_F(CalendarTest, PicturesOfThreeMonthsInBothWindows) {
    struct Shot {
        const char* name;
        DateTime today;
        std::vector<std::pair<int, int>> levels;  // day, won levels
        bool claimWood;
    };
    const std::vector<Shot> shots = {
        {"dec",
         DateTime(2026, 12, 17, 10, 0, 0),
         {{1, 3}, {2, 3}, {3, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 3}, {10, 3}, {11, 3}, {14, 1}, {15, 2}},
         false},
        {"feb", DateTime(2026, 2, 20, 10, 0, 0), {{2, 3}, {3, 2}, {9, 1}, {19, 3}}, false},
        {"aug",
         DateTime(2026, 8, 30, 10, 0, 0),
         {{1, 3},  {2, 3},  {3, 3},  {4, 3},  {5, 3},  {6, 3},  {7, 3},  {8, 3},  {9, 3},  {10, 3}, {11, 3},
          {12, 3}, {13, 3}, {14, 3}, {15, 3}, {16, 3}, {17, 3}, {18, 3}, {19, 3}, {20, 3}, {29, 1}},
         true},
    };
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.name);
        LaunchAt(shot.today);
        for (const auto& [day, levels] : shot.levels)
            Win(DateTime(shot.today.Year(), shot.today.Month(), day), levels);
        Settled();
        Record()->_challengeWins = 2;
        auto panel = OpenCalendar();
        ASSERT_TRUE(panel);
        if (shot.claimWood) {
            ASSERT_TRUE(Tap(panel, "medal10/woodClaimBtn"));
            auto rewards = Rewards();
            ASSERT_TRUE(StepUntil([&] { return rewards->isOpened(); }, 120));
            rewards->Finish();
            app->StepFrames(30);
        }
        Shoot(std::string("dailyChallengePanel_") + shot.name + "_portrait");
        Turn(1280, 720);
        app->StepFrames(40);
        Shoot(std::string("dailyChallengePanel_") + shot.name + "_landscape");
    }
    // The steps after a win that passes the day: the mark and the cup in flight, the crown bar filling.
    auto panel = OpenWith(DateTime(2026, 12, 17, 10, 0, 0), NinePassedAndTwoLevels());
    PlayWinAndReturn(panel, 3);
    Seconds(0.55f);
    Shoot("dailyChallengePanel_win_flight");
    ASSERT_TRUE(StepUntil([&] { return !panel->PlayMedalAnim(); }));
    Seconds(1.0f);
    Shoot("dailyChallengePanel_win_check");
    ASSERT_TRUE(StepUntil([&] { return panel->whereFrom == E_DailyWhereFrom::Default; }, 600));
    Seconds(1);
    Shoot("dailyChallengePanel_win_done");
}

TEST_F(CalendarTest, ADailyDealResumedAfterARestartIsTheDayBeingPlayedAndLeavingItReturnsToTheCalendar) {
    const std::string dataDir = testing_support::MakeTempDir();
    auto panel = OpenWith(DateTime(2026, 12, 17, 10, 0, 0), {{16, 1}}, dataDir);
    ASSERT_TRUE(TapDay(panel, 16));
    Seconds(0.8f);
    ASSERT_TRUE(Tap(panel, "operator/viewport/content/playBtn2"));
    auto module = Zanvo::Z::Module<GamePlayModule>();
    ASSERT_TRUE(StepUntil([&] {
        return module->PlayManager()->state() == GamePlayManager::EGameState::Ready &&
               module->GetCurrentGameMode() == EGameMode::Daily_Medium;
    }));
    // The program ends (the game saves as it quits); the next launch resumes the deal and continues its day,
    // whatever the calendar would select.
    LaunchAt(DateTime(2026, 12, 17, 11, 0, 0), 720, 1280, dataDir);
    module = Zanvo::Z::Module<GamePlayModule>();
    ASSERT_EQ(module->GetCurrentGameMode(), EGameMode::Daily_Medium);
    ASSERT_TRUE(Module()->curChallengeDayData());
    EXPECT_EQ(Module()->curChallengeDayData()->DateTick(), DateTime(2026, 12, 16).Ticks());
    Module()->PassChallenge();
    EXPECT_EQ(Record()->GetData(DateTime(2026, 12, 16), false, false)->ChallengLv(), 2);
    module->QuitGame();
    panel = Panel<DailyChallengePanel>();
    ASSERT_TRUE(StepUntil([&] { return panel->isOpened(); }));
    EXPECT_EQ(panel->whereFrom, E_DailyWhereFrom::WinPanel);
    app.reset();
    std::filesystem::remove_all(dataDir);
}
