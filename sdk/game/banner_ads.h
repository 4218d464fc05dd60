// BannerAds: the bottom banner as the game asks for it. Showing it asks the SDK again every time (unless the
// player owns the ad removal) and follows the screen's rotation: a turn hides the banner and shows it anew.
#pragma once

#include "engine/device/device.h"

namespace Kuzo {

class BannerAds {
public:
    BannerAds() = delete;

    // The flag is not read.
    static void ShowBanner(bool enforce);
    // Hides the banner and stops following rotations.
    static void HideBanner();
    static void ListenScreenRotate();
    static void OnScreenRotate(engine::ScreenOrientation orientation);
    static void ShowBanner(engine::ScreenOrientation orientation);

    static bool IsListening() { return _listening; }
    static bool IsShow() { return _isShow; }
    // Forgets the state of the run (for tests).
    static void Reset();

    static constexpr const char* kNode = "b_bottom";

private:
    static inline bool _listening = false;
    static inline bool _isShow = false;
    static inline int _rotateToken = 0;
};

}  // namespace Kuzo
