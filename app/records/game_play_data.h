// GamePlayData: a saved deal in progress: mode, scoring, layout, the 52 cards by pile as save codes (suit x
// 100 + number, negative when face down), score, time and moves. The archive keeps one per mode family; the
// daily and puzzle records also remember the day or piece their deal belongs to.
#pragma once

#include <cstdint>
#include <vector>

#include "app/records/game_enums.h"
#include "engine/json/record.h"
#include "framework/sheets/base_list.h"

namespace solitaire {

class GamePlayData {
public:
    EGameMode mode() const { return _mode; }
    EGameScoreMode scoreMode() const { return _scoreMode; }
    int32_t layoutId() const { return _layoutId; }
    const std::vector<Zanvo::BaseIntList>& siteCardList() const { return _siteCardList; }
    const std::vector<Zanvo::BaseIntList>& slotList() const { return _slotList; }
    const std::vector<int32_t>& deckList() const { return _deckList; }
    const std::vector<int32_t>& drawList() const { return _drawList; }
    const std::vector<int32_t>& deckRecordList() const { return _deckRecordList; }
    const std::vector<int32_t>& darkCardList() const { return _darkCardsList; }
    int64_t lastSelectDate() const { return _lastSelectDate; }
    int32_t lastSelectPuzzleId() const { return _lastPuzzleId; }

    // A position given as code lists: mode and layout set, the four card lists replaced; dates, puzzle
    // piece, score, time, moves, stock record and face-down list untouched.
    void SetCardDatas(int32_t layoutId, EGameMode mode, const std::vector<Zanvo::BaseIntList>& siteSlot,
                      const std::vector<Zanvo::BaseIntList>& slots, const std::vector<int32_t>& draw,
                      const std::vector<int32_t>& deck);
    void SetDeckRecord(const std::vector<int32_t>& deck) { _deckRecordList = deck; }
    // Score, time, moves, card lists, dates and puzzle piece back to none; mode, scoring and layout kept.
    void ResetPlayData();
    // As ResetPlayData, and no deal (layout -1).
    void Clear();
    // The saved position can be laid out: at most 7 tableau and 4 foundation lists, and the 52 cards each
    // exactly once (face down or up) over all piles.
    bool CardDataValid() const;
    // Whether the daily record may be resumed; needNew: it must be cleared first. fromEntry: the entry at
    // the end of the launch.
    bool CheckDailyDataValid(bool fromEntry, bool& needNew) const;
    // The same for the puzzle record, against the event's period and the piece being played.
    bool CheckPuzzleDataValid(bool fromEntry, bool& needNew) const;
    // The tutorial has ended: its record continues as the main game.
    void ResetGameModeToMain() { _mode = EGameMode::Main_Winning; }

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
