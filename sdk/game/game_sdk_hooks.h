// The game's analytics reporters as the wrappers install them: the resource reports of the game core and the
// records (IResourceEvent), and the theme collections' spending, unlocks and skin marks (ThemeHooks).
#pragma once

namespace Kuzo {

void InstallGameSdkHooks();

}  // namespace Kuzo
