/*
 * Keeps the day, the saved receipt record and the two reward sets in step. ZStart loads them and
 * ZUpdate polls the clock; when the date moves on, the sets are picked again before listeners hear
 * of it. Receive changes only the record, because InitRewards' count comes out the same before and
 * after a receipt on the same day.
 */
#include "features/daily_reward/daily_reward_module.h"

#include <string>

#include "app/archive/archive.h"
#include "app/tables/daily_reward_sheet_data.h"
#include "engine/core/clock.h"
#include "engine/core/time.h"
#include "framework/entry/z.h"

namespace solitaire {
namespace {

engine::DateTime LocalDate() {
    return engine::Clock::Current().Now().Date();
}

}  // namespace

void DailyRewardModule::ZStart() {
    ZModule::ZStart();
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    // InitRewards reads the record without a null check, so an empty one stands in when there is
    // no archive.
    _record = archive ? archive->DailyRewardArchiveData() : std::make_shared<DailyRewardArchiveData>();
    _rewardDatas.clear();
    if (auto sheet = Zanvo::Z::SheetData<Zanvo::DailyRewardSheetData>({}, true))
        for (const auto& row : sheet->rows())
            if (row) _rewardDatas.push_back(Zanvo::Make<DailyRewardData>(row->key));
    // Today first: the once-a-day test of the sets reads it.
    _today = LocalDate();
    _tomorrow = _today.AddDays(1);
    InitRewards();
    // Starting at the threshold makes the first update check at once; the field's initial -1 keeps
    // updates idle until ZStart has run.
    _dayCheckTimer = 1;
}

void DailyRewardModule::ZUpdate() {
    ZModule::ZUpdate();
    if (_dayCheckTimer < 0) return;
    _dayCheckTimer += engine::Time::DeltaTime();
    if (_dayCheckTimer < 1) return;
    _dayCheckTimer = 0;
    CheckCrossDay();
}

void DailyRewardModule::CheckCrossDay() {
    engine::DateTime date = LocalDate();
    if (date <= _today) return;
    _today = date;
    _tomorrow = _today.AddDays(1);
    InitRewards();
    onDayCross.Invoke("DailyRewardModule.onDayCross");
}

bool DailyRewardModule::isTodayReceive() const {
    // The >= also covers a saved receipt dated after today, as when the clock was set back between
    // runs.
    return _record && _record->lastDateTicks != 0 && _record->lastDateTicks >= _today.Ticks();
}

void DailyRewardModule::InitRewards() {
    // Today's own receipt is taken off so the set does not shift: with 3 receipts, one of them
    // today, today uses 2 and tomorrow 3. Without a receipt today they use 3 and 4. The first set
    // in sheet order whose range holds the number wins.
    int32_t count = _record->receiveCount - (isTodayReceive() ? 1 : 0);
    _todayRewardData = _tomorrowRewardData = nullptr;
    for (const auto& data : _rewardDatas) {
        if (!_todayRewardData && data->InRange(count)) _todayRewardData = data;
        if (!_tomorrowRewardData && data->InRange(count + 1)) _tomorrowRewardData = data;
        if (_todayRewardData && _tomorrowRewardData) break;
    }
    if (!_todayRewardData || !_tomorrowRewardData)
        Zanvo::Z::LogError(std::string("每日奖励数据异常：今天：") + (_todayRewardData ? "True" : "False") +
                           " 明天：" + (_tomorrowRewardData ? "True" : "False"));
}

bool DailyRewardModule::Receive() {
    if (!_record || isTodayReceive()) return false;
    // A sheet whose ranges end has nothing to give; the receipt is not counted.
    if (!_todayRewardData) return false;
    _todayRewardData->Receive();
    _record->lastDateTicks = _today.Ticks();
    ++_record->receiveCount;
    return true;
}

}  // namespace solitaire
