/*
 * Starts the host's remote config and lets its values through only once the callback has set the
 * flag.
 */
#include "sdk/facade/kzo_firebase_mgr.h"

#include <memory>

#include "sdk/base/kz_util.h"
#include "sdk/facade/kuzo_sdk.h"

namespace Kuzo {

void KZOFirebaseMgr::Init() {
    KuzoSDK::FirebaseInitRemoteConfig([](const std::string& answer) {
        // Other answers leave the flag as it is.
        if (answer == "true") Instance().m_IsInitSuccess = true;
    });
}

int32_t KZOFirebaseMgr::GetHighPurchase() const {
    if (!m_IsInitSuccess) return 0;
    return KZUtil::Instance().ParseInt(KuzoSDK::FirebaseGetRemoteConfig("HighPurchase"));
}

}  // namespace Kuzo
