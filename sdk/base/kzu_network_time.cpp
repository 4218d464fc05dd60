/*
 * Works out when a configured moment falls by turning a timestamp into a local date, moving that
 * date by whole days and letting AtHour put the time of day on it. Because 0 stands for failure,
 * the methods that shift a result afterwards test for 0 first. Most answers are not compared with
 * the present, so they may lie in the past.
 */
#include "sdk/base/kzu_network_time.h"

#include <string>

#include "sdk/base/kz_log.h"
#include "sdk/base/kz_util.h"
#include "sdk/base/kzu_time.h"

namespace Kuzo {
namespace {

using engine::DateTime;

constexpr int64_t kDay = 86400;
constexpr int64_t kWeek = 604800;

// The date (a midnight) at hour:minute:00; 0 (warned) when they do not form a time of that day.
int64_t AtHour(DateTime date, int32_t hour, int32_t minute) {
    // A date less than a day from the largest tick count is refused too, so that adding the time
    // of day cannot leave the range.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        date.Ticks() > DateTime::kMaxTicks - DateTime::kTicksPerDay) {
        KZLog::Log_Warning(" not a time of the day " + std::to_string(date.Year()) + "-" +
                           std::to_string(date.Month()) + "-" + std::to_string(date.Day()) + ": " +
                           std::to_string(hour) + ":" + std::to_string(minute));
        return 0;
    }
    return KZUTime::Instance().GetTimestampToLong(
        date.AddTicks(hour * DateTime::kTicksPerHour + minute * DateTime::kTicksPerMinute));
}

int WeekdayFromMonday(DateTime t) {
    return t.DayOfWeek() == 0 ? 7 : t.DayOfWeek();
}

}  // namespace

KZUNetworkTime& KZUNetworkTime::Instance() {
    static KZUNetworkTime networkTime;
    return networkTime;
}

int32_t KZUNetworkTime::GetWeek(int64_t timestamp) const {
    return WeekdayFromMonday(KZUTime::Instance().TimestampToDateTime(timestamp));
}

int32_t KZUNetworkTime::GetHour(int64_t timestamp) const {
    return KZUTime::Instance().TimestampToDateTime(timestamp).Hour();
}

int64_t KZUNetworkTime::GetTimeStampByHour(int64_t timestamp, int32_t hour, int32_t minute) const {
    DateTime date = KZUTime::Instance().TimestampToDateTime(timestamp).Date();
    // Only the hour is reset and the minute is kept: 24:30 means 00:30 on the next day.
    if (hour > 23) {
        date = date.AddTicks(DateTime::kTicksPerDay);
        hour = 0;
    }
    return AtHour(date, hour, minute);
}

int64_t KZUNetworkTime::GetTimeStampByTomorrow(int64_t utcTime, int64_t lastTime, int32_t hour,
                                               int32_t minute) const {
    auto& time = KZUTime::Instance();
    DateTime date = time.TimestampToDateTime(utcTime).Date();
    // Day() is only the day of the month, so the distance test is needed to keep the same day
    // number of an earlier month from counting. With now at 15:00, a last time of 9:00 today moves
    // the date on; one of 20:00 yesterday does not.
    if (utcTime - lastTime <= kDay && time.TimestampToDateTime(lastTime).Day() == date.Day())
        date = date.AddTicks(DateTime::kTicksPerDay);
    return GetTimeStampByHour(time.GetTimestampToLong(date), hour, minute);
}

int64_t KZUNetworkTime::GetTimeStampByWeekAndHour(int64_t timestamp, int32_t week, int32_t hour) const {
    DateTime date = KZUTime::Instance().TimestampToDateTime(timestamp).Date();
    // Counts from the timestamp's own weekday: on a Wednesday (3), week 1 goes back two days and
    // week 7 forward four.
    date = date.AddTicks((week - WeekdayFromMonday(date)) * DateTime::kTicksPerDay);
    bool overflow = hour > 23;
    int64_t at = AtHour(date, overflow ? 0 : hour, 0);
    // The extra day is added only to a real result; hour 24 on a Sunday thus gives the following
    // Monday at 0:00.
    return at != 0 && overflow ? at + kDay : at;
}

int64_t KZUNetworkTime::GetTimeStampByNextWeek(int64_t timestamp, int64_t lastTime, int32_t week,
                                               int32_t hour) const {
    int64_t at = GetTimeStampByWeekAndHour(timestamp, week, hour);
    auto& time = KZUTime::Instance();
    if (at != 0 &&
        KZUTime::InSameWeek(time.TimestampToDateTime(timestamp), time.TimestampToDateTime(lastTime)))
        at += kWeek;
    return at;
}

int64_t KZUNetworkTime::GetTimeStampByDate(int64_t utcTime, int32_t date, int32_t hour) const {
    if (hour > 23) {
        auto day = KZUTime::DateOfNumber(date);
        if (!day) {
            KZLog::Log_Warning(" not a date number yyyyMMdd: " + std::to_string(date));
            return 0;
        }
        // Adding ticks carries over month and year ends: 20240131 becomes 20240201, which 20240131
        // + 1 would not.
        DateTime next = day->AddTicks(DateTime::kTicksPerDay);
        date = next.Year() * 10000 + next.Month() * 100 + next.Day();
        hour = 0;
    }
    int64_t at = GetTimeStampByLocalDate(std::to_string(date) + "-" + std::to_string(hour));
    // Shifting a failed 0 would make it look like a real time.
    if (at == 0) return 0;
    // If the date is 7200 seconds ahead of the device clock, the result is utcTime + 7200.
    return utcTime + at - KZUTime::Instance().GetTimestampToLong();
}

int64_t KZUNetworkTime::GetTimeStampByLocalDate(std::string_view text) const {
    std::string_view trimmed = KZTrim(text);
    size_t dash = trimmed.find('-');
    int32_t date = 0, hour = -1;
    // Eight digits, the dash and one or two hour digits, as in "20240315-9". Once this and the
    // digit check hold, std::stoi below cannot throw.
    bool ok = dash == 8 && trimmed.size() >= 10 && trimmed.size() <= 11;
    for (size_t i = 0; ok && i < trimmed.size(); ++i)
        ok = i == dash || (trimmed[i] >= '0' && trimmed[i] <= '9');
    if (ok) {
        date = std::stoi(std::string(trimmed.substr(0, 8)));
        hour = std::stoi(std::string(trimmed.substr(9)));
    }
    auto day = ok ? KZUTime::DateOfNumber(date) : std::nullopt;
    if (!day || hour > 23) {
        KZLog::Log_Warning(" not a date and hour of the form yyyyMMdd-H: " + std::string(text));
        return 0;
    }
    return KZUTime::Instance().GetTimestampToLong(day->AddTicks(hour * DateTime::kTicksPerHour));
}

int64_t KZUNetworkTime::GetLastDays(int64_t timestamp) const {
    if (timestamp <= 0) return 0;
    int64_t now = KZUTime::Instance().GetLocalTime();
    if (now <= 0) return 0;
    // Division drops the part day: 90000 seconds give 1. A timestamp more than a day ahead gives a
    // negative count.
    return (now - timestamp) / kDay;
}

}  // namespace Kuzo
