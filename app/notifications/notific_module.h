// NotificModule: the game's door to local notifications. It turns an operations node and a delay into the
// SDK's push scheduling; the SDK's own configuration decides what is shown and when. It holds no state.
#pragma once

#include <chrono>

#include "framework/core/z_module.h"
#include "sdk/operations/kzc_ops_node.h"

namespace solitaire {

class NotificModule : public Zanvo::ZModule {
public:
    // The node's name, the delay in whole seconds (toward zero, within 32 bits) and no repeat.
    void SetPush(Kuzo::KZCOPSNode node, std::chrono::duration<double> delay);
    void CanclePush(Kuzo::KZCOPSNode node);
};

}  // namespace solitaire
