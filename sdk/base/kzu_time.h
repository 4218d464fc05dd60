// KZUTime: the SDK's time. The network time is fetched once from the time service ("getTime?tz=Local" below
// the --time-server URL; without one the device clock stands in) and from then on "now" is the fetched time
// plus the real time elapsed on the monotonic clock; 0 means the time is not known yet. It also converts
// between timestamps, date-times and date numbers, compares weeks and counts online time.
//
// A timestamp is the whole seconds (64-bit) from 1970-01-01 00:00 UTC, taken as a date-time of the device's
// time zone, to a device-local date-time; converting back adds them to that same local epoch. A date number
// is yyyyMMdd as an integer. Malformed dates and date texts are warned about and read as no time (0).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"
#include "engine/core/monotonic_clock.h"

#include "sdk/base/kz_singleton.h"

namespace Kuzo {

class KZUTime : public KZSingleton<KZUTime> {
public:
    // Starts a fetch unless one runs, the SDK object does not exist yet or the time is known.
    void InitUTCTime();
    void Init() { InitUTCTime(); }
    // The network times now; 0 while unknown, which also starts a fetch when none runs.
    int64_t GetLocalTime();
    int64_t GetUTCTime();

    // The device's local now.
    int64_t GetTimestampToLong() const;
    int64_t GetTimestampToLong(engine::DateTime dateTime) const;
    int64_t DateTimeToTimestamp(engine::DateTime dateTime) const { return GetTimestampToLong(dateTime); }
    engine::DateTime TimestampToDateTime(int64_t timestamp) const;
    // "yyyy/MM/dd HH:mm:ss"
    std::string TimestampToDateString(int64_t timestamp) const;
    // Of a text "yyyy-MM-dd HH:mm:ss"; 0 for any other text.
    int64_t GetTimeStampByDate2(std::string_view text) const;
    int64_t GetLocal2Utc(int64_t localTime) const;
    int32_t GetHourByTimeStamp(int64_t timestamp) const;
    // Today's date number from the device clock.
    int32_t GetCurrentDate() const;
    // Calendar days from the date number to today: 0 the same day, 1 the next; 0 for a date to come.
    int32_t GetDistanceDay(int32_t startDate) const;
    // Whether the two lie in the same Monday-to-Sunday week.
    static bool InSameWeek(engine::DateTime baseTime, engine::DateTime targetTime);

    void InitOnLineTime();
    void StartOnLineTime();
    // Adds the online stretch to the user statistics and drops the stopwatch.
    void StopOnLineTime();
    int64_t GetOnLineTime() const;
    // The monotonic clock, in milliseconds.
    int64_t GetSystemTime() const { return engine::MonotonicClock::Current().Milliseconds(); }

    // A strict reading of "yyyy-MM-dd HH:mm:ss" (white space around allowed); none for anything else.
    static std::optional<engine::DateTime> ParseDateTime(std::string_view text);
    // The day of a date number; none when it is not one.
    static std::optional<engine::DateTime> DateOfNumber(int32_t date);
    // The result of a fetch: the service's answer, or "" when it failed.
    void OnFetched(const std::string& body);

    // A fetch that has not been answered after this long fails.
    static constexpr int64_t kFetchTimeoutMilliseconds = 12'000;
    static constexpr const char* kTimeQuery = "getTime?tz=Local";

    int64_t m_UTCTime = 0;
    int64_t m_LocalTime = 0;
    int64_t m_ElapsedRealtime = 0;
    bool m_IsLoadUTC = false;
    std::optional<engine::Stopwatch> m_Stopwatch;

private:
    engine::DateTime LocalEpoch() const;
    int64_t Now(int64_t stored);
};

}  // namespace Kuzo
