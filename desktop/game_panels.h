// The game's panels as the program installs them: the template components their objects name, and the
// panel registry of the UI module in registration order, and the screens the records open. Runs once, before
// the entry object starts.
#pragma once

namespace desktop {

void InstallGamePanels();

}  // namespace desktop
