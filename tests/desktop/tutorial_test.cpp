// The tutorial deal through the real loop: the fixed deal of a first play, the script followed step by step
// with its hints and stage events, the input lock, the end by auto-win without a victory screen, the first
// main deal after it, and relaunches at several moments.
#include <algorithm>

#include "app/records/game_play_record.h"
#include "app/records/play_guide_data.h"
#include "app/records/player_data.h"
#include "app/ui/ui_module.h"
#include "screens/game_panel.h"
#include "tests/desktop/play_fixture.h"

namespace {

using namespace play_fixture;
using solitaire::EGameMode;
using solitaire::EGPEventType;
using solitaire::ENewGuideStep;
using solitaire::PlayGuideData;

class Tutorial : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        keepTutorial = true;
    }
    void TearDown() override {
        PlayTest::TearDown();
        solitaire::GameScreens::Reset();
    }
    // A button of the in-game screen's portrait view, clicked as the player does; false when it is not shown.
    bool ClickHud(const std::string& path) {
        auto ui = Zanvo::Z::UIModule<solitaire::UIModule>();
        auto hud = ui ? ui->GetPanel<solitaire::GamePanel>() : nullptr;
        auto button = hud && hud->gameobject() ? hud->gameobject()->Find("portrait/" + path) : nullptr;
        if (!button || !button->ActiveInHierarchy() || !app->Click(button->Path())) return false;
        app->StepFrames(1);
        return true;
    }
    // The start pop-up covers the table until the player starts the tutorial.
    void PressStart() { ASSERT_TRUE(ClickHud("guidePop/window/startBtn")); }
    PlayGuideData& Guide() const { return *ArchiveOf()->NewGuideData(); }
    std::vector<float> StageEvents() const {
        std::vector<float> stages;
        for (const auto& e : listener->events)
            if (e.Type() == EGPEventType::NewGuideTipRefresh) stages.push_back(e.ValueArgs()->at(0));
        return stages;
    }
    int Count(EGPEventType type) const {
        return static_cast<int>(std::count_if(listener->events.begin(), listener->events.end(),
                                              [type](const auto& e) { return e.Type() == type; }));
    }
    // Plays the script's steps while the current step is before `until`: the expected card is tapped (the
    // stock clicked at the stock steps); the hint of each step must name that card and the pile it lands on.
    void PlayUntil(ENewGuideStep until) {
        while (Guide().CurrentStep() < until) {
            const auto step = Guide().CurrentStep();
            SCOPED_TRACE(static_cast<int>(step));
            const int hit = Guide().getCorrectHit();
            solitaire::CardList tip;
            std::shared_ptr<solitaire::BaseSlot> to;
            M()->getCurrentTip(tip, to);
            if (hit == PlayGuideData::kStockHit) {
                EXPECT_TRUE(tip.empty());
                ClickDeck();
            } else {
                ASSERT_FALSE(tip.empty());
                EXPECT_EQ(tip.front()->code(), hit);
                TapTop(hit);
            }
            // A new stage's tip types for 3 s; at a stock step the idle hint, 2 s in, pulses it for 5 s.
            ASSERT_TRUE(Settle(600));
            if (to) {
                EXPECT_EQ(CardOf(hit)->slot(), to);
            }
            ASSERT_NE(Guide().CurrentStep(), step) << "the step did not advance";
        }
    }
    // A tap on the strip of the card that shows above the cards lying on it.
    void TapTop(int code) {
        auto card = CardOf(code);
        auto pos = card->position();
        pos.y += solitaire::CardDefine::height * card->scale() * 0.4f;
        app->ClickAt(ScreenOf(pos));
    }
    void CatchWinPanel() {
        solitaire::GameScreens::OpenWinPanel = [this](solitaire::WinArgStruct) { ++winPanels; };
    }
    // The end: the screen offers the auto-win, which clears the lock, and the player takes it.
    void AcceptAutoWin() {
        ASSERT_TRUE(app->StepUntil([&] { return Count(EGPEventType::ToAutoWin) > 0; }, 120));
        app->StepFrames(1);
        EXPECT_FALSE(Guide().inGuideLockOperate());
        ASSERT_TRUE(ClickHud("autoWin"));
        ASSERT_TRUE(app->StepUntil([&] { return Count(EGPEventType::NewGuideFinish) > 0; }, 600));
    }
    // The end pop-up's continue.
    void Confirm() {
        ASSERT_TRUE(ClickHud("guidePop/window/finishBtn"));
        ASSERT_TRUE(app->StepUntil([&] { return M()->state() == State::Ready; }, 600));
    }

    int winPanels = 0;
};

TEST_F(Tutorial, AFirstPlayFollowsTheScriptToTheAutoWinAndTheConfirmDealsTheFirstMainDeal) {
    Start();
    CatchWinPanel();
    auto m = M();
    ASSERT_EQ(m->gameMode(), EGameMode::NewGuide);
    EXPECT_EQ(Codes(*m->siteSlots()[6]), (std::vector<int>{-104, -209, -112, -113, -105, 201}));
    EXPECT_EQ(Codes(*m->deckSlot()), (std::vector<int>{-213, -211, -204, -106, -108}));
    EXPECT_EQ(m->collectSlots()[0]->slotCount(), 13);
    Shoot("tutorial_start.png");
    PressStart();
    auto record = ArchiveOf()->GamePlayRecord();
    const int plays = record->TotalPlay(true), wins = record->TotalVictory(true);

    PlayUntil(ENewGuideStep::Step_60);
    EXPECT_EQ(StageEvents(), (std::vector<float>{2, 3, 4, 5, 6}));
    for (const auto& pile : m->siteSlots())
        EXPECT_TRUE(pile->IsAllShow());
    AcceptAutoWin();
    // NewGuideFinish, then Win; no victory screen, no win in the records, the tutorial passed.
    auto finish = std::find_if(listener->events.begin(), listener->events.end(),
                               [](const auto& e) { return e.Type() == EGPEventType::NewGuideFinish; });
    ASSERT_NE(finish + 1, listener->events.end());
    EXPECT_EQ((finish + 1)->Type(), EGPEventType::Win);
    EXPECT_TRUE(m->IsAllCollect());
    EXPECT_EQ(winPanels, 0);
    EXPECT_TRUE(Guide()._hasPassGuide.value());
    EXPECT_FALSE(m->allowOperate());
    app->StepFrames(60);
    EXPECT_EQ(Count(EGPEventType::WinAnim), 0);
    Shoot("tutorial_end.png");

    Confirm();
    EXPECT_EQ(m->gameMode(), EGameMode::Main_Winning);
    EXPECT_EQ(record->TotalVictory(true), wins);
    EXPECT_EQ(record->TotalPlay(true), plays + 1);  // the main deal, not the tutorial
    EXPECT_GT(m->layoutId(), 1);
}

TEST_F(Tutorial, TheLockLetsOnlyTheExpectedCardMoveTheStockOnlyAtItsStepsAndTheIdleHintComesAfterTwoSeconds) {
    Start();
    auto m = M();
    const auto piles = Piles(*m);
    PressStart();
    const int deckEvents = Count(EGPEventType::DeckNum);
    ClickDeck();  // not a stock step: nothing, not even the counter
    Tap(102);     // not the expected card
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Piles(*m), piles);
    EXPECT_EQ(Count(EGPEventType::DeckNum), deckEvents);
    m->Undo();  // the script has no way back
    EXPECT_TRUE(m->allowOperate());
    Tap(101);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Guide().CurrentStep(), ENewGuideStep::Step_11);
    // In stage 1 the expected card goes only to a foundation: dropped on the black 3 it goes back.
    const auto before = Piles(*m);
    DragTo(102, m->siteSlots()[2]->GetNextPos(1));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Piles(*m), before);
    EXPECT_EQ(Guide().CurrentStep(), ENewGuideStep::Step_11);

    ASSERT_TRUE(app->StepUntil([&] { return m->tipShowing(); }, 3 * 60));
    EXPECT_EQ(m->tipCards()[0]->code(), 102);
    app->StepFrames(40);
    Shoot("tutorial_hint.png");
}

TEST_F(Tutorial, RelaunchesResumeTheStepRestartAnUnreadablePositionAndPassAWonButUnconfirmedTutorial) {
    Start();
    // Preferences the tutorial does not follow: it draws one card and scores Normal.
    ArchiveOf()->playerData()->SetDrawType(solitaire::EDrawType::Three);
    ArchiveOf()->playerData()->gameScoreMode(solitaire::EGameScoreMode::Vegas);
    Relaunch();
    PressStart();
    PlayUntil(ENewGuideStep::Step_30);
    const auto piles = Piles(*M());
    Relaunch();
    EXPECT_EQ(M()->gameMode(), EGameMode::NewGuide);
    EXPECT_EQ(Guide().CurrentStep(), ENewGuideStep::Step_30);
    EXPECT_EQ(Piles(*M()), piles);

    // A position that cannot be read at a later step: the tutorial starts again from the fixed deal.
    M()->QuitGame(true);
    ArchiveOf()->mainGamePlayData()->_deckList.pop_back();
    Relaunch();
    EXPECT_TRUE(app->Logs().Contains(engine::LogLevel::Error, "New Guide Data Error. "));
    EXPECT_EQ(Guide().CurrentStep(), ENewGuideStep::Step_10);
    EXPECT_EQ(Codes(*M()->siteSlots()[1]), (std::vector<int>{101}));

    PressStart();
    PlayUntil(ENewGuideStep::Step_60);
    CatchWinPanel();
    AcceptAutoWin();
    // Won, not confirmed, relaunched: the tutorial counts as passed and the first main deal is dealt.
    Relaunch();
    EXPECT_EQ(M()->gameMode(), EGameMode::Main_Winning);
    EXPECT_TRUE(Guide()._hasPassGuide.value());
    EXPECT_EQ(M()->state(), State::Ready);
    EXPECT_EQ(M()->deckSlot()->slotCount(), 24);  // a fresh deal
    EXPECT_EQ(winPanels, 0);
}

}  // namespace
