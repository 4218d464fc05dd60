// KuzoSDK's cloud save: key-value texts in the host's account storage, and the time of the last write under
// "z9".
#include "engine/app/app.h"
#include "sdk/base/kz_log.h"
#include "sdk/base/kz_util.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/facade/kz_code.h"

namespace Kuzo {

// In the editor the app's local store stands in for the host, and with no current app the result
// is an empty text. Elsewhere the host's answer is returned unchanged.
std::string KuzoSDK::ACCGetData(const std::string& key) {
    if (KZUtil::IsEditor()) {
        auto* app = engine::App::Current();
        return app ? app->Store().GetString(key, "") : "";
    }
    return Invoke(KZCode::kCloudGet, key);
}

// Writes one pair and then stamps the time under "z9". An empty key or value is logged and
// dropped, so a key cannot be cleared by writing an empty text. The editor branch returns before
// the stamp.
void KuzoSDK::ACCSetData(const std::string& key, const std::string& value) {
    if (key.empty() || value.empty()) {
        KZLog::Log_Warning(" 设置本地数据，key = " + key + ", value = " + value);
        return;
    }
    if (KZUtil::IsEditor()) {
        if (auto* app = engine::App::Current()) app->Store().SetString(key, value);
        return;
    }
    // An object text travels as it is; any other value as a JSON string.
    bool objectText = value.front() == '{' && value.back() == '}';
    // With key "lv", the value 5 is sent as {"KEY":"lv","VALUE":"5"}, while {"a":1} is spliced in
    // unquoted. A text in braces must therefore be valid JSON itself, or the whole message is
    // broken.
    Invoke(KZCode::kCloudSet, "{\"KEY\":" + KZUtil::QuoteJson(key) +
                                  ",\"VALUE\":" + (objectText ? value : KZUtil::QuoteJson(value)) + "}");
    int64_t utc = UTGetUtcTime();
    // A time below 1 counts as unknown, and the stamp written earlier stays.
    if (utc >= 1) Invoke(KZCode::kCloudSet, "{\"KEY\":\"z9\",\"VALUE\":" + std::to_string(utc) + "}");
}

void KuzoSDK::ACCSave(DelegateActionClick callback) {
    KZLog::Log_Antiaddiction(" 主动保存存档到云端 ");
    if (KZUtil::IsEditor()) {
        if (callback) callback(true);
        return;
    }
    // The callback is captured by value because the answer can come after this method has
    // returned.
    AskOnce(KZCode::kCloudSave, "", [callback](const std::string& answer) {
        if (callback) callback(answer == "true");
    });
}

void KuzoSDK::ACCChooseData(bool isLocal, DelegateActionClick callback) {
    if (KZUtil::IsEditor()) {
        if (callback) callback(true);
        return;
    }
    // The choice travels as the text "true" or "false".
    AskOnce(KZCode::kCloudChoose, isLocal ? "true" : "false", [callback](const std::string& answer) {
        if (callback) callback(answer == "true");
    });
}

std::string KuzoSDK::ACCGetConflictData(const std::string& key) {
    return Invoke(KZCode::kCloudConflict, key);
}

// Unlike ACCSave, this hands the caller the host's answer text itself, not a yes or no.
void KuzoSDK::ACCLoginWithSocial(const std::string& userId, DelegateActionClick_Str callback) {
    if (KZUtil::IsEditor()) {
        if (callback) callback("true");
        return;
    }
    AskOnce(KZCode::kCloudLoginSocial, userId, [callback](const std::string& answer) {
        if (callback) callback(answer);
    });
}

void KuzoSDK::ACCSignout() {
    Invoke(KZCode::kCloudSignout, "");
}

}  // namespace Kuzo
