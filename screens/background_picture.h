// BackgroundPicture: a table-background picture shown on a screen, loaded by address under the backgrounds
// folder. Only the latest request may change the picture; when it loads, the picture held before is released
// and the new one shown in the image the target gives at that moment (the current view's). A failed load
// changes nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/asset_handle.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace solitaire {

class BackgroundPicture {
public:
    static constexpr const char* kFolder = "Assets/ZBundles/Textures/gameBg/";
    using Target = std::function<engine::Ref<engine::Image>()>;

    BackgroundPicture() = default;
    BackgroundPicture(const BackgroundPicture&) = delete;
    BackgroundPicture& operator=(const BackgroundPicture&) = delete;
    ~BackgroundPicture() { Release(); }

    void Load(const std::string& fileName, Target target);
    // The picture loaded last, or null.
    std::shared_ptr<engine::Sprite> sprite() const { return _held.Result(); }
    void Release();

private:
    engine::AssetHandle<engine::Sprite> _held;
    std::shared_ptr<int> _request = std::make_shared<int>(0);
};

}  // namespace solitaire
