// KuzoSDK's operations that reach the player through the operations engine: the interstitial at a node, the
// remove-ads and subscription state that silences interstitials and banners, and the local notifications.
#include "sdk/base/kz_util.h"
#include "sdk/conditions/kzops_user_data.h"
#include "sdk/facade/kuzo_sdk.h"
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

bool KuzoSDK::UserHasRemoveAds() {
    return KZOPSUserData::Current().Int("USER_I_STATUS_REMOVEADS") == 1 || m_IsTempRemoveAds;
}

bool KuzoSDK::UserStatusSub() {
    return !KZUtil::IsEditor() && KZOPSUserData::Current().Int("USER_I_STATUS_SUB") > 0;
}

}  // namespace Kuzo
