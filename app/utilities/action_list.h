// ActionList<Args...>: the game's name for the framework's multicast event (Add, optionally tied to an
// owner that it is never called after, Remove, Clear, HasHandlers, Invoke).
#pragma once

#include "framework/objects/z_event.h"

namespace solitaire {

template <class... Args>
using ActionList = Zanvo::ZEvent<Args...>;

}  // namespace solitaire
