// DailyChallengeModule: the run-time service of the daily challenge. It knows today, the two months that
// can be played (this one and the one before), the month shown and the day selected on the calendar and the
// day being played; it starts, continues and passes a day's deals, builds the calendar grid of a month,
// schedules the daily reminder and answers whether the daily icon shows its red dot. Its saved state is the
// archive's DailyChallengeData.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "app/records/daily_challenge_data.h"
#include "app/records/i_daily_challenge_module.h"
#include "engine/core/date_time.h"
#include "features/daily_challenge/calendar_grid.h"
#include "framework/core/z_module.h"
#include "framework/ui/z_panel.h"

namespace solitaire {

class Archive;

class DailyChallengeModule : public Zanvo::ZModule, public IDailyChallengeModule {
public:
    // Takes the archive, follows the calendar's first opening while today is not passed, sets the dates and
    // the reminder.
    void ZStart() override;

    // Today again (the calendar opens with it): on a new day the shown month and the selection go back to
    // today's.
    void InitDate(int32_t fixMonth);
    // Moves the selection back off passed days; the shown month's reference day when every day up to the
    // selection is passed.
    void CheckSelectDate();
    // Shows this month or last month, with the selection on its reference day (then CheckSelectDate).
    void CurMonthDate();
    void LastMonthDate();
    // The calendar grid of date's month, kept once made.
    const CalendarGrid::Dates& GetMonthFullDate(const engine::DateTime& date);

    // The calendar's play button: the next deal of the day; an error for a finished day.
    void StartChallenge(const engine::DateTime& date);
    void ContinueChallenge(const engine::DateTime& date) override;
    // A daily deal was won; an error, and nothing else, without a day being played.
    void PassChallenge() override;
    int32_t GetMonthChallengeCount() override;
    // Today is not passed and the calendar has not been opened in this run.
    bool HasRedDotTip() const;
    // The calendar's reminder toggle.
    void SetChallengeNotific(bool ison);
    // Schedules the reminder an hour ahead, or cancels a pending one (see the source).
    void InitNotific();

    engine::DateTime selectDate() const override { return _selectDate; }
    void selectDate(const engine::DateTime& date) { _selectDate = date.Date(); }
    engine::DateTime curDate() const { return _curDate; }
    void curDate(const engine::DateTime& date) { _curDate = date.Date(); }
    engine::DateTime today() const { return _today; }
    engine::DateTime lastDate() const { return _lastDate; }
    std::shared_ptr<DailyData> curChallengeDayData() const override { return _curChallengeDayData; }
    engine::DateTime challengeDate() const { return _challengeDate; }

    // A reminder was scheduled by this run and not cancelled.
    bool hasNotific = false;

private:
    void OnPanelStateChange(const Zanvo::ZPanel::Ptr& panel, Zanvo::EPanelState state);
    std::shared_ptr<DailyChallengeData> Data() const;

    std::shared_ptr<Archive> _archive;
    std::map<int64_t, CalendarGrid::Dates> _monthFullDateDict;
    std::shared_ptr<DailyData> _curChallengeDayData;
    engine::DateTime _challengeDate;
    engine::DateTime _today;
    engine::DateTime _lastDate;
    engine::DateTime _curDate;
    engine::DateTime _selectDate;
    bool _enterChallengePanel = false;
};

}  // namespace solitaire
