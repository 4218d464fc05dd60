/*
 * Holds the caller's side of a transfer. Plain members such as done_ and callbacks_ have no lock
 * and belong to the main thread, while the atomics and the stopper under stopMutex_ are shared
 * with the worker. Complete takes effect once, stores the outcome and then runs the callbacks.
 */
#include "engine/net/http_request.h"

#include "engine/core/internal/main_thread.h"
#include "engine/core/log.h"

namespace engine {

HttpRequest::HttpRequest(Method method, std::string url, HttpOptions options)
    : method_(method), url_(std::move(url)), options_(std::move(options)) {}

float HttpRequest::Progress() const {
    if (done_) return 1;
    uint64_t expected = expected_.load();
    if (expected == 0) return 0;
    double f = static_cast<double>(received_.load()) / static_cast<double>(expected);
    return static_cast<float>(f < 1 ? f : 1);
}

void HttpRequest::OnComplete(Callback callback) {
    if (released_ || !callback) return;
    if (!done_) {
        callbacks_.push_back(std::move(callback));
        return;
    }
    // Held weakly, so a waiting callback does not keep the request alive; if it is gone or
    // released by then, nothing runs.
    std::weak_ptr<HttpRequest> weak = weak_from_this();
    MainThread::Post(
        [weak, callback = std::move(callback)] {
            auto self = weak.lock();
            if (self && !self->released_) callback(*self);
        },
        "HTTP completion of " + url_);
}

void HttpRequest::Cancel() {
    if (done_) return;
    // Set before the stopper is looked up, so a cancel that precedes SetStopper still shows in
    // CancelRequested.
    cancel_ = true;
    std::lock_guard lock(stopMutex_);
    if (stopper_) stopper_();
}

void HttpRequest::Release() {
    released_ = true;
    callbacks_.clear();
    Cancel();
}

void HttpRequest::SetStopper(std::function<void()> stopper) {
    std::lock_guard lock(stopMutex_);
    stopper_ = std::move(stopper);
}

void HttpRequest::Complete(Outcome outcome) {
    if (done_) return;
    done_ = true;
    status_ = outcome.status;
    error_ = std::move(outcome.error);
    body_ = std::move(outcome.body);
    headers_ = std::move(outcome.headers);
    RunCallbacks();
}

void HttpRequest::RunCallbacks() {
    // Moved out because a callback may call Release, which clears callbacks_ during the loop.
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& callback : callbacks) {
        if (released_) break;
        Guard([&] { return "HTTP completion of " + url_; }, [&] { callback(*this); });
    }
}

}  // namespace engine
