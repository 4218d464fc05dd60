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
// below it; or they hold the number two below and the other suit of this colour three below, so that the
// cards that could use it as a base can go to their foundations instead (Aces and twos are never needed).
bool SafeToCollect(const KlondikePosition& pos, int card) {
    int num = NumOfId(card), suit = SuitOfId(card);
    int other = std::min(pos.collect(suit ^ 1), pos.collect(suit ^ 3));
    return num <= 2 || other >= num - 1 || (other >= num - 2 && pos.collect(suit ^ 2) >= num - 3);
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
// foundation or talon card put on a column is a base for the next move (or, under draw 3, makes way for
// the next talon move); part of a run moved away frees the card under it; an emptied column takes a King
// next. And the cards the last move put on a column do not move on at once: that could have been done
// directly.
struct Restriction {
    int needOnto = -1;
    int needFrom = -1;
    bool talonNext = false;
    int lastTo = -1;
    int lastCount = 0;
};

Restriction Restrict(const KlondikePosition& pos, const KlondikeMove* last) {
    Restriction r;
    if (!last) return r;
    if (last->kind == EMoveKind::CollectToSite) r.needOnto = last->to;
    if (last->kind == EMoveKind::TalonToSite) {
        r.needOnto = last->to;
        r.talonNext = pos.drawCount() > 1;
    }
    if (last->kind == EMoveKind::SiteToSite && !last->flip) {
        r.needOnto = last->from;
        if (pos.site(last->from).count > 0) r.needFrom = last->from;
    }
    if (last->kind != EMoveKind::SiteToCollect && last->kind != EMoveKind::TalonToCollect) {
        r.lastTo = last->to;
        r.lastCount = last->kind == EMoveKind::SiteToSite ? last->count : 1;
    }
    return r;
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

void KlondikeSolver::OrderedMoves(const KlondikePosition& pos, const KlondikeMove* last) {
    pos.GenerateMoves(scratch_);

    Restriction r = Restrict(pos, last);
    bool bound = r.needOnto >= 0;
    if (!bound)
        for (const auto& m : scratch_) {
            bool toCollect = m.kind == EMoveKind::SiteToCollect ||
                             (m.kind == EMoveKind::TalonToCollect && pos.drawCount() == 1);
            if (toCollect && SafeToCollect(pos, MovedCard(pos, m))) {
                moves_.push_back(m);
                return;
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

    std::array<std::pair<int, int>, KlondikeMoveList::kCapacity> ranked;
    int n = 0;
    for (int i = 0; i < scratch_.size(); ++i) {
        const KlondikeMove& m = scratch_[i];
        bool fromColumn = m.kind == EMoveKind::SiteToSite || m.kind == EMoveKind::SiteToCollect;
        bool ontoColumn = m.kind == EMoveKind::SiteToSite || m.kind == EMoveKind::TalonToSite ||
                          m.kind == EMoveKind::CollectToSite;
        bool fromTalon = m.kind == EMoveKind::TalonToSite || m.kind == EMoveKind::TalonToCollect;
        if (bound && !(ontoColumn && m.to == r.needOnto) && !(fromColumn && m.from == r.needFrom) &&
            !(r.talonNext && fromTalon))
            continue;
        if (fromColumn && m.from == r.lastTo && m.count == r.lastCount) continue;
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
}

void KlondikeSolver::PushFrame(const KlondikePosition& pos, const KlondikeMove& move) {
    Frame f;
    f.begin = static_cast<uint32_t>(moves_.size());
    OrderedMoves(pos, frames_.empty() ? nullptr : &move);
    f.end = static_cast<uint32_t>(moves_.size());
    f.next = f.begin;
    f.move = move;
    frames_.push_back(f);
}

SolveReport KlondikeSolver::Solve(const KlondikePosition& start) {
    SolveReport report;
    solution_.clear();
    frames_.clear();
    moves_.clear();
    visited_.Clear();
    KlondikePosition pos = start;
    if (KnownWin(pos)) {
        report.result = ESolveResult::Won;
        return report;
    }
    visited_.Insert(pos.Hash());
    report.nodes = 1;
    PushFrame(pos, {});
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
        pos.Apply(m);
        if (KnownWin(pos)) {
            for (size_t i = 1; i < frames_.size(); ++i)
                solution_.push_back(frames_[i].move);
            solution_.push_back(m);
            report.result = ESolveResult::Won;
            return report;
        }
        if (!visited_.Insert(pos.Hash())) {
            pos.Undo(m);
            continue;
        }
        if (++report.nodes > nodeLimit_) {
            report.result = ESolveResult::Unknown;
            return report;
        }
        if (frames_.size() >= kMaxDepth) {
            cut = true;
            pos.Undo(m);
            continue;
        }
        PushFrame(pos, m);
    }
    report.result = cut ? ESolveResult::Unknown : ESolveResult::Lost;
    return report;
}

}  // namespace content
