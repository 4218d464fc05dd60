// KZUNetworkTime: the timestamps of the configuration's time patterns (an hour of a day, a weekday and
// hour, a calendar date and hour), built on KZUTime's conversions. An hour above 23 means hour 0 of the next
// day. A pattern that does not form a valid time (a negative hour, a minute outside 0..59, a date
// that is not one) is warned about and gives 0, no time.
#pragma once

#include <cstdint>
#include <string_view>

namespace Kuzo {

class KZUNetworkTime {
public:
    static KZUNetworkTime& Instance();

    // Monday 1 ... Sunday 7.
    int32_t GetWeek(int64_t timestamp) const;
    int32_t GetHour(int64_t timestamp) const;
    // That day at hour:minute.
    int64_t GetTimeStampByHour(int64_t timestamp, int32_t hour, int32_t minute) const;
    // The next daily occurrence: today's, unless lastTime already used it up (within a day and on the same
    // day of the month), then tomorrow's.
    int64_t GetTimeStampByTomorrow(int64_t utcTime, int64_t lastTime, int32_t hour, int32_t minute) const;
    // The weekday (1 Monday ... 7 Sunday) of the timestamp's week, at the hour.
    int64_t GetTimeStampByWeekAndHour(int64_t timestamp, int32_t week, int32_t hour) const;
    // As GetTimeStampByWeekAndHour, a week later when lastTime lies in the timestamp's week.
    int64_t GetTimeStampByNextWeek(int64_t timestamp, int64_t lastTime, int32_t week, int32_t hour) const;
    // A calendar date (yyyyMMdd) and hour, shifted so that it lies as far ahead of utcTime as it lies ahead
    // of the device's now.
    int64_t GetTimeStampByDate(int64_t utcTime, int32_t date, int32_t hour) const;
    // Of a text "yyyyMMdd-H".
    int64_t GetTimeStampByLocalDate(std::string_view text) const;
    // Whole days from the timestamp to the network local now; 0 while either is unknown.
    int64_t GetLastDays(int64_t timestamp) const;
};

}  // namespace Kuzo
