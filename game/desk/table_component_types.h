// The components the table's templates name (the card's view, the hint arrow's clip events).
#pragma once

namespace solitaire {

void RegisterTableComponentTypes();

}  // namespace solitaire
