/*
 * Carries one operation to its end: callbacks wait in a list until Succeed or Fail reaches Finish,
 * which runs them in order. A callback added after that goes through the main thread's queue to a
 * later frame. Handles share the operation, so a release through one silences it for the others
 * too.
 */
#include "engine/assets/asset_handle.h"

#include "engine/core/internal/main_thread.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

AssetOperation::AssetOperation(std::string context)
    : context_(std::move(context)), startFrame_(Time::FrameCount()) {}

AssetOperation::~AssetOperation() = default;

float AssetOperation::Progress() const {
    if (Done()) return 1.0f;
    return progress_ ? progress_() : 0.0f;
}

void AssetOperation::Succeed(const std::shared_ptr<AssetOperation>& self, std::shared_ptr<Asset> asset) {
    asset_ = std::move(asset);
    Finish(self, AssetStatus::Succeeded);
}

void AssetOperation::Fail(const std::shared_ptr<AssetOperation>& self, std::string error) {
    error_ = std::move(error);
    if (auto give = std::move(onRelease_)) give();
    onRelease_ = nullptr;
    Finish(self, AssetStatus::Failed);
}

void AssetOperation::Finish(const std::shared_ptr<AssetOperation>& self, AssetStatus status) {
    // An operation released before its end keeps the status None and calls nobody.
    if (Done() || released_) return;
    status_ = status;
    progress_ = nullptr;
    // Moved to a local list, so a callback that adds another or releases the operation does not
    // change the list being walked.
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& cb : callbacks) {
        if (released_) break;
        Guard([&] { return "completion of " + context_; }, [&] { cb(self); });
    }
}

void AssetOperation::AddCallback(const std::shared_ptr<AssetOperation>& self, Callback callback) {
    if (released_ || !callback) return;
    if (!Done()) {
        callbacks_.push_back(std::move(callback));
        return;
    }
    // A waiting callback does not keep the operation alive; if the last owner lets go first, it is
    // not called.
    std::weak_ptr<AssetOperation> weak = self;
    PostToLaterFrame(
        [weak, callback = std::move(callback)] {
            auto op = weak.lock();
            if (op && !op->released_) callback(op);
        },
        "completion of " + context_);
}

void AssetOperation::Release() {
    if (released_) return;
    released_ = true;
    callbacks_.clear();
    progress_ = nullptr;
    // Taken out first but run last, when the operation has already dropped its own references.
    auto give = std::move(onRelease_);
    onRelease_ = nullptr;
    asset_.reset();
    value_.reset();
    if (give) give();
}

// onRelease_ is discarded without being run, unlike in Release.
void AssetOperation::Abandon() {
    callbacks_.clear();
    progress_ = nullptr;
    onRelease_ = nullptr;
}

void AssetOperation::PostToLaterFrame(std::function<void()> work, std::string context) {
    // Work posted in frame 7 and drained in frame 7 is posted again; drained in frame 8, it runs.
    int64_t frame = Time::FrameCount();
    auto shared = std::make_shared<std::function<void()>>(std::move(work));
    std::function<void()> step;
    // Work drained in the frame it was posted in goes round once more.
    step = [frame, shared, context] {
        if (Time::FrameCount() == frame) {
            PostToLaterFrame(*shared, context);
            return;
        }
        (*shared)();
    };
    MainThread::Post(std::move(step), std::move(context));
}

const std::string& AssetOperationHandle::Error() const {
    static const std::string kNone;
    return op_ ? op_->Error() : kNone;
}

void AssetOperationHandle::Completed(std::function<void(const AssetOperationHandle&)> callback) const {
    if (!op_ || !callback) return;
    op_->AddCallback(op_, [callback = std::move(callback)](const std::shared_ptr<AssetOperation>& op) {
        callback(AssetOperationHandle(op));
    });
}

}  // namespace engine
