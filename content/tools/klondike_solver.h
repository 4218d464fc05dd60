// KlondikeSolver: decides whether a Klondike position can be won when every card is known. Depth-first
// searches over the moves of the rules, with a set of visited positions (by their canonical hash: columns
// in any order, waste counts that reach the same talon cards alike) and the usual reductions: a card that
// no other card can still need goes to its foundation at once without trying anything else, a whole column
// never moves to an empty one, a King moves to an empty column only with something under it, part of a run
// moves only to free the card under it, and a foundation card comes back only when a lower card of the
// other colour may still want it. Talon moves go straight to each card that clicks bring to the top.
//
// Quick passes first look for a win with reductions that may miss one; then an exact pass, whose
// reductions lose no win: a move that binds the next one (see Restriction) is part of the visited set's
// key. Only the exact pass answers Lost, so a lost deal is one whose whole reduced space was searched.
// Under draw 3 the exact pass first searches the deal under draw 1, where every talon card is in reach:
// lost there, it is lost under draw 3. Every won answer comes with its moves. Past the node limit (all
// passes together) the answer is Unknown.
//
// Memory is bounded by the node limit: the visited set holds at most one entry per node (8 bytes in a table
// of at least twice the limit, plus 4 bytes to clear it), and the path is at most kMaxDepth frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/rules/klondike_position.h"

namespace content {

enum class ESolveResult {
    Won,
    Lost,
    Unknown,
};

const char* SolveResultName(ESolveResult result);

struct SolveReport {
    ESolveResult result = ESolveResult::Unknown;
    uint64_t nodes = 0;  // positions expanded
};

class KlondikeSolver {
public:
    static constexpr uint64_t kDefaultNodeLimit = 4000000;
    static constexpr size_t kMaxDepth = 4096;
    // Limits above this one would ask for more memory than a machine has.
    static constexpr uint64_t kMaxNodeLimit = 100000000;

    explicit KlondikeSolver(uint64_t nodeLimit = kDefaultNodeLimit);

    SolveReport Solve(const solitaire::rules::KlondikePosition& start);
    // The moves of the last won search, from the start; empty otherwise. The search stops at a position
    // that is known to win (no face-down card left under draw 1, or nothing left outside the columns).
    const std::vector<solitaire::rules::KlondikeMove>& Solution() const { return solution_; }

    uint64_t nodeLimit() const { return nodeLimit_; }
    // The most memory a search holds, in bytes, with the move lists at their capacity.
    size_t MemoryBound() const;

private:
    static constexpr int kNoIdleCap = 255;

    struct Frame {
        uint32_t begin = 0;
        uint32_t end = 0;
        uint32_t next = 0;
        bool bound = false;  // the move that led here restricts the next one
        uint8_t idle = 0;    // moves since the last that uncovered a card or filled a foundation
        solitaire::rules::KlondikeMove move;  // the move that led here
    };

    class VisitedSet {
    public:
        explicit VisitedSet(uint64_t entries);
        // False when the key was there already.
        bool Insert(uint64_t key);
        bool Contains(uint64_t key) const;
        void Clear();
        size_t Bytes() const;

    private:
        std::vector<uint64_t> slots_;
        std::vector<uint32_t> used_;
        uint64_t mask_ = 0;
    };

    // One depth-first pass of at most budget positions: Won (solution_ set), Lost when it ran out of moves,
    // Unknown past the budget or the depth. The quick pass adds reductions that may miss a win, and so may
    // a cap on the moves in a row that make no progress; only an exact pass without a cap may answer Lost.
    ESolveResult Search(const solitaire::rules::KlondikePosition& start, bool quick, uint64_t budget,
                        uint64_t& nodes, int idleCap);
    void PushFrame(const solitaire::rules::KlondikePosition& pos, const solitaire::rules::KlondikeMove& move,
                   bool quick);
    // Appends the moves worth trying, best first; true when the last move bound the next one.
    bool OrderedMoves(const solitaire::rules::KlondikePosition& pos,
                      const solitaire::rules::KlondikeMove* last, bool parentBound, bool quick);

    uint64_t nodeLimit_;
    VisitedSet visited_;
    std::vector<Frame> frames_;
    std::vector<solitaire::rules::KlondikeMove> moves_;
    std::vector<solitaire::rules::KlondikeMove> solution_;
    solitaire::rules::KlondikeMoveList scratch_;
};

}  // namespace content
