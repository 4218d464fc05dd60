// KuzoSDK's operations that reach the player through the operations engine: the interstitial, the rewarded
// video and the banner at a node, the remove-ads and subscription state that silences them, the purchases and
// the local notifications.
#include "sdk/base/kz_hashtable.h"
#include "sdk/base/kz_log.h"
#include "sdk/base/kz_util.h"
#include "sdk/conditions/kzops_user_data.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/facade/kz_code.h"
#include "sdk/facade/kz_hooks.h"
#include "sdk/facade/kzo_push.h"

namespace Kuzo {

void KuzoSDK::PushAddNotific(const std::string& node, int32_t startSeconds, int32_t intervalSeconds) {
    KZOPush::Instance().AddNotific(node, startSeconds, intervalSeconds);
}

void KuzoSDK::PushCancelNotific(const std::string& node) {
    KZOPush::Instance().CancelNotific(node);
}

void KuzoSDK::PushRequestPermission(DelegateActionClick_Str callback) {
    KZOPush::Instance().PushRequestPermission(std::move(callback));
}

bool KuzoSDK::AdNgsShow(const std::string& node, DelegateActionClick callback) {
    if (const auto& show = KZHooks::Get().adNgsShow) return show(node, std::move(callback));
    // No operations engine: no item for any node, and the caller goes on at once.
    if (callback) callback(true);
    return false;
}

void KuzoSDK::AdVideoShow(const std::string& node, DelegateActionClick callback) {
    if (const auto& show = KZHooks::Get().adVideoShow) return show(node, std::move(callback));
    // No operations engine: no item for any node, so no video and nothing rewarded.
    if (callback) callback(false);
}

bool KuzoSDK::UserHasRemoveAds() {
    return KZOPSUserData::Current().Int("USER_I_STATUS_REMOVEADS") == 1 || m_IsTempRemoveAds;
}

bool KuzoSDK::UserStatusSub() {
    return !KZUtil::IsEditor() && KZOPSUserData::Current().Int("USER_I_STATUS_SUB") > 0;
}

void KuzoSDK::AdBannerShow(const std::string& node, bool isBottom) {
    if (const auto& show = KZHooks::Get().adBannerShow) show(node, isBottom);
}

void KuzoSDK::AdBannerHide() {
    KZLog::Log_Strategy("Banner - 关闭");
    Invoke(KZCode::kAdBanner, KZUtil::Instance().GetJsonByHashtable(KZHashtable{{"isShow", false}}));
}

void KuzoSDK::IapBuy(const std::string& node, const std::string& price, const std::string& type,
                     DelegateActionClick actionClick, bool isRemoveAds) {
    if (const auto& buy = KZHooks::Get().iapBuy) {
        buy(node, price, type, std::move(actionClick), isRemoveAds);
        return;
    }
    // No purchase logic: nothing can be bought, and the caller hears so.
    KZLog::Log_Warning("内购失败 === price = " + price + ", type = " + type);
    if (actionClick) actionClick(false);
}

}  // namespace Kuzo
