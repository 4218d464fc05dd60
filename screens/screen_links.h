// ScreenLinks: what the screens reach above their own layer. The theme screen and the daily challenge
// calendar are the features' panels, which the settings open and the tab menu hosts by their panel type;
// the remove-ads product and the bottom banner are the SDK's game-side wrappers. The program sets them when
// it starts; a type left null opens nothing and a call left unset does nothing.
#pragma once

#include <functional>

#include "framework/core/z_type.h"

namespace solitaire {

struct ScreenLinks {
    static inline Zanvo::ZType themePanel;
    static inline Zanvo::ZType dailyChallengePanel;
    // Buys the removal of ads; the callback hears true only for a completed purchase.
    static inline std::function<void(std::function<void(bool)> callback)> BuyRemoveAds;
    static inline std::function<void()> HideBanner;
};

}  // namespace solitaire
