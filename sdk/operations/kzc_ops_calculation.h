// KZCOPSCalculation: the keys of a node's CALCULATION text, compared as the member's name text.
#pragma once

#include <cstdint>
#include <string_view>

namespace Kuzo {

enum class KZCOPSCalculation : int32_t {
    maxTimes = 0,
    cdSeconds = 1,
    glPart = 2,
    initTimes = 3,
    hitGapTimes = 4,
    defaultFill = 5,
};

// The member's name ("cdSeconds"); empty for a value that is not a member.
std::string_view NameOf(KZCOPSCalculation key);

}  // namespace Kuzo
