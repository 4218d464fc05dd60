/*
 * Invoke passes a request to Answer, logs both texts and returns the result. A reply travels one
 * of two ways: as the returned string, or through PostCallback under the same request code, and
 * then the returned string is empty. Codes that the switch does not name fall through to the
 * request table, whose answer kind picks the refusal. Apart from requests, a watcher object that
 * Attach puts in the scene reports pause and quit to OnBackground. The three stores are created
 * when a request first needs them.
 */
#include "desktop/desktop_host.h"

#include <sys/utsname.h>

#include <algorithm>

#include "app/ui/tools.h"
#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/device/system_language.h"
#include "engine/json/record.h"
#include "sdk/base/host_transcript.h"
#include "sdk/facade/cloud_save_item.h"
#include "sdk/facade/kz_code.h"
#include "sdk/facade/kzu_constants.h"

namespace desktop {
namespace {

namespace Code = Kuzo::KZCode;

bool IsWebUrl(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

std::string SystemVersion() {
    utsname name{};
    if (uname(&name) != 0) return "Linux";
    return std::string(name.sysname) + " " + name.release;
}

// The pause and quit notices of the app reach the host through this behaviour on an object of its own.
class DesktopHostWatcher : public engine::Behaviour {
public:
    // The host owns the shared pointer behind this one. Once the host is destroyed the lock fails,
    // and a late notice from a watcher still in the scene is dropped instead of reaching a dead
    // object.
    std::weak_ptr<DesktopHost*> host;

    void OnApplicationPause(bool paused) override { Tell(paused); }
    // Quitting counts as going to the background, so closing the app while it is in front still
    // sends the background callback.
    void OnApplicationQuit() override { Tell(true); }

private:
    void Tell(bool background) {
        if (auto alive = host.lock()) (*alive)->OnBackground(background);
    }
};

}  // namespace

void DesktopHost::Attach(engine::App& app) {
    auto go = app.GetScene().CreateGameObject("DesktopHost");
    go->AddComponent<DesktopHostWatcher>()->host = self_;
}

void DesktopHost::OnBackground(bool background) {
    // Repeated notices are dropped: a pause followed by a quit gives one background callback, and
    // a first notice of "not paused" gives none, since background_ starts as false.
    if (background == background_) return;
    background_ = background;
    // The callback text is the code, a comma and an empty message, so code 256 is sent as "256,".
    DeliverNow(CallbackTarget(), std::to_string(background ? Code::kBackground : Code::kForeground) + ",");
}

// The store is built at the first request that needs it, because its path comes from the current
// Device. The same holds for Notifications and Analytics below.
DesktopCloudSave& DesktopHost::Cloud() {
    if (!cloud_)
        cloud_ = std::make_unique<DesktopCloudSave>(
            std::filesystem::path(engine::Device::Current().DataPath()) / DesktopCloudSave::kFileName);
    return *cloud_;
}

DesktopNotifications& DesktopHost::Notifications() {
    if (!notifications_)
        notifications_ = std::make_unique<DesktopNotifications>(
            std::filesystem::path(engine::Device::Current().DataPath()) / DesktopNotifications::kFileName);
    return *notifications_;
}

DesktopAnalyticsLog& DesktopHost::Analytics() {
    if (!analytics_)
        analytics_ = std::make_unique<DesktopAnalyticsLog>(
            std::filesystem::path(engine::Device::Current().DataPath()) / DesktopAnalyticsLog::kFileName);
    return *analytics_;
}

std::string DesktopHost::Invoke(int32_t code, const std::string& message) {
    std::string answer = Answer(code, message);
    // The log switch is asked before every SDK line; it is not worth a line of its own.
    if (code != Code::kGameDebug) {
        // The request may be missing from the table, so the pointer is tested before its name is
        // read.
        const auto* request = Code::FindRequest(code);
        engine::Log::Info("Desktop host: " + std::to_string(code) + " " +
                          std::string(request ? request->operation : "unknown request") + " \"" +
                          Kuzo::HostMessageForLog(message) + "\" answered \"" +
                          Kuzo::HostMessageForLog(answer) + "\"");
    }
    return answer;
}

std::string DesktopHost::Answer(int32_t code, const std::string& message) {
    // Captures by reference, which is enough because the lambda is called within Answer and is not
    // kept.
    auto callback = [&](const std::string& text) { PostCallback(code, text); };
    auto& device = engine::Device::Current();
    switch (code) {
        // Social, rating and links: nothing is opened on a PC.
        case Code::kFbFollow:
        case Code::kCloudLoginSocial:
        case Code::kAntiRegister:
        case Code::kRemoteConfigInit:
        case Code::kOpenATT:
            callback("false");
            return "";
        case Code::kShare: {
            auto json = engine::json::Json::parse(message, nullptr, false);
            // The chain stops at the first failed test, so broken JSON, a missing "text" or a
            // "text" of another kind answers "false" without touching the clipboard.
            bool copied = json.is_object() && json.contains("text") && json["text"].is_string() &&
                          device.SetClipboardText(json["text"].get<std::string>());
            callback(copied ? "true" : "false");
            return "";
        }
        case Code::kOpenUrl:
        case Code::kOpenUrlInGame:
            // No link is opened in either case; the test decides whether a warning is logged.
            if (!IsWebUrl(message)) engine::Log::Warning("Desktop host: refused a link that is not http(s)");
            return "";
        // Device and application queries.
        case Code::kLanguage:
            return engine::LanguageTag(engine::LocaleFromEnvironment());
        case Code::kClipText:
            return device.ClipboardText();
        case Code::kCopyToClip:
            device.SetClipboardText(message);
            return "";
        case Code::kAppVersion:
            return std::to_string(solitaire::Tools::VersionToCode(device.AppVersion()));
        case Code::kSystemVersion:
            return SystemVersion();
        case Code::kGameDebug:
            return "true";
        case Code::kSDKPlatform:
            return std::string(Kuzo::NameOf(Kuzo::KZUPlatform::m_KZCPlatform));
        case Code::kNotchHeight: {
            engine::Rect safe = device.SafeArea();
            // The height of the strip above the safe area: a screen 2400 high with yMax 2310 gives
            // 90. A yMax beyond the screen height is held at 0.
            return std::to_string(std::max(0, device.ScreenHeight() - static_cast<int>(safe.yMax())));
        }
        case Code::kScreenToast:
            engine::Log::Info("Desktop host: toast \"" + Kuzo::HostMessageForLog(message) + "\"");
            return "";
        // Advertising: no ad is ever loaded, so no ad is ever shown.
        case Code::kAdBanner: {
            auto json = engine::json::Json::parse(message, nullptr, false);
            // The flag is compared with the text "True", so a JSON true does not match. A request
            // that does not ask to show the banner gets no callback.
            bool show = json.is_object() && json.contains("isShow") && json["isShow"] == "True";
            if (show) callback("cancel");
            return "";
        }
        case Code::kAdNgsShow:
        case Code::kAdVideoShow:
        case Code::kAdSplashShow:
            callback("cancel");
            return "";
        // Purchases: none can be made here.
        case Code::kIapBuy:
            callback("failed");
            return "";
        case Code::kIapRestore:
            callback("");
            return "";
        // Local notifications: allowed, and recorded.
        case Code::kPushCheck:
        case Code::kPushPermission:
            callback("true");
            return "";
        case Code::kPushAdd:
            Notifications().Add(message);
            return "";
        case Code::kPushCancel:
            Notifications().Cancel(message);
            return "";
        // Cloud save: a file in the data folder.
        case Code::kCloudGet:
            // An empty key is answered here, before the cloud save file is loaded.
            return message.empty() ? "" : Cloud().Get(message);
        case Code::kCloudSet:
            // The item is taken apart before the store is touched, so an unreadable one leaves the
            // saved file as it was.
            if (auto item = Kuzo::CloudSaveItem::Read(message))
                Cloud().Set(item->KEY, item->value);
            else
                engine::Log::Warning("Desktop host: a cloud save item that is not {KEY, VALUE} is not kept");
            return "";
        case Code::kCloudChoose:
        case Code::kCloudSave:
            // The file is written at every set; there is no other copy to choose from.
            callback("true");
            return "";
        // Analytics: kept in a local log.
        case Code::kGaEvent:
        case Code::kGaUserEvent:
        case Code::kGaAdjustEvent:
        case Code::kGaFirebaseEvent:
            Analytics().Append(code, message);
            return "";
        // Anti-addiction: no registration and no limits on a PC.
        case Code::kAntiUserType:
            return "0";
        case Code::kAntiCanPay:
            return "true";
        default:
            break;
    }
    // Every other request answers no, an empty text, or is not read; one that waits for an answer hears no.
    const auto* request = Code::FindRequest(code);
    // The switch had no case for this code. If the table does not know it either, there is no
    // answer kind to follow, so it is logged and gets an empty text.
    if (!request) {
        engine::Log::Warning("Desktop host: unknown request " + std::to_string(code));
        return "";
    }
    // The kind decides where the "false" goes: YesNo returns it at once, Callback posts it and
    // returns an empty text. Posting for YesNo would leave the caller with an empty return value.
    switch (request->answer) {
        case Code::Answer::YesNo:
            return "false";
        case Code::Answer::Callback:
            callback("false");
            return "";
        default:
            return "";
    }
}

}  // namespace desktop
