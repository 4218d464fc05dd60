// KZOFirebaseMgr: the remote config's readiness. Init asks the host to start the remote config; it is ready
// once the host answers "true", and until then its values read as none.
#pragma once

#include <cstdint>

#include "sdk/base/kz_singleton.h"

namespace Kuzo {

class KZOFirebaseMgr : public KZSingleton<KZOFirebaseMgr> {
public:
    void Init();
    // The remote value "HighPurchase" as an integer; 0 while the remote config is not ready.
    int32_t GetHighPurchase() const;

    bool m_IsInitSuccess = false;
};

}  // namespace Kuzo
