// KZOPSUserData: the SDK's user statistics as the strategy engine reads and writes them. Plain fields are
// reached by the record's own field names ("USER_I_TIMES_PLAY", "m_Int_DayN"); values that refresh the
// daily counts first, the tag list and the activation records have their own members.
//
// The program binds the saved record with SetCurrent. Until it does, KZOPSMemoryUserData stands in: every
// field at its default, kept in memory for the run.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/operations/kzops_loop_model.h"

namespace Kuzo {

class KZOPSUserData {
public:
    virtual ~KZOPSUserData() = default;

    static KZOPSUserData& Current();
    // Null puts the stand-in back (a fresh one).
    static void SetCurrent(std::shared_ptr<KZOPSUserData> data);

    // The field of that name and kind; null when the record has no such field.
    virtual int32_t* IntField(std::string_view name) = 0;
    virtual int64_t* LongField(std::string_view name) = 0;
    virtual float* FloatField(std::string_view name) = 0;
    virtual std::string* TextField(std::string_view name) = 0;
    virtual double* DoubleField(std::string_view name) = 0;
    virtual bool* BoolField(std::string_view name) = 0;

    // Refresh the daily and derived values, then give the field.
    virtual int32_t GetTodayStartTimes() = 0;
    virtual int32_t GetTodayPlayTimes() = 0;
    virtual int32_t GetTodayNgsTimes() = 0;
    virtual int32_t GetTodayVideoTimes() = 0;
    virtual int32_t GetCurrentRecency() = 0;
    virtual int32_t GetCurrentFrequency() = 0;
    virtual float GetCurrentMonetary() = 0;
    virtual int32_t GetThreeNgsTimes() = 0;
    virtual int32_t GetThreeVideoTimes() = 0;
    // The digits R, F, M (D, S, A) one after another as a number, also stored in USER_I_RFM (USER_I_DSA).
    virtual int32_t GetRFM() = 0;
    virtual int32_t GetDSA() = 0;
    // Saved online seconds plus this run's.
    virtual int32_t GetCurrentOnlineTimes() = 0;

    virtual std::vector<std::string>& m_List_TAG() = 0;
    virtual std::vector<KZOPSLoopModel>& m_List_EffectiveTime() = 0;
    // Local times of the interstitials shown and the rewarded videos completed.
    virtual std::vector<int64_t>& m_List_NgsTimes() = 0;
    virtual std::vector<int64_t>& m_List_VideoTimes() = 0;
    virtual std::vector<std::string>& m_List_PurchaseSuccessID() = 0;
    // Pending purchases of operations items: store product id -> the item's row as JSON.
    virtual const std::string* GetMissingOrder(std::string_view productId) = 0;
    // False, changing nothing, when the product has a pending order already.
    virtual bool AddMissingOrder(const std::string& productId, std::string itemJson) = 0;
    virtual void RemoveMissingOrder(std::string_view productId) = 0;
    // A completed purchase of that amount, for the monetary value.
    virtual void SetPaySuccess(float amount) = 0;

    // The first activation record of the group; none for an empty group.
    KZOPSLoopModel* GetEffectiveTime(std::string_view groupId);
    void RemoveEffectiveTime(std::string_view groupId);
    // The field; a record without it gives a scratch value (reset to the default at every call), so that a
    // missing field reads as the default and takes no write.
    int32_t& Int(std::string_view name) { return Or(IntField(name), scratchInt_); }
    int64_t& Long(std::string_view name) { return Or(LongField(name), scratchLong_); }
    float& Float(std::string_view name) { return Or(FloatField(name), scratchFloat_); }
    std::string& Text(std::string_view name) { return Or(TextField(name), scratchText_); }
    double& Double(std::string_view name) { return Or(DoubleField(name), scratchDouble_); }
    bool& Bool(std::string_view name) { return Or(BoolField(name), scratchBool_); }

private:
    template <class T>
    static T& Or(T* field, T& scratch) {
        if (field) return *field;
        scratch = T{};
        return scratch;
    }
    int32_t scratchInt_ = 0;
    int64_t scratchLong_ = 0;
    float scratchFloat_ = 0;
    std::string scratchText_;
    double scratchDouble_ = 0;
    bool scratchBool_ = false;
};

// Every field a name asks for exists, starting at the record's default.
class KZOPSMemoryUserData final : public KZOPSUserData {
public:
    int32_t* IntField(std::string_view name) override;
    int64_t* LongField(std::string_view name) override;
    float* FloatField(std::string_view name) override;
    std::string* TextField(std::string_view name) override;
    double* DoubleField(std::string_view name) override;
    bool* BoolField(std::string_view name) override;

    int32_t GetTodayStartTimes() override { return Int("today_startTimes"); }
    int32_t GetTodayPlayTimes() override { return Int("today_playTimes"); }
    int32_t GetTodayNgsTimes() override { return Int("today_ngsTimes"); }
    int32_t GetTodayVideoTimes() override { return Int("today_videoTimes"); }
    int32_t GetCurrentRecency() override { return Int("USER_I_RECENCY"); }
    int32_t GetCurrentFrequency() override { return Int("USER_I_FREQUENCY"); }
    float GetCurrentMonetary() override { return Float("USER_F_MONETARY"); }
    int32_t GetThreeNgsTimes() override { return Int("USER_I_THREE_NGS_TIMES"); }
    int32_t GetThreeVideoTimes() override { return Int("USER_I_THREE_VIDEO_TIMES"); }
    int32_t GetRFM() override;
    int32_t GetDSA() override;
    int32_t GetCurrentOnlineTimes() override;

    std::vector<std::string>& m_List_TAG() override { return tags_; }
    std::vector<KZOPSLoopModel>& m_List_EffectiveTime() override { return effectiveTimes_; }
    std::vector<int64_t>& m_List_NgsTimes() override { return ngsTimes_; }
    std::vector<int64_t>& m_List_VideoTimes() override { return videoTimes_; }
    std::vector<std::string>& m_List_PurchaseSuccessID() override { return purchaseSuccessIds_; }
    const std::string* GetMissingOrder(std::string_view productId) override;
    bool AddMissingOrder(const std::string& productId, std::string itemJson) override;
    void RemoveMissingOrder(std::string_view productId) override;
    // The stand-in keeps the amounts only.
    void SetPaySuccess(float amount) override { payments_.push_back(amount); }
    const std::vector<float>& Payments() const { return payments_; }

private:
    int32_t Digits(std::string_view a, std::string_view b, std::string_view c, std::string_view into);

    std::map<std::string, int32_t, std::less<>> ints_;
    std::map<std::string, int64_t, std::less<>> longs_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, double, std::less<>> doubles_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, std::string, std::less<>> missingOrders_;
    std::vector<int64_t> ngsTimes_;
    std::vector<int64_t> videoTimes_;
    std::vector<std::string> purchaseSuccessIds_;
    std::vector<float> payments_;
    std::vector<std::string> tags_;
    std::vector<KZOPSLoopModel> effectiveTimes_;
};

}  // namespace Kuzo
