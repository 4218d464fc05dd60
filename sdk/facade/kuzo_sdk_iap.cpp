// KuzoSDK's purchases: buying a product of the purchase list by its type and price, restoring owned
// products, localised prices and the purchase statistics.
#include <cmath>

#include "sdk/base/kz_log.h"
#include "sdk/base/kz_util.h"
#include "sdk/conditions/kzo_persona.h"
#include "sdk/conditions/kzops_user_data.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/facade/kz_code.h"
#include "sdk/facade/kzu_callback.h"
#include "sdk/facade/kzu_iap.h"
#include "sdk/facade/kzu_invoke.h"
#include "sdk/operations/kzop_strategy.h"

namespace Kuzo {
namespace {

// The match is exact, so an empty or unknown text, or "True" with a capital, ends as error.
KZResultIapType ResultOf(const std::string& answer) {
    if (answer == "true") return KZResultIapType::completed;
    if (answer == "pending") return KZResultIapType::pending;
    if (answer == "canceled") return KZResultIapType::canceled;
    if (answer == "failed") return KZResultIapType::failed;
    return KZResultIapType::error;
}

// Goes through KZHashtable's own text form, so a price reads the same as a float put in a table.
std::string FloatText(float value) {
    return KZHashtable::TextOf(KZHashtable::Value(value));
}

}  // namespace

// Narrows the detailed result to yes or no: pending, canceled, failed and error all reach the
// caller as false.
void KuzoSDK::IapBuy(const std::string& node, const std::string& price, const std::string& type,
                     DelegateActionClick actionClick, bool isRemoveAds) {
    DelegateActionIAP detailed;
    // An empty callback must stay empty. Wrapped in a lambda it would pass the other overload's
    // null test and throw when called.
    if (actionClick)
        detailed = [actionClick = std::move(actionClick)](KZResultIapType result) {
            actionClick(result == KZResultIapType::completed);
        };
    IapBuy(node, price, type, std::move(detailed), isRemoveAds);
}

// Checks the arguments, then the payment limit, then the product id, and sends the request last.
// The node is not used. Each early exit answers the caller before returning.
void KuzoSDK::IapBuy(const std::string&, const std::string& price, const std::string& type,
                     DelegateActionIAP delegateActionIAP, bool isRemoveAds) {
    // Capturing by reference is enough here, since this helper runs only before the method
    // returns. The two lambdas below outlive the call and copy the delegate.
    auto answer = [&delegateActionIAP](KZResultIapType result) {
        if (delegateActionIAP) delegateActionIAP(result);
    };
    // A purchase that cannot start says so, so that the caller's switch turns back.
    if (price.empty() || type.empty()) {
        KZLog::Log_Warning("内购失败 === price = " + price + ", type = " + type);
        answer(KZResultIapType::error);
        return;
    }
    // The conditions run left to right, so the limit is asked only for a registered user whose
    // type is not 0.
    if (ANTIIsRegistered() && ANTIGetUserType() != 0 && !ANTICanPay(KZUtil::Instance().ParseFloat(price))) {
        if (HasCallBack()) RaiseCallBack(KZCode::kCanNotPay, "canNotPay");
        answer(KZResultIapType::failed);
        return;
    }
    std::string productId = KZOPStrategy::Instance().GetBuyID(type, price);
    if (productId.empty()) {
        KZLog::Log_Warning("内购失败，商品ID为空 - 检查配置表");
        answer(KZResultIapType::error);
        return;
    }
    // One flag shared by the mask's callback and the host's listener. Whichever runs first sets it
    // and reports the result, and the other then reports nothing, so the caller gets one answer.
    auto done = std::make_shared<bool>(false);
    auto answered = MaskUntilAnswer([delegateActionIAP, done] {
        KZUCallback::Instance().RemoveListener(KZCode::kIapBuy);
        if (!*done && delegateActionIAP) delegateActionIAP(KZResultIapType::failed);
        *done = true;
    });
    // Registered before the request goes out, because the host may answer at once. The capture
    // copies price, type and product id, which are references to the caller's strings.
    KZUCallback::Instance().AddListener(KZCode::kIapBuy, [=](const std::string& msg) {
        if (*done) return;
        *done = true;
        // The flag is already set here, so the mask's callback would not report a failure if it
        // still ran.
        AnswerArrived(answered);
        KZUCallback::Instance().RemoveListener(KZCode::kIapBuy);
        KZResultIapType result = ResultOf(msg);
        // Only a completed purchase changes user data; a pending one grants nothing at this point.
        if (result == KZResultIapType::completed) {
            if (type == "subscription") RaiseCallBack(KZCode::kSubscription, productId);
            if (isRemoveAds) {
                // The value 1 is exactly what UserHasRemoveAds tests for.
                KZOPSUserData::Current().Int("USER_I_STATUS_REMOVEADS") = 1;
                AdBannerHide();
            }
            KZUIAP::Instance().UpdateIapTimes(price);
            // Saved after the flag and the statistics are updated, so one save covers both.
            KZUIAP::SaveUserData();
        }
        // Told last, so the caller's code already sees the new user data.
        if (delegateActionIAP) delegateActionIAP(result);
    });
    KZLog::Log_Strategy("开始内购");
    KZUInvoke::_IapBuy(productId);
}

void KuzoSDK::IapRestore(DelegateActionClick delegateActionClick) {
    KZUCallback::Instance().AddListener(KZCode::kIapRestore, [delegateActionClick](const std::string& msg) {
        KZUCallback::Instance().RemoveListener(KZCode::kIapRestore);
        bool changed = false;
        if (!msg.empty()) {
            // A text of n characters has at most n + 1 parts, so the limit cuts nothing: "a|b" has
            // 3 characters, a limit of 4 and 2 parts. ApplyStatus stands left of the || so that it
            // runs for every listed product, even after one has changed something.
            for (const auto& productId : KZUtil::GetStringBySplit(msg, '|', static_cast<int>(msg.size()) + 1))
                if (auto row = KZOPStrategy::Instance().GetIapModel(productId))
                    changed = KZUIAP::ApplyStatus(row->RESTORE_ITEM) || changed;
        }
        if (changed) KZUIAP::SaveUserData();
        // Tells the caller that the restore has been handled, not whether it changed anything.
        if (delegateActionClick) delegateActionClick(true);
    });
    KZUInvoke::_IapRestore();
}

// Returns the shown price and a comparison price scaled by the same ratio. With price "2", parity
// 5 and a host price split into "US$" and "3", the ratio is 1.5, the cents are 750, and the
// amounts are $3 and $7.5.
KZSeri_IAPPrice KuzoSDK::IapGetPrice(const std::string& price, const std::string& type, float parity) {
    std::string shown = KZUInvoke::_IapGetPrice(KZOPStrategy::Instance().GetBuyID(type, price));
    auto parts = shown.empty() ? std::vector<std::string>{} : KZUtil::GetPriceSplit(shown);
    // Without a host price that splits into two parts, both texts fall back to dollars and the
    // configured numbers.
    if (parts.size() != 2) return {"$" + price, "$" + FloatText(parity)};
    // Searching backwards from position 0 is a test of the beginning only, so "US$" becomes "$"
    // and other prefixes stay.
    std::string prefix = parts[0].rfind("US", 0) == 0 ? parts[0].substr(2) : parts[0];
    float amount = KZUtil::Instance().ParseFloat(parts[1]);
    float base = KZUtil::Instance().ParseFloat(price);
    // A price of 0 or less has no ratio: the comparison price is kept as it is.
    float ratio = base > 0 ? amount / base : 1.0f;
    // Cuts to whole cents instead of rounding, so the comparison price is not raised.
    float cents = std::floor(ratio * parity * 100);
    return {prefix + parts[1], prefix + FloatText(cents / 100)};
}

float KuzoSDK::UserAmountIap() {
    return KZOPSUserData::Current().Float("USER_F_AMOUNT_IAP");
}

int32_t KuzoSDK::UserTimesIap() {
    return KZOPSUserData::Current().Int("USER_I_TIMES_IAP");
}

void KuzoSDK::SetTagByActionBuy(const std::string& id) {
    KZOPersona::Instance().SetOPSTAG(id, "ACTION_BUY");
}

void KuzoSDK::SetTagByActionShowOver(const std::string& id) {
    KZOPersona::Instance().SetOPSTAG(id, "ACTION_SHOWOVER");
}

}  // namespace Kuzo
