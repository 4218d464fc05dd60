// ZBatchLoader: one batch of a multi-batch load: a function that starts a group of asset loads, run once when
// the batch starts, and the batch's share of the whole load. It measures its operations each update; once
// they have all ended it prepares what it loaded (InitAsset, initProgress) and then completes.
#pragma once

#include <functional>
#include <vector>

#include "engine/assets/asset_handle.h"
#include "framework/core/z_logic.h"

namespace Zanvo {

class ZBatchLoader : public ZLogic {
public:
    using LoadFunc = std::function<std::vector<engine::AssetOperationHandle>()>;

    ZBatchLoader(float totalProgress, LoadFunc loadFunc);

    void ZUpdate() override;
    // Releases every operation of the batch (what it loaded is unloaded), then destroys the object.
    void ZDestroy() override;

    float totalProgress() const { return _totalProgress; }
    bool complete() const { return _doneComplete; }

    // loadProgress x initProgress x the batch's share.
    virtual float progress() const;
    // Runs the load function once.
    virtual void StartLoad();
    virtual float loadProgress() const { return _loadProgress; }
    // Prepares the loaded assets; empty here.
    virtual void InitAsset() {}
    virtual float initProgress() const { return 1; }
    virtual void LoadComplete() {}

    const std::vector<engine::AssetOperationHandle>& operateList() const { return _operateList; }

protected:
    float _totalProgress;
    LoadFunc _loadFunc;
    float _loadProgress = 0;
    engine::AssetOperationHandle _updateOperate;
    std::vector<engine::AssetOperationHandle> _operateList;
    bool _doneInitAsset = false;
    bool _doneComplete = false;

private:
    bool _startLoad = false;
};

}  // namespace Zanvo
