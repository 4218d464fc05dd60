/*
 * Turns purchases into changes of the current user record and saves that record through a hook.
 * Two standing listeners start work on host callbacks: a missing order is taken out of the record
 * and completed like any other purchase, while a subscription only sets the tier of its product.
 * IapDone is the full path: it reads the item, sets tags, applies grants, counts the price and
 * reports, with the save last so that it covers all these changes.
 */
#include "sdk/facade/kzu_iap.h"

#include <array>

#include "engine/core/log.h"
#include "engine/json/record.h"
#include "sdk/base/kz_hashtable.h"
#include "sdk/base/kz_log.h"
#include "sdk/base/kz_util.h"
#include "sdk/conditions/kzo_persona.h"
#include "sdk/conditions/kzops_user_data.h"
#include "sdk/facade/kz_code.h"
#include "sdk/facade/kz_hooks.h"
#include "sdk/facade/kzu_callback.h"
#include "sdk/operations/kzop_strategy.h"
#include "sdk/operations/kzops_loop_type.h"

namespace Kuzo {
namespace {

std::string FloatText(float value) {
    return KZHashtable::TextOf(KZHashtable::Value(value));
}

}  // namespace

bool KZUIAP::ApplyStatus(std::string_view grants, bool subscriptionOnly) {
    auto& user = KZOPSUserData::Current();
    // One call applies at most one grant. A text with "removeAdsStatus=1" and "subStatus=2" sets
    // only the ad removal, but with subscriptionOnly it sets tier 2.
    if (!subscriptionOnly && grants.find("removeAdsStatus=1") != std::string_view::npos) {
        user.Int("USER_I_STATUS_REMOVEADS") = 1;
        return true;
    }
    for (int32_t tier = 1; tier <= 3; ++tier) {
        if (grants.find("subStatus=" + std::to_string(tier)) != std::string_view::npos) {
            user.Int("USER_I_STATUS_SUB") = tier;
            return true;
        }
    }
    return false;
}

void KZUIAP::SaveUserData() {
    if (const auto& save = KZHooks::Get().userDataSave) engine::Guard("KZDUserData.Save", save);
}

void KZUIAP::Init() {
    // AddListener appends, so registering again would run each listener twice for one callback.
    if (listening_) return;
    listening_ = true;
    auto& registry = KZUCallback::Instance();
    registry.AddListener(KZCode::kMissingOrder, [](const std::string& productId) {
        auto& user = KZOPSUserData::Current();
        const std::string* order = productId.empty() ? nullptr : user.GetMissingOrder(productId);
        if (!order) return;
        // The text is copied because the pointer may not outlive the removal. Removing the order
        // before completing it keeps a repeated callback from counting it again.
        std::string itemJson = *order;
        user.RemoveMissingOrder(productId);
        Instance().IapDone(itemJson, "");
    });
    registry.AddListener(KZCode::kSubscription, [](const std::string& productId) {
        auto row = KZOPStrategy::Instance().GetIapModel(productId);
        // An unknown product or a row without a tier changes nothing, so nothing is saved.
        if (row && ApplyStatus(row->RESTORE_ITEM, true)) SaveUserData();
    });
}

void KZUIAP::IapDone(const std::string& strategyMsg, const std::string& nodeParams) {
    KZOPSItemModel model;
    auto report = engine::json::Read(strategyMsg, model);
    // Returning here leaves the statistics, grants and tags untouched.
    if (!report.ok) {
        KZLog::Log_Warning(" a purchased item that does not read is not completed: " + strategyMsg);
        return;
    }
    if (!model.TAG.empty()) {
        KZDic tags = KZUtil::Instance().ParseDic(model.TAG);
        for (const char* name : {"ACTION_SHOWOVER", "SHOW_BUY"})
            if (const std::string* id = tags.Find(name)) KZOPersona::Instance().SetOPSTAG(*id, name);
    }
    KZOPSLoopType::Instance().Complete(&model);
    // The result is not needed: an item that grants no status still counts as a purchase.
    ApplyStatus(model.ITEM);
    UpdateIapTimes(model.PRICE);
    if (const auto& success = KZHooks::Get().opsSuccess)
        success(model.ID, model.ACTION, model.NODE, nodeParams);
    KZLog::Log_Strategy(
        "内购成功 金额 = " + std::to_string(KZUtil::Instance().ParseFloat(model.PRICE)) +
        "，累计金额 = " + std::to_string(KZOPSUserData::Current().Float("USER_F_AMOUNT_IAP")));
    SaveUserData();
}

// Changes the record without saving it, so the caller has to save. With a total of 10 and a
// maximum of 6, a price of 4.5 gives a total of 14.5 and leaves the maximum at 6, while 8 would
// raise it to 8.
void KZUIAP::UpdateIapTimes(const std::string& price) {
    auto& user = KZOPSUserData::Current();
    ++user.Int("USER_I_TIMES_IAP");
    float amount = KZUtil::Instance().ParseFloat(price);
    user.Float("USER_F_AMOUNT_IAP") += amount;
    if (amount > user.Float("USER_F_MAX_IAP")) user.Float("USER_F_MAX_IAP") = amount;
    user.Double("today_ltv") += amount;
    user.Float("USER_F_LTV") += amount;
    user.Double("current_ltv") += amount;
    engine::Log::Info(" 内购完成~~~~~~~~~~~~ itemModel.PRICE" + FloatText(amount));
    user.SetPaySuccess(amount);
}

}  // namespace Kuzo
