/*
 * Keeps the card lists of a deal in progress and decides whether that deal can be taken up again.
 * CardDataValid looks only at the cards, while CheckDailyDataValid and CheckPuzzleDataValid look
 * at the saved dates, the day's record or the puzzle piece, so neither kind of check covers the
 * other. The last two change nothing in the deal and answer through needNew and the return value.
 */
#include "app/records/game_play_data.h"

#include <array>
#include <cstdlib>
#include <string>

#include "app/archive/archive.h"
#include "app/records/i_daily_challenge_module.h"
#include "app/records/i_puzzle_activity_module.h"
#include "framework/entry/z.h"

namespace solitaire {
namespace {

const char* Flag(bool value) {
    return value ? "True" : "False";
}

// Index 0..51 of a card, face up or down (save code +-(suit x 100 + number 1..13)); -1 for any other value.
int CardIndex(int32_t saveCode) {
    // Widened to 64 bits first because the absolute value of the smallest 32-bit integer does not
    // fit in 32 bits. For -213 the code is 213, suit 2, number 13 and index 2 x 13 + 13 - 1 = 38.
    int64_t code = std::abs(static_cast<int64_t>(saveCode));
    int64_t suit = code / 100;
    int64_t num = code % 100;
    if (suit > 3 || num < 1 || num > 13) return -1;
    return static_cast<int>(suit * 13 + num - 1);
}

}  // namespace

void GamePlayData::SetCardDatas(int32_t layoutId, EGameMode mode,
                                const std::vector<Zanvo::BaseIntList>& siteSlot,
                                const std::vector<Zanvo::BaseIntList>& slots,
                                const std::vector<int32_t>& draw, const std::vector<int32_t>& deck) {
    _mode = mode;
    _layoutId = layoutId;
    _siteCardList = siteSlot;
    _slotList = slots;
    _drawList = draw;
    _deckList = deck;
}

void GamePlayData::ResetPlayData() {
    score = 0;
    time = 0;
    step = 0;
    _siteCardList.clear();
    _slotList.clear();
    _deckList.clear();
    _drawList.clear();
    _deckRecordList.clear();
    _darkCardsList.clear();
    _firstPlayDate = -1;
    _lastSelectDate = -1;
    _lastPuzzleId = -1;
}

void GamePlayData::Clear() {
    ResetPlayData();
    _layoutId = -1;
}

bool GamePlayData::CardDataValid() const {
    if (_siteCardList.size() > 7 || _slotList.size() > 4) return false;
    std::array<bool, 52> seen{};
    int count = 0;
    auto take = [&](const std::vector<int32_t>& codes) {
        for (int32_t code : codes) {
            int index = CardIndex(code);
            // The index drops the sign, so 213 and -213 count as the same card and the second one
            // fails.
            if (index < 0 || seen[static_cast<size_t>(index)]) return false;
            seen[static_cast<size_t>(index)] = true;
            ++count;
        }
        return true;
    };
    for (const auto& pile : _siteCardList)
        if (!take(pile.list)) return false;
    for (const auto& pile : _slotList)
        if (!take(pile.list)) return false;
    // Repeats were refused above, so 52 cards taken means each index from 0 to 51 was seen once; a
    // short or empty deal fails here.
    return take(_drawList) && take(_deckList) && count == 52;
}

bool GamePlayData::CheckDailyDataValid(bool fromEntry, bool& needNew) const {
    needNew = false;
    auto daily = IDailyChallengeModule::Find();
    int64_t now = daily ? daily->selectDate().Date().Ticks() : -1;
    std::shared_ptr<DailyData> day;
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    if (_lastSelectDate != -1 && archive)
        day = archive->DailyChallengeData()->GetData(engine::DateTime(_lastSelectDate), false, false);
    bool valid = true;
    // At the entry the answer is the return value and needNew stays false; otherwise the return
    // value is true and only needNew tells. A passed day whose layout is still set does not by
    // itself ask for a new deal.
    if (fromEntry)
        valid = day && _lastSelectDate != -1 && !day->_isPass && day->_layoutId != -1;
    else
        needNew = _lastSelectDate != now || !day || (day->_isPass && day->_layoutId == -1);
    Zanvo::Z::LogWarning(std::string("CheckDailyDataValid fromEntry == ") + Flag(fromEntry) +
                         "  lastSelect == " + std::to_string(_lastSelectDate) +
                         "  nowSelect == " + std::to_string(now));
    Zanvo::Z::LogWarning(std::string("needNew == ") + Flag(needNew));
    return valid;
}

bool GamePlayData::CheckPuzzleDataValid(bool fromEntry, bool& needNew) const {
    needNew = false;
    auto puzzle = IPuzzleActivityModule::Find();
    std::vector<int64_t> dates;
    // Without an event period both the result and needNew are false, so needNew means something
    // only when the result is true.
    if (!puzzle || !puzzle->GetCurActivityDate(dates) || dates.size() < 2) return false;
    int64_t start = dates[0];
    int64_t end = dates[1];
    // -1 (never saved) counts as before the start.
    bool outside = _firstPlayDate == -1 || _firstPlayDate < start || _firstPlayDate > end;
    // The entry checks the period only; the piece is compared on the other path.
    if (fromEntry) {
        if (outside) return false;
    } else {
        needNew = outside || _lastPuzzleId != puzzle->curPuzzleIdx();
    }
    Zanvo::Z::LogWarning(std::string("CheckPuzzleDataValid fromEntry == ") + Flag(fromEntry) +
                         "  needNew == " + Flag(needNew));
    return true;
}

}  // namespace solitaire
