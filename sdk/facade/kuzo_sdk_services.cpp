// KuzoSDK's host services: social, rating and links, device and application queries, attribution, remote
// config and the older app's values. Almost every one is one request with its message and answer.
#include <algorithm>

#include "sdk/base/kz_hashtable.h"
#include "sdk/base/kz_util.h"
#include "sdk/base/kzu_time.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/facade/kz_code.h"
#include "sdk/facade/kzu_constants.h"
#include "sdk/facade/kzu_invoke.h"

namespace Kuzo {
namespace {

// Sends a request and reads its answer as yes or no. Only the exact text "true" is a yes, so an
// empty answer is a no.
bool Yes(int32_t code, const std::string& msg = "") {
    return KuzoSDK::Invoke(code, msg) == "true";
}

std::string Json(const KZHashtable& table) {
    return KZUtil::Instance().GetJsonByHashtable(table);
}

}  // namespace

// --- social, rating and links

void KuzoSDK::OPFbFollow(DelegateActionClick callback) {
    // The editor answers yes at once, inside this call, and sends nothing. Callers must cope with
    // a callback that runs before the method returns.
    if (KZUtil::IsEditor()) {
        if (callback) callback(true);
        return;
    }
    // Answered by a callback, unlike OPTwFollow, which has its result when Invoke returns.
    AskOnce(KZCode::kFbFollow, "", [callback](const std::string& answer) {
        if (callback) callback(answer == "true");
    });
}

bool KuzoSDK::OPTwFollow() {
    return Yes(KZCode::kTwFollow);
}

bool KuzoSDK::OPFbShare(const std::string& text, const std::string& img) {
    // Both fields are sent even when empty, whereas OPShare leaves empty ones out.
    return Yes(KZCode::kFbShare, Json({{"text", text}, {"img", img}}));
}

bool KuzoSDK::OPTwShare(const std::string& text, const std::string& img) {
    return Yes(KZCode::kTwShare, Json({{"text", text}, {"img", img}}));
}

void KuzoSDK::OPShare(DelegateActionClick callback, const std::string& text, const std::string& img,
                      const std::string& url) {
    if (KZUtil::IsEditor()) {
        if (callback) callback(true);
        return;
    }
    // The text is always present; the image and the link are added only when given, so the host
    // sees no key for a missing one.
    KZHashtable table{{"text", text}};
    if (!img.empty()) table.Set("img", img);
    if (!url.empty()) table.Set("url", url);
    AskOnce(KZCode::kShare, Json(table), [callback](const std::string& answer) {
        if (callback) callback(answer == "true");
    });
}

bool KuzoSDK::OPRate() {
    return Yes(KZCode::kRate);
}

bool KuzoSDK::OPRateInGame() {
    // In the editor the left side decides and no request is sent.
    return KZUtil::IsEditor() || Yes(KZCode::kRateInGame);
}

void KuzoSDK::OPMail(const std::string& email, const std::string& copyTo, const std::string& title,
                     const std::string& text) {
    Invoke(KZCode::kMail, Json({{"email", email}, {"copyTo", copyTo}, {"title", title}, {"text", text}}));
}

void KuzoSDK::OPOpenUrl(const std::string& url) {
    Invoke(KZCode::kOpenUrl, url);
}

void KuzoSDK::OPOpenUrlInGame(const std::string& url) {
    Invoke(KZCode::kOpenUrlInGame, url);
}

void KuzoSDK::OPOpenPrivacy() {
    Invoke(KZCode::kOpenPrivacy, "");
}

void KuzoSDK::OPOpenTerms() {
    Invoke(KZCode::kOpenTerms, "");
}

// Answers yes before returning and sends no request, although kOpenATT has a row in the request
// table.
void KuzoSDK::OPOpenATT(DelegateActionClick callback) {
    // The tracking prompt exists on iOS only.
    if (callback) callback(true);
}

// --- device and application queries

std::string KuzoSDK::UTGetOnlineConfig(const std::string& key) {
    return Invoke(KZCode::kOnlineConfig, key);
}

std::string KuzoSDK::UTGetServerData(const std::string& key) {
    return Invoke(KZCode::kServerData, key);
}

bool KuzoSDK::UTGetIsCTL() {
    return Yes(KZCode::kIsCTL);
}

std::string KuzoSDK::UTGetLanguage() {
    return Invoke(KZCode::kLanguage, "");
}

std::string KuzoSDK::UTGetAppURL() {
    return Invoke(KZCode::kAppURL, "");
}

std::string KuzoSDK::UTGetClipText() {
    return Invoke(KZCode::kClipText, "");
}

std::string KuzoSDK::UTGetPlatformInfo(const std::string& key) {
    return Invoke(KZCode::kPlatformInfo, key);
}

std::string KuzoSDK::UTGetAppVersion() {
    return Invoke(KZCode::kAppVersion, "");
}

bool KuzoSDK::UTGetIsDarkMode() {
    return Yes(KZCode::kIsDarkMode);
}

void KuzoSDK::UTVibrate(int16_t strength) {
    // Strengths outside 1 to 3 are pulled to the nearest end: 0 becomes 1 and 9 becomes 3. The
    // type is spelled out because the argument is an int16_t and the bounds are ints, from which
    // clamp could not deduce one type.
    Invoke(KZCode::kVibrate, std::to_string(std::clamp<int16_t>(strength, 1, 3)));
}

void KuzoSDK::UTScreenToast(const std::string& msg) {
    Invoke(KZCode::kScreenToast, msg);
}

void KuzoSDK::UTCopyToClip(const std::string& msg) {
    Invoke(KZCode::kCopyToClip, msg);
}

std::string KuzoSDK::UTGetSystemVersion() {
    return Invoke(KZCode::kSystemVersion, "");
}

// Both names travel in one JSON message, and the host's text answer is returned as it is.
std::string KuzoSDK::UTTakePhoto(const std::string& path, const std::string& imageName) {
    return Invoke(KZCode::kTakePhoto, Json({{"path", path}, {"imageName", imageName}}));
}

std::string KuzoSDK::UTOpenPhotoAlbum(const std::string& path, const std::string& imageName) {
    return Invoke(KZCode::kOpenPhotoAlbum, Json({{"path", path}, {"imageName", imageName}}));
}

// ACCSetData stamps its writes with this time and skips the stamp when the result is below 1.
int64_t KuzoSDK::UTGetUtcTime() {
    auto& time = KZUTime::Instance();
    return KZUtil::IsEditor() ? time.GetTimestampToLong() : time.GetUTCTime();
}

int64_t KuzoSDK::UTGetLocalTime() {
    auto& time = KZUTime::Instance();
    // In the editor this takes the same source as UTGetUtcTime, so the two do not differ by a time
    // zone there.
    return KZUtil::IsEditor() ? time.GetTimestampToLong() : time.GetLocalTime();
}

bool KuzoSDK::UTGetGameDebug() {
    return KZUtil::IsEditor() || Yes(KZCode::kGameDebug);
}

std::string KuzoSDK::UTGetSDKPlatfrom() {
    // The editor reports the name of the platform set in KZUPlatform instead of asking the host.
    if (KZUtil::IsEditor()) return std::string(NameOf(KZUPlatform::m_KZCPlatform));
    return Invoke(KZCode::kSDKPlatform, "");
}

// Gives 0 in the editor and -1 when the host sends nothing, so callers must expect a negative
// height.
int32_t KuzoSDK::UTGetNotchHeight() {
    if (KZUtil::IsEditor()) return 0;
    std::string answer = Invoke(KZCode::kNotchHeight, "");
    if (answer.empty()) return -1;
    auto& util = KZUtil::Instance();
    auto parts = KZUtil::GetStringBySplit(answer, '-', 5);
    // The answer is either a plain number or at least four numbers joined by dashes. From
    // "0-80-1080-2400" the result is 2400 - 80 = 2320, while "80" has a single part and falls
    // through to give 80.
    if (parts.size() >= 4) return util.ParseInt(parts[3]) - util.ParseInt(parts[1]);
    return util.ParseInt(answer);
}

bool KuzoSDK::UTGetAppInstall(const std::string& package) {
    return Yes(KZCode::kAppInstall, package);
}

// True means that the app is at least as new as the configured version, not that an update is
// waiting.
bool KuzoSDK::UTIsNewVersion() {
    auto& util = KZUtil::Instance();
    int32_t newVersion = util.ParseInt(KZTrim(UTGetOnlineConfig("new_version")));
    int32_t appVersion = util.ParseInt(KZTrim(UTGetAppVersion()));
    // With new_version 12, app version 12 gives true and 11 gives false. A configured version of 0
    // or less sets no demand, so the result is true for every app version.
    return appVersion >= newVersion || newVersion <= 0;
}

// --- attribution and analytics

std::string KuzoSDK::GaAdjustGetAttribution(const std::string& key) {
    // Fixed sample values for five keys. Any other key goes on to Invoke even in the editor.
    if (KZUtil::IsEditor()) {
        if (key == "user_network") return "流量渠道";
        if (key == "user_campaign") return "campaign";
        if (key == "user_adgroup") return "adgroup";
        if (key == "user_creative") return "creative";
        if (key == "user_country") return "us";
    }
    return Invoke(KZCode::kAttribution, key);
}

void KuzoSDK::GAAdjustEvent(const std::string& token) {
    KZUInvoke::_GaAdjustEvent(token);
}

void KuzoSDK::GAFrebaseEvent(const std::string& token) {
    KZUInvoke::_GaFirebaseEvent(token);
}

// --- remote config, the older app

void KuzoSDK::FirebaseInitRemoteConfig(DelegateActionClick_Str actionClick) {
    // The callback gets the host's text unread, so judging success is left to the caller.
    AskOnce(KZCode::kRemoteConfigInit, "", [actionClick](const std::string& answer) {
        if (actionClick) actionClick(answer);
    });
}

std::string KuzoSDK::FirebaseGetRemoteConfig(const std::string& key) {
    return Invoke(KZCode::kRemoteConfigGet, key);
}

// The request takes a single message, so type and key are packed into one JSON object.
std::string KuzoSDK::GetCocosData(const std::string& type, const std::string& key) {
    return Invoke(KZCode::kCocosData, Json({{"type", type}, {"key", key}}));
}

// --- pass-through

void KuzoSDK::OPSSetUserProperty(const std::string& name, int32_t value) {
    KZUInvoke::_OPSSetUserProperty(name, value);
}

std::string KuzoSDK::OPKuzoSDKVersion() {
    return KZUVersion::m_KuzoSDKVersion;
}

}  // namespace Kuzo
