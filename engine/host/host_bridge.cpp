/*
 * Routes texts from the host to receivers registered by name. Posted texts go through the
 * main-thread queue and look up their receiver only on arrival, so one registered after the post
 * still gets the text; DeliverNow skips the queue and shares the same final step. The current
 * bridge is a single process-wide pointer that is never left null.
 */
#include "engine/host/host_bridge.h"

#include "engine/core/internal/main_thread.h"
#include "engine/core/log.h"

namespace engine {
namespace {

std::shared_ptr<HostBridge>& CurrentHost() {
    static std::shared_ptr<HostBridge> host = std::make_shared<NullHost>();
    return host;
}

}  // namespace

HostBridge::HostBridge() : receivers_(std::make_shared<Receivers>()) {}

void HostBridge::SetReceiver(const std::string& name, Receiver receiver) {
    // An empty function removes the name, so each stored receiver can be called without a test.
    if (receiver)
        receivers_->byName[name] = std::move(receiver);
    else
        receivers_->byName.erase(name);
}

void HostBridge::RemoveReceiver(const std::string& name) {
    receivers_->byName.erase(name);
}

bool HostBridge::HasReceiver(const std::string& name) const {
    return receivers_->byName.count(name) > 0;
}

void HostBridge::PostCallback(int32_t code, std::string_view message, int frames) {
    // Code 7 with message "ok" travels as "7,ok", to the target set at the time of posting.
    PostText(target_, std::to_string(code) + "," + std::string(message), frames);
}

void HostBridge::PostText(std::string receiver, std::string text, int frames) {
    PostLater(receivers_, std::move(receiver), std::move(text), frames < 1 ? 1 : frames);
}

void HostBridge::DeliverNow(const std::string& receiver, const std::string& text) {
    Deliver(receivers_, receiver, text);
}

// With frames = 3, the first two drains post again with 2 and then 1, and the third delivers. The
// weak pointer lets a waiting message outlive its bridge: once the receivers are gone, it is
// dropped silently.
void HostBridge::PostLater(std::weak_ptr<Receivers> receivers, std::string name, std::string text,
                           int frames) {
    // Each drain of the main-thread queue is one frame: the message waits by posting itself again.
    MainThread::Post(
        [receivers, name, text, frames]() mutable {
            if (frames > 1) {
                PostLater(std::move(receivers), std::move(name), std::move(text), frames - 1);
                return;
            }
            if (auto alive = receivers.lock()) Deliver(alive, name, text);
        },
        "host message to " + name);
}

void HostBridge::Deliver(const std::shared_ptr<Receivers>& receivers, const std::string& name,
                         const std::string& text) {
    auto it = receivers->byName.find(name);
    if (it == receivers->byName.end()) {
        Log::Warning("Host message to " + name + " dropped, nothing receives it: " + text);
        return;
    }
    auto receiver = it->second;  // the receiver may replace or remove itself
    Guard([&] { return "host message to " + name; }, [&] { receiver(text); });
}

HostBridge& HostBridge::Current() {
    return *CurrentHost();
}

void HostBridge::SetCurrent(std::shared_ptr<HostBridge> host) {
    CurrentHost() = host ? std::move(host) : std::make_shared<NullHost>();
}

}  // namespace engine
