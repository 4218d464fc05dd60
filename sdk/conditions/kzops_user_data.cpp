/*
 * Holds the one user record shared by the strategy code and implements the in-memory record used
 * until another is bound. Current hands out the bound record and makes the in-memory one on
 * demand. That record keeps a map per value kind and creates a field the first time its name is
 * asked for, so reading also adds it.
 */
#include "sdk/conditions/kzops_user_data.h"

#include <algorithm>

#include "sdk/base/kz_util.h"
#include "sdk/base/kzu_time.h"

namespace Kuzo {
namespace {

// A function-local static is built at first use, so the record can be reached during other
// objects' static initialization.
std::shared_ptr<KZOPSUserData>& Slot() {
    static std::shared_ptr<KZOPSUserData> data;
    return data;
}

template <class Map>
auto* FieldOf(Map& map, std::string_view name, typename Map::mapped_type initial = {}) {
    // The initial value counts only when the field is created. Map nodes do not move, so the
    // returned pointer stays good while other fields are added.
    auto it = map.find(name);
    if (it == map.end()) it = map.emplace(std::string(name), initial).first;
    return &it->second;
}

}  // namespace

// The reference is good until SetCurrent replaces the record, so it should not be kept across a
// wait.
KZOPSUserData& KZOPSUserData::Current() {
    auto& data = Slot();
    if (!data) data = std::make_shared<KZOPSMemoryUserData>();
    return *data;
}

void KZOPSUserData::SetCurrent(std::shared_ptr<KZOPSUserData> data) {
    Slot() = std::move(data);
}

// Points into the vector, so adding or removing records may invalidate it.
KZOPSLoopModel* KZOPSUserData::GetEffectiveTime(std::string_view groupId) {
    if (groupId.empty()) return nullptr;
    auto& list = m_List_EffectiveTime();
    auto it =
        std::find_if(list.begin(), list.end(), [&](const KZOPSLoopModel& m) { return m.group == groupId; });
    return it == list.end() ? nullptr : &*it;
}

// Removes one record per call; a second one of the same group then becomes the first.
void KZOPSUserData::RemoveEffectiveTime(std::string_view groupId) {
    if (groupId.empty()) return;
    auto& list = m_List_EffectiveTime();
    auto it =
        std::find_if(list.begin(), list.end(), [&](const KZOPSLoopModel& m) { return m.group == groupId; });
    if (it != list.end()) list.erase(it);
}

int32_t* KZOPSMemoryUserData::IntField(std::string_view name) {
    // The recency counts from 100 days until the first purchase.
    return FieldOf(ints_, name, name == "USER_I_RECENCY" ? 100 : 0);
}

int64_t* KZOPSMemoryUserData::LongField(std::string_view name) {
    return FieldOf(longs_, name);
}

float* KZOPSMemoryUserData::FloatField(std::string_view name) {
    return FieldOf(floats_, name);
}

std::string* KZOPSMemoryUserData::TextField(std::string_view name) {
    return FieldOf(texts_, name);
}

double* KZOPSMemoryUserData::DoubleField(std::string_view name) {
    return FieldOf(doubles_, name);
}

bool* KZOPSMemoryUserData::BoolField(std::string_view name) {
    // The record starts as a first migration.
    return FieldOf(bools_, name, name == "m_Bool_FirstMigrate");
}

const std::string* KZOPSMemoryUserData::GetMissingOrder(std::string_view productId) {
    auto it = missingOrders_.find(productId);
    return it == missingOrders_.end() ? nullptr : &it->second;
}

// emplace leaves an existing entry untouched, so the first pending order of a product stays.
bool KZOPSMemoryUserData::AddMissingOrder(const std::string& productId, std::string itemJson) {
    return missingOrders_.emplace(productId, std::move(itemJson)).second;
}

void KZOPSMemoryUserData::RemoveMissingOrder(std::string_view productId) {
    auto it = missingOrders_.find(productId);
    if (it != missingOrders_.end()) missingOrders_.erase(it);
}

// Joins decimal texts instead of multiplying: 3, 2 and 5 give "325" and so 325, a leading 0
// disappears (0, 4, 2 give 42), and a value of two digits makes the result longer.
int32_t KZOPSMemoryUserData::Digits(std::string_view a, std::string_view b, std::string_view c,
                                    std::string_view into) {
    std::string text = std::to_string(Int(a)) + std::to_string(Int(b)) + std::to_string(Int(c));
    // No null check is needed, since this class creates any field it is asked for.
    return *IntField(into) = KZUtil::Instance().ParseInt(text);
}

int32_t KZOPSMemoryUserData::GetRFM() {
    return Digits("USER_I_RFM_R", "USER_I_RFM_F", "USER_I_RFM_M", "USER_I_RFM");
}

int32_t KZOPSMemoryUserData::GetDSA() {
    return Digits("USER_I_DSA_D", "USER_I_DSA_S", "USER_I_DSA_A", "USER_I_DSA");
}

// Added up at every call and not written back, so repeated reads do not count the running stretch
// twice.
int32_t KZOPSMemoryUserData::GetCurrentOnlineTimes() {
    return Int("current_onlineTimes") + static_cast<int32_t>(KZUTime::Instance().GetOnLineTime());
}

}  // namespace Kuzo
