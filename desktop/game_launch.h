// The game's part of the launch as the program installs it: the game's entry type and the modules of the
// layers above the app that it registers, and, for entry objects of the framework's own type, the launch
// components of the first scene (the SDK object among them), the SDK's analytics and the game's
// reporters to them, the config tables, the table's template components and asset types, the game's modules
// for every entry object (its archive, UI module, screen orientation and notifications, in the game's order)
// and its launch loader. Runs once, before the first scene loads.
#pragma once

namespace desktop {

// The address of the first scene.
inline constexpr const char* kFirstScene = "Assets/Scenes/Launch.scene";

void InstallGameLaunch();

}  // namespace desktop
