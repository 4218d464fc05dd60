// KZCPlatform: the SDK's build variants (0 to 3 Android builds, 4 to 7 iOS builds). A variant travels as its
// member's name text; it names the built-in strategy configuration.
#pragma once

#include <cstdint>
#include <string_view>

namespace Kuzo {

enum class KZCPlatform : int32_t {
    Android_Main = 0,
    Android_Lite = 1,
    Android_CN = 2,
    Android_Open = 3,
    IOS_Main = 4,
    IOS_Lite = 5,
    IOS_CN = 6,
    IOS_Open = 7,
};

// The member's name; empty for a value that is not a member.
std::string_view NameOf(KZCPlatform platform);

}  // namespace Kuzo
