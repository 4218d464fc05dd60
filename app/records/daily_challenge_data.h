// DailyChallengeData: the saved record of the daily challenge: every day played (DailyData), the box claims
// of recent months (MonthChallengeRecord), crowns, medals, the win cup and the one-time repair marks.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/json/record.h"

namespace solitaire {

class DailyData {
public:
    DailyData() = default;
    explicit DailyData(int64_t tick) : dateTick(tick) {}

    int64_t DateTick() const { return dateTick; }
    // Keeps the first layout given; a later one never replaces it.
    void SetLayoutId(int32_t layoutId) {
        if (_layoutId == -1) _layoutId = layoutId;
    }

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
    MonthChallengeRecord() = default;
    MonthChallengeRecord(int32_t forYear, int32_t forMonth) : year(forYear), month(forMonth) {}

    int32_t year = 0;
    int32_t month = 0;
    // Medal boxes of the month already claimed, 0 to 3.
    int32_t numOfClaimedBox = 0;

    ENGINE_RECORD(year, month, numOfClaimedBox)
};

class DailyChallengeData {
public:
    // Called when the archive starts.
    void Start() {}

    // The record of the day of date (its midnight); null when there is none and newData is false. A new
    // record joins the list when save is set.
    std::shared_ptr<DailyData> GetData(const engine::DateTime& date, bool newData, bool save) {
        int64_t day = date.Date().Ticks();
        for (const auto& data : _dataList)
            if (data && data->dateTick == day) return data;
        if (!newData) return nullptr;
        auto data = std::make_shared<DailyData>(day);
        if (save) _dataList.push_back(data);
        return data;
    }

    // Records are shared: the challenge module and the month tallies hold them.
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

    ENGINE_RECORD(_dataList, _monthBoxList, _lastChallengeTick, _lastPlayDateTick, _totalCrowns, _totalMedals,
                  _challengeWins, _challengeLastWins, _challengeWinLevel, _totalWinLevelConfig, _fix_260,
                  _notific, _fix_400, _fix_421)
};

}  // namespace solitaire
