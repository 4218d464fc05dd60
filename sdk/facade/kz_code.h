// KZCode: every code of the host bridge in one place: the requests the SDK sends, with how each is answered,
// and the callbacks the host raises of its own accord.
//
// An answer is synchronous (the text Invoke returns; a yes/no answer is exactly "true" for yes), a callback
// with the request's own code (a listener is registered before the request is sent; the host raises it
// exactly once with a final answer, after any intermediate ones), or not read at all.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Kuzo::KZCode {

// Requests.
inline constexpr int32_t kInit = 0;
// These numbers are the contract with the host, so changing one on this side alone would make the
// host take it for another request. The two follow requests differ: this one is answered by a
// callback, kTwFollow when Invoke returns.
inline constexpr int32_t kFbFollow = 512;
inline constexpr int32_t kTwFollow = 513;
inline constexpr int32_t kFbShare = 514;
inline constexpr int32_t kTwShare = 515;
// Answered by a callback, while the two network shares above return their yes or no directly.
inline constexpr int32_t kShare = 516;
inline constexpr int32_t kRate = 517;
inline constexpr int32_t kRateInGame = 518;
inline constexpr int32_t kMail = 519;
inline constexpr int32_t kOpenUrl = 520;
inline constexpr int32_t kOpenUrlInGame = 521;
// The numbering has gaps: 521 is followed by 528, and the numbers between belong to no request.
inline constexpr int32_t kOpenPrivacy = 528;
inline constexpr int32_t kOpenTerms = 529;
// Listed with a callback answer, but OPOpenATT replies by itself and does not send it.
inline constexpr int32_t kOpenATT = 530;
// From here to kAppInstall come mostly queries read from Invoke's return value. The exceptions are
// vibrate, toast and copy, whose answers are not read.
inline constexpr int32_t kOnlineConfig = 768;
inline constexpr int32_t kServerData = 769;
inline constexpr int32_t kIsCTL = 770;
inline constexpr int32_t kLanguage = 771;
inline constexpr int32_t kAppURL = 772;
inline constexpr int32_t kClipText = 773;
inline constexpr int32_t kPlatformInfo = 774;
inline constexpr int32_t kAppVersion = 775;
inline constexpr int32_t kIsDarkMode = 777;
// The message is the strength as text, held to 1 to 3 by UTVibrate.
inline constexpr int32_t kVibrate = 784;
inline constexpr int32_t kScreenToast = 785;
inline constexpr int32_t kCopyToClip = 786;
inline constexpr int32_t kSystemVersion = 787;
inline constexpr int32_t kTakePhoto = 788;
inline constexpr int32_t kOpenPhotoAlbum = 789;
inline constexpr int32_t kGameDebug = 792;
inline constexpr int32_t kSDKPlatform = 793;
// Answered with a plain number or with numbers joined by dashes; UTGetNotchHeight reads both
// forms.
inline constexpr int32_t kNotchHeight = 800;
inline constexpr int32_t kAppInstall = 801;
// The four event requests are sent without reading an answer; only kAttribution below returns a
// text.
inline constexpr int32_t kGaEvent = 1024;
inline constexpr int32_t kGaUserEvent = 1025;
inline constexpr int32_t kGaAdjustEvent = 1026;
inline constexpr int32_t kGaFirebaseEvent = 1027;
inline constexpr int32_t kAttribution = 1028;
// One code both shows and hides the banner, and isShow in the message says which. Only showing is
// answered, so a listener set up for a hide would wait for nothing.
inline constexpr int32_t kAdBanner = 1280;
// The three availability queries, this one, kHasVideoAd and kHasNativeAd, return yes or no at
// once, while the full-screen shows answer later by callback.
inline constexpr int32_t kHasNAd = 1281;
inline constexpr int32_t kAdNgsShow = 1282;
inline constexpr int32_t kHasVideoAd = 1283;
inline constexpr int32_t kAdVideoShow = 1284;
inline constexpr int32_t kAdSplashShow = 1285;
inline constexpr int32_t kAdExitShow = 1286;
inline constexpr int32_t kHasNativeAd = 1287;
// Also shared by show and hide through isShow, but neither is answered.
inline constexpr int32_t kAdNative = 1288;
// The callback's text is "true", "pending", "canceled" or "failed"; IapBuy treats anything else as
// an error.
inline constexpr int32_t kIapBuy = 1537;
// The callback's text lists the owned product ids joined by "|". An empty text means there is
// nothing to restore.
inline constexpr int32_t kIapRestore = 1538;
// Returns the localised price as text. An empty answer makes IapGetPrice fall back to dollars.
inline constexpr int32_t kIapGetPrice = 1539;
inline constexpr int32_t kPushCheck = 2048;
inline constexpr int32_t kPushPermission = 2049;
// Shares the number 2050 with the callback kPushOpened. The two do not clash because this request
// has no answer, so a callback with 2050 is a notification being opened.
inline constexpr int32_t kPushAdd = 2050;
inline constexpr int32_t kPushCancel = 2051;
inline constexpr int32_t kPushGotoSetting = 2053;
inline constexpr int32_t kCloudGet = 2304;
// The message is an object with KEY and VALUE, where VALUE may be an object, a string or, for
// "z9", a bare number.
inline constexpr int32_t kCloudSet = 2305;
inline constexpr int32_t kCloudConflict = 2306;
// The message is "true" to keep the local data and "false" otherwise.
inline constexpr int32_t kCloudChoose = 2307;
inline constexpr int32_t kCloudLoginSocial = 2309;
inline constexpr int32_t kCloudSave = 2310;
inline constexpr int32_t kCloudSignout = 2311;
inline constexpr int32_t kRemoteConfigInit = 6400;
inline constexpr int32_t kRemoteConfigGet = 6401;
// IapBuy asks this first, then kAntiUserType and kAntiCanPay, and refuses the purchase before it
// looks up a product id.
inline constexpr int32_t kAntiIsRegistered = 8704;
inline constexpr int32_t kAntiRegister = 8705;
inline constexpr int32_t kAntiUserType = 8706;
inline constexpr int32_t kAntiLeftTime = 8707;
inline constexpr int32_t kAntiCanPay = 8708;
inline constexpr int32_t kAntiPay = 8709;
inline constexpr int32_t kAntiMaxAmount = 8710;
inline constexpr int32_t kAntiLeftAmount = 8711;
inline constexpr int32_t kAntiLoginOut = 8712;
inline constexpr int32_t kAntiMaxTime = 8713;
inline constexpr int32_t kAntiLogin = 8720;
inline constexpr int32_t kCocosData = 12289;

// Callbacks of the host's own accord.
inline constexpr int32_t kBackground = 256;
// The host sends these without a request, so their listeners must stand ready instead of being set
// up for a single answer.
inline constexpr int32_t kForeground = 257;
inline constexpr int32_t kOfflineTime = 260;
inline constexpr int32_t kTimeReport = 261;
inline constexpr int32_t kVideoStarted = 273;
inline constexpr int32_t kVideoStopped = 274;
inline constexpr int32_t kMissingOrder = 275;
// Not raised by the host alone: IapBuy raises it too, with the product id, when a purchase of type
// "subscription" completes.
inline constexpr int32_t kSubscription = 276;
inline constexpr int32_t kResumeAd = 277;
// Raised by IapBuy when the payment limit refuses a purchase, which is why kHostCallbacks does not
// list it.
inline constexpr int32_t kCanNotPay = 278;
inline constexpr int32_t kIapVerified = 279;
inline constexpr int32_t kAdRevenue = 280;
inline constexpr int32_t kPushOpened = 2050;

// Says how the sender must wait. A Callback request needs its listener before it is sent, Sync and
// YesNo are finished when Invoke returns, and NotRead expects nothing.
enum class Answer { NotRead, Sync, YesNo, Callback };

// The operation views a string literal, which lives as long as the program, so a row owns nothing
// and can be built at compile time.
struct Request {
    int32_t code;
    std::string_view operation;
    Answer answer;
};

// One row for each request constant above. A new code needs a row here as well, or FindRequest
// treats it as unknown. The array takes its size from the rows, so no count has to be kept in
// step.
inline constexpr std::array kRequests = {
    Request{kInit, "Init", Answer::NotRead},
    Request{kFbFollow, "OPFbFollow", Answer::Callback},
    Request{kTwFollow, "OPTwFollow", Answer::YesNo},
    Request{kFbShare, "OPFbShare", Answer::YesNo},
    Request{kTwShare, "OPTwShare", Answer::YesNo},
    Request{kShare, "OPShare", Answer::Callback},
    Request{kRate, "OPRate", Answer::YesNo},
    Request{kRateInGame, "OPRateInGame", Answer::YesNo},
    Request{kMail, "OPMail", Answer::NotRead},
    Request{kOpenUrl, "OPOpenUrl", Answer::NotRead},
    Request{kOpenUrlInGame, "OPOpenUrlInGame", Answer::NotRead},
    Request{kOpenPrivacy, "OPOpenPrivacy", Answer::NotRead},
    Request{kOpenTerms, "OPOpenTerms", Answer::NotRead},
    Request{kOpenATT, "OPOpenATT", Answer::Callback},
    Request{kOnlineConfig, "UTGetOnlineConfig", Answer::Sync},
    Request{kServerData, "UTGetServerData", Answer::Sync},
    Request{kIsCTL, "UTGetIsCTL", Answer::YesNo},
    Request{kLanguage, "UTGetLanguage", Answer::Sync},
    Request{kAppURL, "UTGetAppURL", Answer::Sync},
    Request{kClipText, "UTGetClipText", Answer::Sync},
    Request{kPlatformInfo, "UTGetPlatformInfo", Answer::Sync},
    Request{kAppVersion, "UTGetAppVersion", Answer::Sync},
    Request{kIsDarkMode, "UTGetIsDarkMode", Answer::YesNo},
    Request{kVibrate, "UTVibrate", Answer::NotRead},
    Request{kScreenToast, "UTScreenToast", Answer::NotRead},
    Request{kCopyToClip, "UTCopyToClip", Answer::NotRead},
    Request{kSystemVersion, "UTGetSystemVersion", Answer::Sync},
    Request{kTakePhoto, "UTTakePhoto", Answer::Sync},
    Request{kOpenPhotoAlbum, "UTOpenPhotoAlbum", Answer::Sync},
    Request{kGameDebug, "UTGetGameDebug", Answer::YesNo},
    Request{kSDKPlatform, "UTGetSDKPlatfrom", Answer::Sync},
    Request{kNotchHeight, "UTGetNotchHeight", Answer::Sync},
    Request{kAppInstall, "UTGetAppInstall", Answer::YesNo},
    Request{kGaEvent, "_GaEvent", Answer::NotRead},
    Request{kGaUserEvent, "_GaUserEvent", Answer::NotRead},
    Request{kGaAdjustEvent, "_GaAdjustEvent", Answer::NotRead},
    Request{kGaFirebaseEvent, "_GaFirebaseEvent", Answer::NotRead},
    Request{kAttribution, "GaAdjustGetAttribution", Answer::Sync},
    Request{kAdBanner, "_AdBannerShow", Answer::Callback},  // a hide request is not answered
    Request{kHasNAd, "_HasNAd", Answer::YesNo},
    Request{kAdNgsShow, "_AdNgsShow", Answer::Callback},
    Request{kHasVideoAd, "_HasVideoAd", Answer::YesNo},
    Request{kAdVideoShow, "_AdVideoShow", Answer::Callback},
    Request{kAdSplashShow, "_AdSplashShow", Answer::Callback},
    Request{kAdExitShow, "AdExitShow", Answer::NotRead},
    Request{kHasNativeAd, "_HasNativeAd", Answer::YesNo},
    Request{kAdNative, "_AdNativeShow", Answer::NotRead},
    Request{kIapBuy, "_IapBuy", Answer::Callback},
    Request{kIapRestore, "_IapRestore", Answer::Callback},
    Request{kIapGetPrice, "_IapGetPrice", Answer::Sync},
    Request{kPushCheck, "PushCheckNotific", Answer::Callback},
    Request{kPushPermission, "PushRequestPermission", Answer::Callback},
    Request{kPushAdd, "StartAddNotific", Answer::NotRead},
    Request{kPushCancel, "CancelNotific", Answer::NotRead},
    Request{kPushGotoSetting, "PushGotoSetting", Answer::NotRead},
    Request{kCloudGet, "ACCGetData", Answer::Sync},
    Request{kCloudSet, "ACCSetData", Answer::NotRead},
    Request{kCloudConflict, "ACCGetConflictData", Answer::Sync},
    Request{kCloudChoose, "ACCChooseData", Answer::Callback},
    Request{kCloudLoginSocial, "ACCLoginWithSocial", Answer::Callback},
    Request{kCloudSave, "ACCSave", Answer::Callback},
    Request{kCloudSignout, "ACCSignout", Answer::NotRead},
    Request{kRemoteConfigInit, "FirebaseInitRemoteConfig", Answer::Callback},
    Request{kRemoteConfigGet, "FirebaseGetRemoteConfig", Answer::Sync},
    Request{kAntiIsRegistered, "ANTIIsRegistered", Answer::YesNo},
    Request{kAntiRegister, "ANTIRegister", Answer::Callback},
    Request{kAntiUserType, "ANTIGetUserType", Answer::Sync},
    Request{kAntiLeftTime, "ANTIGetLeftTime", Answer::Sync},
    Request{kAntiCanPay, "ANTICanPay", Answer::YesNo},
    Request{kAntiPay, "ANTIPay", Answer::NotRead},
    Request{kAntiMaxAmount, "ANTIGetMaxAmount", Answer::Sync},
    Request{kAntiLeftAmount, "ANTIGetLeftAmount", Answer::Sync},
    Request{kAntiLoginOut, "ANTILoginOut", Answer::NotRead},
    Request{kAntiMaxTime, "ANTIGetMaxTime", Answer::Sync},
    Request{kAntiLogin, "ANTILogin", Answer::NotRead},
    Request{kCocosData, "GetCocosData", Answer::Sync},
};

// Kept apart from kRequests because 2050 stands in both lists with different meanings, so a number
// alone does not tell a request from a callback.
inline constexpr std::array kHostCallbacks = {
    kBackground,   kForeground,   kOfflineTime, kTimeReport,  kVideoStarted, kVideoStopped,
    kMissingOrder, kSubscription, kResumeAd,    kIapVerified, kAdRevenue,    kPushOpened,
};

// The row of a request code; null for a code that is not a request.
constexpr const Request* FindRequest(int32_t code) {
    // Walks the rows in order. The loop variable must be a reference, since the returned pointer
    // has to point into the table and not at a copy that ends with the loop. For 2050 it finds the
    // row of kPushAdd.
    for (const auto& request : kRequests)
        if (request.code == code) return &request;
    // Reached for numbers in the gaps, such as 522, and for host callbacks such as 256, so callers
    // must test for null.
    return nullptr;
}

}  // namespace Kuzo::KZCode
