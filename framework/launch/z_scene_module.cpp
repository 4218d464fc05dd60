/*
 * Starts, drives and drops the current scene, calling the listener last and under a guard.
 */
#include "framework/launch/z_scene_module.h"

#include "engine/core/log.h"

namespace Zanvo {

void ZSceneModule::EnterScene(const std::shared_ptr<ZScene>& nextScene) {
    if (!nextScene) return;
    _currentScene = nextScene;
    nextScene->ZStart();
    AddToDirveList(nextScene);
    if (onEnterScene) {
        // The copy keeps the function alive if the listener reassigns onEnterScene while it runs.
        auto call = onEnterScene;
        engine::Guard("onEnterScene", [&] { call(nextScene); });
    }
}

void ZSceneModule::LeaveCurrent() {
    // Moved out first, so currentScene() is already null when onLeaveScene runs.
    auto old = std::move(_currentScene);
    _currentScene = nullptr;
    if (!old) return;
    RemoveFromDirveList({old}, false, true);
    if (onLeaveScene) {
        auto call = onLeaveScene;
        engine::Guard("onLeaveScene", [&] { call(old); });
    }
}

}  // namespace Zanvo
