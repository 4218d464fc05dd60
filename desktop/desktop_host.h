// DesktopHost: the host layer of the desktop program. It answers every request with an empty text and logs
// it; the answers a desktop can honestly give come with the operations SDK.
#pragma once

#include "engine/host/host_bridge.h"

namespace desktop {

class DesktopHost : public engine::HostBridge {
public:
    std::string Invoke(int32_t code, const std::string& message) override;
};

}  // namespace desktop
