/*
 * Loads the icon texture, passes its surface to the app's backend and releases the asset; without
 * a texture the backend is not called.
 */
#include "desktop/window_icon.h"

#include "engine/app/app.h"
#include "engine/assets/asset_loader.h"
#include "engine/render/texture.h"

namespace desktop {

void ShowWindowIcon(engine::App& app) {
    if (app.Headless()) return;
    auto icon = engine::AssetLoader::Get().LoadAsset<engine::Texture>(kWindowIcon);
    if (auto texture = icon.Result()) app.GetBackend().SetIcon(texture->Surface());
    icon.Release();  // the window keeps its own copy
}

}  // namespace desktop
