// ZMultBatchLoader: an ordered set of batches run one after another, each starting in the update after the
// one before completed; its progress is the sum of the batches' progress and first reads exactly 1 in the
// update after the last batch completed, when LoadComplete runs. ZLaunchLoader marks the launch's loader and
// ZSceneLoader the loaders that may enter a scene.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/z_logic.h"
#include "framework/launch/z_batch_loader.h"

namespace Zanvo {

enum class EWMultBatchLoaderState : int32_t { Waiting = 0, Loading = 1, Complete = 2 };

class ZMultBatchLoader : public ZLogic {
public:
    // Appends a batch while Waiting, unless the shares would pass 1.
    void AddBatchLoader(const std::shared_ptr<ZBatchLoader>& loader);

    // Does not drive its own drive list: it runs the current batch.
    void ZUpdate() override;
    // Destroys every batch, front first, then the object.
    void ZDestroy() override;

    // From Waiting only: starts the load.
    virtual bool Enter();
    virtual void LoadComplete() {}
    // What the finished load lacks of what it must have, or nothing; a loading state then ends broken.
    virtual std::string loadFailure() const { return {}; }
    bool loadFailed() const { return !loadFailure().empty(); }
    static const char* StateName(EWMultBatchLoaderState state);

    float progress() const { return _progress; }
    EWMultBatchLoaderState currentState() const { return _currentState; }
    const std::vector<std::shared_ptr<ZBatchLoader>>& allBatchLoader() const { return _allBatchLoader; }

protected:
    std::vector<std::shared_ptr<ZBatchLoader>> _allBatchLoader;
    EWMultBatchLoaderState _currentState = EWMultBatchLoaderState::Waiting;
    std::shared_ptr<ZBatchLoader> _currentBatch;
    float _progress = 0;
};

class ZLaunchLoader : public ZMultBatchLoader {};
class ZSceneLoader : public ZMultBatchLoader {};

}  // namespace Zanvo
