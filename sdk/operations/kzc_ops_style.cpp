#include "sdk/operations/kzc_ops_style.h"

#include <array>

namespace Kuzo {

std::string_view NameOf(KZCOPSStyle style) {
    static constexpr std::array<std::string_view, 13> kNames = {
        "inApp",  "inAppUnConsume", "proContrastive", "proList",    "video",    "ngs",       "banner",
        "native", "selfPromtion",   "opsEvent",       "rateInGame", "rateGame", "localPush",
    };
    auto index = static_cast<int32_t>(style);
    return index >= 0 && static_cast<size_t>(index) < kNames.size() ? kNames[static_cast<size_t>(index)]
                                                                    : std::string_view();
}

}  // namespace Kuzo
