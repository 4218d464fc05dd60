// KZOPSLoopModel: the activation record of one item group, saved with the user statistics: the window in
// which the group's items may run, the shows and completed actions counted in it, and manual progress.
#pragma once

#include <cstdint>
#include <string>

#include "engine/json/record.h"

namespace Kuzo {

struct KZOPSLoopModel {
    std::string id;                // the item whose offer made the record; it holds the group's window
    std::string group;             // records are looked up by it
    int64_t startTime = 0;         // start of the window; in the future: cool-down until then
    int64_t endTime = 0;           // end of the window; 0 or less: none (-1 is written)
    int64_t outsideEndTime = 0;    // end of the whole series of windows; 0 or less: none
    int32_t progress = 0;          // 0 automatic, 1 manual running, 3 manual completed
    int32_t times = 0;             // completed actions
    int32_t showCount = 0;         // shows
    bool isResetActivate = false;  // a next window is scheduled; its first selection restarts the counts
    int64_t countdownTime = 0;

    ENGINE_RECORD(id, group, startTime, endTime, outsideEndTime, progress, times, showCount, isResetActivate,
                  countdownTime)
};

}  // namespace Kuzo
