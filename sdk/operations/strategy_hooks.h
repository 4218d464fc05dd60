// The strategy engine's entries of the facade's late-bound parts: the personas' start, the configuration's
// loads and lookups at start-up and Init, the purchase listeners, the activation of the "init" items, and
// what analytics ask of it (the event list, conditions, trends, purchase prices).
#pragma once

namespace Kuzo {

void BindStrategyHooks();

}  // namespace Kuzo
