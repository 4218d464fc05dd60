// DailyChallengeData: the saved record of the daily challenge: every day played (DailyData), the box claims
// of recent months (MonthChallengeRecord), crowns, medals, the win cup and the one-time repair marks. The
// month tallies (ChallengeMonth) are rebuilt from the days at every start and are not saved.
//
// Dates are naive local dates in date-time ticks; a day is the tick count of its midnight and "today" is the
// date part of the game clock, so days change at local midnight.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/records/challenge_month.h"
#include "app/utilities/action_list.h"
#include "engine/core/date_time.h"
#include "engine/core/math.h"
#include "engine/json/record.h"

namespace solitaire {

// Steps of the calendar screen raised while it may be closed: the screen plays each at its next opening and
// clears the flag when the step has ended.
struct DailyChallengeAnimFlags {
    // The played day's new level mark flies in.
    bool PlayMedalAnim = false;
    // The month's crown bar fills.
    bool GetGoldMedalAnim = false;
    // The claim button of a newly reached medal comes in.
    bool PlayClaimBtnAnim = false;
};

class DailyData : public std::enable_shared_from_this<DailyData> {
public:
    DailyData() = default;
    explicit DailyData(int64_t tick) : dateTick(tick) {}

    int64_t DateTick() const { return dateTick; }
    engine::DateTime Date() const { return engine::DateTime(dateTick); }
    int32_t ChallengLv() const { return challengLv; }
    // Stores at most 3.
    void ChallengLv(int32_t value) { challengLv = std::min(value, 3); }
    bool isPass() const { return _isPass; }
    int32_t layoutId() const { return _layoutId; }

    // A level of the day was won: the layout is cleared and, at level 3, the day becomes passed and raises
    // onPassChallenge once. Nothing for a day already passed.
    void PassChallenge();
    // Keeps the first layout given; a later one never replaces it.
    void SetLayoutId(int32_t layoutId) {
        if (_layoutId == -1) _layoutId = layoutId;
    }
    // Repairs of older archives: passed follows level 3; a passed day has level 3.
    void Fix260() {
        if (!_isPass) _isPass = challengLv == 3;
    }
    void Fix400() {
        if (_isPass) challengLv = 3;
    }

    // Raised with the day when it becomes passed; not saved.
    ActionList<const std::shared_ptr<DailyData>&> onPassChallenge;

    // Midnight of the day in date-time ticks.
    int64_t dateTick = 0;
    // Levels won that day, 0 to 3.
    int32_t challengLv = 0;
    bool _isPass = false;
    // Layout of the day's unfinished level, -1 for none.
    int32_t _layoutId = -1;

    ENGINE_RECORD(dateTick, challengLv, _isPass, _layoutId)
};

class MonthChallengeRecord {
public:
    // For the reader: a record saved without its mask keeps -1 until the start fills it in.
    MonthChallengeRecord() = default;
    MonthChallengeRecord(int32_t forYear, int32_t forMonth)
        : year(forYear), month(forMonth), claimedMask(0) {}

    // Claims one box; the count follows the mask.
    void Claim(int32_t level);
    // Sets the count and claims the lowest that many boxes.
    void SetClaimedCount(int32_t count);
    // Fills a mask left out by older archives with the lowest numOfClaimedBox boxes.
    void FixMask();

    int32_t year = 0;
    int32_t month = 0;
    // Medal boxes of the month already claimed, 0 to 3.
    int32_t numOfClaimedBox = 0;
    // Claimed boxes, bit 0 wood to bit 2 gold; -1 while unknown (older archives).
    int32_t claimedMask = -1;

    ENGINE_RECORD(year, month, numOfClaimedBox, claimedMask)
};

class DailyChallengeData : public std::enable_shared_from_this<DailyChallengeData> {
public:
    // The start-up: older-app import, box records of this and last month, indexes, repairs, totals.
    void Start();

    // The record of the day of date (its midnight); null when there is none and newData is false. A new
    // record is stored (SaveData) when save is set.
    std::shared_ptr<DailyData> GetData(const engine::DateTime& date, bool newData, bool save);
    // Indexes, lists and tallies a day that is not indexed yet.
    void SaveData(const std::shared_ptr<DailyData>& data);
    // The month's tally, made on first request.
    std::shared_ptr<ChallengeMonth> GetMonthData(int32_t year, int32_t month);
    // A level of the day was won (the day's record is made when missing).
    void OnPassChallenge(const engine::DateTime& challengeDate);
    // Today counts as a day with a won daily deal.
    void RecordChallenge();
    bool hasTodayChallenged() const;
    // Today's record exists and is passed.
    bool HasPassToday();

    bool notific() const { return _notific; }
    void notific(bool on) { _notific = on; }
    int32_t totalCrowns() const { return _totalCrowns; }
    int64_t LastPlayDateTick() const { return _lastPlayDateTick; }
    void LastPlayDateTick(int64_t ticks) { _lastPlayDateTick = ticks; }

    // Win cup: the wins the current level needs (-1 without a row), its gift and the previous level's
    // gift ((0, 0, 0) without a row or a reward).
    int32_t ChallengeWinsGap() const;
    engine::Vector3 UpdateWinlevelGift() const;
    engine::Vector3 LastWinLevelGift() const;
    int32_t ShowChallengeWin() const { return _challengeWins; }
    int32_t ShowChallengeLastWin() const { return _challengeLastWins; }
    // Counts one won daily deal; a completed level leaves its gift pending for the calendar.
    void WinAChallenge();

    // Gifts of completed win-cup levels that the calendar has not shown yet, oldest first. The calendar
    // shows the first and clears it when its display has ended.
    bool NeedShowWinLevelGift() const { return !_pendingWinGiftLevels.empty(); }
    engine::Vector3 PendingWinLevelGift() const;
    void ClearPendingWinLevelGift();

    // Box claims of a month: the count (-1 without a record), the mask (-1 without a record). A claim on
    // this or last month makes the month's record when it is missing; older months keep none.
    int32_t getBoxHasClaimed(int32_t year, int32_t month) const;
    int32_t getBoxClaimedMask(int32_t year, int32_t month) const;
    void addClaimedBox(int32_t year, int32_t month, int32_t level);
    void fixClaimedBox(int32_t year, int32_t month, int32_t fixNum);

    // Steps for the calendar screen; not saved.
    DailyChallengeAnimFlags animFlags;

    // Days played, in the order first played. Records are shared: the module and the tallies hold them.
    std::vector<std::shared_ptr<DailyData>> _dataList;
    std::vector<std::shared_ptr<MonthChallengeRecord>> _monthBoxList;
    // Date ticks of the last day a daily deal was won, and of the day last started from the calendar.
    int64_t _lastChallengeTick = 0;
    int64_t _lastPlayDateTick = 0;
    int32_t _totalCrowns = 0;
    int32_t _totalMedals = 0;
    int32_t _challengeWins = 0;
    int32_t _challengeLastWins = 0;
    int32_t _challengeWinLevel = 1;
    int32_t _totalWinLevelConfig = 0;
    bool _fix_260 = false;
    // The daily reminder switch.
    bool _notific = true;
    bool _fix_400 = false;
    bool _fix_421 = false;
    // Win-cup levels whose gift is still to be shown.
    std::vector<int32_t> _pendingWinGiftLevels;

    ENGINE_RECORD(_dataList, _monthBoxList, _lastChallengeTick, _lastPlayDateTick, _totalCrowns, _totalMedals,
                  _challengeWins, _challengeLastWins, _challengeWinLevel, _totalWinLevelConfig, _fix_260,
                  _notific, _fix_400, _fix_421, _pendingWinGiftLevels)

private:
    void SyncCocosData();
    void KeepRecentMonthBoxes();
    void IndexDays();
    void RunRepairs();
    void OnDayChanllenged(const std::shared_ptr<DailyData>& day);
    void OnGetMedals(int32_t num);
    // The first box record of the month, or null.
    MonthChallengeRecord* MonthBox(int32_t year, int32_t month) const;
    // The same; a missing record of this or last month is appended first.
    MonthChallengeRecord* MonthBoxForClaim(int32_t year, int32_t month);
    engine::Vector3 GiftOfLevel(int32_t level) const;

    std::unordered_map<int64_t, std::shared_ptr<DailyData>> _tick2DataDict;
    std::map<int32_t, std::map<int32_t, std::shared_ptr<ChallengeMonth>>> _ym2MonthDataDict;
};

}  // namespace solitaire
