// KZCOPSNode: the operations node names that the game passes to the SDK. A node always travels as its
// member's name text; the values are the declaration order.
#pragma once

#include <cstdint>
#include <string_view>

namespace Kuzo {

enum class KZCOPSNode : int32_t {
    n_lvStartgame = 0,
    n_lvHome = 1,
    n_lvContinue = 2,
    n_lvStartMain = 3,
    n_settingClick = 4,
    n_settingTopic = 5,
    n_statisticClick = 6,
    n_beforeWin = 7,
    n_afterWin = 8,
    n_magicWand = 9,
    v_getCoin_popUp = 10,
    v_getCoin_topRight = 11,
    v_getCoin_win = 12,
    v_getCoin_main = 13,
    v_getCoin_theam = 14,
    v_use_magicWand = 15,
    v_getTheme = 16,
    nd_splash = 17,
    nd_resume = 18,
    b_bottom = 19,
    nd_pause = 20,
    pop_lvComplete = 21,
    pop_lvStart = 22,
    ps_lowerLeft = 23,
    push_dailyReward = 24,
    push_halfGame = 25,
    push_dailyChallenge = 26,
    push_return = 27,
};

// The member's name ("push_return"); empty for a value that is not a member.
std::string_view NameOf(KZCOPSNode node);

}  // namespace Kuzo
