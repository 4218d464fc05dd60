// The strategy engine's entries of the facade's late-bound parts: the personas' start, the configuration's
// loads and lookups at start-up and Init, and the activation of the "init" items.
#pragma once

namespace Kuzo {

void BindStrategyHooks();

}  // namespace Kuzo
