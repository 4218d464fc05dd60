/*
 * Finds a build variant's text by position: IOS_Main = 4 reads the fifth entry, so the table must
 * follow the enum.
 */
#include "sdk/operations/kzc_platform.h"

#include <array>

#include "sdk/operations/kzc_names.h"

namespace Kuzo {

std::string_view NameOf(KZCPlatform platform) {
    static constexpr std::array<std::string_view, 8> kNames = {
        "Android_Main", "Android_Lite", "Android_CN", "Android_Open",
        "IOS_Main",     "IOS_Lite",     "IOS_CN",     "IOS_Open",
    };
    return MemberName(kNames, platform);
}

}  // namespace Kuzo
