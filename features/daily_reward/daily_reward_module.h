// DailyRewardModule: the daily login reward. It picks today's and tomorrow's reward sets from the DailyReward
// sheet by how many rewards were received before (gaps neither reset nor advance the sequence), notices the
// change of day about once a second, and grants today's set once per day.
//
// "Today" is the module's own day: it moves only forward, when the local date passes it, and both the
// once-a-day test and the saved receipt use it, so setting the clock back gives no second receipt.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/records/daily_reward_archive_data.h"
#include "app/records/daily_reward_data.h"
#include "app/utilities/action_list.h"
#include "engine/core/date_time.h"
#include "framework/core/z_module.h"

namespace solitaire {

class DailyRewardModule : public Zanvo::ZModule {
public:
    // Takes the record, one set per sheet row, today, and the sets; the first update checks the day.
    void ZStart() override;
    // The day check, about once a second.
    void ZUpdate() override;

    // A receipt was made on today or later.
    bool isTodayReceive() const;
    // Grants today's set and counts the receipt; false when received today already or there is no set.
    bool Receive();
    // Called by the victory screen; nothing opens the pop-up.
    void CheckPop() {}

    const std::shared_ptr<DailyRewardData>& todayRewardData() const { return _todayRewardData; }
    const std::shared_ptr<DailyRewardData>& tomorrowRewardData() const { return _tomorrowRewardData; }
    engine::DateTime today() const { return _today; }
    engine::DateTime tomorrow() const { return _tomorrow; }

    // Raised after a change of day was applied.
    ActionList<> onDayCross;

private:
    void CheckCrossDay();
    void InitRewards();

    std::shared_ptr<DailyRewardArchiveData> _record;
    std::vector<std::shared_ptr<DailyRewardData>> _rewardDatas;
    std::shared_ptr<DailyRewardData> _todayRewardData;
    std::shared_ptr<DailyRewardData> _tomorrowRewardData;
    engine::DateTime _today;
    engine::DateTime _tomorrow;
    float _dayCheckTimer = -1;
};

}  // namespace solitaire
