// GamePlayScoreHandle: a deal's starting score and each move's score change under the deal's scoring mode
// (Normal, Vegas, Vegas_Cumulative). The running score is never clamped; undo subtracts a move's change.
#pragma once

#include <cstdint>

#include "app/records/game_enums.h"

namespace solitaire {

// The pile kinds of the table: tableau column, foundation, waste, stock.
enum class ESlotKind : int32_t {
    Site = 0,
    Collect = 1,
    Draw = 2,
    Deck = 3,
};

// A pile as a move's score reads it: its kind and its card count after the move.
struct ScoreSlot {
    ESlotKind kind = ESlotKind::Site;
    int32_t count = 0;
};

class GamePlayScoreHandle {
public:
    EGameScoreMode mode() const { return _mode; }
    void InitMode(EGameScoreMode mode) { _mode = mode; }

    // Normal 0; Vegas -52; Vegas_Cumulative the carried score - 52.
    int32_t InitScore() const;
    // The change of one move, after its cards have moved: cardCount cards, flip when it turned up a
    // face-down tableau card.
    int32_t GetMoveScore(const ScoreSlot& from, const ScoreSlot& to, int32_t cardCount, bool flip) const;

    static int32_t NormalMoveScore(const ScoreSlot& from, const ScoreSlot& to, int32_t cardCount, bool flip);
    static int32_t VegasMoveScore(const ScoreSlot& from, const ScoreSlot& to);

private:
    EGameScoreMode _mode = EGameScoreMode::Normal;
};

}  // namespace solitaire
