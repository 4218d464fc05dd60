// KZDStrategyUserData: the SDK's saved user record as the strategy engine reads and writes it. Fields are
// found by their saved names and kinds; the derived values refresh through the record's own getters.
#pragma once

#include "sdk/conditions/kzops_user_data.h"

namespace Kuzo {

class KZDStrategyUserData final : public KZOPSUserData {
public:
    int32_t* IntField(std::string_view name) override;
    int64_t* LongField(std::string_view name) override;
    float* FloatField(std::string_view name) override;
    std::string* TextField(std::string_view name) override;
    double* DoubleField(std::string_view name) override;
    bool* BoolField(std::string_view name) override;

    int32_t GetTodayStartTimes() override;
    int32_t GetTodayPlayTimes() override;
    int32_t GetTodayNgsTimes() override;
    int32_t GetTodayVideoTimes() override;
    int32_t GetCurrentRecency() override;
    int32_t GetCurrentFrequency() override;
    float GetCurrentMonetary() override;
    int32_t GetThreeNgsTimes() override;
    int32_t GetThreeVideoTimes() override;
    int32_t GetRFM() override;
    int32_t GetDSA() override;
    int32_t GetCurrentOnlineTimes() override;

    std::vector<std::string>& m_List_TAG() override;
    std::vector<KZOPSLoopModel>& m_List_EffectiveTime() override;
    std::vector<int64_t>& m_List_NgsTimes() override;
    std::vector<int64_t>& m_List_VideoTimes() override;
    std::vector<std::string>& m_List_PurchaseSuccessID() override;
    const std::string* GetMissingOrder(std::string_view productId) override;
    bool AddMissingOrder(const std::string& productId, std::string itemJson) override;
    void RemoveMissingOrder(std::string_view productId) override;
    void SetPaySuccess(float amount) override;
};

}  // namespace Kuzo
