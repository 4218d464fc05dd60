#include "sdk/operations/kzc_platform.h"

#include <array>

namespace Kuzo {

std::string_view NameOf(KZCPlatform platform) {
    static constexpr std::array<std::string_view, 8> kNames = {
        "Android_Main", "Android_Lite", "Android_CN", "Android_Open",
        "IOS_Main",     "IOS_Lite",     "IOS_CN",     "IOS_Open",
    };
    auto index = static_cast<int32_t>(platform);
    return index >= 0 && static_cast<size_t>(index) < kNames.size() ? kNames[static_cast<size_t>(index)]
                                                                    : std::string_view();
}

}  // namespace Kuzo
