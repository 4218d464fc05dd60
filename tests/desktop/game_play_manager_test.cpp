// The game controller through the real program's loop: the launch to a ready deal, stock clicks, taps and
// drops by injected pointer events, undo, the saved deal across a restart and the failure paths of dealing.
#include <algorithm>
#include <functional>

#include "app/launch/entry.h"
#include "app/tables/level_layout_sheet_data.h"
#include "framework/archive/z_archive_module.h"
#include "screens/dialog_panel.h"
#include "tests/desktop/play_fixture.h"

namespace {

using namespace play_fixture;
using solitaire::EGameScoreMode;
using solitaire::EGPEventType;

class GamePlay : public PlayTest {};

std::vector<EGPEventType> Kinds(const std::vector<solitaire::GamePlayUIEvent>& events) {
    std::vector<EGPEventType> kinds;
    for (const auto& e : events)
        if (e.Type() != EGPEventType::ViewRefresh || kinds.empty() ||
            kinds.back() != EGPEventType::ViewRefresh)
            kinds.push_back(e.Type());
    return kinds;
}

TEST_F(GamePlay, TheLaunchDealsALayoutThatIsReadyASecondAfterTheDealWithItsTopCardsFaceUp) {
    Start();
    // The launch saw the deal begin (Time and ScoreStep at the end of LoadByLayout) and then readiness.
    auto kinds = Kinds(listener->events);
    auto ready = std::find(kinds.begin(), kinds.end(), EGPEventType::ReadyPlay);
    ASSERT_NE(ready, kinds.end());
    const std::vector<EGPEventType> readyOrder = {EGPEventType::ReadyPlay, EGPEventType::Time,
                                                  EGPEventType::ScoreStep, EGPEventType::TipState,
                                                  EGPEventType::UndoState, EGPEventType::DeckNum};
    EXPECT_TRUE(std::equal(readyOrder.begin(), readyOrder.end(), ready));
    const std::vector<EGPEventType> entryOrder = {
        EGPEventType::Time,      EGPEventType::ScoreStep,   EGPEventType::TipState,
        EGPEventType::UndoState, EGPEventType::ViewRefresh, EGPEventType::LoadWaterMarkAndDefaultBG};
    EXPECT_NE(std::search(kinds.begin(), ready, entryOrder.begin(), entryOrder.end()), ready);

    auto m = M();
    EXPECT_TRUE(m->allowOperate());
    int faceDown = 0;
    for (size_t i = 0; i < m->siteSlots().size(); ++i) {
        const auto& pile = *m->siteSlots()[i];
        ASSERT_EQ(pile.slotCount(), static_cast<int>(i) + 1);
        EXPECT_TRUE(pile.GetTopCard()->show()) << "column " << i;
        auto codes = Codes(pile);
        faceDown += static_cast<int>(std::count_if(codes.begin(), codes.end(), [](int c) { return c < 0; }));
    }
    EXPECT_EQ(faceDown, 21);
    EXPECT_EQ(Record().darkCardList().size(), 21u);
    EXPECT_EQ(m->deckSlot()->slotCount(), 24);
    EXPECT_EQ(m->deckCardRecord(), m->deckSlot()->GetDataCodeList());
    // Nothing is saved before the first move.
    EXPECT_TRUE(Record().deckList().empty());
    Shoot("game_ready_deal.png");
}

TEST_F(GamePlay, ReadinessComesAboutOneSecondAfterTheDealAnimation) {
    app.emplace();
    LoadFirstScene();
    ASSERT_TRUE(
        app->StepUntil([&] { return M() && M()->state() == State::Loading && M()->layoutId() > 0; }, 3000));
    int frames = 0;
    ASSERT_TRUE(app->StepUntil(
        [&] {
            ++frames;
            return M()->state() == State::Ready;
        },
        600));
    // Seven columns of up to 7 cards, 0.05 s apart, each tween 0.2 s: 0.8 s, then 1 s.
    EXPECT_NEAR(frames / 60.0, 1.8, 0.1);
}

// Columns: a black King alone, a red Queen over a face-down card, a black 8 with a red 7 on it, then empty
// columns; the Ace of Hearts and the two of Spades wait on the waste and in a column.
Position Small() {
    Position p;
    p.sites = {{213}, {-305, 112}, {208, 107}, {-5, 2}, {}, {}, {}};
    p.collects = {{1}, {}, {}, {}};
    p.draw = {101};
    return Complete(p);
}

TEST_F(GamePlay, StockClicksDrawOneOrThreeAndRedealWithoutLimitUnderNormalScoring) {
    Start();
    ArchiveOf()->playerData()->SetDrawType(solitaire::EDrawType::Three);
    Position p;
    p.sites = {{213}, {-305, 112}, {208, 107}, {-5, 2}, {}, {}, {}};
    p.collects = {{1}, {}, {}, {}};
    p.draw = {101};
    p.deck = {-4, -6};
    p = Complete(p, 4);
    Pose(p);
    auto m = M();
    const auto waste = Codes(*m->drawSlot());

    ClickDeck();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(m->deckSlot()->slotCount(), 0);
    auto drawn = Codes(*m->drawSlot());
    ASSERT_EQ(drawn.size(), waste.size() + 2);
    EXPECT_EQ(drawn[drawn.size() - 2], 4);
    EXPECT_EQ(drawn.back(), 6);  // the second drawn card ends on top
    EXPECT_EQ(Record().step, 1);
    EXPECT_EQ(m->state(), State::Play);

    ClickDeck();  // redeal: the stock takes the cards back in the order they were first drawn
    ASSERT_TRUE(Settle());
    EXPECT_EQ(m->drawSlot()->slotCount(), 0);
    EXPECT_EQ(Codes(*m->deckSlot()), (std::vector<int>{-101, -4, -6}));
    EXPECT_EQ(Record().score, 0);
    EXPECT_EQ(Record().step, 2);
}

TEST_F(GamePlay, AnEmptyStockUnderVegasOpensItsDialogAndBlocksTheTableUntilTheDialogCloses) {
    Start();
    Pose(Small(), EGameScoreMode::Vegas);
    auto m = M();
    // All the other cards lie in the stock: draw them away first.
    while (m->deckSlot()->slotCount() > 0) {
        ClickDeck();
        ASSERT_TRUE(Settle());
    }
    const int steps = Record().step;
    ClickDeck();
    app->StepFrames(30);
    EXPECT_FALSE(m->allowOperate());
    EXPECT_EQ(Record().step, steps);
    EXPECT_EQ(m->deckSlot()->slotCount(), 0);
    auto ui = Zanvo::Z::UIModule();
    auto dialog = ui->GetPanel<solitaire::DialogPanel>();
    ASSERT_TRUE(dialog && dialog->view());
    Shoot("game_vegas_dialog.png");
    dialog->view()->close_button->onClick.Invoke();
    app->StepFrames(30);
    EXPECT_TRUE(m->allowOperate());
    EXPECT_EQ(m->drawSlot()->slotCount(), 1 + 52 - 8 - 1);
}

TEST_F(GamePlay, TapsPickTheFirstLegalPileAndARefusedTapCountsNothing) {
    Start();
    Pose(Small());
    auto m = M();
    // The Ace of Hearts on the waste fits the empty second foundation (the first holds the Ace of Spades).
    Tap(101);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Codes(*m->collectSlots()[1]), (std::vector<int>{101}));
    EXPECT_EQ(Record().score, 15);
    // The two of Spades fits the first foundation before any column; its turn-up scores 5 more.
    Tap(2);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Codes(*m->collectSlots()[0]), (std::vector<int>{1, 2}));
    EXPECT_EQ(Codes(*m->siteSlots()[3]), (std::vector<int>{5}));
    EXPECT_EQ(Record().score, 35);
    // A run (black 8, red 7) goes only to a column: the red 9 is not there, so the tap is refused.
    const int steps = Record().step;
    Tap(208);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Record().step, steps);
    EXPECT_EQ(Codes(*m->siteSlots()[2]), (std::vector<int>{208, 107}));
    // The red Queen goes onto the black King; the card below turns up.
    Tap(112);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Codes(*m->siteSlots()[0]), (std::vector<int>{213, 112}));
    EXPECT_EQ(Codes(*m->siteSlots()[1]), (std::vector<int>{305}));
    EXPECT_EQ(m->history().count(), 3);
}

TEST_F(GamePlay, DropsTakeTheNearestAcceptingPileAndASecondDropWhileCardsSettleIsRefused) {
    Start();
    Pose(Small());
    auto m = M();
    // The red Queen dropped on the black King moves; dropped on the red 7's column it goes back.
    DragTo(112, m->siteSlots()[2]->GetNextPos(1));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Codes(*m->siteSlots()[1]), (std::vector<int>{-305, 112}));
    EXPECT_EQ(Record().step, 0);
    Shoot("game_drop_refused.png");
    DragTo(112, m->siteSlots()[0]->GetNextPos(1));
    EXPECT_FALSE(m->allowOperate());
    // A second drag at once, before the first move has settled: the input is not even polled.
    app->Drag(ScreenOf(CardOf(2)->position()), ScreenOf(m->collectSlots()[0]->GetNextPos(1)), 4);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Codes(*m->siteSlots()[0]), (std::vector<int>{213, 112}));
    EXPECT_EQ(Codes(*m->collectSlots()[0]), (std::vector<int>{1}));
    EXPECT_EQ(Record().step, 1);
    Shoot("game_drop_moved.png");
}

TEST_F(GamePlay, UndoRestoresDrawsRedealsAndTurnUpsAndCountsAsAMove) {
    Start();
    ArchiveOf()->playerData()->SetDrawType(solitaire::EDrawType::Three);
    Pose(Small());
    auto m = M();
    const auto deck0 = Codes(*m->deckSlot());
    const auto waste0 = Plain(*m->drawSlot());
    auto move = [&](auto&& act) {
        act();
        ASSERT_TRUE(Settle());
    };
    move([&] { ClickDeck(); });
    move([&] { ClickDeck(); });
    const auto wasteAfter = Plain(*m->drawSlot());
    move([&] { m->Undo(); });
    move([&] { m->Undo(); });
    EXPECT_EQ(Codes(*m->deckSlot()), deck0);
    EXPECT_EQ(Plain(*m->drawSlot()), waste0);
    EXPECT_EQ(Record().step, 4);
    move([&] { ClickDeck(); });
    move([&] { ClickDeck(); });
    EXPECT_EQ(Plain(*m->drawSlot()), wasteAfter);  // the same cards again, the same on top

    // Draw everything, redeal, undo the redeal: the waste is as before it and the stock empty again.
    while (m->deckSlot()->slotCount() > 0)
        move([&] { ClickDeck(); });
    const auto fullWaste = Plain(*m->drawSlot());
    move([&] { ClickDeck(); });
    EXPECT_EQ(m->drawSlot()->slotCount(), 0);
    move([&] { m->Undo(); });
    EXPECT_EQ(Plain(*m->drawSlot()), fullWaste);
    EXPECT_EQ(m->deckSlot()->slotCount(), 0);

    // A turn-up undone: the card face down again and the score back, bonus included.
    const int score = Record().score;
    move([&] { Tap(2); });
    EXPECT_EQ(Record().score, score + 20);
    const int steps = Record().step;
    move([&] { m->Undo(); });
    EXPECT_EQ(Codes(*m->siteSlots()[3]), (std::vector<int>{-5, 2}));
    EXPECT_EQ(Record().score, score);
    EXPECT_EQ(Record().step, steps + 1);
    // Nothing left to undo of the earlier deal's entries beyond what was made; an empty history is a no-op.
    while (m->history().count() > 0)
        move([&] { m->Undo(); });
    const int before = Record().step;
    m->Undo();
    app->StepFrames(2);
    EXPECT_EQ(Record().step, before);
}

std::vector<std::vector<int>> Piles(const GamePlayManager& m) {
    std::vector<std::vector<int>> piles;
    for (const auto& p : m.siteSlots())
        piles.push_back(p->GetDataList());
    for (const auto& p : m.collectSlots())
        piles.push_back(p->GetDataList());
    piles.push_back(m.drawSlot()->GetDataList());
    piles.push_back(m.deckSlot()->GetDataList());
    return piles;
}

// Every card once over the piles.
bool HoldsTheDeck(const GamePlayManager& m) {
    std::vector<int> all;
    for (const auto& pile : Piles(m))
        for (int c : pile)
            all.push_back(std::abs(c));
    std::sort(all.begin(), all.end());
    return all.size() == 52 && std::adjacent_find(all.begin(), all.end()) == all.end();
}

TEST_F(GamePlay, AQuitAndRelaunchResumesThePositionAndAReplayDealsTheRecordedStock) {
    Start();
    auto m = M();
    const auto dealtStock = m->deckCardRecord();
    const int layout = m->layoutId();
    for (int i = 0; i < 3; ++i) {
        ClickDeck();
        ASSERT_TRUE(Settle());
    }
    // Each settled move is in the store at once: a kill now would lose nothing.
    auto stored = engine::json::Json::parse(
        app->App().Store().GetString(Zanvo::ZArchiveModule::kArchiveKey, "{}"), nullptr, false);
    EXPECT_EQ(stored["_mainGamePlayData"]["step"], 3);
    EXPECT_EQ(stored["_mainGamePlayData"]["_drawList"].size(), 3u);
    app->StepFrames(90);
    const auto piles = Piles(*m);
    const int score = Record().score, steps = Record().step;
    const float time = Record().time;
    EXPECT_GT(time, 1.4f);

    Relaunch();
    m = M();
    EXPECT_EQ(m->layoutId(), layout);
    EXPECT_EQ(Piles(*m), piles);
    EXPECT_EQ(Record().score, score);
    EXPECT_EQ(Record().step, steps);
    EXPECT_NEAR(Record().time, time, 0.05f);
    EXPECT_TRUE(app->Logs().Contains(engine::LogLevel::Warning, "InitGameData"));
    EXPECT_FALSE(app->Logs().Contains(engine::LogLevel::Warning, "LoadByLayout"));  // resumed, not dealt
    Shoot("game_resumed.png");

    m->Replay();
    ASSERT_TRUE(app->StepUntil([&] { return m->state() == State::Ready; }, 600));
    EXPECT_EQ(m->layoutId(), layout);
    EXPECT_EQ(m->deckSlot()->GetDataCodeList(), dealtStock);
    EXPECT_EQ(Record().step, 0);
    EXPECT_EQ(Record().time, 0);
}

TEST_F(GamePlay, AnUnusableLayoutRowIsReplacedByAnotherDeal) {
    Start();
    auto sheet = Zanvo::Z::SheetData<Zanvo::LevelLayoutSheetData>();
    ASSERT_TRUE(sheet && sheet->rows().size() > 2);
    auto row = sheet->rows().front();
    const auto good = row->deskLayout;
    struct Case {
        const char* name;
        std::function<void(std::vector<Zanvo::BaseIntList>&)> spoil;
        int key;
    };
    const Case cases[] = {
        {"a key with no row", [](auto&) {}, 999999},
        {"six columns", [](auto& l) { l.pop_back(); }, row->key},
        {"a card twice", [](auto& l) { l[1].list[0] = l[0].list[0]; }, row->key},
        {"no such card", [](auto& l) { l[2].list[0] = 999; }, row->key},
        {"an empty column", [](auto& l) { l[3].list.clear(); }, row->key},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        row->deskLayout = good;
        c.spoil(row->deskLayout);
        M()->QuitGame(true);
        auto& record = *ArchiveOf()->mainGamePlayData();
        record.Clear();
        record._layoutId = c.key;
        M()->EnterGame(solitaire::EGameMode::Main_Winning, false);
        ASSERT_TRUE(app->StepUntil([&] { return M()->state() == State::Ready; }, 600));
        EXPECT_NE(M()->layoutId(), c.key);
        EXPECT_TRUE(HoldsTheDeck(*M()));
    }
    row->deskLayout = good;
}

TEST_F(GamePlay, WithNoUsableLayoutTheErrorDialogShowsAndTheTableStaysActive) {
    Start();
    auto sheet = Zanvo::Z::SheetData<Zanvo::LevelLayoutSheetData>();
    for (const auto& row : sheet->rows())
        row->deskLayout.clear();
    EXPECT_FALSE(M()->NewLayout());
    EXPECT_EQ(M()->state(), State::Active);
    EXPECT_EQ(Record().layoutId(), -1);
    EXPECT_TRUE(app->Logs().Contains(engine::LogLevel::Error, "[load layout] fix exception fail"));
    app->StepFrames(30);
    auto dialog = Zanvo::Z::UIModule()->GetPanel<solitaire::DialogPanel>();
    ASSERT_TRUE(dialog && dialog->view());
    EXPECT_FALSE(M()->NewLayout(solitaire::EGameMode::Main_Random) && M()->state() != State::Active);
}

TEST_F(GamePlay, ASavedDealThatLacksACardOrHoldsOneTwiceIsDealtAnew) {
    Start();
    const int layout = M()->layoutId();
    for (auto spoil : {+[](std::vector<int>& deck) { deck.back() = deck.front(); },
                       +[](std::vector<int>& deck) { deck.pop_back(); }}) {
        M()->QuitGame(true);
        auto& record = *ArchiveOf()->mainGamePlayData();
        ASSERT_FALSE(record.deckList().empty());
        spoil(record._deckList);
        M()->EnterGame(solitaire::EGameMode::Main_Winning, false);
        EXPECT_EQ(M()->state(), State::Loading);  // a new deal of the same layout
        ASSERT_TRUE(app->StepUntil([&] { return M()->state() == State::Ready; }, 600));
        EXPECT_EQ(M()->layoutId(), layout);
        EXPECT_TRUE(HoldsTheDeck(*M()));
        ClickDeck();  // a move saves the new deal
        ASSERT_TRUE(Settle());
    }
}

TEST(EntryQuality, TheMachineDecidesTheQualityLevel) {
    struct Row {
        int mhz, count, memory, level;
    };
    for (auto r :
         {Row{2500, 5, 5121, 2}, Row{2499, 8, 16000, 1}, Row{3000, 4, 16000, 1}, Row{3000, 8, 5120, 1},
          Row{3000, 8, 2048, 1}, Row{3000, 8, 2047, 0}, Row{1000, 2, 1024, 0}})
        EXPECT_EQ(solitaire::Entry::QualityLevelFor(r.mhz, r.count, r.memory), r.level)
            << r.mhz << " MHz, " << r.count << " processors, " << r.memory << " MB";
}

TEST_F(GamePlay, TheEntryRegistersTheGamesModulesFirstAndEntersTheFirstGame) {
    Start();
    auto entry = Zanvo::ZEntry::instance();
    ASSERT_TRUE(entry && dynamic_cast<solitaire::Entry*>(&*entry));
    std::vector<std::string> names;
    for (const auto& type : entry->typesList())
        names.push_back(type.FullName());
    ASSERT_GE(names.size(), 6u);
    EXPECT_EQ(names[0], "solitaire::Archive");
    EXPECT_EQ(names[1], "solitaire::UIModule");
    EXPECT_EQ(names[2], "solitaire::ScreenRotateModule");
    EXPECT_EQ(names[3], "solitaire::GamePlayModule");
    EXPECT_EQ(names[4], "solitaire::DailyChallengeModule");
    EXPECT_EQ(names[5], "solitaire::NotificModule");
    // A first play asks for the tutorial, which deals a main game until the tutorial is in.
    EXPECT_TRUE(app->Logs().Contains(engine::LogLevel::Warning, "CheckCanEnterGame mode == NewGuide"));
    EXPECT_EQ(engine::Device::Current().TargetFrameRate(), 60);
    EXPECT_EQ(engine::Device::Current().Sleep(), engine::ScreenSleep::Never);
}

}  // namespace
