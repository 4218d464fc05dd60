/*
 * Scores by the mode set with InitMode: InitScore gives the opening value and GetMoveScore sends
 * each move to the Normal or the Vegas rules. Nothing but the mode is kept here, so the caller
 * holds the running score.
 */
#include "game/data/game_play_score_handle.h"

#include <algorithm>
#include <cstdint>

#include "app/archive/archive.h"
#include "framework/entry/z.h"

namespace solitaire {
namespace {

void LogUnknownMode(EGameScoreMode mode) {
    Zanvo::Z::LogError("未定义的分数模式" + NameOf(mode));
}

}  // namespace

int32_t GamePlayScoreHandle::InitScore() const {
    switch (_mode) {
        case EGameScoreMode::Normal:
            return 0;
        case EGameScoreMode::Vegas:
            return -52;
        // A carried score of 100 opens the deal at 48. The subtraction is done in 64 bits so that
        // it cannot overflow before the bound is applied.
        case EGameScoreMode::Vegas_Cumulative: {
            auto archive = Zanvo::Z::ArchiveModule<Archive>();
            int64_t carried = archive ? archive->GamePlayRecord()->VegasComulativeScore(false) : 0;
            // A carried score near the 32-bit bound stays at it.
            return static_cast<int32_t>(std::max<int64_t>(carried - 52, INT32_MIN));
        }
    }
    LogUnknownMode(_mode);
    return 0;
}

int32_t GamePlayScoreHandle::GetMoveScore(const ScoreSlot& from, const ScoreSlot& to, int32_t cardCount,
                                          bool flip) const {
    switch (_mode) {
        case EGameScoreMode::Normal:
            return NormalMoveScore(from, to, cardCount, flip);
        case EGameScoreMode::Vegas:
        case EGameScoreMode::Vegas_Cumulative:
            return VegasMoveScore(from, to);
    }
    LogUnknownMode(_mode);
    return 0;
}

int32_t GamePlayScoreHandle::NormalMoveScore(const ScoreSlot& from, const ScoreSlot& to, int32_t cardCount,
                                             bool flip) {
    bool fromCollect = from.kind == ESlotKind::Collect;
    bool toCollect = to.kind == ESlotKind::Collect;
    int32_t score = 0;
    // Counts are those after the move. Three cards that empty their column onto four others leave
    // to.count 7, not 3, and score 5; moved to an empty column they leave 3 and score 0, so
    // shifting a whole column about earns nothing.
    if (toCollect && !fromCollect)
        score = 15;
    else if (fromCollect && !toCollect)
        score = -15;
    else if (fromCollect && toCollect)
        score = 0;
    else if (from.kind == ESlotKind::Draw && to.kind == ESlotKind::Site)
        score = 5;
    else if (from.kind == ESlotKind::Site && to.kind == ESlotKind::Site && from.count == 0 &&
             to.count != cardCount)
        score = 5;
    // The flip bonus comes on top: a foundation move that turns up a card gives 20.
    return flip ? score + 5 : score;
}

int32_t GamePlayScoreHandle::VegasMoveScore(const ScoreSlot& from, const ScoreSlot& to) {
    bool fromCollect = from.kind == ESlotKind::Collect;
    bool toCollect = to.kind == ESlotKind::Collect;
    if (toCollect && !fromCollect) return 5;
    if (fromCollect && !toCollect) return -15;
    return 0;
}

}  // namespace solitaire
