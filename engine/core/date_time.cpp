/*
 * Converts between a tick count and calendar fields, and does date arithmetic over the years 1 to
 * 9999. Two helpers carry the calendar maths in days relative to 1970, and kDaysTo1970 shifts
 * those to the tick origin in year 1. No calendar field is stored, so the getters decode the ticks
 * on each call. The Add methods saturate at the ends of the range and keep the kind.
 */
#include "engine/core/date_time.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

constexpr int64_t kDaysTo1970 = 719'162;

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // The year is counted from March, which puts the leap day last, so no month's start depends on
    // it.
    y -= m <= 2;
    // Rounds down for negative years too: -1 gives (-1 - 399) / 400 = -1, which keeps yoe in
    // 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 is the number of days before the month: 0 for
    // March, 31 for April, 61 for May.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Removes the leap days before dividing by 365. On an era's last day, doe 146096, this gives
    // 145999 / 365 = 399, where plain division would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int64_t ClampTicks(int64_t t) {
    return std::clamp<int64_t>(t, 0, DateTime::kMaxTicks);
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ClampTicks(ticks)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // Year and month are clamped first because the day's limit depends on both: 2023-02-30 becomes
    // 2023-02-28.
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    day = std::clamp(day, 1, DaysInMonth(year, month));
    int64_t days = DaysFromCivil(year, month, day) + kDaysTo1970;
    ticks_ =
        ClampTicks(days * kTicksPerDay + std::clamp(hour, 0, 23) * kTicksPerHour +
                   std::clamp(minute, 0, 59) * kTicksPerMinute + std::clamp(second, 0, 59) * kTicksPerSecond +
                   std::clamp(millisecond, 0, 999) * kTicksPerMillisecond);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds, DateTimeKind kind) {
    return DateTime(kUnixEpochTicks + seconds * kTicksPerSecond, kind);
}

bool DateTime::IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    month = std::clamp(month, 1, 12);
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

void DateTime::Civil(int& y, int& m, int& d) const {
    CivilFromDays(ticks_ / kTicksPerDay - kDaysTo1970, y, m, d);
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}

int DateTime::DayOfWeek() const {
    // Day 0 is a Monday, hence the + 1. For 1970-01-01, (719162 + 1) % 7 = 4, a Thursday.
    return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    int y, m, d;
    Civil(y, m, d);
    return static_cast<int>(DaysFromCivil(y, m, d) - DaysFromCivil(y, 1, 1) + 1);
}

int64_t DateTime::ToUnixSeconds() const {
    int64_t t = ticks_ - kUnixEpochTicks;
    // Rounds down, also before 1970: one tick before the epoch is second -1, not 0.
    return t >= 0 ? t / kTicksPerSecond : -((-t + kTicksPerSecond - 1) / kTicksPerSecond);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Compares against the remaining room, so the sum is not formed when it would pass the
    // maximum.
    if (ticks > 0 && ticks_ > kMaxTicks - ticks) return DateTime(kMaxTicks, kind_);
    if (ticks < 0 && ticks_ < -ticks) return DateTime(0, kind_);
    return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddMilliseconds(double ms) const {
    // NaN and infinities leave the value unchanged. The range tests below come before the cast,
    // because converting an oversized double to int64_t is undefined.
    if (!std::isfinite(ms)) return *this;
    double ticks = std::round(ms * static_cast<double>(kTicksPerMillisecond));
    if (ticks > static_cast<double>(kMaxTicks)) return DateTime(kMaxTicks, kind_);
    if (ticks < -static_cast<double>(kMaxTicks)) return DateTime(0, kind_);
    return AddTicks(static_cast<int64_t>(ticks));
}

DateTime DateTime::AddMonths(int months) const {
    int y, m, d;
    Civil(y, m, d);
    // Months are counted from year 0. 2023-03-31 minus one month gives 24277, so year 2023, month
    // 2, and the day drops to 28.
    int64_t total = static_cast<int64_t>(y) * 12 + (m - 1) + months;
    int64_t ny = total >= 0 ? total / 12 : (total - 11) / 12;
    int nm = static_cast<int>(total - ny * 12) + 1;
    if (ny < 1) return DateTime(0, kind_);
    if (ny > 9999) return DateTime(kMaxTicks, kind_);
    int nd = std::min(d, DaysInMonth(static_cast<int>(ny), nm));
    int64_t days = DaysFromCivil(ny, nm, nd) + kDaysTo1970;
    return DateTime(days * kTicksPerDay + TimeOfDayTicks(), kind_);
}

std::string DateTime::ToString() const {
    int y, m, d;
    Civil(y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, Hour(), Minute(), Second());
    return buf;
}

}  // namespace engine
