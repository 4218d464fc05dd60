/*
 * Holds the state of one asynchronous step and tells its listeners when it ends. The manager
 * stores results, then calls Finish or FinishLater; Release instead drops the callbacks and runs
 * the cancel hook.
 */
#include "engine/assets/update_operation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/internal/main_thread.h"
#include "engine/core/log.h"

namespace engine {

float UpdateOperation::PercentComplete() const {
    if (IsDone()) return 1;
    // 1 means ended: bytes may all be in while the completion is still on its way to the main thread.
    return progress_ ? std::clamp(progress_(), 0.0f, std::nextafter(1.0f, 0.0f)) : 0.0f;
}

void UpdateOperation::OnComplete(Callback callback) {
    if (released_ || !callback) return;
    if (!IsDone()) {
        callbacks_.push_back(std::move(callback));
        return;
    }
    // Weak, so a pending completion does not keep the operation alive.
    std::weak_ptr<UpdateOperation> weak = weak_from_this();
    MainThread::Post(
        [weak, callback = std::move(callback)] {
            auto self = weak.lock();
            if (self && !self->released_) callback(*self);
        },
        "completion of " + name_);
}

void UpdateOperation::Release() {
    if (released_) return;
    released_ = true;
    callbacks_.clear();
    progress_ = nullptr;
    // Finish clears the hook, so releasing an ended operation cancels nothing.
    if (auto onRelease = std::move(onRelease_)) onRelease();
}

// The first end wins; later calls change nothing.
void UpdateOperation::Finish(bool success, std::string error) {
    if (IsDone()) return;
    status_ = success ? UpdateStatus::Succeeded : UpdateStatus::Failed;
    error_ = success ? std::string() : std::move(error);
    progress_ = nullptr;
    onRelease_ = nullptr;
    // Moved out so that callbacks may add others or release the operation during the loop.
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& callback : callbacks) {
        if (released_) break;
        Guard([&] { return "completion of " + name_; }, [&] { callback(*this); });
    }
}

void UpdateOperation::FinishLater(bool success, std::string error) {
    // Results must be set by then; an operation nobody holds any more is never finished.
    std::weak_ptr<UpdateOperation> weak = weak_from_this();
    MainThread::Post(
        [weak, success, error = std::move(error)]() mutable {
            if (auto self = weak.lock()) self->Finish(success, std::move(error));
        },
        "completion of " + name_);
}

}  // namespace engine
