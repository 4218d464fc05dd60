// ActivityEvent: the event-bus payload with which the daily challenge tells its calendar that the month's
// medal boxes changed. Every sender sends an empty text and zeros.
#pragma once

#include <cstdint>
#include <string>

namespace solitaire {

enum class ActivityEventType : int32_t {
    RefreshMedalBoxStatus = 0,
};

struct ActivityEvent {
    explicit ActivityEvent(ActivityEventType type) : mEventType(type) {}

    ActivityEventType mEventType;
    std::string sArg;
    float fArg = 0;
    int32_t iArg = 0;
};

}  // namespace solitaire
