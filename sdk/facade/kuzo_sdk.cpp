#include "sdk/facade/kuzo_sdk.h"

#include <charconv>
#include <vector>

#include "engine/host/host_bridge.h"
#include "engine/json/record.h"
#include "sdk/base/kz_log.h"
#include "sdk/facade/kzo_push.h"

namespace Kuzo {
namespace {

std::vector<KuzoSDK::dgt_callback>& Subscribers() {
    static std::vector<KuzoSDK::dgt_callback> subscribers;
    return subscribers;
}

}  // namespace

void KuzoSDK::Init(const std::string& cloudKeys, const std::string& serverConfigList) {
    auto& host = engine::HostBridge::Current();
    host.SetReceiver(host.CallbackTarget(), [](const std::string& text) { PlatformCallBack(text); });
    // Every value is a text; no purchasable products are configured.
    engine::json::Json table = {
        {"CLOUD_KEYS", cloudKeys}, {"SERVER_CONFIG_LIST", serverConfigList}, {"IAP", ""}};
    Invoke(kInitRequest, table.dump());
    AdNgsShow("nd_splash", nullptr);
}

std::string KuzoSDK::Invoke(int32_t type, const std::string& msg) {
    return engine::HostBridge::Current().Invoke(type, msg);
}

void KuzoSDK::PlatformCallBack(const std::string& msg) {
    size_t comma = msg.find(',');
    int32_t code = 0;
    auto res = std::from_chars(msg.data(), msg.data() + (comma == std::string::npos ? 0 : comma), code);
    if (comma == std::string::npos || comma == 0 || res.ec != std::errc() || res.ptr != msg.data() + comma) {
        KZLog::Log_Warning(" host callback text is not \"code,message\": " + msg);
        return;
    }
    const std::string message = msg.substr(comma + 1);
    // A subscriber may subscribe others; they hear the next callback.
    auto subscribers = Subscribers();
    for (const auto& subscriber : subscribers)
        if (subscriber) subscriber(code, message);
}

void KuzoSDK::AddCallBack(dgt_callback callback) {
    if (callback) Subscribers().push_back(std::move(callback));
}

void KuzoSDK::PushAddNotific(const std::string& node, int32_t startSeconds, int32_t intervalSeconds) {
    KZOPush::Instance().AddNotific(node, startSeconds, intervalSeconds);
}

void KuzoSDK::PushCancelNotific(const std::string& node) {
    KZOPush::Instance().CancelNotific(node);
}

bool KuzoSDK::AdNgsShow(const std::string&, DelegateActionClick callback) {
    // No operations item is configured for any node: the caller goes on at once.
    if (callback) callback(true);
    return false;
}

void KuzoSDK::AdVideoShow(const std::string&, DelegateActionClick callback) {
    // No operations item is configured for any node: no video, nothing rewarded.
    if (callback) callback(false);
}

std::string KuzoSDK::GaAdjustGetAttribution(const std::string& key) {
    return Invoke(kAttributionRequest, key);
}

void KuzoSDK::Reset() {
    Subscribers().clear();
}

}  // namespace Kuzo
