// KuzoSDK: the single facade of the operations SDK, an engine component on the SDK's own scene object (with a
// child "MaskLoading", the loading mask). Everything the SDK asks of the host goes through one synchronous
// request, Invoke(code, text) -> text; everything the host tells it arrives as one text, "code,message", at
// PlatformCallBack, which raises it to every CallBack subscriber in subscription order (the listener registry
// KZUCallback is one of them).
//
// The SDK starts twice over: its own start-up when the engine starts the facade, and Init, called by the game
// once its archive is loaded (and again after a language change). Parts of the SDK that start-up and Init
// call into are bound late through KZHooks. The operations are static unless marked; the SDK calls nothing of
// the game.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "sdk/facade/kzu_callback.h"

namespace KuzoUI {
class MaskLoading;
}

namespace Kuzo {

enum class KZResultAdType { noAds = 0, fail = 1, success = 2 };
enum class KZResultIapType { completed = 0, pending = 1, canceled = 2, failed = 3, error = 4 };

// Results; an empty function means that no callback is wanted.
using DelegateActionClick = std::function<void(bool isComplete)>;
using DelegateActionClick_Str = std::function<void(const std::string& str)>;
using DelegateActionAd = std::function<void(KZResultAdType type)>;
using DelegateActionIAP = std::function<void(KZResultIapType type)>;

// A price to show, and a comparison price in the same currency.
struct KZSeri_IAPPrice {
    std::string price;
    std::string parity;
};

class KuzoSDK final : public engine::Behaviour {
public:
    using dgt_callback = std::function<void(int32_t type, const std::string& msg)>;

    // --- start and the bridge
    static void Init(const std::string& cloudKeys, const std::string& serverConfigList);
    static std::string Invoke(int32_t type, const std::string& msg);
    // The receiver of the host's callback texts.
    static void PlatformCallBack(const std::string& msg);
    // The live facade; null before start-up.
    static engine::Ref<KuzoSDK> GetInstance();
    static void SelfCallBack(int32_t type, const std::string& msg);
    // Activates the operations items of node "init".
    static void OPSInit();

    // The CallBack event: subscribers are called in the order they subscribed; one that throws is logged
    // and the next one still runs. A subscriber added while a callback is raised hears the next one.
    static int AddCallBack(dgt_callback callback);
    static void RemoveCallBack(int id);
    static bool HasCallBack();
    static void RaiseCallBack(int32_t type, const std::string& msg);

    // Forgets the run's SDK state: subscribers, registry, time, singletons, the strategy configuration and
    // counters, the user statistics' stand-in (for tests). KZHooks stay bound.
    static void Reset();

    static inline bool m_IsTempRemoveAds = false;
    engine::Ref<KuzoUI::MaskLoading> m_MaskLoading;
    bool m_IsFirstPopMain = true;

    // --- the loading mask (instance)
    void SdkLoading(bool isShow, const std::string& text);
    bool SdkIsLoading() const;
    // Shows the mask while an answer of the host is awaited. Unless the returned flag is set (by the answer)
    // within kMaskTimeout seconds of real time, the mask is hidden and onTimeout runs, so that a host that
    // never answers cannot hold the game behind the mask. Without an SDK object there is no mask and no
    // time-out.
    static std::shared_ptr<bool> MaskUntilAnswer(std::function<void()> onTimeout);
    // Hides the mask and sets the flag.
    static void AnswerArrived(const std::shared_ptr<bool>& answered);
    static constexpr float kMaskTimeout = 120.0f;

    // --- local notifications
    static void PushAddNotific(const std::string& node, int32_t startSeconds, int32_t intervalSeconds);
    static void PushCancelNotific(const std::string& node);
    static void PushCheckNotific(DelegateActionClick callback);
    static void PushRequestPermission(DelegateActionClick_Str callback);
    static void PushGotoSetting();
    static void PushCloseNotific();

    // --- advertising
    // Interstitial at the node. With no operations item for it the callback, when given, is called with
    // true at once and the answer is false.
    static bool AdNgsShow(const std::string& node, DelegateActionClick callback = nullptr);
    // Rewarded video at the node; false (fail) at once without an item.
    static void AdVideoShow(const std::string& node, DelegateActionClick callback);
    static void AdVideoShow(const std::string& node, DelegateActionAd callback);
    static bool AdIsVideo(const std::string& node);
    // The banner and the native ad of the node's item; nothing without one. The hides are sent always.
    static void AdBannerShow(const std::string& node, bool isBottom);
    static void AdBannerHide();
    static void AdNativeShow(const std::string& node, int32_t width, int32_t height, int32_t x, int32_t y);
    static void AdNativeHide();
    static void AdExitShow();
    // The remove-ads product is owned, or the temporary switch is on.
    static bool UserHasRemoveAds();
    static void UserSetRemoveAds(bool isRemoveAds);
    // A subscription is active; never in editor emulation.
    static bool UserStatusSub();

    // --- purchases
    // Buys the purchase list's product of that type and price; the callback hears true only for a
    // completed purchase. A purchase that cannot start answers false (error) at once. The node is not read.
    static void IapBuy(const std::string& node, const std::string& price, const std::string& type,
                       DelegateActionClick actionClick, bool isRemoveAds);
    static void IapBuy(const std::string& node, const std::string& price, const std::string& type,
                       DelegateActionIAP delegateActionIAP, bool isRemoveAds);
    // Applies what the owned products grant, then calls back true.
    static void IapRestore(DelegateActionClick delegateActionClick);
    static KZSeri_IAPPrice IapGetPrice(const std::string& price, const std::string& type, float parity);
    static float UserAmountIap();
    static int32_t UserTimesIap();
    static void SetTagByActionBuy(const std::string& id);
    static void SetTagByActionShowOver(const std::string& id);

    // --- social, rating and links
    static void OPFbFollow(DelegateActionClick callback);
    static bool OPTwFollow();
    static bool OPFbShare(const std::string& text, const std::string& img);
    static bool OPTwShare(const std::string& text, const std::string& img);
    static void OPShare(DelegateActionClick callback, const std::string& text, const std::string& img,
                        const std::string& url);
    static bool OPRate();
    static bool OPRateInGame();
    static void OPMail(const std::string& email, const std::string& copyTo, const std::string& title,
                       const std::string& text);
    static void OPOpenUrl(const std::string& url);
    static void OPOpenUrlInGame(const std::string& url);
    static void OPOpenPrivacy();
    static void OPOpenTerms();
    static void OPOpenATT(DelegateActionClick callback);

    // --- device and application queries
    static std::string UTGetOnlineConfig(const std::string& key);
    static std::string UTGetServerData(const std::string& key);
    static bool UTGetIsCTL();
    static std::string UTGetLanguage();
    static std::string UTGetAppURL();
    static std::string UTGetClipText();
    static std::string UTGetPlatformInfo(const std::string& key);
    static std::string UTGetAppVersion();
    static bool UTGetIsDarkMode();
    static void UTVibrate(int16_t strength);
    static void UTScreenToast(const std::string& msg);
    static void UTCopyToClip(const std::string& msg);
    static std::string UTGetSystemVersion();
    static std::string UTTakePhoto(const std::string& path, const std::string& imageName);
    static std::string UTOpenPhotoAlbum(const std::string& path, const std::string& imageName);
    static int64_t UTGetUtcTime();
    static int64_t UTGetLocalTime();
    static bool UTGetGameDebug();
    static std::string UTGetSDKPlatfrom();
    static int32_t UTGetNotchHeight();
    static bool UTGetAppInstall(const std::string& package);
    static bool UTIsNewVersion();

    // --- attribution and analytics
    static std::string GaAdjustGetAttribution(const std::string& key);
    static void GAAdjustEvent(const std::string& token);
    static void GAFrebaseEvent(const std::string& token);

    // --- remote config, the older app
    static void FirebaseInitRemoteConfig(DelegateActionClick_Str actionClick);
    static std::string FirebaseGetRemoteConfig(const std::string& key);
    static std::string GetCocosData(const std::string& type, const std::string& key);

    // --- cloud save
    static std::string ACCGetData(const std::string& key);
    static void ACCSetData(const std::string& key, const std::string& value);
    static void ACCSave(DelegateActionClick callback);
    static void ACCChooseData(bool isLocal, DelegateActionClick callback);
    static std::string ACCGetConflictData(const std::string& key);
    static void ACCLoginWithSocial(const std::string& userId, DelegateActionClick_Str callback);
    static void ACCSignout();

    // --- anti-addiction
    static bool ANTIIsRegistered();
    static void ANTIRegister(const std::string& username, const std::string& idCardNumber,
                             DelegateActionClick_Str callback);
    static int16_t ANTIGetUserType();
    static int64_t ANTIGetLeftTime();
    static bool ANTICanPay(float price);
    static void ANTIPay(float price);
    static float ANTIGetMaxAmount();
    static float ANTIGetLeftAmount();
    static int32_t ANTIGetMaxTime();
    static void ANTILoginOut();
    static void ANTILogin();

    // --- pass-through
    void OPSSetUserProperty(const std::string& name, int32_t value);
    static std::string OPKuzoSDKVersion();

protected:
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;

private:
    static engine::Routine RequestPermission();
    static engine::Routine PlayNDResume();
    // A listener of the code that drops the code's listeners at the answer, then the request.
    static void AskOnce(int32_t code, const std::string& msg, KZCallbackHandle handler);
};

}  // namespace Kuzo
