// ActivityHooks: what the activity switches ask of the operations strategy engine, bound late by the
// program. Left unset, the engine offers nothing and the switch reads off.
#pragma once

#include <functional>
#include <string>

namespace solitaire {

struct ActivityHooks {
    // Whether a node query without parameters yields an operations item for the node (strategy index -1).
    static inline std::function<bool(const std::string& node)> HasOPSItem;

    static void Reset() { HasOPSItem = nullptr; }
};

}  // namespace solitaire
