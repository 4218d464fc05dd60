// HostBridge: the game's link to the host layer that a phone would provide. Two directions only: one
// synchronous request (a code and a text, answered by a text) and one way back, a text "code,message" that
// the host addresses to a named receiver and that arrives on the main thread at the completions step of a
// later frame. The bridge in use is HostBridge::Current(); without one set, a NullHost answers every request
// "".
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class HostBridge {
public:
    using Receiver = std::function<void(const std::string& text)>;
    static constexpr const char* kDefaultCallbackTarget = "PlatformCallBack";

    HostBridge();
    virtual ~HostBridge() = default;
    HostBridge(const HostBridge&) = delete;
    HostBridge& operator=(const HostBridge&) = delete;

    // A request on the main thread; blocks until the host answers.
    virtual std::string Invoke(int32_t code, const std::string& message) = 0;

    // The game side: one receiver per name; a second one under a name replaces the first.
    void SetReceiver(const std::string& name, Receiver receiver);
    void RemoveReceiver(const std::string& name);
    bool HasReceiver(const std::string& name) const;
    // The name the host's callbacks are addressed to.
    void SetCallbackTarget(std::string name) { target_ = std::move(name); }
    const std::string& CallbackTarget() const { return target_; }

    // The host side, from any thread: "code,message" for the callback target, delivered after the given
    // number of frames (at least one), never inside this call.
    void PostCallback(int32_t code, std::string_view message, int frames = 1);
    // Any text for any receiver, as PostCallback.
    void PostText(std::string receiver, std::string text, int frames = 1);
    // Delivers at once, inside the current call (hosts that answer inside the request).
    void DeliverNow(const std::string& receiver, const std::string& text);

    static HostBridge& Current();
    // Null puts the NullHost back.
    static void SetCurrent(std::shared_ptr<HostBridge> host);

private:
    struct Receivers {
        std::map<std::string, Receiver> byName;
    };
    static void Deliver(const std::shared_ptr<Receivers>& receivers, const std::string& name,
                        const std::string& text);
    static void PostLater(std::weak_ptr<Receivers> receivers, std::string name, std::string text, int frames);

    std::shared_ptr<Receivers> receivers_;
    std::string target_ = kDefaultCallbackTarget;
};

// No host at all: every request answers "" and nothing calls back.
class NullHost : public HostBridge {
public:
    std::string Invoke(int32_t, const std::string&) override { return {}; }
};

}  // namespace engine
