/*
 * Holds the one hook table that registering parts fill and the facade reads, built on first use.
 */
#include "sdk/facade/kz_hooks.h"

namespace Kuzo {

KZHooks& KZHooks::Get() {
    static KZHooks hooks;
    return hooks;
}

}  // namespace Kuzo
