// IDailyChallengeModule: what the game asks of the daily challenge module: the day chosen on its screen,
// that day's record and the month's crowns, and the day played and won. The module registers with the entry
// object and is found by this face; without it no day is selected.
#pragma once

#include <cstdint>
#include <memory>

#include "app/records/daily_challenge_data.h"
#include "engine/core/date_time.h"
#include "framework/entry/z.h"

namespace solitaire {

class IDailyChallengeModule {
public:
    virtual ~IDailyChallengeModule() = default;

    // The day chosen on the daily challenge screen (its midnight).
    virtual engine::DateTime selectDate() const = 0;
    // The record of the selected day; null when no day is selected.
    virtual std::shared_ptr<DailyData> curChallengeDayData() const = 0;
    // Crowns (daily challenges won) in the month of the selected date.
    virtual int32_t GetMonthChallengeCount() = 0;
    // Makes date the day being played, creating and saving its record when missing.
    virtual void ContinueChallenge(const engine::DateTime& date) = 0;
    // A daily deal of the day being played was won.
    virtual void PassChallenge() = 0;

    // The registered module, or null.
    static std::shared_ptr<IDailyChallengeModule> Find() { return Zanvo::Z::Module<IDailyChallengeModule>(); }
};

}  // namespace solitaire
