// ScreenLinks: what the screens reach above their own layer. The theme screen and the daily challenge
// calendar are the features' panels, which the settings open and the tab menu hosts by their panel type.
// The program sets them when it starts; a type left null opens nothing.
#pragma once

#include "framework/core/z_type.h"

namespace solitaire {

struct ScreenLinks {
    static inline Zanvo::ZType themePanel;
    static inline Zanvo::ZType dailyChallengePanel;
};

}  // namespace solitaire
