/*
 * Runs batches one at a time in the order they were added and sums their progress into one value.
 * The state goes from Waiting through Loading to Complete and back to Waiting, so batches are
 * added first, then Enter is called, then ZUpdate drives the load. The batches' shares must add up
 * to 1 for a non-empty load to end.
 */
#include "framework/launch/z_mult_batch_loader.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "framework/entry/z.h"

namespace Zanvo {

const char* ZMultBatchLoader::StateName(EWMultBatchLoaderState state) {
    switch (state) {
        case EWMultBatchLoaderState::Waiting:
            return "Waiting";
        case EWMultBatchLoaderState::Loading:
            return "Loading";
        case EWMultBatchLoaderState::Complete:
            return "Complete";
    }
    return "?";
}

void ZMultBatchLoader::AddBatchLoader(const std::shared_ptr<ZBatchLoader>& loader) {
    if (_currentState != EWMultBatchLoaderState::Waiting) {
        Z::LogError(std::string(StateName(_currentState)) + " 状态下不能再追加加载请求," +
                    (loader ? loader->GetZType().FullName() : std::string("null")));
        return;
    }
    if (!loader || std::find(_allBatchLoader.begin(), _allBatchLoader.end(), loader) != _allBatchLoader.end())
        return;
    float total = loader->totalProgress();
    for (const auto& batch : _allBatchLoader)
        total += batch->totalProgress();
    // With 0.6 and 0.3 in the list, a batch of 0.1 is accepted and one of 0.2 is refused; the
    // approximate test forgives float rounding at exactly 1.
    if (total > 1 && !engine::Approximately(total, 1)) {
        Z::LogError("总进度大于1,当前不可追加下载任务!");
        return;
    }
    _allBatchLoader.push_back(loader);
}

bool ZMultBatchLoader::Enter() {
    if (_currentState != EWMultBatchLoaderState::Waiting) return false;
    _currentState = EWMultBatchLoaderState::Loading;
    return true;
}

void ZMultBatchLoader::ZUpdate() {
    if (_currentState == EWMultBatchLoaderState::Complete) {
        _progress = 1;
        // The state is still Complete during this call, so AddBatchLoader and Enter refuse calls
        // made from inside LoadComplete.
        engine::Guard([&] { return "LoadComplete of " + GetZType().FullName(); }, [&] { LoadComplete(); });
        _currentState = EWMultBatchLoaderState::Waiting;
        return;
    }
    if (_currentState != EWMultBatchLoaderState::Loading) return;
    if (_currentBatch) {
        // A finished batch is dropped here and the loop below starts the next one in the same
        // update; that one gets its first ZUpdate an update later.
        if (_currentBatch->complete())
            _currentBatch = nullptr;
        else
            _currentBatch->ZUpdate();
    }
    _progress = 0;
    for (const auto& batch : _allBatchLoader) {
        if (!_currentBatch && !batch->complete()) {
            _currentBatch = batch;
            batch->StartLoad();
        }
        _progress += batch->progress();
    }
    if (_allBatchLoader.empty() || _progress >= 1) {
        // Progress waits at 0.99 until the next update sets 1 and calls LoadComplete, so 1 is
        // never read while batches are still loading. An empty list takes the same two updates.
        _progress = 0.99f;
        _currentState = EWMultBatchLoaderState::Complete;
    }
}

void ZMultBatchLoader::ZDestroy() {
    while (!_allBatchLoader.empty()) {
        auto batch = _allBatchLoader.front();
        _allBatchLoader.erase(_allBatchLoader.begin());
        if (!batch->isDestroyed()) batch->ZDestroy();
    }
    _currentBatch = nullptr;
    ZLogic::ZDestroy();
}

}  // namespace Zanvo
