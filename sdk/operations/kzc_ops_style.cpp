/*
 * Finds a style's text by position: ngs = 5 reads the sixth entry, so the table and the enum must
 * keep the same order.
 */
#include "sdk/operations/kzc_ops_style.h"

#include <array>

#include "sdk/operations/kzc_names.h"

namespace Kuzo {

std::string_view NameOf(KZCOPSStyle style) {
    static constexpr std::array<std::string_view, 13> kNames = {
        "inApp",  "inAppUnConsume", "proContrastive", "proList",    "video",    "ngs",       "banner",
        "native", "selfPromtion",   "opsEvent",       "rateInGame", "rateGame", "localPush",
    };
    return MemberName(kNames, style);
}

}  // namespace Kuzo
