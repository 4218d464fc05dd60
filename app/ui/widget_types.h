// The template components of the game's widgets: the recycling list and its cells, the extended button and
// toggle, the switch, the gift and option press, the toggle colours, the day-grid spacing, the limited size
// fitter and the clip callbacks. Runs once, before templates that name them load.
#pragma once

namespace solitaire {

void RegisterWidgetTypes();

}  // namespace solitaire
