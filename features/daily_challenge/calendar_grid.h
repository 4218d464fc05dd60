// CalendarGrid: the 42 dates of a month's calendar, six rows of seven from a Sunday. The first row always
// holds at least one day of the month before (a full row when the month starts on a Sunday); the rest
// are filled with the days after the month.
#pragma once

#include <array>
#include <cstddef>

#include "engine/core/date_time.h"

namespace solitaire {

struct CalendarGrid {
    static constexpr size_t kCells = 42;
    static constexpr size_t kColumns = 7;
    using Dates = std::array<engine::DateTime, kCells>;

    // The grid of date's month (midnights).
    static Dates MonthFullDate(const engine::DateTime& date);
    // Whether all seven dates of the row (0 to 5) lie outside the month of reference.
    static bool IsRowOutside(const Dates& dates, size_t row, const engine::DateTime& reference);
};

}  // namespace solitaire
