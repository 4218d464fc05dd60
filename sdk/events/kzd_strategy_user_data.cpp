/*
 * Forwards the strategy engine's reads and writes to the one KZDUserData record and declares no
 * state of its own. A field lookup walks the record's saved fields and hands back a pointer into
 * the record, and the list accessors hand back references, so writes through them change the live
 * record at once. Nothing here saves: the changes last beyond the run only after the record's
 * Save.
 */
#include "sdk/events/kzd_strategy_user_data.h"

#include <limits>
#include <type_traits>

#include "sdk/events/kzd_user_data.h"

namespace Kuzo {
namespace {

// The saved field of that name when it holds a T; null otherwise.
template <class T>
T* FieldNamed(std::string_view name) {
    T* found = nullptr;
    auto visit = [&](const char* fieldName, auto& field) {
        // The kind must match exactly, with no conversion: m_Long_StartTimes is found as an
        // int64_t, while asking for it as an int32_t gives null. The test is made at compile time
        // because the assignment would not compile for a field of another type.
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(field)>, T>) {
            if (!found && name == fieldName) found = &field;
        }
    };
    // Visits the saved fields only, so the tables m_Dic_ShowTimes and m_Dic_MissingOrder cannot be
    // reached by name.
    KZDUserData::EngineVisitFields(KZDUserData::GetInstance(), visit);
    return found;
}

KZDUserData& Record() {
    return KZDUserData::GetInstance();
}

}  // namespace

int32_t* KZDStrategyUserData::IntField(std::string_view name) {
    return FieldNamed<int32_t>(name);
}

int64_t* KZDStrategyUserData::LongField(std::string_view name) {
    return FieldNamed<int64_t>(name);
}

float* KZDStrategyUserData::FloatField(std::string_view name) {
    return FieldNamed<float>(name);
}

std::string* KZDStrategyUserData::TextField(std::string_view name) {
    return FieldNamed<std::string>(name);
}

double* KZDStrategyUserData::DoubleField(std::string_view name) {
    return FieldNamed<double>(name);
}

bool* KZDStrategyUserData::BoolField(std::string_view name) {
    return FieldNamed<bool>(name);
}

int32_t KZDStrategyUserData::GetTodayStartTimes() {
    return Record().GetTodayStartTimes();
}
int32_t KZDStrategyUserData::GetTodayPlayTimes() {
    return Record().GetTodayPlayTimes();
}
int32_t KZDStrategyUserData::GetTodayNgsTimes() {
    return Record().GetTodayNgsTimes();
}
int32_t KZDStrategyUserData::GetTodayVideoTimes() {
    return Record().GetTodayVideoTimes();
}
int32_t KZDStrategyUserData::GetCurrentRecency() {
    return Record().GetCurrentRecency();
}
int32_t KZDStrategyUserData::GetCurrentFrequency() {
    return Record().GetCurrentFrequency();
}
float KZDStrategyUserData::GetCurrentMonetary() {
    return Record().GetCurrentMonetary();
}
int32_t KZDStrategyUserData::GetThreeNgsTimes() {
    return Record().GetThreeNgsTimes();
}
int32_t KZDStrategyUserData::GetThreeVideoTimes() {
    return Record().GetThreeVideoTimes();
}
int32_t KZDStrategyUserData::GetRFM() {
    return Record().GetRFM();
}
int32_t KZDStrategyUserData::GetDSA() {
    return Record().GetDSA();
}

int32_t KZDStrategyUserData::GetCurrentOnlineTimes() {
    const int64_t seconds = Record().GetCurrentOnlineTimes();
    // The record counts in 64 bits; a larger total is capped instead of wrapping to a negative
    // number, so 3000000000 seconds are given as 2147483647.
    return seconds > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                         : static_cast<int32_t>(seconds);
}

std::vector<std::string>& KZDStrategyUserData::m_List_TAG() {
    return Record().m_List_TAG;
}

std::vector<KZOPSLoopModel>& KZDStrategyUserData::m_List_EffectiveTime() {
    return Record().m_List_EffectiveTime;
}

std::vector<int64_t>& KZDStrategyUserData::m_List_NgsTimes() {
    // The record's refreshing getters, such as GetTodayPlayTimes, may erase old entries from this
    // list, so don't keep iterators or element references across them.
    return Record().m_List_NgsTimes;
}

std::vector<int64_t>& KZDStrategyUserData::m_List_VideoTimes() {
    return Record().m_List_VideoTimes;
}

std::vector<std::string>& KZDStrategyUserData::m_List_PurchaseSuccessID() {
    return Record().m_List_PurchaseSuccessID;
}

const std::string* KZDStrategyUserData::GetMissingOrder(std::string_view productId) {
    // Works on the lookup table, not on the saved key and value lists: Save overwrites those from
    // the table.
    return Record().m_Dic_MissingOrder.Find(productId);
}

bool KZDStrategyUserData::AddMissingOrder(const std::string& productId, std::string itemJson) {
    return Record().m_Dic_MissingOrder.Add(productId, std::move(itemJson));
}

void KZDStrategyUserData::RemoveMissingOrder(std::string_view productId) {
    Record().m_Dic_MissingOrder.Remove(productId);
}

void KZDStrategyUserData::SetPaySuccess(float amount) {
    // Adds a dated purchase; recency, frequency and monetary value follow when they are next
    // recomputed.
    Record().SetPaySuccess(amount);
}

}  // namespace Kuzo
