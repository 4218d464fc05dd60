/*
 * Takes a batch through its stages over several updates. StartLoad runs the load function and
 * keeps the handles it returns, and ZUpdate averages their progress until it is 1. InitAsset is
 * then called in one update and LoadComplete in a later one, once initProgress() is 1. The handles
 * are held until ZDestroy.
 */
#include "framework/launch/z_batch_loader.h"

#include "engine/core/log.h"

namespace Zanvo {

ZBatchLoader::ZBatchLoader(float totalProgress, LoadFunc loadFunc)
    : _totalProgress(totalProgress), _loadFunc(std::move(loadFunc)) {}

void ZBatchLoader::StartLoad() {
    // Without a function the batch has nothing to load and ends at its next update.
    _startLoad = true;
    if (!_loadFunc) return;
    // Taken out before it runs, so a second StartLoad, even one made from inside the function,
    // finds nothing to run. The explicit null is needed because a moved-from std::function has no
    // specified content.
    auto load = std::move(_loadFunc);
    _loadFunc = nullptr;
    std::vector<engine::AssetOperationHandle> operations;
    engine::Guard([&] { return "the load function of " + GetZType().FullName(); },
                  [&] { operations = load(); });
    _operateList = std::move(operations);
}

void ZBatchLoader::ZUpdate() {
    ZLogic::ZUpdate();
    if (!_startLoad) return;
    // The exact comparison works because ended operations add 1.0 each: three of them give 3 / 3 =
    // 1.
    if (_loadProgress == 1) {
        if (!_doneInitAsset) {
            _doneInitAsset = true;
            InitAsset();
            return;
        }
        if (initProgress() == 1 && !_doneComplete) {
            _doneComplete = true;
            LoadComplete();
        }
        return;
    }
    if (_operateList.empty()) {
        _loadProgress = 1;
        return;
    }
    float sum = 0;
    for (const auto& operation : _operateList) {
        _updateOperate = operation;
        // A failed operation counts as ended, and so does an empty handle.
        bool ended = !_updateOperate.Operation() || _updateOperate.IsDone();
        sum += ended ? 1.0f : _updateOperate.PercentComplete();
    }
    // Cleared so that the member does not hold on to the last handle between updates.
    _updateOperate = {};
    _loadProgress = sum / static_cast<float>(_operateList.size());
}

float ZBatchLoader::progress() const {
    // A share of 0.4 that is half loaded, with initProgress() at 1, gives 0.2.
    return loadProgress() * initProgress() * _totalProgress;
}

void ZBatchLoader::ZDestroy() {
    while (!_operateList.empty()) {
        // The handle is copied and removed from the list first, so the list no longer holds it
        // while it is being released.
        auto operation = _operateList.front();
        _operateList.erase(_operateList.begin());
        if (operation.IsValid()) operation.Release();
    }
    ZLogic::ZDestroy();
}

}  // namespace Zanvo
