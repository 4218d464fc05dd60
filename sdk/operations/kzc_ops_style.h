// KZCOPSStyle: the styles of operations items, the ACTION texts of the configuration. A style always travels
// as its member's name text.
#pragma once

#include <cstdint>
#include <string_view>

namespace Kuzo {

enum class KZCOPSStyle : int32_t {
    inApp = 0,
    inAppUnConsume = 1,
    proContrastive = 2,
    proList = 3,
    video = 4,
    ngs = 5,
    banner = 6,
    native = 7,
    selfPromtion = 8,
    opsEvent = 9,
    rateInGame = 10,
    rateGame = 11,
    localPush = 12,
};

// The member's name ("ngs"); empty for a value that is not a member.
std::string_view NameOf(KZCOPSStyle style);

}  // namespace Kuzo
