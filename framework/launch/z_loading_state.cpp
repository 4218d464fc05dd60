/*
 * Drives one loader from a launch state: the first update hands it to the scene-load module, and
 * later updates poll its progress until it reads 1. The phase then becomes Complete, or Break when
 * the loader reports a failure. The start and failure flags decide whether an update starts or
 * polls, and whether the state may be left.
 */
#include "framework/launch/z_loading_state.h"

#include <algorithm>

#include "framework/entry/z.h"
#include "framework/launch/z_scene_load_module.h"

namespace Zanvo {

ZLoadingState::ZLoadingState(std::shared_ptr<ZMultBatchLoader> loader_, std::shared_ptr<ZScene> scene_,
                             Callback onComplete, float progressStart, float progressEnd)
    : ZProgressState(std::move(onComplete), progressStart, progressEnd),
      loader(std::move(loader_)),
      scene(std::move(scene_)) {}

bool ZLoadingState::DoEnter(const std::shared_ptr<ZStateMachine>& machine_, const Ptr& preState,
                            const Ptr& nextState) {
    if (!loader) {
        DoComplete(false);
        return false;
    }
    if (!ZProgressState::DoEnter(machine_, preState, nextState)) return false;
    _startloader = false;
    return true;
}

void ZLoadingState::ZUpdate() {
    ZProgressState::ZUpdate();
    if (_phase != EStatePhase::Doing) return;
    if (!_startloader) {
        // Set before the attempt, so a refused loader is not offered again on the next update.
        _startloader = true;
        auto module = Z::SceneLoaderModule();
        if (!module || !module->EnterLoading(loader)) {
            _failure = !module ? "there is no scene-load module"
                               : std::string("the loader cannot start from its state ") +
                                     ZMultBatchLoader::StateName(loader->currentState());
            Z::LogError("进入 " + loader->GetZType().FullName() + " 失败…… (" + _failure + ")");
            // Nothing was loaded: the state ends at once and may be left, and its caller hears false.
            _enterFailed = true;
            _phase = EStatePhase::Break;
        }
        return;
    }
    // The exact comparison works because the loader assigns 1 itself, after holding 0.99 for an
    // update.
    if (loader->progress() != 1) return;
    // A load that lacks what it must have ends the state broken, so its caller hears false.
    _failure = loader->loadFailure();
    _phase = _failure.empty() ? EStatePhase::Complete : EStatePhase::Break;
    if (!scene) return;
    if (!std::dynamic_pointer_cast<ZSceneLoader>(loader)) {
        Z::LogError("只有使用ZSceneLoader加载的资源才可以进入ZScene……");
        return;
    }
    if (auto scenes = Z::SceneMudule()) scenes->EnterScene(scene);
}

float ZLoadingState::progress() const {
    float loaded = loader ? loader->progress() : 0.0f;
    float value = _progressStart + loaded * progressTotal();
    // The loader reads 1 before this state's own update has seen it; the cap keeps a range ending
    // at 1 from showing a full bar in between.
    if (_phase != EStatePhase::Complete) value = std::min(value, 0.99f);
    return value;
}

bool ZLoadingState::DoLeave(const Ptr& nextState) {
    if (loader && loader->progress() != 1 && !_enterFailed) return false;
    if (!ZProgressState::DoLeave(nextState)) return false;
    // Lets a later entry hand over the loader again.
    _startloader = false;
    return true;
}

}  // namespace Zanvo
