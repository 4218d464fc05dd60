// GamePlayData: a saved deal in progress: mode, scoring, layout, the 52 cards by pile as save codes (suit x
// 100
// + number, negative when face down), score, time and moves. The archive keeps one per mode family.
#pragma once

#include <cstdint>
#include <vector>

#include "app/records/game_enums.h"
#include "engine/json/record.h"
#include "framework/sheets/base_list.h"

namespace solitaire {

class GamePlayData {
public:
    EGameMode _mode = EGameMode::Main_Winning;
    // Set before every use.
    EGameScoreMode _scoreMode = static_cast<EGameScoreMode>(0);
    // Layout sheet key of the deal; -1: no deal.
    int32_t _layoutId = -1;
    // Puzzle deal: the local day it was first saved, in date-time ticks, and its piece; -1: none.
    int64_t _firstPlayDate = -1;
    int32_t _lastPuzzleId = -1;
    // Daily deal: the challenge day it belongs to, in date-time ticks; -1: none.
    int64_t _lastSelectDate = -1;
    // The 7 tableau piles from the left and the 4 foundations, bottom card first.
    std::vector<Zanvo::BaseIntList> _siteCardList;
    std::vector<Zanvo::BaseIntList> _slotList;
    // The stock, its top card first; the waste, bottom first.
    std::vector<int32_t> _deckList;
    std::vector<int32_t> _drawList;
    // The stock as dealt, plain codes, for replays.
    std::vector<int32_t> _deckRecordList;
    // Tableau cards face down since the deal.
    std::vector<int32_t> _darkCardsList;
    int32_t score = 0;
    // Play time in seconds.
    float time = 0;
    int32_t step = 0;

    ENGINE_RECORD(_mode, _scoreMode, _layoutId, _firstPlayDate, _lastPuzzleId, _lastSelectDate, _siteCardList,
                  _slotList, _deckList, _drawList, _deckRecordList, _darkCardsList, score, time, step)
};

}  // namespace solitaire
