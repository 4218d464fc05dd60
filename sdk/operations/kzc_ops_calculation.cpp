#include "sdk/operations/kzc_ops_calculation.h"

#include <array>

namespace Kuzo {

std::string_view NameOf(KZCOPSCalculation key) {
    static constexpr std::array<std::string_view, 6> kNames = {
        "maxTimes", "cdSeconds", "glPart", "initTimes", "hitGapTimes", "defaultFill",
    };
    auto index = static_cast<int32_t>(key);
    return index >= 0 && static_cast<size_t>(index) < kNames.size() ? kNames[static_cast<size_t>(index)]
                                                                    : std::string_view();
}

}  // namespace Kuzo
