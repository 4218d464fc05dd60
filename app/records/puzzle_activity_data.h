// PuzzleActivityData: the saved state of the picture-puzzle event, with one PuzzlePicData per picture of the
// open period.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/json/record.h"

namespace solitaire {

class PuzzlePicData {
public:
    PuzzlePicData() = default;
    PuzzlePicData(int32_t picId, bool unlock);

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

    ENGINE_RECORD(_openCount, _isOpen, _liveDay, _closeDateTick, _startDateTick, _activityKey, _lastcloseTick,
                  _picPuzzleList, _layoutId)
};

inline PuzzlePicData::PuzzlePicData(int32_t picId, bool unlock)
    : _picId(picId),
      _puzzleUnlockList(PuzzleActivityData::MaxPuzzle, false),
      _unlock(unlock),
      _layoutList(PuzzleActivityData::MaxPuzzle, -1) {}

}  // namespace solitaire
