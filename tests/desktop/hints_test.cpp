// Hints through the real loop: the search order and its "useful move" rule on small saved positions, the
// stock pulse and the redeal flash, the no-moves pop-up of the hint button, the idle hint, and the display.
#include <algorithm>

#include "app/records/player_data.h"
#include "tests/desktop/play_fixture.h"

namespace {

using namespace play_fixture;
using solitaire::EGameScoreMode;
using solitaire::EGPEventType;

class Hints : public PlayTest {
protected:
    // The hinted group and its destination, as the search of ShowTip finds them.
    struct Found {
        std::vector<int> cards;
        std::shared_ptr<solitaire::BaseSlot> to;
    };
    Found Search() const {
        Found found;
        solitaire::CardList cards;
        if (M()->TryGetSiteVaildMove(cards, found.to)) {
            for (const auto& c : cards)
                found.cards.push_back(c->code());
            return found;
        }
        std::shared_ptr<solitaire::Card> card;
        if (M()->TryGetDrawVaildMove(card, found.to) || M()->TryGetCanUndoSite(card, found.to))
            found.cards.push_back(card->code());
        return found;
    }
    int Count(EGPEventType type) const {
        return static_cast<int>(std::count_if(listener->events.begin(), listener->events.end(),
                                              [type](const auto& e) { return e.Type() == type; }));
    }
    bool ArrowShown() const { return M()->desk()->tipArrow()->GetGameObject()->ActiveSelf(); }
};

TEST_F(Hints, TheSearchTakesOnlyUsefulMovesInItsOrder) {
    Start();
    // In each position the other columns are inert: 2s over face-down cards, Kings without an empty
    // column, a Queen or Jack no King or Queen takes.
    struct Case {
        const char* name;
        Position position;
        std::vector<int> cards;  // empty: no card hint
        int site = -1;           // destination column, or
        int collect = -1;        // destination foundation
    };
    const Case cases[] = {
        // The black Queen could go onto the red King, uncovering nothing.
        {"useless shift",
         Table({{-304, 113, 12}, {-305, 313}, {-306, 2}, {-307, 102}, {-308, 202}, {-309, 302}, {-310, 112}}),
         {}},
        // A King with its run is the whole column: nothing is gained on the empty one.
        {"whole King column",
         Table({{113, 12}, {}, {-306, 2}, {-307, 102}, {-308, 202}, {-309, 302}, {-310, 112}}),
         {}},
        {"King over face-down cards",
         Table({{-304, 113, 12}, {}, {-306, 2}, {-307, 102}, {-308, 202}, {-309, 302}, {-310, 112}}),
         {113, 12},
         1},
        // The red 2 fits the Ace of Hearts and the black 3.
        {"foundation first",
         Table({{-304, 102}, {-305, 203}, {-306, 2}, {-307, 202}, {-308, 302}, {-309, 311}, {-310, 13}},
               {{101}}),
         {102},
         -1,
         0},
        // Moving the red 7 alone shows the 2 of Spades, which goes up.
        {"a card freed for a foundation",
         Table({{-304, 2, 107}, {-305, 208}, {-306, 113}, {-307, 213}, {-308, 313}, {-309, 13}, {-310, 311}},
               {{1}}),
         {107},
         1},
        {"waste top",
         Table({{-304, 13}, {-305, 313}, {-306, 113}, {-307, 213}, {-308, 102}, {-309, 302}, {-310, 311}}, {},
               {201}),
         {201},
         -1,
         0},
        // The 6 of Hearts comes back onto the black 7 so that the black 5 can follow it.
        {"take-back",
         Table({{-304, 207}, {-305, 5}, {-306, 113}, {-307, 213}, {-308, 313}, {-309, 13}, {-310, 311}},
               {{}, {101, 102, 103, 104, 105, 106}}),
         {106},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Pose(c.position);
        auto found = Search();
        EXPECT_EQ(found.cards, c.cards);
        if (c.site >= 0) {
            EXPECT_EQ(found.to, M()->siteSlots()[static_cast<size_t>(c.site)]);
        }
        if (c.collect >= 0) {
            EXPECT_EQ(found.to, M()->collectSlots()[static_cast<size_t>(c.collect)]);
        }
        // Stock cards remain in every case: there is always some move.
        EXPECT_TRUE(M()->CheckAnyValidMove());
    }
}

TEST_F(Hints, WithOnlyTheStockLeftTheStockPulsesAndWithNothingLeftNormalScoringFlashesTheRedeal) {
    Start();
    Pose(Table({{-304, 2}, {-305, 102}, {-306, 202}, {-307, 302}, {-308, 13}, {-309, 113}, {-310, 213}}));
    auto m = M();
    m->ShowTip(true);
    ASSERT_TRUE(m->tipShowing());
    const auto& tip = m->tipCards().front();
    EXPECT_FALSE(tip->show());  // only the back shows
    EXPECT_EQ(tip->position(), m->deckSlot()->GetTopCard()->position());
    EXPECT_TRUE(ArrowShown());
    // The pulse ends by itself after 5 s and the idle count starts again.
    ASSERT_TRUE(app->StepUntil([&] { return !m->tipShowing(); }, 6 * 60));
    EXPECT_FALSE(ArrowShown());

    // Empty stock, waste left: the redeal flash under Normal scoring, nothing under Vegas.
    for (auto scoring : {EGameScoreMode::Normal, EGameScoreMode::Vegas}) {
        SCOPED_TRACE(static_cast<int>(scoring));
        Pose(NoMoves(), scoring);
        m = M();
        m->ShowTip(true);
        app->StepFrames(2);
        const bool normal = scoring == EGameScoreMode::Normal;
        EXPECT_EQ(m->desk()->deckTip()->Enabled(), normal);
        EXPECT_EQ(ArrowShown(), normal);
        EXPECT_FALSE(m->tipShowing());
        app->StepFrames(5 * 60);
    }
}

TEST_F(Hints, TheHintButtonWithNoMoveLeftOpensTheNoMovesPopUpEveryTime) {
    Start();
    Pose(NoMoves());
    auto m = M();
    EXPECT_FALSE(m->CheckAnyValidMove());
    const int before = Count(EGPEventType::Lose);
    m->Hint();
    m->Hint();
    EXPECT_EQ(Count(EGPEventType::Lose), before + 2);
    EXPECT_FALSE(m->tipShowing());
    for (const auto& tip : m->tipCards())
        EXPECT_EQ(tip->position(), solitaire::Card::kHiddenPos);
}

TEST_F(Hints, AManualHintSlidesItsCardsToTheTargetAndAPressAgainShowsItFromItsStart) {
    Start();
    Pose(Table({{-304, 113, 12}, {}, {-306, 2}, {-307, 102}, {-308, 202}, {-309, 302}, {-310, 112}}));
    auto m = M();
    m->Hint();
    ASSERT_TRUE(m->tipShowing());
    const auto& tips = m->tipCards();
    EXPECT_EQ(tips[0]->code(), 113);
    EXPECT_EQ(tips[1]->code(), 12);
    EXPECT_EQ(tips[0]->order(), 20000);
    app->StepFrames(40);  // 0.15 s wait, then halfway through the 0.8 s slide
    Shoot("hint_manual.png");
    const auto target = m->siteSlots()[1]->GetNextPos(1);
    EXPECT_LT(std::abs(tips[0]->position().x - target.x), std::abs(CardOf(113)->position().x - target.x));
    m->Hint();  // shown again from the start
    EXPECT_EQ(tips[0]->position(), CardOf(113)->position());
    // The whole display takes 1.25 s; then the tip cards are gone.
    app->StepFrames(70);
    EXPECT_TRUE(m->tipShowing());
    app->StepFrames(10);
    EXPECT_FALSE(m->tipShowing());
    EXPECT_EQ(tips[0]->position(), solitaire::Card::kHiddenPos);
}

TEST_F(Hints, TheIdleHintPulsesAfterFifteenSecondsWithTheArrowUnlessHintsAreOff) {
    Start();
    Pose(Table({{-304, 113, 12}, {}, {-306, 2}, {-307, 102}, {-308, 202}, {-309, 302}, {-310, 112}}));
    auto m = M();
    app->StepFrames(14 * 60);
    EXPECT_FALSE(m->tipShowing());
    ASSERT_TRUE(app->StepUntil([&] { return m->tipShowing(); }, 2 * 60));
    EXPECT_TRUE(ArrowShown());
    EXPECT_EQ(m->tipCards()[0]->position(), CardOf(113)->position());  // pulsing in place
    app->StepFrames(60);
    Shoot("hint_idle.png");
    // A pick-up ends it; with the hint option off no idle hint comes.
    m->HideTip();
    ArchiveOf()->playerData()->SetHint(false);
    app->StepFrames(20 * 60);
    EXPECT_FALSE(m->tipShowing());
}

}  // namespace
