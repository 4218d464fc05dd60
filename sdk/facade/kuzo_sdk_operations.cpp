// KuzoSDK's advertising operations: every ad at a node is the node's operations item, shown and run; the
// remove-ads and subscription state that silences interstitials and banners; and the local notifications.
#include "sdk/base/kz_hashtable.h"
#include "sdk/base/kz_log.h"
#include "sdk/base/kz_util.h"
#include "sdk/conditions/kzops_user_data.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/facade/kz_code.h"
#include "sdk/facade/kzo_push.h"
#include "sdk/facade/kzu_invoke.h"
#include "sdk/operations/kzops_node.h"

namespace Kuzo {
namespace {

// The node's item, already shown; null when the node has none.
std::shared_ptr<KZOPSItem> ShownItem(const std::string& node) {
    // The show is run before the item is handed back, so callers go straight on to ActionClick and
    // must not call ActionShow again.
    auto item = KZOPSNode().GetOPSItem(node);
    if (item) item->ActionShow();
    return item;
}

}  // namespace

// Returns whether the node has an item. Without one the callback still gets true, so a caller that
// waits for it before going on is not held up.
bool KuzoSDK::AdNgsShow(const std::string& node, DelegateActionClick callback) {
    if (auto item = ShownItem(node)) {
        item->ActionClick(std::move(callback));
        return true;
    }
    // The callback is still whole here, because the branch that moved it has returned.
    if (callback) callback(true);
    return false;
}

// With no item the answer is false, the opposite of AdNgsShow, so a missing video does not count
// as a watched one.
void KuzoSDK::AdVideoShow(const std::string& node, DelegateActionClick callback) {
    if (auto item = ShownItem(node))
        item->ActionClick(std::move(callback));
    else if (callback)
        callback(false);
}

// The same path for callers that need the detailed result; a node without an item gives fail.
void KuzoSDK::AdVideoShow(const std::string& node, DelegateActionAd callback) {
    if (auto item = ShownItem(node))
        item->ActionClick(std::move(callback));
    else if (callback)
        callback(KZResultAdType::fail);
}

// A plain query to the host. It does not go through ShownItem, so asking does not run a show.
bool KuzoSDK::AdIsVideo(const std::string& node) {
    return KZUInvoke::_HasVideoAd(node);
}

void KuzoSDK::AdBannerShow(const std::string& node, bool isBottom) {
    // No callback is passed; the list carries the position as its single parameter.
    if (auto item = ShownItem(node)) item->ActionClick(nullptr, {isBottom});
}

void KuzoSDK::AdBannerHide() {
    KZLog::Log_Strategy("Banner - 关闭");
    // Hiding uses the same code as showing, told apart by isShow. A hide is not answered, so no
    // listener is set up.
    Invoke(KZCode::kAdBanner, KZUtil::Instance().GetJsonByHashtable(KZHashtable{{"isShow", false}}));
}

void KuzoSDK::AdNativeShow(const std::string& node, int32_t width, int32_t height, int32_t x, int32_t y) {
    // The parameters go by position: width, height, x, y. Their order must match what the item
    // reads.
    if (auto item = ShownItem(node)) item->ActionClick(nullptr, {width, height, x, y});
}

void KuzoSDK::AdNativeHide() {
    KZLog::Log_Strategy("Native - 关闭");
    Invoke(KZCode::kAdNative, KZUtil::Instance().GetJsonByHashtable(KZHashtable{{"isShow", false}}));
}

void KuzoSDK::AdExitShow() {
    Invoke(KZCode::kAdExitShow, "");
}

// Either source is enough: the stored flag, which IapBuy sets to 1 on a remove-ads purchase, or
// the temporary one held in this class.
bool KuzoSDK::UserHasRemoveAds() {
    return KZOPSUserData::Current().Int("USER_I_STATUS_REMOVEADS") == 1 || m_IsTempRemoveAds;
}

void KuzoSDK::UserSetRemoveAds(bool isRemoveAds) {
    // Changes the temporary flag alone. Passing false does not undo a purchase, since the stored
    // flag still counts.
    m_IsTempRemoveAds = isRemoveAds;
}

// The editor always reports no subscription, whatever the user data holds.
bool KuzoSDK::UserStatusSub() {
    return !KZUtil::IsEditor() && KZOPSUserData::Current().Int("USER_I_STATUS_SUB") > 0;
}

// --- local notifications

void KuzoSDK::PushAddNotific(const std::string& node, int32_t startSeconds, int32_t intervalSeconds) {
    KZOPush::Instance().AddNotific(node, startSeconds, intervalSeconds);
}

void KuzoSDK::PushCancelNotific(const std::string& node) {
    KZOPush::Instance().CancelNotific(node);
}

void KuzoSDK::PushCheckNotific(DelegateActionClick callback) {
    KZOPush::Instance().PushCheckNotific(std::move(callback));
}

void KuzoSDK::PushRequestPermission(DelegateActionClick_Str callback) {
    KZOPush::Instance().PushRequestPermission(std::move(callback));
}

void KuzoSDK::PushGotoSetting() {
    Invoke(KZCode::kPushGotoSetting, "");
}

void KuzoSDK::PushCloseNotific() {}

}  // namespace Kuzo
