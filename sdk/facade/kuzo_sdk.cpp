/*
 * Starts the SDK, carries texts to and from the host and guards waiting requests with the loading
 * mask. Start installs the host receiver and the registry listeners, while Init, which may run
 * repeatedly, sends the init request and joins the subscribers once per run. A host text passes
 * from PlatformCallBack through RaiseCallBack to those subscribers. The static operations share
 * one RunState and reach the scene object through GetInstance, so they have to cope with a null
 * facade before Start and after OnDestroy.
 */
#include "sdk/facade/kuzo_sdk.h"

#include <charconv>
#include <vector>

#include "engine/app/app.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/host/host_bridge.h"
#include "sdk/base/kz_hashtable.h"
#include "sdk/base/kz_log.h"
#include "sdk/base/kz_util.h"
#include "sdk/base/kzu_time.h"
#include "sdk/conditions/kzo_persona.h"
#include "sdk/conditions/kzops_condition.h"
#include "sdk/conditions/kzops_user_data.h"
#include "sdk/data/kzd_testing.h"
#include "sdk/events/kzd_event.h"
#include "sdk/events/kzd_user_data.h"
#include "sdk/facade/cloud_save_item.h"
#include "sdk/facade/kz_code.h"
#include "sdk/facade/kz_hooks.h"
#include "sdk/facade/kzo_firebase_mgr.h"
#include "sdk/facade/kzu_aws.h"
#include "sdk/facade/kzu_iap.h"
#include "sdk/facade/mask_loading.h"
#include "sdk/operations/kzop_strategy.h"

namespace Kuzo {
namespace {

struct Subscriber {
    int id;
    KuzoSDK::dgt_callback callback;
};

// Ids start at 1 because AddCallBack returns 0 for a refused empty callback. The two flags keep a
// repeated Init from subscribing twice.
struct RunState {
    std::vector<Subscriber> subscribers;
    int nextId = 1;
    engine::Ref<KuzoSDK> facade;
    bool registrySubscribed = false;
    bool selfSubscribed = false;
};

// The state is a function-local static, built at first use, so a call made during static
// initialisation still finds it constructed.
RunState& Run() {
    static RunState state;
    return state;
}

// One step of start-up or Init: a part that fails is logged and the next step still runs.
void Step(const char* name, const std::function<void()>& step) {
    // An unbound hook is an empty function; calling it would throw std::bad_function_call, so it
    // is skipped without a log entry.
    if (step) engine::Guard(name, step);
}

}  // namespace

// --- lifecycle

void KuzoSDK::Start() {
    auto go = GetGameObject();
    if (auto mask = go ? go->Find("MaskLoading") : nullptr)
        m_MaskLoading = mask->GetComponent<KuzoUI::MaskLoading>();
    if (!m_MaskLoading) KZLog::Log_Warning(" the SDK object has no loading mask \"MaskLoading\"");
    // Published before the steps below run, so whatever they call can already reach this object
    // through GetInstance.
    Run().facade = SelfRef<KuzoSDK>();
    auto& host = engine::HostBridge::Current();
    host.SetReceiver(host.CallbackTarget(), [](const std::string& text) { PlatformCallBack(text); });

    const auto& hooks = KZHooks::Get();
    Step("KZOPersona.InitData", hooks.personaInitData);
    Step("KZDEvent.Init", hooks.eventInit);
    Step("KZUTime.InitUTCTime", [] { KZUTime::Instance().InitUTCTime(); });
    Step("KZOPStrategy.Init", hooks.strategyInit);
    Step("KZUAWS.Init", [&hooks] {
        KZUAWS::Instance().Init(hooks.strategyGameName ? hooks.strategyGameName() : std::string());
    });
    Step("KZUTime.StartOnLineTime", [] { KZUTime::Instance().StartOnLineTime(); });

    auto& registry = KZUCallback::Instance();
    registry.AddListener(KZCode::kBackground, [](const std::string&) {
        KZUTime::Instance().StopOnLineTime();
        Step("KZDUserData.Save", KZHooks::Get().userDataSave);
        Step("KZDEvent.SendAllEvent", KZHooks::Get().sendAllEvent);
    });
    registry.AddListener(KZCode::kForeground,
                         [](const std::string&) { KZUTime::Instance().StartOnLineTime(); });
    registry.AddListener(KZCode::kIapVerified, [](const std::string& msg) {
        // The message is the verdict with the id joined directly to it: "truegold1" reports gold1
        // as verified, "falsegold1" reports it as not verified. A text with neither prefix is
        // dropped.
        bool verified = msg.rfind("true", 0) == 0;
        if (!verified && msg.rfind("false", 0) != 0) return;
        std::string id = msg.substr(verified ? 4 : 5);
        if (const auto& report = KZHooks::Get().iapVerified) report(id, verified);
    });
    registry.AddListener(KZCode::kPushOpened, [](const std::string& msg) {
        int32_t id = KZUtil::Instance().ParseInt(msg);
        if (const auto& opened = KZHooks::Get().pushOpened) opened(id);
    });
    registry.AddListener(KZCode::kAdRevenue, [](const std::string& msg) {
        double revenue = KZUtil::Instance().ParseDouble(msg);
        if (const auto& add = KZHooks::Get().adRevenue) add(revenue);
    });
    StartRoutine(RequestPermission());
}

void KuzoSDK::OnDestroy() {
    // A newer facade may have taken over in its own Start; destroying the older one must then
    // leave the current pointer and the host receiver alone.
    if (Run().facade.Get() != this) return;
    Run().facade = nullptr;
    auto& host = engine::HostBridge::Current();
    host.RemoveReceiver(host.CallbackTarget());
}

// Losing focus saves the user data on every platform, but moves the online clock only in the
// editor. Elsewhere the clock follows the kBackground and kForeground listeners from Start.
void KuzoSDK::OnApplicationFocus(bool focus) {
    if (!focus) {
        if (KZUtil::IsEditor()) KZUTime::Instance().StopOnLineTime();
        Step("KZDUserData.Save", KZHooks::Get().userDataSave);
    } else if (KZUtil::IsEditor()) {
        KZUTime::Instance().StartOnLineTime();
    }
}

engine::Ref<KuzoSDK> KuzoSDK::GetInstance() {
    return Run().facade;
}

engine::Routine KuzoSDK::RequestPermission() {
    co_await engine::WaitSeconds{1.0f};
    // The second request is made from the callback of the first, so the two are not issued
    // together.
    PushRequestPermission([](const std::string&) { OPOpenATT(nullptr); });
}

engine::Routine KuzoSDK::PlayNDResume() {
    co_await engine::WaitSeconds{0.2f};
    AdNgsShow("nd_resume", nullptr);
}

void KuzoSDK::Init(const std::string& cloudKeys, const std::string& serverConfigList) {
    auto& run = Run();
    if (!run.registrySubscribed) {
        run.registrySubscribed = true;
        KZUCallback::Instance().Init();
    }
    const auto& hooks = KZHooks::Get();
    Step("KZOPStrategy.Init", hooks.strategyInit);
    Step("KZDTesting.getLocalABLevel", [] { KZDTesting::Instance().getLocalABLevel(); });
    Step("KZUIAP.Init", hooks.iapInit);
    Step("KZOFirebaseMgr.Init", [] { KZOFirebaseMgr::Instance().Init(); });
    Step("init request", [&] {
        KZHashtable table{{"CLOUD_KEYS", cloudKeys}, {"SERVER_CONFIG_LIST", serverConfigList}};
        // AILV is left out when the resource is missing, whereas IAP is set in every case, as an
        // empty text if its hook is unbound.
        if (auto ailv = engine::Resources::LoadText("KZConfig/AILV")) table.Set("AILV", *ailv);
        table.Set("IAP", hooks.strategyIaps ? hooks.strategyIaps() : std::string());
        Invoke(KZCode::kInit, KZUtil::Instance().GetJsonByHashtable(table, {"AILV"}));
    });
    Step("OPSInit", [] { OPSInit(); });
    Step("splash ad", [] { AdNgsShow("nd_splash", nullptr); });
    // Init runs again after a language change; a second subscription would start PlayNDResume
    // twice for one kResumeAd.
    if (!run.selfSubscribed) {
        run.selfSubscribed = true;
        AddCallBack(SelfCallBack);
    }
}

void KuzoSDK::OPSInit() {
    if (const auto& activate = KZHooks::Get().opsInit) activate();
}

void KuzoSDK::SelfCallBack(int32_t type, const std::string&) {
    if (type != KZCode::kResumeAd) return;
    // The routine is static but needs a live component to run it, so without a facade the event is
    // ignored.
    if (auto facade = GetInstance()) facade->StartRoutine(PlayNDResume());
}

// --- the bridge

std::string KuzoSDK::Invoke(int32_t type, const std::string& msg) {
    if (!KZUtil::IsEditor()) return engine::HostBridge::Current().Invoke(type, msg);
    // Editor emulation: cloud save in the settings store, every other request unanswered.
    auto* app = engine::App::Current();
    if (!app) return "";
    // The two cloud requests differ in form: for kCloudGet the message is the bare key, for
    // kCloudSet it is a JSON entry whose VALUE is stored as text. An absent key reads as an empty
    // text.
    if (type == KZCode::kCloudGet) return app->Store().GetString(msg, "");
    if (type == KZCode::kCloudSet) {
        if (auto item = CloudSaveItem::Read(msg))
            app->Store().SetString(item->KEY, item->VALUE);
        else
            KZLog::Log_Warning(" cloud save item is not {KEY, VALUE}: " + msg);
    }
    return "";
}

void KuzoSDK::PlatformCallBack(const std::string& msg) {
    // Only the first comma separates, so "7,a,b" gives code 7 and message "a,b", and "7," gives an
    // empty message.
    size_t comma = msg.find(',');
    int32_t code = 0;
    auto res = std::from_chars(msg.data(), msg.data() + (comma == std::string::npos ? 0 : comma), code);
    // The number has to fill the whole part before the comma: "7x,a" stops at x and is refused, as
    // is a code beyond 32 bits.
    if (comma == std::string::npos || comma == 0 || res.ec != std::errc() || res.ptr != msg.data() + comma) {
        KZLog::Log_Warning(" host callback text is not \"code,message\": " + msg);
        return;
    }
    RaiseCallBack(code, msg.substr(comma + 1));
}

int KuzoSDK::AddCallBack(dgt_callback callback) {
    if (!callback) return 0;
    int id = Run().nextId++;
    Run().subscribers.push_back({id, std::move(callback)});
    return id;
}

void KuzoSDK::RemoveCallBack(int id) {
    // An unknown id changes nothing. A subscriber removed during a raise still hears the callback
    // in progress, because RaiseCallBack walks a copy.
    std::erase_if(Run().subscribers, [id](const Subscriber& s) { return s.id == id; });
}

bool KuzoSDK::HasCallBack() {
    return !Run().subscribers.empty();
}

void KuzoSDK::RaiseCallBack(int32_t type, const std::string& msg) {
    // The copy also keeps iteration valid when a callback adds or removes subscribers.
    auto subscribers = Run().subscribers;  // the ones added meanwhile hear the next callback
    for (const auto& subscriber : subscribers)
        engine::Guard([&] { return "host callback " + std::to_string(type) + "," + msg; },
                      [&] { subscriber.callback(type, msg); });
}

void KuzoSDK::Reset() {
    // Replacing the whole state clears both subscription flags, so the next Init subscribes again,
    // and GetInstance is null until another Start.
    Run() = RunState{};
    m_IsTempRemoveAds = false;
    KZUCallback::Reset();
    KZUTime::Reset();
    KZOFirebaseMgr::Reset();
    KZDTesting::Reset();
    KZOPStrategy::Reset();
    KZOPersona::Reset();
    KZOPSCondition::Reset();
    KZOPSUserData::SetCurrent(nullptr);
    KZDEvent::Reset();
    KZDUserData::Reset();
    KZUIAP::Reset();
}

// --- the loading mask

void KuzoSDK::SdkLoading(bool isShow, const std::string& text) {
    if (m_MaskLoading) m_MaskLoading->ShowUI(isShow, text);
}

bool KuzoSDK::SdkIsLoading() const {
    auto go = m_MaskLoading ? m_MaskLoading->GetGameObject() : nullptr;
    return go && go->ActiveSelf();
}

std::shared_ptr<bool> KuzoSDK::MaskUntilAnswer(std::function<void()> onTimeout) {
    auto answered = std::make_shared<bool>(false);
    auto facade = GetInstance();
    if (!facade) return answered;
    facade->SdkLoading(true, "");
    // The flag and the callback are passed as parameters because the lambda object dies at the end
    // of this statement. The coroutine frame keeps its own parameters across the wait, while
    // captures would dangle.
    facade->StartRoutine([](std::shared_ptr<bool> done, std::function<void()> timedOut) -> engine::Routine {
        co_await engine::WaitSecondsRealtime{kMaskTimeout};
        // An answer after 40 s sets the flag, and the routine still wakes at 120 s but ends here
        // without touching a mask that a later request may be showing. On a time-out the flag is
        // set too, so its holder can tell that an answer is late.
        if (*done) co_return;
        *done = true;
        KZLog::Log_Warning(" the host gave no answer in " + std::to_string(static_cast<int>(kMaskTimeout)) +
                           " s; the loading mask is hidden");
        // The facade is looked up again because the one that began the wait may have been replaced
        // or destroyed.
        if (auto live = GetInstance()) live->SdkLoading(false, "");
        if (timedOut) timedOut();
    }(answered, std::move(onTimeout)));
    return answered;
}

// A null flag is accepted, and the mask is hidden even then.
void KuzoSDK::AnswerArrived(const std::shared_ptr<bool>& answered) {
    if (answered) *answered = true;
    if (auto facade = GetInstance()) facade->SdkLoading(false, "");
}

void KuzoSDK::AskOnce(int32_t code, const std::string& msg, KZCallbackHandle handler) {
    // The listener is added before the request, so an answer raised while Invoke is still running
    // is not missed.
    KZUCallback::Instance().AddListener(code,
                                        [code, handler = std::move(handler)](const std::string& answer) {
                                            // Removal comes before the handler: if the handler
                                            // asks for the same code again, a later removal would
                                            // drop its new listener.
                                            KZUCallback::Instance().RemoveListener(code);
                                            if (handler) handler(answer);
                                        });
    Invoke(code, msg);
}

}  // namespace Kuzo
