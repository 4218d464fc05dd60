/*
 * Sends analytics, ad, purchase and configuration requests to the host by code, packing structured
 * arguments as JSON. In editor emulation analytics go to the log, availability questions answer
 * yes, and full-screen ads and purchases raise their callback locally. The banner, native ad and
 * online configuration requests have no editor branch and reach Invoke either way. User properties
 * do not involve the host; they are kept in the settings store.
 */
#include "sdk/facade/kzu_invoke.h"

#include "engine/app/app.h"
#include "sdk/base/kz_log.h"
#include "sdk/base/kz_storage.h"
#include "sdk/base/kz_util.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/facade/kz_code.h"

namespace Kuzo {
namespace {

// Only the exact text "true" counts as yes; an empty or different answer is a no.
bool Yes(int32_t code, const std::string& msg) {
    return KuzoSDK::Invoke(code, msg) == "true";
}

// The final answer of an ad request in editor emulation: "show", then "success", raised at once.
void RaiseShown(int32_t code) {
    // Both callbacks come before the show request returns, so a caller must have its listener
    // registered before it asks for the ad.
    KuzoSDK::RaiseCallBack(code, "show");
    KuzoSDK::RaiseCallBack(code, "success");
}

}  // namespace

void KZUInvoke::_GaEvent(const KZHashtable* ht) {
    if (!ht) return;
    if (!KZUtil::IsEditor()) {
        KuzoSDK::Invoke(KZCode::kGaEvent, KZUtil::Instance().GetJsonByHashtable(*ht));
        return;
    }
    // Works on a copy, because the keys printed first are removed and the caller's table must stay
    // whole.
    KZHashtable rest = *ht;
    std::string line = " event事件 = ";
    for (const char* key : {"event_id", "current_playTimes", "current_maxLevel", "current_level"}) {
        // The text is taken before Remove, as the pointer refers into the table. With event_id
        // "win", current_level 5 and score 10, the first line shows event_id and current_level,
        // and only score is left for the JSON line.
        if (const auto* value = rest.Find(key)) {
            line += std::string(key) + " : " + KZHashtable::TextOf(*value) + " ｜ ";
            rest.Remove(key);
        }
    }
    line += "\n" + KZUtil::Instance().GetJsonByHashtable(rest);
    KZLog::Log_Event(line);
}

void KZUInvoke::_GaUserEvent(const std::string& msg) {
    if (KZUtil::IsEditor())
        KZLog::Log_Event(" user事件 = " + msg);
    else
        KuzoSDK::Invoke(KZCode::kGaUserEvent, msg);
}

void KZUInvoke::_GaAdjustEvent(const std::string& msg) {
    if (KZUtil::IsEditor())
        KZLog::Log_Event("自动打点 Adjust Token = " + msg);
    else
        KuzoSDK::Invoke(KZCode::kGaAdjustEvent, msg);
}

void KZUInvoke::_GaFirebaseEvent(const std::string& msg) {
    if (KZUtil::IsEditor())
        KZLog::Log_Event("自动打点 Firebase Name = " + msg);
    else
        KuzoSDK::Invoke(KZCode::kGaFirebaseEvent, msg);
}

bool KZUInvoke::_HasNAd(const std::string& node) {
    // In the editor the answer is yes without a request, so the node is not checked there.
    return KZUtil::IsEditor() || Yes(KZCode::kHasNAd, node);
}

void KZUInvoke::_AdNgsShow(const std::string& node) {
    // The emulated callbacks carry only the code and the text, so the node does not reach the
    // listener.
    if (KZUtil::IsEditor())
        RaiseShown(KZCode::kAdNgsShow);
    else
        KuzoSDK::Invoke(KZCode::kAdNgsShow, node);
}

void KZUInvoke::_AdSplashShow(const std::string& node) {
    if (KZUtil::IsEditor())
        RaiseShown(KZCode::kAdSplashShow);
    else
        KuzoSDK::Invoke(KZCode::kAdSplashShow, node);
}

bool KZUInvoke::_HasVideoAd(const std::string& node) {
    return KZUtil::IsEditor() || Yes(KZCode::kHasVideoAd, node);
}

void KZUInvoke::_AdVideoShow(const std::string& node) {
    if (KZUtil::IsEditor())
        RaiseShown(KZCode::kAdVideoShow);
    else
        KuzoSDK::Invoke(KZCode::kAdVideoShow, node);
}

bool KZUInvoke::_HasNativeAd(const std::string& node) {
    return KZUtil::IsEditor() || Yes(KZCode::kHasNativeAd, node);
}

void KZUInvoke::_AdBannerShow(bool isBottom) {
    // "isShow" is fixed to true, so this request can only show a banner.
    KZHashtable table{{"isShow", true}, {"isBottom", isBottom}};
    KuzoSDK::Invoke(KZCode::kAdBanner, KZUtil::Instance().GetJsonByHashtable(table));
}

void KZUInvoke::_AdNativeShow(const std::string& node, int32_t width, int32_t height, int32_t x, int32_t y) {
    // Size and position are passed on as given, without a range check.
    KZHashtable table{{"isShow", true},   {"node", node}, {"width", width},
                      {"height", height}, {"x", x},       {"y", y}};
    KuzoSDK::Invoke(KZCode::kAdNative, KZUtil::Instance().GetJsonByHashtable(table));
}

std::string KZUInvoke::_IapGetPrice(const std::string& msg) {
    // Callers must be ready for an empty price, which is what the editor always gives.
    if (KZUtil::IsEditor() || msg.empty()) return "";
    return KuzoSDK::Invoke(KZCode::kIapGetPrice, msg);
}

void KZUInvoke::_IapBuy(const std::string& msg) {
    // The emulated purchase succeeds inside this call, so the listener has to be in place before
    // it.
    if (KZUtil::IsEditor())
        KuzoSDK::RaiseCallBack(KZCode::kIapBuy, "true");
    else
        KuzoSDK::Invoke(KZCode::kIapBuy, msg);
}

void KZUInvoke::_IapRestore() {
    // The emulated restore answers with an empty text, unlike the "true" of a purchase.
    if (KZUtil::IsEditor())
        KuzoSDK::RaiseCallBack(KZCode::kIapRestore, "");
    else
        KuzoSDK::Invoke(KZCode::kIapRestore, "");
}

std::string KZUInvoke::GetOnlineConfig(const std::string& key) {
    return KuzoSDK::Invoke(KZCode::kOnlineConfig, key);
}

void KZUInvoke::_OPSSetUserProperty(const std::string& name, int32_t value) {
    KZStorage::Instance().SetInt("OPSUserProperty_" + name, value);
}

int32_t KZUInvoke::_OPSGetUserProperty(const std::string& name) {
    // A property that was never set reads as 0 and cannot be told from one set to 0. The prefix
    // must match the one used for writing.
    return KZStorage::Instance().GetInt("OPSUserProperty_" + name, 0);
}

}  // namespace Kuzo
