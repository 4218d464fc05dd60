// DailyRewardArchiveData: the saved state of the daily login reward.
#pragma once

#include <cstdint>

#include "engine/json/record.h"

namespace solitaire {

class DailyRewardArchiveData {
public:
    // Daily rewards received so far.
    int32_t receiveCount = 0;
    // Local date (at 00:00) of the last receipt in date-time ticks; 0 is never.
    int64_t lastDateTicks = 0;
    int64_t popDateTicks = 0;

    ENGINE_RECORD(receiveCount, lastDateTicks, popDateTicks)
};

}  // namespace solitaire
