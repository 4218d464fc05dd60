// KZDEvent's queue: the single entry of every event with its common properties, the user properties, the
// event list's auto-posts and the sender that passes one item to the host every 0.15 s.
#include <utility>

#include "engine/app/app.h"
#include "sdk/base/kz_log.h"
#include "sdk/base/kz_storage.h"
#include "sdk/base/kz_util.h"
#include "sdk/events/kzd_event.h"
#include "sdk/events/kzd_user_data.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/facade/kz_hooks.h"
#include "sdk/facade/kzu_invoke.h"

namespace Kuzo {
namespace {

// The keys TrackEvents adds to every event; "current_userConfig" only when the event does not carry it.
constexpr const char* kCommonKeys[] = {
    "current_startTimes",
    "current_playTimes",
    "current_maxLevel",
    "current_level",
    "today_startTimes",
    "today_playTimes",
    "today_ngsTimes",
    "today_videoTimes",
    "current_recency",
    "current_frequency",
    "current_monetary",
    "current_rfm",
    "current_onlineTimes",
    "current_dayGap",
    "current_threeNgsTimes",
    "current_threeVideoTimes",
    "current_dsa",
    "current_day",
    "today_ltv",
    "current_ltv",
};

// A key that AddCommonProperties sets without first asking whether it is present must be in the
// list above; otherwise a caller's extra of that name would pass the check in TrackEvents and then
// be overwritten.
bool IsCommonKey(const std::string& key) {
    for (const char* common : kCommonKeys)
        if (key == common) return true;
    return false;
}

// The user properties with their current values in the user record.
KZHashtable UserProperties(const KZDUserData& user) {
    // Reads the fields as they stand, without the refreshing getters, so derived values such as
    // recency are as fresh as the last InitCommonProperties.
    return {
        {"__user_tag", user.USER_S_TAG},
        {"user_loginStatus", user.USER_I_STATUS_LOGIN},
        {"user_day", user.m_Int_DayGapInstall},
        {"user_dayGap", user.m_Int_DayGapOpen},
        {"user_subStatus", user.USER_I_STATUS_SUB},
        {"user_maxLevel", user.USER_I_MAX_LV},
        {"user_iapAmount", user.USER_F_AMOUNT_IAP},
        {"user_iapTimes", static_cast<float>(user.USER_I_TIMES_IAP)},
        {"user_ngsTimes", user.USER_I_TIMES_NGS},
        {"user_videoTimes", user.USER_I_TIMES_VIDEO},
        {"user_openTimes", user.m_Int_OpenTimes},
        {"user_shareTimes", user.USER_I_TIMES_SHARE},
        {"user_tend_iap", user.USER_I_TEND_IAP},
        {"user_tend_video", user.USER_I_TEND_VIDEO},
        {"user_tend_ngs", user.USER_I_TEND_NGS},
        {"user_network", user.USER_S_NETWORK},
        {"user_campaign", user.USER_S_CAMPAIGN},
        {"user_adgroup", user.USER_S_ADGROUP},
        {"user_creative", user.USER_S_CREATIVE},
        {"user_recency", user.USER_I_RECENCY},
        {"user_frequency", user.USER_I_FREQUENCY},
        {"user_monetary", user.USER_F_MONETARY},
        {"user_rfm", user.USER_I_RFM},
        {"user_todayStartTimes", user.today_startTimes},
        {"user_threeNgsTimes", user.USER_I_THREE_NGS_TIMES},
        {"user_threeVideoTimes", user.USER_I_THREE_VIDEO_TIMES},
        {"user_dsa", user.USER_I_DSA},
        {"user_ltv", user.USER_F_LTV},
    };
}

// The value each user property is taken to have been sent with before the first comparison.
KZHashtable::Value DefaultOf(const std::string& key, const KZHashtable::Value& current) {
    // A new record starts with a recency of 100, so 0 here would queue user_recency for a player
    // without purchases. The others start from the zero or empty value of their kind: a user_day
    // of 0 is not queued at first, a user_day of 3 is.
    if (key == "user_recency") return int32_t{100};
    return std::visit([](const auto& v) -> KZHashtable::Value { return std::decay_t<decltype(v)>{}; },
                      current);
}

}  // namespace

void KZDEvent::Init() {
    // A non-zero id means the callback is already registered, so a second Init does not add
    // another.
    if (!callBackId_)
        callBackId_ =
            KuzoSDK::AddCallBack([](int32_t type, const std::string&) { Instance().OnHostCallBack(type); });
    if (KuzoSDK::GetInstance()) StartSender();
    TrackUser();
}

void KZDEvent::TrackEvents(KZHashtable ht, const KZHashtable* extraSets) {
    auto& user = KZDUserData::GetInstance();
    if (extraSets) {
        for (const auto& [key, value] : *extraSets) {
            // The whole set is checked before anything else happens, so a refused event leaves the
            // queue and the record's current_userConfig untouched. current_userConfig is not a
            // common key here: a caller may pass it as an extra.
            if (ht.ContainsKey(key) || IsCommonKey(key)) {
                const auto* id = ht.Find("event_id");
                KZLog::Log_Error(" event " + (id ? KZHashtable::TextOf(*id) : std::string()) +
                                 " already has the key \"" + key + "\"; the event is not sent");
                return;
            }
        }
        for (const auto& [key, value] : *extraSets)
            ht.Set(key, value);
    }
    // A config carried by the event is kept in the record, so later events without one get it from
    // AddCommonProperties.
    if (const auto* config = ht.Find("current_userConfig"))
        user.current_userConfig = KZHashtable::TextOf(*config);
    TrackUser();
    AddCommonProperties(ht);
    Queue(EnumEvent::GAEVENT, "", std::move(ht));

    KZLog::m_LogStatus = ELogStatus::EventLog;
    KZLog::Log_Strategy("================================>>>>>>>>>> 开始执行自动打点(EVENTLIST表) ");
    // The event was just put at the back, and the sender waits before it takes anything, so back()
    // is this event. Auto-posts are appended while its table is being read; push_back on a deque
    // keeps references to elements valid, which a vector would not guarantee.
    AutoPostEvent(m_QueueEvent.back().ht);
    KZLog::m_LogStatus = ELogStatus::DefualtLog;

    // AddCommonProperties has refreshed recency, frequency, RFM and other values in the record
    // since the first TrackUser; this call queues those that changed, behind the event.
    TrackUser();
    if (const auto& tend = KZHooks::Get().tendAction) tend();
    if (!IsSending() && KuzoSDK::GetInstance()) StartSender();
}

void KZDEvent::AddCommonProperties(KZHashtable& ht) {
    auto& user = KZDUserData::GetInstance();
    // Has to run first: it resets the day's counts if the day has changed and recomputes the
    // purchase and ad values that are read straight from the fields below.
    user.InitCommonProperties();
    ht.Set("current_startTimes", user.current_startTimes);
    ht.Set("current_playTimes", user.current_playTimes);
    ht.Set("current_maxLevel", user.current_maxLevel);
    ht.Set("current_level", user.current_level);
    if (!ht.ContainsKey("current_userConfig")) ht.Set("current_userConfig", user.current_userConfig);
    ht.Set("today_startTimes", user.today_startTimes);
    ht.Set("today_playTimes", user.today_playTimes);
    ht.Set("today_ngsTimes", user.today_ngsTimes);
    ht.Set("today_videoTimes", user.today_videoTimes);
    ht.Set("current_recency", user.USER_I_RECENCY);
    ht.Set("current_frequency", user.USER_I_FREQUENCY);
    ht.Set("current_monetary", user.USER_F_MONETARY);
    ht.Set("current_rfm", user.GetRFM());
    ht.Set("current_onlineTimes", user.GetCurrentOnlineTimes());
    ht.Set("current_dayGap", user.m_Int_DayGapOpen);
    ht.Set("current_threeNgsTimes", user.USER_I_THREE_NGS_TIMES);
    ht.Set("current_threeVideoTimes", user.USER_I_THREE_VIDEO_TIMES);
    ht.Set("current_dsa", user.GetDSA());
    ht.Set("current_day", user.m_Int_DayGapInstall);
    ht.Set("today_ltv", user.today_ltv);
    ht.Set("current_ltv", user.current_ltv);
}

void KZDEvent::TrackUser() {
    KZHashtable current = UserProperties(KZDUserData::GetInstance());
    // The comparison table lives in memory, so the first call of a run queues the properties that
    // differ from their defaults, even if an earlier run sent them.
    if (!userCacheReady_) {
        for (const auto& [key, value] : current)
            sentUserProperties_.Set(key, DefaultOf(key, value));
        userCacheReady_ = true;
    }
    KZHashtable changed;
    for (const auto& [key, value] : current) {
        const auto* sent = sentUserProperties_.Find(key);
        if (sent && *sent == value) continue;
        // A value counts as sent once it is queued. If user_maxLevel goes from 4 to 5, one JSON
        // text with just that key is queued, and the next call finds nothing changed.
        sentUserProperties_.Set(key, value);
        changed.Set(key, value);
    }
    if (!changed.Empty()) Queue(EnumEvent::USEREVENT, KZUtil::Instance().GetJsonByHashtable(changed));
}

void KZDEvent::AutoPostEvent(const KZHashtable& ht) {
    const auto& rows = KZHooks::Get().eventList;
    if (!rows) return;
    for (const auto& row : rows()) {
        if (row.PLATFORM.empty() || row.TOKEN.empty()) continue;
        // A user row is judged without an event table, an event row with the table of the event
        // just queued; a row of another type is passed over.
        if (row.TYPE == "user")
            AutoPostEvent_User(row.ONCE, row.CONDITION, row.PLATFORM, row.TOKEN, nullptr);
        else if (row.TYPE == "event")
            AutoPostEvent_User(row.ONCE, row.CONDITION, row.PLATFORM, row.TOKEN, &ht);
    }
}

void KZDEvent::AutoPostEvent_User(const std::string& once, const std::string& condition,
                                  const std::string& platfrom, const std::string& token,
                                  const KZHashtable* ht) {
    auto holds = [&] {
        const auto& judge = KZHooks::Get().analyzingCondition;
        return judge && judge(condition, ht);
    };
    auto post = [&] {
        if (platfrom == "adjust")
            Queue(EnumEvent::ADJUST, token);
        else if (platfrom == "firebase")
            Queue(EnumEvent::FIREBASE, token);
    };
    if (once == "YES") {
        // The mark is kept per platform and token, such as adjust_abc, so rows that share both
        // also share the mark. It is looked up before the condition, which saves judging a row
        // already done.
        std::string onceKey = platfrom + "_" + token;
        if (KZStorage::Instance().GetInt(onceKey, 0) == 1 || !holds()) return;
        post();
        KZStorage::Instance().SetInt(onceKey, 1);
    } else if (holds()) {
        post();
    }
}

void KZDEvent::Queue(EnumEvent kind, std::string json, KZHashtable ht) {
    m_QueueEvent.push_back({kind, std::move(json), std::move(ht)});
    // The item has to be in the queue first, as WakeSender does nothing while the queue is empty.
    WakeSender();
}

void KZDEvent::Send(const EventObject& item) const {
    switch (item.eventName) {
        case EnumEvent::USEREVENT:
            KZUInvoke::_GaUserEvent(item.json);
            break;
        case EnumEvent::GAEVENT:
            KZUInvoke::_GaEvent(&item.ht);
            break;
        case EnumEvent::ADJUST:
            KZUInvoke::_GaAdjustEvent(item.json);
            break;
        case EnumEvent::FIREBASE:
            KZUInvoke::_GaFirebaseEvent(item.json);
            break;
    }
}

void KZDEvent::SendNext() {
    if (m_QueueEvent.empty()) return;
    // Taken out before it is sent, so a call back into the queue during the send cannot send the
    // item twice.
    EventObject item = std::move(m_QueueEvent.front());
    m_QueueEvent.pop_front();
    Send(item);
}

void KZDEvent::SendAllEvent() {
    if (senderHost_ && sender_.Valid()) senderHost_->StopRoutine(sender_);
    // Turned off before the loop, so that an item queued during a send does not start a new
    // routine; the loop still reaches it, as it runs until the queue is empty.
    senderOn_ = false;
    senderHost_ = nullptr;
    sender_ = {};
    while (!m_QueueEvent.empty())
        SendNext();
}

bool KZDEvent::IsSending() const {
    return senderOn_ && senderHost_;
}

void KZDEvent::StartSender() {
    auto facade = KuzoSDK::GetInstance();
    if (!facade || IsSending()) return;
    senderHost_ = facade;
    senderOn_ = true;
    WakeSender();
}

void KZDEvent::WakeSender() {
    if (!IsSending() || m_QueueEvent.empty()) return;
    auto* app = engine::App::Current();
    // A routine still running in the scene will reach the new item by itself; a second one would
    // double the sending rate.
    if (sender_.Valid() && app && app->GetScene().Routines().IsRunning(sender_)) return;
    sender_ = senderHost_->StartRoutine(Sender());
}

engine::Routine KZDEvent::Sender() {
    // Parks when the queue is empty, so an idle game is not woken; the next queued item wakes it.
    while (!Instance().m_QueueEvent.empty()) {
        // The wait comes before the send: three items queued together go out about 0.15, 0.30 and
        // 0.45 s later.
        co_await engine::WaitSeconds{kSendInterval};
        Instance().SendNext();
    }
}

}  // namespace Kuzo
