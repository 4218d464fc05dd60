// PuzzleActivityData: the saved state of the picture-puzzle event, with one PuzzlePicData per picture of the
// open period. Pictures are played in list order: the first is playable when the period opens, each next
// one once the one before has all its pieces; a complete picture can then be received. Picture and piece
// indexes outside the lists read as locked, without a picture, and change nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/json/record.h"

namespace solitaire {

class PuzzlePicData {
public:
    PuzzlePicData() = default;
    PuzzlePicData(int32_t picId, bool unlock);

    // Unlocked pieces.
    int32_t GetPuzzleProgress() const;
    bool IsAllPuzzleUnlock() const;
    // Ignored outside 0..15.
    void SetPuzzleUnlock(int32_t piece);
    // True when received: already, or complete now and marked received.
    bool TryReceive();

    // Key of a GameBg row, also the id of that background theme.
    int32_t _picId = 0;
    std::vector<bool> _puzzleUnlockList;
    bool _unlock = false;
    bool _received = false;
    // Layout remembered per piece, -1 for none.
    std::vector<int32_t> _layoutList;

    ENGINE_RECORD(_picId, _puzzleUnlockList, _unlock, _received, _layoutList)
};

class PuzzleActivityData {
public:
    // Pieces per picture.
    static constexpr int32_t MaxPuzzle = 16;

    int32_t _openCount = 0;
    bool _isOpen = false;
    int32_t _liveDay = 0;
    // Ticks of the period's end and start days at local midnight.
    int64_t _closeDateTick = 0;
    int64_t _startDateTick = 0;
    // PuzzleActivity row of the open period, kept after it closes.
    int32_t _activityKey = -1;
    int64_t _lastcloseTick = 0;
    std::vector<PuzzlePicData> _picPuzzleList;
    int32_t _layoutId = -1;

    // Opens a period with these pictures (the first playable); an open period is replaced, with an error.
    void InitOpen(const std::vector<int32_t>& picIds, int64_t startTick, int64_t closeTick, int32_t key);
    // Closes the period: its pictures and their progress are gone.
    void ActivityClose();
    // Unlocks a piece of the current picture; a complete picture makes the next one playable.
    void OnPassPuzzleLevel(int32_t piece);
    // The last picture of the unbroken run of playable pictures from the start; 0 when there is none.
    int32_t CurPicIndex() const;
    int32_t picCount() const { return static_cast<int32_t>(_picPuzzleList.size()); }
    int32_t GetPicId(int32_t i) const;
    bool IsPicUnlock(int32_t i) const;
    bool IsPicReceive(int32_t i) const;
    int32_t GetUnlockProgress(int32_t i) const;
    // The first locked piece, -1 when all are unlocked.
    int32_t GetLockPuzzle(int32_t i) const;
    std::vector<bool> GetPicPuzzleState(int32_t i) const;
    // True when picture i is received: already, or all its pieces are unlocked and it is received now.
    bool TryReceivePic(int32_t i);
    // The layout remembered for a piece of the current picture; -1 for none.
    int32_t GetPuzzleLayout(int32_t piece) const;
    void RecordeLayout(int32_t piece, int32_t layout);

    ENGINE_RECORD(_openCount, _isOpen, _liveDay, _closeDateTick, _startDateTick, _activityKey, _lastcloseTick,
                  _picPuzzleList, _layoutId)

private:
    const PuzzlePicData* Pic(int32_t i) const;
    PuzzlePicData* Pic(int32_t i);
};

inline PuzzlePicData::PuzzlePicData(int32_t picId, bool unlock)
    : _picId(picId),
      _puzzleUnlockList(PuzzleActivityData::MaxPuzzle, false),
      _unlock(unlock),
      _layoutList(PuzzleActivityData::MaxPuzzle, -1) {}

}  // namespace solitaire
