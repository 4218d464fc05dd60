/*
 * Replaces one loader with the next: the running scene is left, the new loader is entered, and the
 * old one comes off the drive list. A finished launch loader stops being current in the update
 * that sees its progress at 1.
 */
#include "framework/launch/z_scene_load_module.h"

#include "framework/entry/z.h"
#include "framework/launch/z_scene_module.h"

namespace Zanvo {

bool ZSceneLoadModule::EnterLoading(const std::shared_ptr<ZMultBatchLoader>& loader) {
    if (!loader) return false;
    if (auto launch = std::dynamic_pointer_cast<ZLaunchLoader>(loader)) _launchLoader = launch;
    if (loader == _currentLoader && loader->progress() != 1) return true;
    if (auto scenes = Z::SceneMudule()) scenes->LeaveCurrent();
    if (!loader->Enter()) return false;
    if (_currentLoader && _currentLoader != loader) {
        // The launch loader is taken off the list without being destroyed, because what it loaded
        // must outlive the scene loads that follow.
        bool keep = _currentLoader == _launchLoader;
        RemoveFromDirveList({_currentLoader}, false, !keep);
    }
    _currentLoader = loader;
    AddToDirveList(loader);
    return true;
}

void ZSceneLoadModule::ZUpdate() {
    ZModule::ZUpdate();
    if (std::dynamic_pointer_cast<ZLaunchLoader>(_currentLoader) && _currentLoader->progress() == 1) {
        RemoveFromDirveList({_currentLoader});
        _currentLoader = nullptr;
    }
}

void ZSceneLoadModule::ZDestroy() {
    if (!_isDestroyed && _launchLoader) {
        // Moved out first, so launchLoader() already answers null while the loader is being
        // destroyed.
        auto launch = std::move(_launchLoader);
        _launchLoader = nullptr;
        if (!launch->isDestroyed()) launch->ZDestroy();
    }
    _currentLoader = nullptr;
    ZModule::ZDestroy();
}

}  // namespace Zanvo
