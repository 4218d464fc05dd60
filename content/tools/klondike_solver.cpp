#include "content/tools/klondike_solver.h"

#include <algorithm>
#include <array>

namespace content {

using solitaire::rules::EMoveKind;
using solitaire::rules::kKing;
using solitaire::rules::KlondikeMove;
using solitaire::rules::KlondikeMoveList;
using solitaire::rules::KlondikePosition;
using solitaire::rules::kSiteCount;
using solitaire::rules::NumOfId;
using solitaire::rules::SuitOfId;

namespace {

// No card can still want this one as its base: both foundations of the other colour hold the number
// below it (Aces and twos are never needed). The quick pass also takes a card when they hold the number
// two below and the other suit of this colour three below, so that the cards that could use it as a base
// can go to their foundations instead.
bool SafeToCollect(const KlondikePosition& pos, int card, bool quick) {
    int num = NumOfId(card), suit = SuitOfId(card);
    int other = std::min(pos.collect(suit ^ 1), pos.collect(suit ^ 3));
    return num <= 2 || other >= num - 1 || (quick && other >= num - 2 && pos.collect(suit ^ 2) >= num - 3);
}

bool InOrder(const KlondikePosition::Site& site) {
    for (int i = 1; i < site.count; ++i) {
        int lower = site.cards[i - 1], upper = site.cards[i];
        if (((SuitOfId(lower) ^ SuitOfId(upper)) & 1) == 0 || NumOfId(lower) != NumOfId(upper) + 1)
            return false;
    }
    return true;
}

// Positions that win whatever is played: nothing face down and every column in order, with the talon empty
// or under draw 1 (then every talon card stays reachable and the lowest card outside the foundations can
// always be played).
bool KnownWin(const KlondikePosition& pos) {
    if (pos.IsWon()) return true;
    if (pos.hiddenCount() != 0 || (pos.drawCount() != 1 && pos.talonCount() != 0)) return false;
    for (int s = 0; s < kSiteCount; ++s)
        if (!InOrder(pos.site(s))) return false;
    return true;
}

int MovedCard(const KlondikePosition& pos, const KlondikeMove& m) {
    switch (m.kind) {
        case EMoveKind::SiteToSite:
        case EMoveKind::SiteToCollect: {
            const auto& site = pos.site(m.from);
            return site.cards[site.count - m.count];
        }
        case EMoveKind::TalonToSite:
        case EMoveKind::TalonToCollect:
            return pos.talon(m.talonPos - 1);
        case EMoveKind::CollectToSite:
            return m.from * kKing + pos.collect(m.from) - 1;
    }
    return 0;
}

// What the last move leaves the next one to do. A move that only prepares another must be followed by it
// at once; any solution can be reordered so, as the moves in between do not touch that column. A
// foundation or talon card put on a column is a base for the next move; part of a run moved away frees the
// card under it (which may first need a place made for it from the talon or a foundation); an emptied
// column takes a King next. Under draw 3 a talon move may come first, to dig the wanted card out. The
// quick pass also keeps the cards the last move put on a column from moving on at once (that could have
// been done directly), a rule that the exact pass applies only where the parent tries that move itself.
struct Restriction {
    int needOnto = -1;
    int needFrom = -1;
    bool talonNext = false;
    int lastTo = -1;
    int lastCount = 0;

    bool Bound() const { return needOnto >= 0; }
};

Restriction Restrict(const KlondikePosition& pos, const KlondikeMove* last) {
    Restriction r;
    if (!last) return r;
    if (last->kind == EMoveKind::CollectToSite) r.needOnto = last->to;
    if (last->kind == EMoveKind::TalonToSite) r.needOnto = last->to;
    if (last->kind == EMoveKind::SiteToSite && !last->flip) {
        r.needOnto = last->from;
        if (pos.site(last->from).count > 0) r.needFrom = last->from;
    }
    // Under draw 3 the card the next move wants may first have to be dug out of the talon.
    r.talonNext = r.Bound() && pos.drawCount() > 1;
    if (last->kind != EMoveKind::SiteToCollect && last->kind != EMoveKind::TalonToCollect) {
        r.lastTo = last->to;
        r.lastCount = last->kind == EMoveKind::SiteToSite ? last->count : 1;
    }
    return r;
}

// Keys that tell a bound position from the same cards without a restriction. The column is named by its
// top card (or as the empty one), so that positions alike but for the order of the columns still meet.
struct BoundKeys {
    std::array<uint64_t, 4 * (solitaire::rules::kCardCount + 1)> key{};
};

constexpr BoundKeys MakeBoundKeys() {
    BoundKeys k;
    uint64_t state = 0xB0B0DEC0DEull;
    for (auto& key : k.key) {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        key = z ^ (z >> 31);
    }
    return k;
}

constexpr BoundKeys kBoundKeys = MakeBoundKeys();

uint64_t BoundKey(const KlondikePosition& pos, const Restriction& r) {
    const auto& site = pos.site(r.needOnto);
    int column = site.count == 0 ? solitaire::rules::kCardCount : site.cards[site.count - 1];
    return kBoundKeys.key[column * 4 + (r.needFrom >= 0 ? 2 : 0) + (r.talonNext ? 1 : 0)];
}

}  // namespace

const char* SolveResultName(ESolveResult result) {
    switch (result) {
        case ESolveResult::Won:
            return "won";
        case ESolveResult::Lost:
            return "lost";
        case ESolveResult::Unknown:
            return "unknown";
    }
    return "?";
}

KlondikeSolver::VisitedSet::VisitedSet(uint64_t entries) {
    uint64_t capacity = 1024;
    while (capacity < 2 * (entries + 1))
        capacity *= 2;
    slots_.assign(capacity, 0);
    mask_ = capacity - 1;
    used_.reserve(entries + 1);
}

bool KlondikeSolver::VisitedSet::Contains(uint64_t key) const {
    if (key == 0) key = 1;
    for (uint64_t i = (key ^ (key >> 29)) & mask_; slots_[i] != 0; i = (i + 1) & mask_)
        if (slots_[i] == key) return true;
    return false;
}

bool KlondikeSolver::VisitedSet::Insert(uint64_t key) {
    if (key == 0) key = 1;  // 0 marks a free slot
    uint64_t i = (key ^ (key >> 29)) & mask_;
    while (slots_[i] != 0) {
        if (slots_[i] == key) return false;
        i = (i + 1) & mask_;
    }
    slots_[i] = key;
    used_.push_back(static_cast<uint32_t>(i));
    return true;
}

void KlondikeSolver::VisitedSet::Clear() {
    for (uint32_t i : used_)
        slots_[i] = 0;
    used_.clear();
}

size_t KlondikeSolver::VisitedSet::Bytes() const {
    return slots_.size() * sizeof(uint64_t) + used_.capacity() * sizeof(uint32_t);
}

KlondikeSolver::KlondikeSolver(uint64_t nodeLimit) : nodeLimit_(nodeLimit), visited_(nodeLimit) {
    frames_.reserve(kMaxDepth);
}

size_t KlondikeSolver::MemoryBound() const {
    return visited_.Bytes() +
           kMaxDepth * (sizeof(Frame) + KlondikeMoveList::kCapacity * sizeof(KlondikeMove));
}

bool KlondikeSolver::OrderedMoves(const KlondikePosition& pos, const KlondikeMove* last, bool parentBound,
                                  bool quick) {
    pos.GenerateMoves(scratch_);

    Restriction r = Restrict(pos, last);
    bool bound = r.Bound();
    if (!bound)
        for (const auto& m : scratch_) {
            bool toCollect = m.kind == EMoveKind::SiteToCollect ||
                             (m.kind == EMoveKind::TalonToCollect && pos.drawCount() == 1);
            if (toCollect && SafeToCollect(pos, MovedCard(pos, m), quick)) {
                moves_.push_back(m);
                return bound;
            }
        }

    // Cards that can be moved now or after clicks: face up in a column, or in the talon.
    uint64_t movable = 0;
    bool kingToFill = false, emptyColumn = false;
    for (int s = 0; s < kSiteCount; ++s) {
        const auto& site = pos.site(s);
        emptyColumn |= site.count == 0;
        for (int i = site.hidden; i < site.count; ++i) {
            movable |= 1ull << site.cards[i];
            kingToFill |= i > 0 && NumOfId(site.cards[i]) == kKing;
        }
    }
    for (int i = 0; i < pos.talonCount(); ++i) {
        movable |= 1ull << pos.talon(i);
        kingToFill |= NumOfId(pos.talon(i)) == kKing;
    }
    // Whether one of the two cards that fit onto card could come onto it.
    auto baseWanted = [&](int card) {
        int num = NumOfId(card);
        if (num == 1) return false;
        int a = (SuitOfId(card) ^ 1) * kKing + num - 2, b = (SuitOfId(card) ^ 3) * kKing + num - 2;
        return ((movable >> a) & 1) || ((movable >> b) & 1);
    };

    // A card that part of a run was moved off may need a place made for it first: talon or foundation
    // cards put on a column, the first of which binds the next move to that column, down to one it fits.
    auto landsFreed = [&](const KlondikeMove& m) {
        if (r.needFrom < 0) return false;
        const auto& site = pos.site(r.needFrom);
        int freed = site.cards[site.count - 1], card = MovedCard(pos, m);
        int gap = NumOfId(card) - NumOfId(freed);
        return gap > 0 && ((SuitOfId(card) ^ SuitOfId(freed)) & 1) == (gap & 1);
    };

    std::array<std::pair<int, int>, KlondikeMoveList::kCapacity> ranked;
    int n = 0;
    for (int i = 0; i < scratch_.size(); ++i) {
        const KlondikeMove& m = scratch_[i];
        bool fromColumn = m.kind == EMoveKind::SiteToSite || m.kind == EMoveKind::SiteToCollect;
        bool ontoColumn = m.kind == EMoveKind::SiteToSite || m.kind == EMoveKind::TalonToSite ||
                          m.kind == EMoveKind::CollectToSite;
        bool fromTalon = m.kind == EMoveKind::TalonToSite || m.kind == EMoveKind::TalonToCollect;
        if (bound && !(ontoColumn && m.to == r.needOnto) && !(fromColumn && m.from == r.needFrom) &&
            !(r.talonNext && fromTalon) && !(m.kind != EMoveKind::SiteToSite && ontoColumn && landsFreed(m)))
            continue;
        // The exact pass leaves out only what the parent tries itself: a run that uncovered a card there
        // could have gone on from there at once.
        bool direct = quick || (last && !parentBound && last->kind == EMoveKind::SiteToSite && last->flip);
        if (direct && fromColumn && m.from == r.lastTo && m.count == r.lastCount) continue;
        int card = MovedCard(pos, m);
        int priority = 0;
        switch (m.kind) {
            case EMoveKind::SiteToCollect:
                priority = m.flip ? 1000 + pos.site(m.from).hidden : 600;
                break;
            case EMoveKind::TalonToCollect:
                priority = 700 - m.clicks;
                break;
            case EMoveKind::TalonToSite:
                if (pos.drawCount() == 1 && !baseWanted(card)) continue;
                priority = (pos.site(m.to).count == 0 ? 300 : 500) - m.clicks;
                break;
            case EMoveKind::SiteToSite: {
                const auto& from = pos.site(m.from);
                int start = from.count - m.count;
                if (m.flip) {
                    priority = 900 + from.hidden;
                } else if (start == 0) {
                    // Emptying a column helps only a King that could come into it.
                    if (pos.site(m.to).count == 0 || emptyColumn || !kingToFill) continue;
                    priority = 400;
                } else {
                    int under = from.cards[start - 1];
                    priority = pos.collect(SuitOfId(under)) == NumOfId(under) - 1 ? 450 : 200;
                }
                break;
            }
            case EMoveKind::CollectToSite: {
                int num = NumOfId(card), suit = SuitOfId(card);
                if (num <= 2 || (pos.collect(suit ^ 1) >= num - 1 && pos.collect(suit ^ 3) >= num - 1) ||
                    !baseWanted(card))
                    continue;
                priority = 100;
                break;
            }
        }
        ranked[n++] = {priority, i};
    }
    // Stable insertion sort, highest priority first: the lists are short.
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && ranked[j - 1].first < ranked[j].first; --j)
            std::swap(ranked[j - 1], ranked[j]);
    for (int i = 0; i < n; ++i)
        moves_.push_back(scratch_[ranked[i].second]);
    return bound;
}

void KlondikeSolver::PushFrame(const KlondikePosition& pos, const KlondikeMove& move, bool quick) {
    Frame f;
    f.begin = static_cast<uint32_t>(moves_.size());
    f.bound =
        OrderedMoves(pos, frames_.empty() ? nullptr : &move, !frames_.empty() && frames_.back().bound, quick);
    f.end = static_cast<uint32_t>(moves_.size());
    f.next = f.begin;
    f.move = move;
    frames_.push_back(f);
}

SolveReport KlondikeSolver::Solve(const KlondikePosition& start) {
    SolveReport report;
    solution_.clear();
    if (KnownWin(start)) {
        report.result = ESolveResult::Won;
        return report;
    }
    // Quick passes, each with a sixth of the nodes, find most wins: the first ones allow only a few moves
    // in a row that neither uncover a card nor fill a foundation, so they stay small.
    for (int idleCap : {2, 4, 8}) {
        report.result = Search(start, true, nodeLimit_ / 6, report.nodes, idleCap);
        if (report.result == ESolveResult::Won) return report;
        solution_.clear();
    }
    // Then the exact pass; under draw 3 first the same deal under draw 1, with half of what is left: its
    // space is smaller, and a deal lost there is lost under draw 3 too.
    if (start.drawCount() > 1) {
        ESolveResult relaxed =
            Search(start.WithDrawCount(1), false, (nodeLimit_ - report.nodes) / 2, report.nodes, kNoIdleCap);
        solution_.clear();
        if (relaxed == ESolveResult::Lost) {
            report.result = relaxed;
            return report;
        }
    }
    report.result = Search(start, false, nodeLimit_ - report.nodes, report.nodes, kNoIdleCap);
    return report;
}

ESolveResult KlondikeSolver::Search(const KlondikePosition& start, bool quick, uint64_t budget,
                                    uint64_t& nodes, int idleCap) {
    frames_.clear();
    moves_.clear();
    visited_.Clear();
    if (budget == 0) return ESolveResult::Unknown;
    KlondikePosition pos = start;
    visited_.Insert(pos.Hash());
    ++nodes;
    PushFrame(pos, {}, quick);
    uint64_t expanded = 1;
    bool cut = false;
    while (!frames_.empty()) {
        Frame& f = frames_.back();
        if (f.next == f.end) {
            if (frames_.size() > 1) pos.Undo(f.move);
            moves_.resize(f.begin);
            frames_.pop_back();
            continue;
        }
        KlondikeMove m = moves_[f.next++];
        bool progress = m.flip || m.kind == EMoveKind::SiteToCollect || m.kind == EMoveKind::TalonToCollect;
        int idle = progress ? 0 : f.idle + 1;
        if (idleCap < kNoIdleCap && idle > idleCap) continue;
        pos.Apply(m);
        if (KnownWin(pos)) {
            for (size_t i = 1; i < frames_.size(); ++i)
                solution_.push_back(frames_[i].move);
            solution_.push_back(m);
            return ESolveResult::Won;
        }
        // The exact pass keeps a bound position apart from the same cards unbound; one seen unbound has had
        // (or is having) every move tried, the bound ones among them.
        uint64_t key = pos.Hash();
        if (!quick) {
            Restriction r = Restrict(pos, &m);
            if (r.Bound()) {
                if (visited_.Contains(key)) {
                    pos.Undo(m);
                    continue;
                }
                key ^= BoundKey(pos, r);
            }
        }
        if (!visited_.Insert(key)) {
            pos.Undo(m);
            continue;
        }
        if (expanded == budget) return ESolveResult::Unknown;
        ++expanded;
        ++nodes;
        if (frames_.size() >= kMaxDepth) {
            cut = true;
            pos.Undo(m);
            continue;
        }
        PushFrame(pos, m, quick);
        frames_.back().idle = static_cast<uint8_t>(std::min(idle, kNoIdleCap));
    }
    return cut ? ESolveResult::Unknown : ESolveResult::Lost;
}

}  // namespace content
