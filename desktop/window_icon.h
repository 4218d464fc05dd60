// The window's icon, drawn by the content tools into the asset folder.
#pragma once

namespace engine {
class App;
}

namespace desktop {

inline constexpr const char* kWindowIcon = "Assets/ZBundles/Textures/icon.png";

// Shows the icon on the app's window (nothing headless); a missing icon is logged and the window keeps none.
void ShowWindowIcon(engine::App& app);

}  // namespace desktop
