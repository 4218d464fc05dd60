/*
 * Finds a node's text by using its enum value as an index into a table of names.
 */
#include "sdk/operations/kzc_ops_node.h"

#include <array>

#include "sdk/operations/kzc_names.h"

namespace Kuzo {

std::string_view NameOf(KZCOPSNode node) {
    // The order must follow the enum. With the size fixed at 28, a text left out still compiles
    // and leaves the last entry empty.
    static constexpr std::array<std::string_view, 28> kNames = {
        "n_lvStartgame",    "n_lvHome",       "n_lvContinue",        "n_lvStartMain",
        "n_settingClick",   "n_settingTopic", "n_statisticClick",    "n_beforeWin",
        "n_afterWin",       "n_magicWand",    "v_getCoin_popUp",     "v_getCoin_topRight",
        "v_getCoin_win",    "v_getCoin_main", "v_getCoin_theam",     "v_use_magicWand",
        "v_getTheme",       "nd_splash",      "nd_resume",           "b_bottom",
        "nd_pause",         "pop_lvComplete", "pop_lvStart",         "ps_lowerLeft",
        "push_dailyReward", "push_halfGame",  "push_dailyChallenge", "push_return",
    };
    return MemberName(kNames, node);
}

}  // namespace Kuzo
