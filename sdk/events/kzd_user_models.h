// The list entries of the SDK's user record: keyed counts and texts, purchases, and the activation window of
// an operations group. Saved with the record; the JSON keys are the field names.
#pragma once

#include <cstdint>
#include <string>

#include "engine/json/record.h"

namespace Kuzo {

struct KZSKeyIValueModel {
    std::string key;
    int32_t value = 0;
    ENGINE_RECORD(key, value)
};

struct KZSKeySValueModel {
    std::string key;
    std::string value;
    ENGINE_RECORD(key, value)
};

// One purchase: its amount and its timestamp.
struct KZOPSPayModel {
    float amounts = 0;
    int64_t times = 0;
    ENGINE_RECORD(amounts, times)
};

// The activation window of one operations group: the current window (a start in the future is a cool-down),
// the outer end of its series, the manual progress (0 automatic, 1 running, 3 completed) and the shows and
// completed actions counted in it. An empty group is no group.
struct KZOPSLoopModel {
    std::string id;
    std::string group;
    int64_t startTime = 0;
    int64_t endTime = 0;
    int64_t outsideEndTime = 0;
    int32_t progress = 0;
    int32_t times = 0;
    int32_t showCount = 0;
    bool isResetActivate = false;
    int64_t countdownTime = 0;
    ENGINE_RECORD(id, group, startTime, endTime, outsideEndTime, progress, times, showCount, isResetActivate,
                  countdownTime)
};

}  // namespace Kuzo
