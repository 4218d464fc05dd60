// ZScene: a logic object that the scene module runs once a scene loader has loaded it; ZSceneModule keeps the
// current scene on its drive list and tells its listeners when a scene is entered or left.
#pragma once

#include <functional>
#include <memory>

#include "framework/core/z_module.h"

namespace Zanvo {

class ZScene : public ZLogic {};

class ZSceneModule : public ZModule {
public:
    using SceneCallback = std::function<void(const std::shared_ptr<ZScene>&)>;

    SceneCallback onEnterScene;
    SceneCallback onLeaveScene;

    // Starts the scene and drives it; null does nothing.
    void EnterScene(const std::shared_ptr<ZScene>& nextScene);
    // Takes the current scene off the drive list and destroys it.
    void LeaveCurrent();

    const std::shared_ptr<ZScene>& currentScene() const { return _currentScene; }

private:
    std::shared_ptr<ZScene> _currentScene;
};

}  // namespace Zanvo
