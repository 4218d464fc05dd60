/*
 * Fills and checks the cells of a month's calendar.
 */
#include "features/daily_challenge/calendar_grid.h"

namespace solitaire {

CalendarGrid::Dates CalendarGrid::MonthFullDate(const engine::DateTime& date) {
    engine::DateTime first(date.Year(), date.Month(), 1);
    int lead = first.DayOfWeek();
    // A Sunday start gives 0, raised to 7 so the 1st lands in cell 7; a Wednesday start puts it in
    // cell 3.
    if (lead == 0) lead = 7;
    Dates dates;
    for (size_t i = 0; i < kCells; ++i)
        dates[i] = first.AddDays(static_cast<int>(i) - lead);
    return dates;
}

bool CalendarGrid::IsRowOutside(const Dates& dates, size_t row, const engine::DateTime& reference) {
    // A row past the sixth counts as not outside.
    if (row * kColumns + kColumns > kCells) return false;
    for (size_t i = row * kColumns; i < row * kColumns + kColumns; ++i)
        if (dates[i].Year() == reference.Year() && dates[i].Month() == reference.Month()) return false;
    return true;
}

}  // namespace solitaire
