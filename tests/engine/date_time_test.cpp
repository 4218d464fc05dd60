/*
 * Checks calendar dates against fixed tick counts, then the arithmetic on them, then the clocks
 * that turn local time into UTC and back.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"

using namespace engine;

TEST(DateTime, TicksMatchTheCalendar) {
    struct Case {
        int y, m, d;
        int64_t ticks;
        int weekday;
    };
    // Ticks are 100 ns counted from the first row's date, and weekday 0 is Sunday. 1970 is 719,162
    // days later, times 864,000,000,000 ticks a day.
    const Case cases[] = {
        {1, 1, 1, 0, 1},
        {1970, 1, 1, 621'355'968'000'000'000, 4},
        {2024, 3, 1, 638'448'480'000'000'000, 5},
        {2026, 2, 1, 639'055'008'000'000'000, 0},
        {2000, 2, 29, 630'873'792'000'000'000, 2},
    };
    for (const auto& c : cases) {
        DateTime t(c.y, c.m, c.d);
        EXPECT_EQ(t.Ticks(), c.ticks) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(t.DayOfWeek(), c.weekday);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.m);
        EXPECT_EQ(t.Day(), c.d);
    }
}

TEST(DateTime, MonthArithmeticClampsTheDay) {
    EXPECT_EQ(DateTime(2024, 3, 31).AddMonths(-1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2023, 3, 31).AddMonths(-1), DateTime(2023, 2, 28));
    EXPECT_EQ(DateTime(2023, 12, 15, 10, 30).AddMonths(1), DateTime(2024, 1, 15, 10, 30));
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(13), DateTime(2025, 2, 28));
    // A century year is a leap year just when 400 divides it.
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DateTime(2024, 12, 31, 23, 59, 59).AddSeconds(1), DateTime(2025, 1, 1));
    EXPECT_EQ(DateTime(2025, 3, 9, 13, 5, 7).Date(), DateTime(2025, 3, 9));
    EXPECT_EQ(DateTime(2025, 3, 9, 13, 5, 7).ToString(), "2025-03-09 13:05:07");
    // Sums past either end of the range stay at that end.
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
}

TEST(Clock, ManualClockMovesOnlyWhenTold) {
    // The offset is in minutes: 23:59:59 local less 120 minutes is 21:59:59 UTC.
    ManualClock clock(DateTime(2026, 3, 1, 23, 59, 59), 120);
    EXPECT_EQ(clock.UtcNow(), DateTime(2026, 3, 1, 21, 59, 59));
    clock.Advance(1);
    EXPECT_EQ(clock.Now(), DateTime(2026, 3, 2));
    EXPECT_EQ(clock.ToLocal(clock.UtcNow()), clock.Now());
    SystemClock system;
    DateTime now = system.Now();
    // Compared in whole seconds, so a fraction lost on the way does not matter.
    EXPECT_EQ(system.ToLocal(system.ToUtc(now)).Ticks() / DateTime::kTicksPerSecond,
              now.Ticks() / DateTime::kTicksPerSecond);
}
