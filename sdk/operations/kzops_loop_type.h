// KZOPSLoopType: the activation windows of item groups. Init makes a group's record when an item of it is
// first made for a node; Reset rolls the record on when its window has ended (a cool-down and a next window,
// the next window by the time patterns, or deletion at the outer end); Complete counts a completed action.
//
// Time patterns (OPS_OPEN_TIME, OPS_CLOSE_TIME): "DAY_h" or "DAY_h-m" daily, "WEEK_w-h" weekly (Monday 1 ...
// Sunday 7), "DATE_yyyyMMdd-h" once, any other text a fixed timestamp; empty is no time (0). A pattern that
// does not have that form ("WEEK_5", "DAY_9-75") is warned about and is no time as well.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sdk/base/kz_singleton.h"
#include "sdk/operations/kzop_strategy_model.h"
#include "sdk/operations/kzops_loop_model.h"

namespace Kuzo {

class KZOPSLoopType : public KZSingleton<KZOPSLoopType> {
public:
    void Init(const KZOPSItemModel* row);
    void Reset(const KZOPSItemModel* row);
    void Complete(const KZOPSItemModel* row);

    // The first time of the pattern seen from now.
    int64_t GetOPSInitTime(int64_t now, std::string_view pattern) const;
    // The time of the pattern that follows last.
    int64_t GetOPSNextTime(int64_t now, int64_t last, std::string_view pattern) const;
    // End of a first window starting at start; -1 for none.
    int64_t GetOPSCloseTime(const KZOPSItemModel& row, int64_t now, int64_t start) const;
    // Outer end of a first window; -1 for none.
    int64_t GetOPSOutsideEndTime(const KZOPSItemModel& row, int64_t now) const;
    int64_t GetOPSOutsideEndTimeByNext(const KZOPSItemModel& row, int64_t now, int64_t last) const;

    void SetLoop(int64_t now, const KZOPSItemModel& row, KZOPSLoopModel& record) const;
    void ResetActivate(int64_t now, const KZOPSItemModel& row, KZOPSLoopModel& record) const;
    // Clears the settings a deleted record leaves behind.
    void RemoveDataByGroup(const std::string& group, const std::string& id) const;
};

}  // namespace Kuzo
