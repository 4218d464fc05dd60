// The easier-deal exchange at a turn-up through the real loop: a player who won half of the last 10 deals
// turns up a card that cannot be played; it is exchanged for a playable face-down card, both faces are
// logged, the face-down list follows, and undo keeps the new face.
#include "app/records/game_difficulty_data.h"
#include "app/records/game_play_record.h"
#include "app/records/player_data.h"
#include "tests/desktop/play_fixture.h"

namespace {

using namespace play_fixture;

class EasierDeal : public PlayTest {};

TEST_F(EasierDeal, AnUnplayableTurnUpBecomesAPlayableCardForAPlayerWhoLosesOftenAndUndoKeepsTheNewFace) {
    Start();
    ArchiveOf()->playerData()->autoCollect(false);
    struct Case {
        int wins;  // of the last 10 counted deals
        bool exchanged;
    };
    for (auto c : {Case{5, true}, Case{8, false}}) {
        SCOPED_TRACE(c.wins);
        auto& history = ArchiveOf()->GamePlayRecord()->_fixedRecentlyVictory;
        history.assign(10, 0);
        std::fill(history.begin(), history.begin() + c.wins, 1);
        auto difficulty = ArchiveOf()->GameDifficultyData();
        difficulty->ContinuousTimes(0);
        difficulty->ContinuousGames(0);
        difficulty->UseEasyStrategeThisGame(false);
        // Moving the black Queen onto the red King turns up the 5 of Diamonds, which fits nowhere; the Ace of
        // Spades lies face down under the red King of the third column.
        Position p;
        p.sites = {{-305, 12}, {313}, {-1, 113}, {}, {}, {}, {}};
        p.collects.resize(4);
        Pose(Complete(p));
        Record()._darkCardsList = {-305, -1};
        app->Logs().Clear();
        Tap(12);
        ASSERT_TRUE(Settle());
        const auto& logs = app->Logs();
        if (c.exchanged) {
            EXPECT_EQ(Codes(*M()->siteSlots()[0]), (std::vector<int>{1}));
            EXPECT_EQ(Codes(*M()->siteSlots()[2]), (std::vector<int>{-305, 113}));
            EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "换牌前：oldCard : 305  newCard : 1"));
            EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "换牌后：oldCard : 1  newCard : 305"));
            EXPECT_EQ(Record().darkCardList(), (std::vector<int>{-305}));
            EXPECT_EQ(difficulty->ContinuousTimes(), 1);
            EXPECT_TRUE(difficulty->UseEasyStrategeThisGame());
            // The exchanged card's faces stay with their cards: undo turns the Ace down again.
            M()->Undo();
            ASSERT_TRUE(Settle());
            EXPECT_EQ(Codes(*M()->siteSlots()[0]), (std::vector<int>{-1, 12}));
            EXPECT_EQ(Codes(*M()->siteSlots()[2]), (std::vector<int>{-305, 113}));
            EXPECT_EQ(Record().darkCardList(), (std::vector<int>{-305}));
            EXPECT_EQ(CardOf(1)->slot(), M()->siteSlots()[0]);
        } else {
            EXPECT_EQ(Codes(*M()->siteSlots()[0]), (std::vector<int>{305}));
            EXPECT_FALSE(logs.Contains(engine::LogLevel::Warning, "换牌前"));
            EXPECT_EQ(difficulty->ContinuousTimes(), 0);
        }
    }
}

}  // namespace
