// The Klondike rules over card codes and the compact position: what piles accept and give up, what a stock
// click does, the hint's reach walks, and legal moves with apply/undo on whole playouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "game/rules/klondike_position.h"
#include "game/rules/klondike_rules.h"

using namespace solitaire::rules;

namespace {

TEST(KlondikeRules, WhatAPileAccepts) {
    struct Case {
        EPileKind kind;
        int top;  // save code of the pile's top card, 0 when empty
        int code;
        bool accepts;
    } cases[] = {
        {EPileKind::Site, 0, 13, true},        // King onto an empty column
        {EPileKind::Site, 0, 313, true},       //
        {EPileKind::Site, 0, 12, false},       // nothing else
        {EPileKind::Site, 8, 107, true},       // red 7 on a black 8
        {EPileKind::Site, 208, 307, true},     //
        {EPileKind::Site, -8, 107, false},     // ... only when the 8 lies face up
        {EPileKind::Site, 108, 307, false},    // never on a red 8
        {EPileKind::Site, 9, 107, false},      // exactly one lower
        {EPileKind::Collect, 0, 201, true},    // an Ace onto an empty foundation
        {EPileKind::Collect, 0, 2, false},     //
        {EPileKind::Collect, 102, 103, true},  // the next card of the suit
        {EPileKind::Collect, 102, 303, false}, {EPileKind::Collect, 102, 104, false},
        {EPileKind::Collect, 113, 114, true},  // codes past the King name no card; nothing else checks them
        {EPileKind::Draw, 0, 13, false},       // the waste and the stock take nothing by drop
        {EPileKind::Deck, 0, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckCanDrop(c.kind, c.top, c.code), c.accepts)
            << static_cast<int>(c.kind) << " " << c.top << " <- " << c.code;

    EXPECT_TRUE(twoCardsCanConnect(8, 107));
    EXPECT_FALSE(twoCardsCanConnect(107, 8));
    EXPECT_FALSE(twoCardsCanConnect(108, 307));  // hearts and diamonds are both red
    EXPECT_TRUE(SameColour(1, 3));
    EXPECT_FALSE(SameColour(0, 1));
    EXPECT_TRUE(CheckCanContinue(8, 107));  // a foundation's 8 of spades could take the 7 of hearts back
    EXPECT_FALSE(CheckCanContinue(0, 107));
    EXPECT_EQ(GetNextTargetCardCode(0), -1);
    EXPECT_EQ(GetNextTargetCardCode(102), 103);
    EXPECT_EQ(GetNextTargetCardCode(313), 314);
}

TEST(KlondikeRules, WhatMayBeLifted) {
    bool willFlip = true;
    std::vector<int> column = {-5, -106, 7, 106, 5};
    EXPECT_EQ(GetCanMoveStart(column, willFlip), 2);
    EXPECT_TRUE(willFlip);
    std::vector<int> open = {13, 112};
    EXPECT_EQ(GetCanMoveStart(open, willFlip), 0);
    EXPECT_FALSE(willFlip);
    EXPECT_EQ(GetCanMoveStart({}, willFlip), 0);
    EXPECT_FALSE(willFlip);
    std::vector<int> turnedDown = {5, -6};  // after an undo turned the top back
    EXPECT_EQ(GetCanMoveStart(turnedDown, willFlip), 2);
    EXPECT_FALSE(willFlip);

    EXPECT_FALSE(CanOperate(EPileKind::Site, column, 1));
    EXPECT_TRUE(CanOperate(EPileKind::Site, column, 2));  // the third card from the top, with the two above
    EXPECT_TRUE(CanOperate(EPileKind::Site, column, 4));
    EXPECT_FALSE(CanOperate(EPileKind::Site, column, 5));
    std::vector<int> pile = {1, 2, 3};
    EXPECT_TRUE(CanOperate(EPileKind::Collect, pile, 2));
    EXPECT_FALSE(CanOperate(EPileKind::Collect, pile, 1));
    EXPECT_TRUE(CanOperate(EPileKind::Draw, pile, 2));
    EXPECT_TRUE(CanOperate(EPileKind::Deck, pile, 0));  // the stock's first entry is its top
    EXPECT_FALSE(CanOperate(EPileKind::Deck, pile, 2));
}

TEST(KlondikeRules, UsefulColumnMovesForHints) {
    struct Case {
        EPileKind to;
        int toCount, fromCount, cards;
        bool willFlip, useful;
    } cases[] = {
        {EPileKind::Collect, 3, 5, 1, false, true},  // a foundation always
        {EPileKind::Site, 0, 4, 4, false, false},    // a whole column to an empty one gains nothing
        {EPileKind::Site, 0, 6, 4, true, true},      // a King run lying on face-down cards
        {EPileKind::Site, 2, 3, 3, false, true},     // empties its column
        {EPileKind::Site, 2, 5, 3, true, true},      // uncovers a face-down card
        {EPileKind::Site, 2, 5, 2, false, false},    // only shifts a run between columns
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSiteValidMove(c.to, c.toCount, c.fromCount, c.cards, c.willFlip), c.useful)
            << c.toCount << " " << c.fromCount << " " << c.cards;
}

TEST(KlondikeRules, StockClicksAndTheirReach) {
    struct Case {
        int deck, waste, draw;
        bool canRedeal;
        EDeckClick kind;
        int count;
    } cases[] = {
        {10, 0, 3, true, EDeckClick::Draw, 3},     {2, 5, 3, true, EDeckClick::Draw, 2},
        {1, 0, 1, false, EDeckClick::Draw, 1},     {0, 5, 3, true, EDeckClick::Redeal, 5},
        {0, 5, 1, false, EDeckClick::NoRedeal, 0}, {0, 0, 3, false, EDeckClick::NoRedeal, 0},
        {0, 0, 1, true, EDeckClick::Nothing, 0},
    };
    for (const auto& c : cases) {
        DeckClick click = GetDeckClick(c.deck, c.waste, c.draw, c.canRedeal);
        EXPECT_EQ(click.kind, c.kind) << c.deck << " " << c.waste;
        EXPECT_EQ(click.count, c.count) << c.deck << " " << c.waste;
    }
    // The talon pointer: draw 3 with two cards left draws those two; the next click redeals.
    EXPECT_EQ(NextTalonPos(5, 7, 3), 7);
    EXPECT_EQ(NextTalonPos(7, 7, 3), 0);
    EXPECT_EQ(NextTalonPos(0, 7, 1), 1);

    int fix = 99;
    EXPECT_EQ(GetDrawReachIndices(7, 3, fix), (std::vector<int>{2, 5, 6}));
    EXPECT_EQ(fix, -1);
    EXPECT_EQ(GetDrawReachIndices(0, 3, fix), std::vector<int>{});
    EXPECT_EQ(fix, 0);
    EXPECT_EQ(GetDrawReachIndices(3, 1, fix), (std::vector<int>{0, 1, 2, 2}));
    EXPECT_EQ(fix, 0);
    EXPECT_EQ(GetDeckReachIndices(8, 3, -1), (std::vector<int>{1, 4, 7, 2, 5, 7}));
    EXPECT_EQ(GetDeckReachIndices(2, 3, 0), (std::vector<int>{1}));
    EXPECT_EQ(GetDeckReachIndices(0, 3, 0), std::vector<int>{});
}

// The whole position as codes, for comparisons.
std::vector<int> Dump(const KlondikePosition& p) {
    std::vector<int> out;
    for (int s = 0; s < kSiteCount; ++s) {
        out.push_back(1000 + p.site(s).hidden);
        for (int i = 0; i < p.site(s).count; ++i)
            out.push_back(CodeOfId(p.site(s).cards[i]));
    }
    for (int suit = 0; suit < kSuitCount; ++suit)
        out.push_back(2000 + p.collect(suit));
    out.push_back(3000 + p.wasteCount());
    for (int i = 0; i < p.talonCount(); ++i)
        out.push_back(CodeOfId(p.talon(i)));
    return out;
}

KlondikeDeal ShuffledDeal(unsigned seed) {
    std::vector<int> codes;
    for (int suit = 0; suit < kSuitCount; ++suit)
        for (int num = 1; num <= kKing; ++num)
            codes.push_back(GetCode(suit, num));
    std::mt19937 rng(seed);  // any order will do here; the deal tools pin theirs
    std::shuffle(codes.begin(), codes.end(), rng);
    KlondikeDeal deal;
    size_t next = 0;
    for (int pile = 0; pile < kSiteCount; ++pile)
        for (int i = 0; i <= pile; ++i)
            deal.tableau[pile].push_back(codes[next++]);
    deal.stock.assign(codes.begin() + 28, codes.end());
    return deal;
}

TEST(KlondikePosition, RejectsPilesThatAreNotOneDeck) {
    std::array<std::vector<int>, kSiteCount> sites;
    std::array<std::vector<int>, kSuitCount> collects;
    std::vector<int> stock;
    for (int suit = 0; suit < kSuitCount; ++suit)
        for (int num = 1; num <= kKing; ++num)
            stock.push_back(GetCode(suit, num));
    KlondikePosition p;
    std::string error;
    EXPECT_TRUE(KlondikePosition::FromPiles(sites, collects, stock, {}, 3, p, error)) << error;
    EXPECT_EQ(p.talonCount(), 52);

    auto fails = [&](auto change) {
        auto s = sites;
        auto c = collects;
        auto k = stock;
        change(s, c, k);
        KlondikePosition q;
        std::string e;
        bool ok = KlondikePosition::FromPiles(s, c, k, {}, 1, q, e);
        return !ok && !e.empty();
    };
    using Sites = decltype(sites);
    using Collects = decltype(collects);
    using Stock = std::vector<int>;
    EXPECT_TRUE(fails([](Sites&, Collects&, Stock& k) { k.pop_back(); }));    // 51 cards
    EXPECT_TRUE(fails([](Sites&, Collects&, Stock& k) { k.back() = 1; }));    // a card twice
    EXPECT_TRUE(fails([](Sites&, Collects&, Stock& k) { k.back() = 314; }));  // not a card
    EXPECT_TRUE(fails([](Sites& s, Collects&, Stock& k) {                     // face down on face up
        k.erase(k.begin(), k.begin() + 2);
        s[0] = {1, -2};
    }));
    EXPECT_TRUE(fails([](Sites&, Collects& c, Stock& k) {  // a foundation with a gap
        k.erase(std::remove_if(k.begin(), k.end(), [](int x) { return x == 1 || x == 3; }), k.end());
        c[0] = {1, 3};
    }));
    EXPECT_TRUE(fails([](Sites&, Collects& c, Stock& k) {  // two foundations of one suit
        k.erase(std::remove_if(k.begin(), k.end(), [](int x) { return x == 1 || x == 2; }), k.end());
        c[0] = {1};
        c[1] = {2};
    }));
    KlondikeDeal deal = ShuffledDeal(1);
    deal.stock.push_back(deal.stock.front());
    EXPECT_FALSE(KlondikePosition::FromDeal(deal, 1, p, error));
}

TEST(KlondikePosition, MovesOfAHandMadePosition) {
    // Column 0: 9 of spades face down under the 8 of hearts; column 1: the 9 of clubs; column 2 empty;
    // column 3: the King of diamonds over the 7 of clubs (face down). Foundations: spades to the 7.
    // Waste: 6 of hearts, 2 of diamonds (top); stock: the rest from the 3 of hearts.
    std::array<std::vector<int>, kSiteCount> sites = {{{-9, 108}, {209}, {}, {-207, 313}, {}, {}, {}}};
    std::array<std::vector<int>, kSuitCount> collects = {{{1, 2, 3, 4, 5, 6, 7}, {}, {}, {}}};
    std::vector<int> waste = {106, 302};
    std::vector<int> stock;
    std::vector<int> used = {9, 108, 209, 207, 313, 1, 2, 3, 4, 5, 6, 7, 106, 302};
    for (int suit = 0; suit < kSuitCount; ++suit)
        for (int num = 1; num <= kKing; ++num)
            if (std::find(used.begin(), used.end(), GetCode(suit, num)) == used.end())
                stock.push_back(GetCode(suit, num));
    KlondikePosition p;
    std::string error;
    ASSERT_TRUE(KlondikePosition::FromPiles(sites, collects, stock, waste, 1, p, error)) << error;
    KlondikeMoveList moves;
    p.GenerateMoves(moves);
    auto has = [&](EMoveKind kind, int from, int to, int count, bool flip) {
        return std::any_of(moves.begin(), moves.end(), [&](const KlondikeMove& m) {
            return m.kind == kind && m.from == from && m.to == to && m.count == count && m.flip == flip;
        });
    };
    EXPECT_TRUE(has(EMoveKind::SiteToSite, 0, 1, 1, true));      // 8 of hearts onto the 9 of clubs
    EXPECT_TRUE(has(EMoveKind::SiteToSite, 3, 2, 1, true));      // the King to the first empty column
    EXPECT_FALSE(has(EMoveKind::SiteToSite, 3, 4, 1, true));     // ... and only to the first
    EXPECT_TRUE(has(EMoveKind::CollectToSite, 0, 0, 1, false));  // the 7 of spades back onto the 8
    int talonToCollect = 0, talonToSite = 0;
    for (const auto& m : moves) {
        if (m.kind == EMoveKind::TalonToCollect) ++talonToCollect;
        if (m.kind == EMoveKind::TalonToSite) ++talonToSite;
    }
    // Draw 1, every talon card in reach: the Aces of hearts, clubs and diamonds and the 8 of spades to the
    // foundations; the 8 of diamonds onto the 9 of clubs, the black Queens onto the King of diamonds, the
    // Kings of spades, hearts and clubs into the empty column.
    EXPECT_EQ(talonToCollect, 4);
    EXPECT_EQ(talonToSite, 6);
    EXPECT_EQ(moves.size(), 4 + 6 + 2 + 1);
}

TEST(KlondikePosition, TalonReachUnderDrawThree) {
    // Seven talon cards: from an empty waste the clicks reach the 3rd, 6th and 7th; with one card in the
    // waste, that one, then the 4th and the 7th, and after the redeal the 3rd and 6th.
    std::array<std::vector<int>, kSiteCount> sites;
    std::vector<int> all;
    for (int suit = 0; suit < kSuitCount; ++suit)
        for (int num = 1; num <= kKing; ++num)
            all.push_back(GetCode(suit, num));
    for (int i = 0; i < 45; ++i)
        sites[i % kSiteCount].push_back(all[i]);
    std::vector<int> talon(all.begin() + 45, all.end());
    KlondikePosition p;
    std::string error;
    ASSERT_TRUE(KlondikePosition::FromPiles(sites, {}, talon, {}, 3, p, error)) << error;
    std::array<uint8_t, kCardCount> pos, clicks;
    int n = p.ReachableTalon(pos, clicks);
    EXPECT_EQ(std::vector<int>(pos.begin(), pos.begin() + n), (std::vector<int>{3, 6, 7}));
    EXPECT_EQ(std::vector<int>(clicks.begin(), clicks.begin() + n), (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(KlondikePosition::FromPiles(sites, {}, std::vector<int>(talon.begin() + 1, talon.end()),
                                            {talon[0]}, 3, p, error));
    n = p.ReachableTalon(pos, clicks);
    EXPECT_EQ(std::vector<int>(pos.begin(), pos.begin() + n), (std::vector<int>{1, 4, 7, 3, 6}));
    EXPECT_EQ(std::vector<int>(clicks.begin(), clicks.begin() + n), (std::vector<int>{0, 1, 2, 4, 5}));
}

TEST(KlondikePosition, HashIgnoresWhatDoesNotChangePlay) {
    KlondikeDeal deal = ShuffledDeal(3);
    KlondikePosition a, b;
    std::string error;
    ASSERT_TRUE(KlondikePosition::FromDeal(deal, 1, a, error));
    std::swap(deal.tableau[2], deal.tableau[5]);
    ASSERT_TRUE(KlondikePosition::FromDeal(deal, 1, b, error));
    EXPECT_EQ(a.Hash(), b.Hash());  // columns in another order

    std::array<std::vector<int>, kSiteCount> sites;
    for (int s = 0; s < kSiteCount; ++s)
        for (size_t i = 0; i < deal.tableau[s].size(); ++i)
            sites[s].push_back(i + 1 == deal.tableau[s].size() ? deal.tableau[s][i] : -deal.tableau[s][i]);
    auto split = [&](int draw, int waste) {
        KlondikePosition p;
        std::string e;
        std::vector<int> w(deal.stock.begin(), deal.stock.begin() + waste);
        std::vector<int> s(deal.stock.begin() + waste, deal.stock.end());
        EXPECT_TRUE(KlondikePosition::FromPiles(sites, {}, s, w, draw, p, e)) << e;
        return p.Hash();
    };
    EXPECT_EQ(split(1, 0), split(1, 5));  // draw 1: every talon card stays reachable
    EXPECT_EQ(split(3, 0), split(3, 6));  // draw 3: a redeal passes 0, 3, 6, ... 24
    EXPECT_EQ(split(3, 0), split(3, 24));
    EXPECT_NE(split(3, 0), split(3, 5));  // the 5th card is reachable only until the next redeal
    EXPECT_NE(split(3, 4), split(3, 5));
}

TEST(KlondikePosition, ApplyAndUndoKeepEveryPositionOfRandomPlayouts) {
    std::mt19937 rng(7);
    for (unsigned seed = 0; seed < 40; ++seed) {
        int draw = seed % 2 ? 3 : 1;
        KlondikePosition p;
        std::string error;
        ASSERT_TRUE(KlondikePosition::FromDeal(ShuffledDeal(seed), draw, p, error));
        KlondikeMoveList moves;
        for (int step = 0; step < 120; ++step) {
            p.GenerateMoves(moves);
            if (moves.empty()) break;
            std::vector<int> before = Dump(p);
            uint64_t hash = p.Hash();
            for (const auto& m : moves) {
                KlondikePosition q = p;
                q.Apply(m);
                int cards = q.collected() + q.talonCount();
                for (int s = 0; s < kSiteCount; ++s)
                    cards += q.site(s).count;
                ASSERT_EQ(cards, kCardCount);
                q.Undo(m);
                ASSERT_EQ(Dump(q), before) << "seed " << seed << " step " << step;
                ASSERT_EQ(q.Hash(), hash);
            }
            // Hashes follow the cards, not the path: rebuild the position from its piles and compare.
            p.Apply(moves[static_cast<int>(rng() % moves.size())]);
            std::array<std::vector<int>, kSiteCount> sites;
            std::array<std::vector<int>, kSuitCount> collects;
            for (int s = 0; s < kSiteCount; ++s)
                for (int i = 0; i < p.site(s).count; ++i)
                    sites[s].push_back(CodeOfId(p.site(s).cards[i]) * (i < p.site(s).hidden ? -1 : 1));
            for (int suit = 0; suit < kSuitCount; ++suit)
                for (int num = 1; num <= p.collect(suit); ++num)
                    collects[suit].push_back(GetCode(suit, num));
            std::vector<int> waste, stock;
            for (int i = 0; i < p.talonCount(); ++i)
                (i < p.wasteCount() ? waste : stock).push_back(CodeOfId(p.talon(i)));
            KlondikePosition rebuilt;
            ASSERT_TRUE(KlondikePosition::FromPiles(sites, collects, stock, waste, draw, rebuilt, error))
                << error;
            ASSERT_EQ(rebuilt.Hash(), p.Hash());
        }
    }
}

}  // namespace
