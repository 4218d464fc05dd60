/*
 * Loads the player's record on first access, counts and derives values on it in memory, and writes
 * it back on Save. Load takes the cloud text or else the local one, then turns the saved key and
 * value lists into lookup tables; Save does the reverse before it writes. The counters, purchases
 * and ad revenue change the record in memory, so a Save has to follow for them to last.
 * InitCommonProperties is the shared refresh: it applies the daily reset and recomputes the values
 * that depend on how old the purchase and ad times are.
 */
#include "sdk/events/kzd_user_data.h"

#include <cmath>

#include "engine/app/app.h"
#include "sdk/base/kz_log.h"
#include "sdk/base/kz_util.h"
#include "sdk/base/kzu_network_time.h"
#include "sdk/base/kzu_time.h"
#include "sdk/facade/kuzo_sdk.h"

namespace Kuzo {
namespace {

// Null while no app is current; Load then has just the cloud text to go by, and Save skips the
// local copy.
engine::SettingsStore* Store() {
    auto* app = engine::App::Current();
    return app ? &app->Store() : nullptr;
}

// "s_n": s is 1 once the level was won, n the starts up to and including the first win.
struct SuccessMark {
    int32_t won = 0;
    int32_t starts = 0;
};

SuccessMark ReadMark(const std::string& text) {
    auto parts = KZUtil::GetStringBySplit(text, '_', 2);
    // "1_4" reads as won with 4 starts. A text that does not split into two parts reads as not won
    // with 0 starts, so the next start counts as the first.
    if (parts.size() != 2) return {};
    return {KZUtil::Instance().ParseInt(parts[0]), KZUtil::Instance().ParseInt(parts[1])};
}

std::string WriteMark(int32_t won, int32_t starts) {
    return std::to_string(won) + "_" + std::to_string(starts);
}

// The pointer goes into the vector and is invalid once an entry is added; the callers here add one
// only when nothing was found.
template <class Model>
Model* FindKey(std::vector<Model>& list, const std::string& key) {
    for (auto& entry : list)
        if (entry.key == key) return &entry;
    return nullptr;
}

// Keys and values of a saved table put back into it, the lists emptied; lists of unequal length stay as they
// are and the table stays empty.
template <class V>
void Rebuild(std::vector<std::string>& keys, std::vector<V>& values, KZTable<V>& table) {
    if (keys.size() != values.size()) return;
    for (size_t i = 0; i < keys.size(); ++i)
        table.Set(keys[i], values[i]);
    keys.clear();
    values.clear();
}

template <class V>
void Flatten(const KZTable<V>& table, std::vector<std::string>& keys, std::vector<V>& values) {
    // The lists may still hold the previous save; without emptying them, a second Save would
    // append the entries again.
    keys.clear();
    values.clear();
    for (const auto& [key, value] : table) {
        keys.push_back(key);
        values.push_back(value);
    }
}

}  // namespace

KZDUserData& KZDUserData::GetInstance() {
    auto& slot = Slot();
    // The slot stays empty until Load returns, so nothing that Load calls may ask for the
    // instance: that would start another load.
    if (!slot) slot = Load();
    return *slot;
}

std::shared_ptr<KZDUserData> KZDUserData::Load() {
    auto record = std::make_shared<KZDUserData>();
    auto readFrom = [&](const std::string& text, const char* where) {
        if (text.empty()) return false;
        // The text is read into a separate record, so one that fails halfway leaves the defaults,
        // or the next source, unaffected by its partial values.
        KZDUserData candidate;
        auto report = engine::json::Read(text, candidate);
        if (!report.ok) {
            KZLog::Log_Warning(std::string(" the user record in ") + where +
                               " cannot be read: " + report.error);
            return false;
        }
        for (const auto& warning : report.warnings)
            KZLog::Log_Warning(std::string(" user record in ") + where + ": " + warning);
        *record = std::move(candidate);
        return true;
    };
    if (!readFrom(KuzoSDK::ACCGetData(kCloudKey), "cloud save")) {
        auto* store = Store();
        std::string local = store ? store->GetString(kStoreKey, "") : "";
        // A local text that is not empty proves that the store exists, so the pointer needs no
        // check of its own.
        if (!readFrom(local, "the settings store") && !local.empty()) store->SetString(kBrokenKey, local);
    }
    record->RebuildTables();
    return record;
}

void KZDUserData::RebuildTables() {
    m_Dic_ShowTimes.Clear();
    m_Dic_MissingOrder.Clear();
    Rebuild(m_Dic_ShowTimes_Key, m_Dic_ShowTimes_Value, m_Dic_ShowTimes);
    Rebuild(m_Dic_MissingOrder_Key, m_Dic_MissingOrder_Value, m_Dic_MissingOrder);
}

void KZDUserData::Save() {
    // The JSON text holds the key and value lists, not the tables, so changes to the tables would
    // be lost if the lists were not refilled first.
    Flatten(m_Dic_ShowTimes, m_Dic_ShowTimes_Key, m_Dic_ShowTimes_Value);
    Flatten(m_Dic_MissingOrder, m_Dic_MissingOrder_Key, m_Dic_MissingOrder_Value);
    std::string text = engine::json::Write(*this);
    if (auto* store = Store()) {
        store->SetString(kStoreKey, text);
        store->Save();
    }
    KuzoSDK::ACCSetData(kCloudKey, text);
    KuzoSDK::ACCSave(nullptr);
}

// --- level counters

std::string KZDUserData::LevelKey(int32_t lv, const std::string& topic) {
    return topic + "_" + std::to_string(lv);
}

int32_t KZDUserData::AddLvTimes(int32_t lv, const std::string& topic) {
    std::string key = LevelKey(lv, topic);
    if (auto* entry = FindKey(USER_LIST_LV_TIMES, key)) return ++entry->value;
    USER_LIST_LV_TIMES.push_back({key, 1});
    return 1;
}

int32_t KZDUserData::AddLvTimesSuccess(int32_t lv, const std::string& topic) {
    std::string key = LevelKey(lv, topic);
    auto* entry = FindKey(USER_LIST_LV_SUCCESS, key);
    if (!entry) {
        USER_LIST_LV_SUCCESS.push_back({key, WriteMark(0, 1)});
        return 1;
    }
    SuccessMark mark = ReadMark(entry->value);
    // Once won, the count is frozen. Two starts give "0_2", the win makes it "1_2", and a third
    // start returns 2 without changing the mark.
    if (mark.won == 1) return mark.starts;
    entry->value = WriteMark(0, mark.starts + 1);
    return mark.starts + 1;
}

void KZDUserData::SetlvTimesSuccess(int32_t lv, const std::string& topic) {
    std::string key = LevelKey(lv, topic);
    // Keeps the counted starts, so marking a second win changes nothing. A win without a counted
    // start is taken as won on the first.
    if (auto* entry = FindKey(USER_LIST_LV_SUCCESS, key))
        entry->value = WriteMark(1, ReadMark(entry->value).starts);
    else
        USER_LIST_LV_SUCCESS.push_back({key, WriteMark(1, 1)});
}

// --- today's counts and derived values

void KZDUserData::RefreshToday() {
    auto& time = KZUTime::Instance();
    // A record without a reset date takes today's, so the distance below is 0 and the counts it
    // already has are kept.
    if (__lastRefreshTotayTime <= 0) __lastRefreshTotayTime = time.GetCurrentDate();
    if (time.GetDistanceDay(__lastRefreshTotayTime) > 0) {
        today_ltv = 0;
        today_startTimes = 0;
        today_playTimes = 0;
        today_ngsTimes = 0;
        today_videoTimes = 0;
        __lastRefreshTotayTime = time.GetCurrentDate();
    }
}

int32_t KZDUserData::CountRecent(std::vector<int64_t>& times) {
    const auto& network = KZUNetworkTime::Instance();
    int32_t recent = 0;
    // Walks from the back, so that erasing an entry does not shift those still to be visited.
    for (size_t i = times.size(); i-- > 0;) {
        int64_t days = network.GetLastDays(times[i]);
        // A time 2 days old is counted, one from 3 to 10 days old is kept but not counted, and one
        // 11 days old is dropped.
        if (days < 3) ++recent;
        if (days > 10) times.erase(times.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return recent;
}

void KZDUserData::InitCommonProperties() {
    RefreshToday();
    const auto& network = KZUNetworkTime::Instance();
    // Both are summed afresh, since a purchase leaves the 30 days without any other call noticing.
    // Purchases of 2, 3 and 5 made 40, 30 and 5 days ago give a frequency of 2, a monetary value
    // of 8 and a recency of 5.
    USER_I_FREQUENCY = 0;
    USER_F_MONETARY = 0;
    for (size_t i = 0; i < m_List_PayModel.size(); ++i) {
        int64_t days = network.GetLastDays(m_List_PayModel[i].times);
        // The last entry is taken as the latest purchase. With an empty list the recency keeps its
        // value, 100 in a new record.
        if (i + 1 == m_List_PayModel.size()) USER_I_RECENCY = static_cast<int32_t>(days);
        if (days <= 30) {
            ++USER_I_FREQUENCY;
            USER_F_MONETARY += m_List_PayModel[i].amounts;
        }
    }
    USER_I_THREE_NGS_TIMES = CountRecent(m_List_NgsTimes);
    USER_I_THREE_VIDEO_TIMES = CountRecent(m_List_VideoTimes);
}

int32_t KZDUserData::GetTodayStartTimes() {
    // This getter and those down to GetThreeVideoTimes refresh before they answer, so a read can
    // change the record: a new day zeroes today's counts, and old ad times are dropped.
    InitCommonProperties();
    return today_startTimes;
}

int32_t KZDUserData::GetTodayPlayTimes() {
    InitCommonProperties();
    return today_playTimes;
}

int32_t KZDUserData::GetTodayNgsTimes() {
    InitCommonProperties();
    return today_ngsTimes;
}

int32_t KZDUserData::GetTodayVideoTimes() {
    InitCommonProperties();
    return today_videoTimes;
}

int32_t KZDUserData::GetCurrentRecency() {
    InitCommonProperties();
    return USER_I_RECENCY;
}

int32_t KZDUserData::GetCurrentFrequency() {
    InitCommonProperties();
    return USER_I_FREQUENCY;
}

float KZDUserData::GetCurrentMonetary() {
    InitCommonProperties();
    return USER_F_MONETARY;
}

int32_t KZDUserData::GetThreeNgsTimes() {
    InitCommonProperties();
    return USER_I_THREE_NGS_TIMES;
}

int32_t KZDUserData::GetThreeVideoTimes() {
    InitCommonProperties();
    return USER_I_THREE_VIDEO_TIMES;
}

int32_t KZDUserData::GetRFM() {
    // Joins the stored marks as text: 3, 2 and 1 give 321. The marks themselves are not computed
    // here.
    USER_I_RFM = KZUtil::Instance().ParseInt(std::to_string(USER_I_RFM_R) + std::to_string(USER_I_RFM_F) +
                                             std::to_string(USER_I_RFM_M));
    return USER_I_RFM;
}

int32_t KZDUserData::GetDSA() {
    USER_I_DSA = KZUtil::Instance().ParseInt(std::to_string(USER_I_DSA_D) + std::to_string(USER_I_DSA_S) +
                                             std::to_string(USER_I_DSA_A));
    return USER_I_DSA;
}

int64_t KZDUserData::GetCurrentOnlineTimes() const {
    return current_onlineTimes + KZUTime::Instance().GetOnLineTime();
}

// --- purchases and revenue

void KZDUserData::SetPaySuccess(float amounts) {
    auto& time = KZUTime::Instance();
    int64_t now = time.GetLocalTime();
    if (now <= 0) now = time.GetTimestampToLong();
    // Added at the end, because InitCommonProperties takes the recency from the last entry.
    m_List_PayModel.push_back({amounts, now});
}

void KZDUserData::AddAdRevenue(double revenue) {
    // NaN fails both comparisons and would get past them, so it needs the finite check; once
    // added, it would turn the running totals into NaN.
    if (!std::isfinite(revenue) || revenue < 0 || revenue > kMaxAdRevenue) {
        KZLog::Log_Warning(" an ad revenue outside 0.." + std::to_string(kMaxAdRevenue) +
                           " is ignored: " + std::to_string(revenue));
        return;
    }
    RefreshToday();
    today_ltv += revenue;
    current_ltv += revenue;
    USER_F_LTV += static_cast<float>(revenue);
}

// --- activation windows

KZOPSLoopModel* KZDUserData::GetEffectiveTime(const std::string& groupId) {
    if (groupId.empty()) return nullptr;
    // The pointer goes into the list, so adding or removing a window can invalidate it.
    for (auto& record : m_List_EffectiveTime)
        if (record.group == groupId) return &record;
    return nullptr;
}

void KZDUserData::RemoveEffectiveTime(const std::string& groupId) {
    if (groupId.empty()) return;
    for (auto it = m_List_EffectiveTime.begin(); it != m_List_EffectiveTime.end(); ++it) {
        if (it->group == groupId) {
            m_List_EffectiveTime.erase(it);
            // Removes the first match and stops, since the erase has invalidated the loop's
            // iterator.
            return;
        }
    }
}

}  // namespace Kuzo
