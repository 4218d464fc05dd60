// The SDK's constant holders: its version text and the build variant it was made for.
#pragma once

#include "sdk/operations/kzc_platform.h"

namespace Kuzo {

struct KZUVersion {
    static constexpr const char* m_KuzoSDKVersion = "096";
};

struct KZUPlatform {
    static constexpr KZCPlatform m_KZCPlatform = KZCPlatform::Android_Open;
};

}  // namespace Kuzo
