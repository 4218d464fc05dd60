#include "screens/background_picture.h"

#include "engine/assets/asset_loader.h"

namespace solitaire {

void BackgroundPicture::Load(const std::string& fileName, Target target) {
    // A row without a picture has nothing to load.
    if (fileName.empty()) return;
    auto handle = engine::AssetLoader::Get().LoadAssetAsync<engine::Sprite>(kFolder + fileName);
    const int request = ++*_request;
    std::weak_ptr<int> latest = _request;
    handle.Completed(
        [this, latest, request, target = std::move(target)](const engine::AssetHandle<engine::Sprite>& done) {
            auto counter = latest.lock();
            auto picture = done.Result();
            if (!counter || *counter != request || !picture) {
                engine::AssetHandle<engine::Sprite>(done).Release();
                return;
            }
            // The counter lives as long as this object, so this is still alive here.
            if (_held.IsValid()) _held.Release();
            _held = done;
            if (auto image = target ? target() : nullptr) image->SetSprite(picture);
        });
}

void BackgroundPicture::Release() {
    ++*_request;
    if (_held.IsValid()) _held.Release();
    _held = {};
}

}  // namespace solitaire
