// KuzoSDK: the single facade of the operations SDK. Everything it asks of the host layer goes through one
// synchronous request, Invoke(code, text) -> text; everything the host tells it arrives as one text,
// "code,message", at PlatformCallBack, which raises it to every CallBack subscriber in subscription order.
//
// The operations are static. The SDK calls nothing of the game.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"

namespace Kuzo {

// Plain result of ads, purchases and other host services: true when done or successful. Empty: no callback.
using DelegateActionClick = std::function<void(bool isComplete)>;

class KuzoSDK final : public engine::Behaviour {
public:
    using dgt_callback = std::function<void(int32_t type, const std::string& msg)>;

    // Starts the SDK from the game: takes the host's callbacks, sends the start request (0) with the cloud
    // keys, the server configuration list and the purchase ids, and asks for the splash ad.
    static void Init(const std::string& cloudKeys, const std::string& serverConfigList);

    // The one request channel to the host.
    static std::string Invoke(int32_t type, const std::string& msg);
    // The one entry for host callbacks: the decimal code before the first comma, the message after it.
    static void PlatformCallBack(const std::string& msg);
    static void AddCallBack(dgt_callback callback);

    // Schedules the local notifications the SDK's push configuration gives for the node.
    static void PushAddNotific(const std::string& node, int32_t startSeconds, int32_t intervalSeconds);
    // Cancels every scheduled notification of the node.
    static void PushCancelNotific(const std::string& node);

    // Interstitial at the node. With no operations item for it the callback, when given, is called with
    // true at once and the answer is false.
    static bool AdNgsShow(const std::string& node, DelegateActionClick callback = nullptr);
    // Rewarded video at the node. With no operations item for it the callback, when given, is called with
    // false at once.
    static void AdVideoShow(const std::string& node, DelegateActionClick callback);

    // The install attribution value for a key such as "user_network".
    static std::string GaAdjustGetAttribution(const std::string& key);

    // Forgets the subscribers (for tests).
    static void Reset();

    static constexpr int32_t kInitRequest = 0;
    static constexpr int32_t kAttributionRequest = 1028;
};

}  // namespace Kuzo
