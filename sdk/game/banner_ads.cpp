/*
 * Drives the bottom banner from three static values: whether it is shown, whether rotations are
 * followed, and the token of that subscription. A show subscribes if needed, a rotation hides and
 * shows the banner again while it is marked as shown, and a hide ends the subscription and clears
 * all three.
 */
#include "sdk/game/banner_ads.h"

#include "app/orientation/screen_rotate_module.h"
#include "sdk/facade/kuzo_sdk.h"

namespace Kuzo {

using solitaire::ScreenRotateModule;

void BannerAds::ShowBanner(bool) {
    if (KuzoSDK::UserHasRemoveAds()) return;
    // Only one token is kept, so a second subscription would leave the first one impossible to
    // remove.
    if (!_listening) ListenScreenRotate();
    KuzoSDK::AdBannerShow(kNode, true);
    _isShow = true;
}

void BannerAds::ShowBanner(engine::ScreenOrientation) {
    KuzoSDK::AdBannerShow(kNode, true);
}

void BannerAds::ListenScreenRotate() {
    _rotateToken = ScreenRotateModule::onScreenRotate.Add(
        [](engine::ScreenOrientation orientation) { OnScreenRotate(orientation); });
    _listening = true;
}

void BannerAds::OnScreenRotate(engine::ScreenOrientation orientation) {
    if (!_isShow) return;
    KuzoSDK::AdBannerHide();
    ShowBanner(orientation);
}

void BannerAds::HideBanner() {
    KuzoSDK::AdBannerHide();
    ScreenRotateModule::onScreenRotate.Remove(_rotateToken);
    _rotateToken = 0;
    _listening = false;
    _isShow = false;
}

void BannerAds::Reset() {
    // A token of 0 stands for no subscription.
    if (_rotateToken) ScreenRotateModule::onScreenRotate.Remove(_rotateToken);
    _rotateToken = 0;
    _listening = false;
    _isShow = false;
}

}  // namespace Kuzo
