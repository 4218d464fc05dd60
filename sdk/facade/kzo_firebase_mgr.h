// KZOFirebaseMgr: the remote config's readiness. Init asks the host to start the remote config; it is ready
// once the host answers "true", and until then its values read as none.
#pragma once

#include <cstdint>

namespace Kuzo {

class KZOFirebaseMgr {
public:
    static KZOFirebaseMgr& Instance();
    // Forgets the instance (for tests).
    static void Reset();

    void Init();
    // The remote value "HighPurchase" as an integer; 0 while the remote config is not ready.
    int32_t GetHighPurchase() const;

    bool m_IsInitSuccess = false;
};

}  // namespace Kuzo
