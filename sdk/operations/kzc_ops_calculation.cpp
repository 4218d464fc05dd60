/*
 * Finds a key's text by using its enum value as an index, so kNames must keep the enum's order.
 */
#include "sdk/operations/kzc_ops_calculation.h"

#include <array>

#include "sdk/operations/kzc_names.h"

namespace Kuzo {

std::string_view NameOf(KZCOPSCalculation key) {
    static constexpr std::array<std::string_view, 6> kNames = {
        "maxTimes", "cdSeconds", "glPart", "initTimes", "hitGapTimes", "defaultFill",
    };
    return MemberName(kNames, key);
}

}  // namespace Kuzo
