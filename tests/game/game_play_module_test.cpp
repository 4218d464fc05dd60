// The game module's mode questions over the fixture's GameModeSetting rows, its controller, and the card
// model and scoring tables it answers with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/card_data.h"
#include "game/data/game_play_score_handle.h"
#include "game/data/move_history.h"
#include "game/flow/game_play_manager.h"
#include "tests/game/game_fixture.h"

using namespace game_fixture;
using engine::LogLevel;
using solitaire::CardData;
using solitaire::ECardSuit;
using solitaire::EDrawType;
using solitaire::EGameMode;
using solitaire::EGameScoreMode;
using solitaire::ESlotKind;
using solitaire::GamePlayScoreHandle;
using solitaire::ScoreSlot;

namespace {

class GamePlayModuleTest : public GameTest {
protected:
    // The base SetUp has to run first, because it resets the registry and would otherwise drop the
    // sheets. They in turn must be registered before Launch starts the modules that read them.
    void SetUp() override {
        GameTest::SetUp();
        RegisterGameSheets();
        Launch();
    }
};

}  // namespace

TEST_F(GamePlayModuleTest, ASecondRowForAModeIsAnErrorAndTheFirstRowCounts) {
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "a second row for Daily_Easy (key 101)"));
    // Had the second row replaced the first, the reward would be 999.
    EXPECT_EQ(module->GetRewardCoin(EGameMode::Daily_Easy), 20);
    // The tables after it are built.
    EXPECT_EQ(module->GetLayout(EGameMode::Main_Winning, -1), 101);
}

// Each option is checked under both player settings, so a mode that ignores the player shows the
// same answer twice while one that follows the player changes.
TEST_F(GamePlayModuleTest, DrawCountsHintsAndCoinsFollowTheRowsAndThePlayer) {
    auto player = archive->playerData();
    for (EDrawType preference : {EDrawType::One, EDrawType::Three}) {
        player->SetDrawType(preference);
        // The enum's value is itself the number of cards drawn, so it can be compared with the
        // draw count directly.
        int32_t own = static_cast<int32_t>(preference);
        EXPECT_EQ(module->GetDrawCount(EGameMode::Main_Winning), own);
        EXPECT_EQ(module->GetDrawCount(EGameMode::Daily_Easy), 3);
        EXPECT_EQ(module->GetDrawCount(EGameMode::Daily_Hard), own);  // no row
        // The puzzle has no row either, but unlike Daily_Hard it does not fall back to the
        // player's choice: it draws one card under both settings.
        EXPECT_EQ(module->GetDrawCount(EGameMode::PuzzleActivity), 1);
        EXPECT_EQ(module->GetDrawCount(EGameMode::NewGuide), 1);  // whatever its row says
    }
    // The hint column has three outcomes: -1 in the Daily_Easy row forbids hints, 1 in the
    // Daily_Medium row allows them, and a row without the field, as for Main_Winning, leaves it to
    // the player.
    for (bool hint : {true, false}) {
        player->SetHint(hint);
        EXPECT_EQ(module->CheckCanHint(EGameMode::Main_Winning), hint);
        EXPECT_FALSE(module->CheckCanHint(EGameMode::Daily_Easy));
        EXPECT_TRUE(module->CheckCanHint(EGameMode::Daily_Medium));
        EXPECT_TRUE(module->CheckCanHint(EGameMode::PuzzleActivity));
    }
    // The main row sets no reward and the puzzle has no row, yet both pay 10. The tutorial pays 0
    // although its row says 50, so for this mode the row does not count.
    EXPECT_EQ(module->GetRewardCoin(EGameMode::Main_Random), 10);
    EXPECT_EQ(module->GetRewardCoin(EGameMode::PuzzleActivity), 10);
    EXPECT_EQ(module->GetRewardCoin(EGameMode::NewGuide), 0);
    EXPECT_EQ(module->GetRewardCoin(EGameMode::Daily_Medium), 30);
    // A daily mode without a row pays nothing and logs an error with the mode's name, so a gap in
    // the sheet does not stop the game.
    EXPECT_EQ(module->GetRewardCoin(EGameMode::Daily_Hard), 0);
    EXPECT_TRUE(
        app.Logs().Contains(LogLevel::Error, "[GamePlayModule] [GetRewardCoin] 未配置的类型: Daily_Hard"));
}

TEST_F(GamePlayModuleTest, OnlyMainDealsScoreByThePlayersOption) {
    // With an argument, gameScoreMode sets the player's option. Vegas_Cumulative is used because
    // it differs from the Normal that the other modes must return whatever the player chose.
    archive->playerData()->gameScoreMode(EGameScoreMode::Vegas_Cumulative);
    EXPECT_EQ(module->GetScoreMode(EGameMode::Main_Random), EGameScoreMode::Vegas_Cumulative);
    EXPECT_EQ(module->GetScoreMode(EGameMode::Main_Winning), EGameScoreMode::Vegas_Cumulative);
    for (auto mode : {EGameMode::Daily_Easy, EGameMode::PuzzleActivity, EGameMode::NewGuide})
        EXPECT_EQ(module->GetScoreMode(mode), EGameScoreMode::Normal) << solitaire::NameOf(mode);
}

TEST_F(GamePlayModuleTest, TheControllerDecidesTheCurrentModeAndTheNewPlayersDeals) {
    // Before InitGame there is no controller to ask, so the module answers with defaults:
    // Main_Winning, not in a game, and not in a new player's deal.
    EXPECT_EQ(module->GetCurrentGameMode(), EGameMode::Main_Winning);
    EXPECT_FALSE(module->inGaming());
    EXPECT_FALSE(module->IsInNewPlayerLayout());

    module->InitGame();
    auto controller = module->PlayManager();
    // A second InitGame must keep the existing controller; a replacement would lose the state of
    // the running game.
    module->InitGame();
    EXPECT_EQ(module->PlayManager(), controller);
    EXPECT_FALSE(module->inGaming());  // still loading
    // The state and the mode are written straight into the controller, which skips the loading and
    // lets each question be asked without playing a deal.
    controller->_state = solitaire::GamePlayManager::EGameState::Active;
    EXPECT_TRUE(module->inGaming());
    EXPECT_TRUE(module->IsInNewPlayerLayout());

    // The mode alone decides the use reported for resources: daily modes, the puzzle and main
    // deals each have their own. New player deals belong to the main modes, so switching to a
    // daily mode ends them and Main_Random brings them back.
    controller->_gameMode = EGameMode::Daily_Medium;
    EXPECT_EQ(module->GetCurrentUseTo(), Kuzo::KZCResUseTo::dailyChallenge);
    EXPECT_FALSE(module->IsInNewPlayerLayout());
    controller->_gameMode = EGameMode::PuzzleActivity;
    EXPECT_EQ(module->GetCurrentUseTo(), Kuzo::KZCResUseTo::eventUse);
    controller->_gameMode = EGameMode::Main_Random;
    EXPECT_EQ(module->GetCurrentUseTo(), Kuzo::KZCResUseTo::level);
    EXPECT_TRUE(module->IsInNewPlayerLayout());

    // A Vegas game does not use the new player deals. Going back to Normal before the loop ensures
    // that the last check depends on the number of deals alone.
    archive->playerData()->gameScoreMode(EGameScoreMode::Vegas);
    EXPECT_FALSE(module->IsInNewPlayerLayout());
    archive->playerData()->gameScoreMode(EGameScoreMode::Normal);
    // LevelNewPlayer has three rows, one for each of the first deals, so after three recorded
    // games the player has used them up.
    for (int deal = 0; deal < 3; ++deal)
        archive->GamePlayRecord()->OnPlayGame();
    EXPECT_FALSE(module->IsInNewPlayerLayout());
}

TEST(CardDataTest, CodesRanksAndEquality) {
    // A code is the suit times 100 plus the rank, so the King of diamonds, suit 3, is 313. The
    // save code adds the facing as a sign: the face-down Ace of spades becomes -1.
    EXPECT_EQ(CardData(ECardSuit::Spades, 1, true).code(), 1);
    EXPECT_EQ(CardData(ECardSuit::Spades, 1, false).GetSaveCode(), -1);
    EXPECT_EQ(CardData(ECardSuit::Diamonds, 13, true).GetSaveCode(), 313);
    EXPECT_EQ(CardData::GetCode(2, 7), 207);
    // Ranks 1 and 11 to 13 become letters and the others their digits; 0 is no rank but still
    // gives plain text.
    const std::vector<std::pair<int32_t, std::string>> ranks = {{1, "A"},  {2, "2"},  {10, "10"}, {11, "J"},
                                                                {12, "Q"}, {13, "K"}, {0, "0"}};
    for (const auto& [num, text] : ranks)
        EXPECT_EQ(CardData::Num2Str(num), text);
    CardData card(ECardSuit::Hearts, 5, false);
    // Equality looks at suit and rank and ignores which side is up, so a card still matches itself
    // after being turned.
    EXPECT_TRUE(card.Equals(CardData(ECardSuit::Hearts, 5, true)));
    EXPECT_FALSE(card.Equals(CardData(ECardSuit::Diamonds, 5, false)));
    card.SetShow(true);
    EXPECT_EQ(card.ToString(), "suit:Hearts, num:5, isShow:True");
}

TEST(ScoringTest, EachMoveScoresByTheModesTable) {
    // For the columns, the number in a slot is its card count after the move: 0 as the source
    // means that the move emptied it.
    const ScoreSlot waste{ESlotKind::Draw, 2};
    const ScoreSlot stock{ESlotKind::Deck, 10};
    const ScoreSlot foundation{ESlotKind::Collect, 3};
    const ScoreSlot otherFoundation{ESlotKind::Collect, 1};
    const ScoreSlot column{ESlotKind::Site, 4};
    const ScoreSlot emptied{ESlotKind::Site, 0};
    struct Case {
        const char* move;
        ScoreSlot from, to;
        int32_t cards;
        bool flip;
        int32_t normal, vegas;
    };
    // Moving 3 cards to a column that then holds 7 means it held 4 before, so the Normal table
    // gives 5 for clearing a column. If it then holds 3, it was empty and nothing was gained, so
    // the score is 0. Turning a card up adds 5 in Normal, which makes 15 + 5 = 20 for a column
    // card sent to a foundation; the Vegas table ignores the turn and stays at 5.
    const std::vector<Case> cases = {
        {"waste to foundation", waste, foundation, 1, false, 15, 5},
        {"column to foundation, turning a card up", column, foundation, 1, true, 20, 5},
        {"foundation back to a column", foundation, column, 1, false, -15, -15},
        {"an ace between foundations", otherFoundation, {ESlotKind::Collect, 0}, 1, false, 0, 0},
        {"waste to a column", waste, column, 1, false, 5, 0},
        {"a whole column onto another", emptied, {ESlotKind::Site, 7}, 3, false, 5, 0},
        {"a whole column onto an empty one", emptied, {ESlotKind::Site, 3}, 3, false, 0, 0},
        {"part of a column onto another", column, {ESlotKind::Site, 6}, 2, false, 0, 0},
        {"part of a column, turning a card up", column, {ESlotKind::Site, 6}, 2, true, 5, 0},
        {"stock to waste", stock, waste, 3, false, 0, 0},
        {"waste back to stock", {ESlotKind::Draw, 0}, stock, 10, false, 0, 0},
    };
    GamePlayScoreHandle normal, vegas, cumulative;
    normal.InitMode(EGameScoreMode::Normal);
    vegas.InitMode(EGameScoreMode::Vegas);
    cumulative.InitMode(EGameScoreMode::Vegas_Cumulative);
    for (const auto& c : cases) {
        EXPECT_EQ(normal.GetMoveScore(c.from, c.to, c.cards, c.flip), c.normal) << c.move;
        EXPECT_EQ(vegas.GetMoveScore(c.from, c.to, c.cards, c.flip), c.vegas) << c.move;
        // Cumulative Vegas is held to the same expected column as plain Vegas, since both score
        // single moves alike.
        EXPECT_EQ(cumulative.GetMoveScore(c.from, c.to, c.cards, c.flip), c.vegas) << c.move;
    }
    EXPECT_EQ(normal.InitScore(), 0);
    // A Vegas deal starts in debt by one point for each of the 52 cards; at 5 points a card, the
    // eleventh card on the foundations brings it above zero.
    EXPECT_EQ(vegas.InitScore(), -52);

    // The capture is created before the handle is used, so the errors of all its calls are
    // counted. Mode 0 is also what a newly constructed record holds, so an unset mode scores 0 and
    // is logged instead of stopping the game.
    engine::LogCapture logs;
    GamePlayScoreHandle unknown;
    unknown.InitMode(static_cast<EGameScoreMode>(0));
    EXPECT_EQ(unknown.InitScore(), 0);
    EXPECT_EQ(unknown.GetMoveScore(waste, foundation, 1, true), 0);
    EXPECT_EQ(logs.Count(LogLevel::Error), 2);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "未定义的分数模式0"));
}

TEST(MoveHistoryTest, EntriesComeBackNewestFirst) {
    solitaire::MoveHistory history;
    // Popping an empty history gives null, so a caller has to test the result before it reads a
    // field.
    EXPECT_EQ(history.Pop(), nullptr);
    // The history stores the piles without looking into them, so null will do here. The differing
    // scores and flip flags tell the two entries apart.
    history.Push(nullptr, nullptr, {}, 5, true);
    history.Push(nullptr, nullptr, {}, -15, false);
    EXPECT_EQ(history.count(), 2);
    EXPECT_EQ(history.Pop()->score, -15);
    auto first = history.Pop();
    EXPECT_EQ(first->score, 5);
    EXPECT_TRUE(first->flip);
    EXPECT_EQ(history.count(), 0);
    history.Push(nullptr, nullptr, {}, 0, false);
    // Clear drops an entry that has not been popped, after which the history answers null like a
    // new one.
    history.Clear();
    EXPECT_EQ(history.Pop(), nullptr);
}
