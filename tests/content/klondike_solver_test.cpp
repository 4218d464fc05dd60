// The deal solver on hand-made deals with known answers, its node limit, and the seeded deals and deal
// text of the deal tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "content/tools/deal_random.h"
#include "content/tools/deal_text.h"
#include "content/tools/klondike_solver.h"

using namespace content;
using namespace solitaire::rules;

namespace {

// Plays a solution move by move, each one legal where it is played, then plays foundation moves while
// there are any: true when that wins. A solution may stop where the win is certain (nothing face down
// under draw 1, or nothing left outside the columns); from there foundation moves alone finish the game.
bool Replays(KlondikePosition p, const std::vector<KlondikeMove>& solution) {
    KlondikeMoveList moves;
    for (const auto& m : solution) {
        p.GenerateMoves(moves);
        bool legal = std::any_of(moves.begin(), moves.end(), [&](const KlondikeMove& g) {
            return g.kind == m.kind && g.from == m.from && g.to == m.to && g.count == m.count &&
                   g.talonPos == m.talonPos && g.oldTalonPos == m.oldTalonPos && g.flip == m.flip;
        });
        if (!legal) return false;
        p.Apply(m);
    }
    for (bool played = true; played && !p.IsWon();) {
        p.GenerateMoves(moves);
        auto up = std::find_if(moves.begin(), moves.end(), [](const KlondikeMove& g) {
            return g.kind == EMoveKind::SiteToCollect || g.kind == EMoveKind::TalonToCollect;
        });
        played = up != moves.end();
        if (played) p.Apply(*up);
    }
    return p.IsWon();
}

// The tableau holds the sevens to Kings, each pile rising from its bottom card; the stock holds the Aces
// to sixes, Aces first. Every card goes up in turn.
KlondikeDeal StraightDeal() {
    KlondikeDeal deal;
    deal.tableau = {{{107},
                     {208, 207},
                     {309, 308, 307},
                     {313, 312, 311, 310},
                     {213, 212, 211, 210, 209},
                     {113, 112, 111, 110, 109, 108},
                     {13, 12, 11, 10, 9, 8, 7}}};
    for (int num = 1; num <= 6; ++num)
        for (int suit = 0; suit < kSuitCount; ++suit)
            deal.stock.push_back(GetCode(suit, num));
    return deal;
}

// Every Ace lies face down right under the two of its suit, no column top fits onto another, and the stock
// holds no card that any top or foundation takes: nothing can ever move.
KlondikeDeal BlockedDeal() {
    KlondikeDeal deal;
    deal.tableau = {{{9}, {1, 2}, {108, 101, 102}, {308, 104, 201, 202}, {304, 301, 302}, {209}, {5}}};
    std::vector<int> rest;
    for (int code : AllCodes()) {
        bool used = false;
        for (const auto& pile : deal.tableau)
            used |= std::count(pile.begin(), pile.end(), code) > 0;
        if (!used) rest.push_back(code);
    }
    // Fill the columns below their tops to 1..7 cards, the rest is the stock.
    size_t next = 0;
    for (int pile = 0; pile < kSiteCount; ++pile)
        while (deal.tableau[pile].size() < static_cast<size_t>(pile + 1))
            deal.tableau[pile].insert(deal.tableau[pile].begin(), rest[next++]);
    deal.stock.assign(rest.begin() + static_cast<long>(next), rest.end());
    return deal;
}

TEST(KlondikeSolver, KnownDeals) {
    struct Case {
        const char* name;
        KlondikeDeal deal;
        int draw;
        ESolveResult result;
    } cases[] = {
        {"straight, draw 1", StraightDeal(), 1, ESolveResult::Won},
        {"straight, draw 3", StraightDeal(), 3, ESolveResult::Won},
        {"blocked, draw 1", BlockedDeal(), 1, ESolveResult::Lost},
        {"blocked, draw 3", BlockedDeal(), 3, ESolveResult::Lost},
    };
    KlondikeSolver solver(10000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KlondikePosition start;
        std::string error;
        ASSERT_TRUE(KlondikePosition::FromDeal(c.deal, c.draw, start, error)) << error;
        SolveReport report = solver.Solve(start);
        EXPECT_EQ(report.result, c.result);
        EXPECT_LT(report.nodes, 200u);
        if (c.result == ESolveResult::Won) {
            EXPECT_TRUE(Replays(start, solver.Solution()));
        } else {
            EXPECT_TRUE(solver.Solution().empty());
        }
    }
}

TEST(KlondikeSolver, WinsAnEndgameInAFewMovesThroughTheTableau) {
    // Left outside the foundations (spades and hearts done, clubs and diamonds to the nine): the tens face
    // down under the Jacks of the other suit, the Queens on their own, the Kings in the stock. Each Jack
    // must first go onto the Queen of the other colour to free a ten.
    std::array<std::vector<int>, kSiteCount> sites = {{{-210, 311}, {-310, 211}, {212}, {312}, {}, {}, {}}};
    std::array<std::vector<int>, kSuitCount> collects;
    for (int suit = 0; suit < kSuitCount; ++suit)
        for (int num = 1; num <= (suit < 2 ? kKing : 9); ++num)
            collects[suit].push_back(GetCode(suit, num));
    KlondikePosition start;
    std::string error;
    ASSERT_TRUE(KlondikePosition::FromPiles(sites, collects, {213, 313}, {}, 1, start, error)) << error;
    KlondikeSolver solver;
    SolveReport report = solver.Solve(start);
    ASSERT_EQ(report.result, ESolveResult::Won);
    EXPECT_TRUE(Replays(start, solver.Solution()));
    EXPECT_LE(solver.Solution().size(), 10u);
    EXPECT_GE(solver.Solution().size(), 2u);
    EXPECT_EQ(solver.Solution()[0].kind, EMoveKind::SiteToSite);
}

TEST(KlondikeSolver, EveryWinOfSeededDealsReplaysThroughTheRules) {
    // Small limits, so that some deals are left to the exact pass after the quick one gave up.
    for (uint64_t limit : {4000u, 40000u}) {
        KlondikeSolver solver(limit);
        int decided[3] = {0, 0, 0};
        for (int draw : {1, 3})
            for (uint64_t i = 0; i < 40; ++i) {
                SCOPED_TRACE(testing::Message() << "limit " << limit << ", draw " << draw << ", deal " << i);
                KlondikePosition start;
                std::string error;
                ASSERT_TRUE(KlondikePosition::FromDeal(RandomDeal(3, i), draw, start, error)) << error;
                SolveReport report = solver.Solve(start);
                ++decided[static_cast<int>(report.result)];
                EXPECT_LE(report.nodes, limit);
                if (report.result == ESolveResult::Won) {
                    EXPECT_TRUE(Replays(start, solver.Solution()));
                } else {
                    EXPECT_TRUE(solver.Solution().empty());
                }
            }
        EXPECT_GT(decided[static_cast<int>(ESolveResult::Won)], 40);
        EXPECT_GT(decided[static_cast<int>(ESolveResult::Lost)], 0);
    }
}

TEST(KlondikeSolver, KeepsTheWinsOfSeededDealsThatFaultyReductionsLost) {
    // Draw 1: reductions that each bound the move after them left, together, no order for the moves the
    // win needs. Draw 3: a win lost while a position reached under a bound move (few moves allowed) counted
    // as searched for good, and a bound move left no room to dig a card out of the talon first.
    struct Case {
        uint64_t deal;
        int draw;
    } cases[] = {{1348, 1}, {728, 3}};
    KlondikeSolver solver;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "deal " << c.deal << ", draw " << c.draw);
        KlondikePosition start;
        std::string error;
        ASSERT_TRUE(KlondikePosition::FromDeal(RandomDeal(1, c.deal), c.draw, start, error)) << error;
        ASSERT_EQ(solver.Solve(start).result, ESolveResult::Won);
        EXPECT_TRUE(Replays(start, solver.Solution()));
    }
}

// Whether a position can be won by trying every legal move but those that take a card off a foundation
// (which only add ways to win); Unknown past the limit.
ESolveResult FullSearch(const KlondikePosition& start, size_t limit) {
    std::unordered_set<uint64_t> seen{start.Hash()};
    std::vector<KlondikePosition> stack{start};
    KlondikeMoveList moves;
    while (!stack.empty()) {
        KlondikePosition p = stack.back();
        stack.pop_back();
        if (p.IsWon()) return ESolveResult::Won;
        p.GenerateMoves(moves);
        for (const auto& m : moves) {
            if (m.kind == EMoveKind::CollectToSite) continue;
            KlondikePosition next = p;
            next.Apply(m);
            if (seen.insert(next.Hash()).second) stack.push_back(next);
        }
        if (seen.size() > limit) return ESolveResult::Unknown;
    }
    return ESolveResult::Lost;
}

TEST(KlondikeSolver, LosesNoWinOfAFullSearchOnEndgames) {
    // Seeded endgames: the foundations up to the eights, the other 20 cards dealt to the columns (the top
    // of each face up) and the talon. Every win the full search finds, the solver finds too; and whatever
    // it wins replays.
    int seen[3] = {0, 0, 0};
    KlondikeSolver solver(200000);
    for (int draw : {1, 3})
        for (uint64_t i = 0; i < 200; ++i) {
            std::vector<int> rest;
            std::array<std::vector<int>, kSuitCount> collects;
            for (int suit = 0; suit < kSuitCount; ++suit)
                for (int num = 1; num <= kKing; ++num)
                    (num <= 6 ? collects[suit] : rest).push_back(GetCode(suit, num));
            DealRandom random = DealRandom::For(7, i);
            random.Shuffle(rest);
            std::array<std::vector<int>, kSiteCount> sites;
            size_t next = 0;
            for (int s = 0; s < kSiteCount && next < rest.size(); ++s) {
                int size = 2 + static_cast<int>(random.Below(4));
                for (int k = 0; k < size && next < rest.size(); ++k)
                    sites[s].push_back(k + 1 < size ? -rest[next++] : rest[next++]);
                if (sites[s].back() < 0) sites[s].back() = -sites[s].back();
            }
            std::vector<int> stock(rest.begin() + static_cast<long>(next), rest.end());
            KlondikePosition start;
            std::string error;
            ASSERT_TRUE(KlondikePosition::FromPiles(sites, collects, stock, {}, draw, start, error)) << error;
            SCOPED_TRACE(testing::Message() << "draw " << draw << ", endgame " << i);
            ESolveResult full = FullSearch(start, 300000);
            SolveReport report = solver.Solve(start);
            ++seen[static_cast<int>(full)];
            if (full == ESolveResult::Won) {
                EXPECT_EQ(report.result, ESolveResult::Won);
            }
            if (report.result == ESolveResult::Won) {
                EXPECT_TRUE(Replays(start, solver.Solution()));
            }
        }
    EXPECT_GT(seen[static_cast<int>(ESolveResult::Won)], 10);
    EXPECT_GT(seen[static_cast<int>(ESolveResult::Lost)], 10);
}

TEST(KlondikeSolver, PastTheNodeLimitTheAnswerIsUnknown) {
    KlondikePosition start;
    std::string error;
    ASSERT_TRUE(KlondikePosition::FromDeal(StraightDeal(), 1, start, error));
    KlondikeSolver tight(3);
    EXPECT_EQ(tight.Solve(start).result, ESolveResult::Unknown);
    EXPECT_TRUE(tight.Solution().empty());
    // The same solver again, with a deal it can decide: nothing is left over from the last search.
    KlondikeSolver roomy(10000);
    EXPECT_EQ(roomy.Solve(start).result, ESolveResult::Won);
    EXPECT_EQ(roomy.Solve(start).result, ESolveResult::Won);
    EXPECT_GT(roomy.MemoryBound(), 10000u * 8);
}

TEST(DealTools, SeededDealsArePinnedAndTextRoundTrips) {
    // The generator is our own, so these hold on every machine and with every standard library.
    EXPECT_EQ(
        DealText(RandomDeal(1, 0)),
        "1,309,212,308,201,113,106,108,2,307,210,204,7,211,12,207,312,213,313,104,206,4,5,11,112,9,306,10,"
        "103,111,303,101,3,109,102,8,208,301,304,205,302,110,209,310,107,13,203,305,6,311,202,105");
    EXPECT_NE(DealText(RandomDeal(1, 1)), DealText(RandomDeal(1, 0)));
    EXPECT_NE(DealText(RandomDeal(2, 0)), DealText(RandomDeal(1, 0)));

    KlondikeDeal deal = RandomDeal(5, 3), back;
    std::string error;
    ASSERT_TRUE(ParseDeal(DealText(deal), back, error)) << error;
    EXPECT_EQ(back.tableau, deal.tableau);
    EXPECT_EQ(back.stock, deal.stock);
    std::string spaced = DealText(deal);
    std::replace(spaced.begin(), spaced.end(), ',', ' ');
    EXPECT_TRUE(ParseDeal(spaced, back, error));

    std::string text = DealText(deal);
    EXPECT_FALSE(ParseDeal(text.substr(0, text.rfind(',')), back, error));  // 51 cards
    EXPECT_NE(error.find("51"), std::string::npos);
    EXPECT_FALSE(
        ParseDeal(text.substr(0, text.rfind(',') + 1) + std::to_string(deal.tableau[0][0]), back, error));
    EXPECT_FALSE(ParseDeal(text + ",x", back, error));
    EXPECT_FALSE(ParseDeal(text.substr(0, text.rfind(',') + 1) + "314", back, error));
}

}  // namespace
