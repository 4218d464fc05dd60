// ChallengeMonth: the in-memory tally of one calendar month of the daily challenge: its passed days
// (crowns), the medal they reach (wood, silver, gold, each at a threshold of the MonthChallengeReward sheet)
// and which of the month's three medal boxes are claimed. Made by DailyChallengeData on first request and
// rebuilt from the day records at every start; the claims that survive a restart live in the month's box
// record.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/utilities/action_list.h"
#include "engine/core/math.h"

namespace solitaire {

class DailyData;
class DailyChallengeData;

enum class EMonthMedalLevel : int32_t {
    none = 0,
    wood = 1,
    silver = 2,
    gold = 3,
};

enum class EMonthMedalStatus : int32_t {
    Unknow = 0,
    Lock = 1,
    UnLock = 2,
    Claimed = 3,
};

class ChallengeMonth : public std::enable_shared_from_this<ChallengeMonth> {
public:
    // owner: the record whose box records and screen flags the month uses.
    ChallengeMonth(int32_t year, int32_t month, std::weak_ptr<DailyChallengeData> owner);

    int32_t year() const { return _year; }
    int32_t month() const { return _month; }
    EMonthMedalLevel medals() const { return _medals; }
    int32_t monthCrowns() const { return _monthCrowns; }
    int32_t monthDays() const { return _monthDays; }

    // A day of the month. At start-up (isInit) a passed day counts its crown and restores the claims; later
    // a day that is not passed yet is followed until it passes.
    void AddDayData(const std::shared_ptr<DailyData>& data, bool isInit);
    // The day has become passed: one crown, the bar step and, when the medal rises, onGetMedals and the
    // claim button step.
    void OnDayPassChallenge(const std::shared_ptr<DailyData>& obj);
    void UpdateMedals();
    // Claimed boxes from the month's box record; a month without one (older than last month) has all.
    void InitMedalsAwardStatus();

    // Crowns needed for the medal: the last matching sheet row, else wood 10, silver 20, gold every day.
    int32_t getMonthMedalsByLevel(EMonthMedalLevel level) const;
    EMonthMedalStatus CheckMedalAwardStatus(EMonthMedalLevel medalLevel) const;
    // Records the claim of the box (saved in the box record) and broadcasts the box refresh.
    void DoGetMedalAward(EMonthMedalLevel level);
    // The box's rewards: every reward of every matching sheet row in row order; empty for none.
    std::vector<engine::Vector3> GetMonthRewardData(EMonthMedalLevel medalLevel) const;
    // One-time repair: the box record claims every box the month's crowns reach.
    void Fix421();

    // Raised with the number of levels the medal rose.
    ActionList<int32_t> onGetMedals;
    // Claimed boxes: index 0 wood, 1 silver, 2 gold.
    std::array<bool, 3> hasGotMedalAward{};

private:
    // The sheet key of this month's row of the level: month, a 0, the level (1203: December gold).
    int32_t RowKey(EMonthMedalLevel level) const;
    EMonthMedalLevel LevelOfCrowns() const;

    int32_t _year;
    int32_t _month;
    int32_t _monthDays;
    EMonthMedalLevel _medals = EMonthMedalLevel::none;
    int32_t _monthCrowns = 0;
    std::vector<std::shared_ptr<DailyData>> _dayList;
    std::weak_ptr<DailyChallengeData> _owner;
};

}  // namespace solitaire
