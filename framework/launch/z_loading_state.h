// ZLoadingState: the launch state that runs a multi-batch loader. At its first update it hands the loader to
// the scene-load module; it completes in the update in which the loader's progress reads 1 (entering the
// given scene when the loader is a scene loader) and cannot be left before. Its bar position is its range
// scaled by the loader's progress, held below 0.99 until it completes.
#pragma once

#include <memory>

#include "framework/launch/z_mult_batch_loader.h"
#include "framework/launch/z_progress_state.h"
#include "framework/launch/z_scene_module.h"

namespace Zanvo {

class ZLoadingState : public ZProgressState {
public:
    ZLoadingState(std::shared_ptr<ZMultBatchLoader> loader, std::shared_ptr<ZScene> scene,
                  Callback onComplete, float progressStart, float progressEnd);

    bool DoEnter(const std::shared_ptr<ZStateMachine>& machine_, const Ptr& preState,
                 const Ptr& nextState) override;
    bool DoLeave(const Ptr& nextState) override;
    void ZUpdate() override;
    float progress() const override;

    std::shared_ptr<ZMultBatchLoader> loader;
    std::shared_ptr<ZScene> scene;

private:
    bool _startloader = false;
    bool _enterFailed = false;
};

}  // namespace Zanvo
