/*
 * Keeps a record per item group in the current user data and moves it through its windows by
 * comparing its times with the local time. Init makes the record or gives it a missing end,
 * Complete counts into it, and Reset deletes, reschedules or restarts it, so Reset has to run
 * before the record is judged. Pattern texts become timestamps through ReadPattern and TimeOf,
 * with 0 for no time. In manual mode progress goes from 1 to 3 once enough actions are counted,
 * and until then Reset leaves the times alone.
 */
#include "sdk/operations/kzops_loop_type.h"

#include <charconv>
#include <optional>
#include <vector>

#include "sdk/base/kz_log.h"
#include "sdk/base/kz_storage.h"
#include "sdk/base/kz_util.h"
#include "sdk/base/kzu_network_time.h"
#include "sdk/base/kzu_time.h"
#include "sdk/conditions/kzops_user_data.h"

namespace Kuzo {
namespace {

struct TimePattern {
    enum class Kind { None, Day, Week, Date, Fixed } kind = Kind::None;
    int32_t first = 0;   // hour; weekday; date number
    int32_t second = 0;  // minute; hour; hour
};

std::optional<int32_t> WholeNumber(std::string_view text) {
    text = KZTrim(text);
    int32_t value = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// The pieces of "a-b" as whole numbers; none when one is not, or when there are fewer than min or more than
// max of them.
std::optional<std::vector<int32_t>> Pieces(std::string_view rest, size_t min, size_t max) {
    std::vector<int32_t> pieces;
    while (true) {
        // Without a further dash this takes the whole rest. A trailing or doubled dash leaves an
        // empty piece, which is no number, so "9-" and "9--5" give none, as does a leading minus.
        size_t dash = rest.find('-');
        auto number = WholeNumber(rest.substr(0, dash));
        if (!number) return std::nullopt;
        pieces.push_back(*number);
        if (dash == std::string_view::npos) break;
        rest.remove_prefix(dash + 1);
    }
    if (pieces.size() < min || pieces.size() > max) return std::nullopt;
    return pieces;
}

TimePattern ReadPattern(std::string_view pattern) {
    using Kind = TimePattern::Kind;
    // No value means the prefix is absent and the next kind is tried. A malformed pattern comes
    // back as a value of kind None instead, so "WEEK_5" ends here and is not read as a fixed
    // timestamp further down.
    auto prefixed = [&](std::string_view prefix, Kind kind, size_t min,
                        size_t max) -> std::optional<TimePattern> {
        if (pattern.substr(0, prefix.size()) != prefix) return std::nullopt;
        auto pieces = Pieces(pattern.substr(prefix.size()), min, max);
        TimePattern read{kind, pieces ? (*pieces)[0] : 0, pieces && pieces->size() > 1 ? (*pieces)[1] : 0};
        bool ok = pieces && read.second >= 0 &&
                  (kind != Kind::Day || (read.first >= 0 && read.second <= 59)) &&
                  (kind != Kind::Week || (read.first >= 1 && read.first <= 7)) &&
                  (kind != Kind::Date || KZUTime::DateOfNumber(read.first));
        if (ok) return read;
        KZLog::Log_Warning(" malformed time pattern " + std::string(pattern) + ", read as no time");
        return TimePattern{};
    };
    if (pattern.empty()) return {};
    if (auto day = prefixed("DAY_", Kind::Day, 1, 2)) return *day;
    if (auto week = prefixed("WEEK_", Kind::Week, 2, 2)) return *week;
    if (auto date = prefixed("DATE_", Kind::Date, 2, 2)) return *date;
    return {Kind::Fixed, KZUtil::Instance().ParseInt(pattern), 0};
}

// The first time of the pattern seen from now, or, after last, the next one.
int64_t TimeOf(int64_t now, std::optional<int64_t> last, std::string_view pattern) {
    TimePattern read = ReadPattern(pattern);
    auto& network = KZUNetworkTime::Instance();
    switch (read.kind) {
        case TimePattern::Kind::Day:
            return last ? network.GetTimeStampByTomorrow(now, *last, read.first, read.second)
                        : network.GetTimeStampByHour(now, read.first, read.second);
        case TimePattern::Kind::Week:
            return last ? network.GetTimeStampByNextWeek(now, *last, read.first, read.second)
                        : network.GetTimeStampByWeekAndHour(now, read.first, read.second);
        // Date and fixed patterns do not look at last, so asking for their next time gives the
        // same one again.
        case TimePattern::Kind::Date:
            return network.GetTimeStampByDate(now, read.first, read.second);
        case TimePattern::Kind::Fixed:
            return read.first;
        case TimePattern::Kind::None:
            break;
    }
    return 0;
}

int32_t Whole(std::string_view text) {
    return KZUtil::Instance().ParseInt(text);
}

bool Manual(const KZOPSItemModel& row) {
    return !row.IsProgressAuto();
}

std::string Date(int64_t timestamp) {
    return KZUTime::Instance().TimestampToDateString(timestamp);
}

std::string Dates(const KZOPSLoopModel& record) {
    return Date(record.startTime) + "，结束时间 = " + Date(record.endTime) +
           "，外循环结束时间 = " + Date(record.outsideEndTime);
}

}  // namespace

int64_t KZOPSLoopType::GetOPSInitTime(int64_t now, std::string_view pattern) const {
    return TimeOf(now, std::nullopt, pattern);
}

int64_t KZOPSLoopType::GetOPSNextTime(int64_t now, int64_t last, std::string_view pattern) const {
    return TimeOf(now, last, pattern);
}

// A duration or cool-down in the row outranks the close pattern: with OPS_DURATION 3600 and start
// 1000 the end is 4600 whatever OPS_CLOSE_TIME says. With neither, the pattern's time is the end.
int64_t KZOPSLoopType::GetOPSCloseTime(const KZOPSItemModel& row, int64_t now, int64_t start) const {
    int64_t close = GetOPSInitTime(now, row.OPS_CLOSE_TIME);
    int32_t duration = Whole(row.OPS_DURATION), cooldown = Whole(row.LOOP_CD);
    if (duration <= 0 && cooldown <= 0) return close > 0 ? close : -1;
    return start + duration;
}

// The close pattern comes first here, the reverse of GetOPSCloseTime, so a short window can lie
// inside a longer outer span. Without a pattern time the outer end equals the end of a first
// window starting now.
int64_t KZOPSLoopType::GetOPSOutsideEndTime(const KZOPSItemModel& row, int64_t now) const {
    int64_t close = GetOPSInitTime(now, row.OPS_CLOSE_TIME);
    if (close > 0) return close;
    int32_t duration = Whole(row.OPS_DURATION), cooldown = Whole(row.LOOP_CD);
    return duration > 0 || cooldown > 0 ? now + duration : -1;
}

int64_t KZOPSLoopType::GetOPSOutsideEndTimeByNext(const KZOPSItemModel& row, int64_t now,
                                                  int64_t last) const {
    return GetOPSNextTime(now, last, row.OPS_CLOSE_TIME);
}

// An item without a group gets no record, as records are found by group. A later item of the same
// group finds the record there and leaves its id, counts and running window alone.
void KZOPSLoopType::Init(const KZOPSItemModel* row) {
    if (!row || row->GROUP.empty()) return;
    int64_t now = KZUTime::Instance().GetLocalTime();
    auto& data = KZOPSUserData::Current();
    KZOPSLoopModel* record = data.GetEffectiveTime(row->GROUP);
    if (!record) {
        KZOPSLoopModel fresh;
        fresh.id = row->ID;
        fresh.group = row->GROUP;
        fresh.startTime = now;
        fresh.endTime = GetOPSCloseTime(*row, now, now);
        fresh.outsideEndTime = GetOPSOutsideEndTime(*row, now);
        fresh.progress = Manual(*row) ? 1 : 0;
        KZLog::Log_Strategy(" ID = " + row->GROUP + "，首次激活设置开始时间 = " + Dates(fresh));
        data.m_List_EffectiveTime().push_back(std::move(fresh));
        return;
    }
    // The missing end is measured from now, not from the record's startTime.
    if (record->endTime <= 0) {
        record->endTime = GetOPSCloseTime(*row, now, now);
        record->outsideEndTime = GetOPSOutsideEndTime(*row, now);
    }
}

// The tests run from the manual stop over the outer end to the window's end, so a looping record
// past both ends is deleted, not rolled on. Those end tests are strict: a window ending exactly
// now has not ended yet.
void KZOPSLoopType::Reset(const KZOPSItemModel* row) {
    if (!row) return;
    auto& data = KZOPSUserData::Current();
    KZOPSLoopModel* record = data.GetEffectiveTime(row->GROUP);
    int64_t now = KZUTime::Instance().GetLocalTime();
    if (!record || now <= 0) return;
    if (record->progress > 1 && record->endTime <= now) {
        KZLog::Log_Strategy(" ID = " + row->GROUP + " 倒计时结束 _clientState 设置为2 ");
        KZStorage::Instance().SetInt(row->ID + "_clientState", 2);
    }
    if (Manual(*row) && record->progress != 3) {
        KZLog::Log_Strategy(" ID = " + row->GROUP + "，IS_PROGRESS_AUTO为NO，跳过循环时间 ~ ");
        return;
    }
    if (row->IsLoop() && record->outsideEndTime > 0 && record->outsideEndTime < now) {
        KZLog::Log_Strategy(" ID = " + row->GROUP +
                            " 超出结束时间，执行删除操作。 激活时间 = " + Dates(*record));
        // The log above still reads record; it must not be used after the removal.
        data.RemoveEffectiveTime(row->GROUP);
        RemoveDataByGroup(row->GROUP, row->ID);
        return;
    }
    if (record->endTime > 0 && record->endTime < now) {
        if (!row->IsLoop()) {
            KZLog::Log_Strategy(
                " ID = " + row->GROUP +
                " 过期了，并且IS_LOOP为NO，终止执行，上次激活开始时间 = " + Date(record->startTime));
            return;
        }
        SetLoop(now, *row, *record);
        KZLog::Log_Strategy(" ID = " + row->GROUP +
                            " 过期了，设置CD时间，重新设置激活开始时间 = " + Dates(*record));
    } else if (record->startTime > 0 && record->startTime < now && record->isResetActivate) {
        // Cleared so that a scheduled window is restarted once. If the flag stayed set, later
        // calls would keep moving startTime to now and clearing the counts.
        record->isResetActivate = false;
        ResetActivate(now, *row, *record);
        KZLog::Log_Strategy(" ID = " + row->GROUP + " 重新激活 开始时间 = " + Dates(*record));
    }
}

void KZOPSLoopType::SetLoop(int64_t now, const KZOPSItemModel& row, KZOPSLoopModel& record) const {
    int64_t close = GetOPSInitTime(now, row.OPS_CLOSE_TIME);
    if (Manual(row)) record.progress = 1;
    int32_t duration = Whole(row.OPS_DURATION), cooldown = Whole(row.LOOP_CD);
    // Without a close time, or with a show limit, the next window is placed by length: at now
    // 10000 with LOOP_CD 600 and OPS_DURATION 3600 it runs from 10600 to 14200.
    if (close <= 0 || Whole(row.TIMES_SHOW) > 0) {
        record.startTime = now + cooldown;
        record.endTime = now + cooldown + duration;
        return;
    }
    // The old times are saved because the next ones are counted from them, and two of the results
    // need the old end. The outer end and the window's end come from the same pattern and are
    // equal here.
    int64_t lastStart = record.startTime, lastEnd = record.endTime;
    record.startTime = GetOPSNextTime(now, lastStart, row.OPS_OPEN_TIME);
    record.outsideEndTime = GetOPSOutsideEndTimeByNext(row, now, lastEnd);
    record.endTime = GetOPSNextTime(now, lastEnd, row.OPS_CLOSE_TIME);
    record.times = record.showCount = 0;
    record.isResetActivate = true;
}

// Moves the start to the moment Reset first finds the window open, so a window with a duration
// gets its full length even when looked at late: at 5000 with duration 3600 it ends at 8600.
// Without duration and cool-down, the end SetLoop took from the pattern stays.
void KZOPSLoopType::ResetActivate(int64_t now, const KZOPSItemModel& row, KZOPSLoopModel& record) const {
    if (Manual(row)) record.progress = 1;
    record.startTime = now;
    int32_t duration = Whole(row.OPS_DURATION), cooldown = Whole(row.LOOP_CD);
    if (duration > 0 || cooldown > 0) record.endTime = now + duration;
    record.times = record.showCount = 0;
}

void KZOPSLoopType::Complete(const KZOPSItemModel* row) {
    if (!row) return;
    int64_t now = KZUTime::Instance().GetLocalTime();
    KZOPSLoopModel* record = KZOPSUserData::Current().GetEffectiveTime(row->GROUP);
    if (now <= 0 || !record) return;
    ++record->times;
    // In manual mode actions release the window, not time: with a limit of 3 the third completion
    // sets progress 3, which Reset waits for. An empty TIMES_ACTION leaves progress as it is.
    if (Manual(*row) && !row->TIMES_ACTION.empty() && record->times >= row->TimesAction()) {
        KZLog::Log_Strategy("Click ID = " + row->ID + "，当前 TIMES_ACTION = " +
                            std::to_string(record->times) + "，IS_PROGRESS_AUTO为NO，更改进度 ~ ");
        record->progress = 3;
    }
}

void KZOPSLoopType::RemoveDataByGroup(const std::string& group, const std::string& id) const {
    auto& storage = KZStorage::Instance();
    storage.SetString("KZ_params_" + group, "");
    storage.SetString("KZ_params_" + id, "");
    storage.SetInt(group + "_clientState", 0);
}

}  // namespace Kuzo
