// KZDEvent: the analytics of the system. The event operations build one table per event (its "event_id"
// names it): the level events with the level's identity, try counts and playing time; progress marks;
// resource gains and uses with the stock; the stock report; the operations-item and purchase events. Each
// goes to TrackEvents, the single entry, which adds the caller's extra keys and the player's common
// properties, queues the event behind the user properties that changed, runs the event list's auto-posts,
// and has a sender on the SDK object pass one queued item to the host every 0.15 s. A host pause sends the
// whole queue at once.
//
// An extra key that the event already has is a caller's error: logged, and the event is not sent. A level
// key of the wrong type is warned about and read as its default.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "sdk/base/kz_hashtable.h"
#include "sdk/base/kz_singleton.h"
#include "sdk/events/kzc_res_type.h"
#include "sdk/events/kzc_string.h"

namespace Kuzo {

class KuzoSDK;

enum class EnumEvent { USEREVENT = 0, GAEVENT = 1, ADJUST = 2, FIREBASE = 3 };

// One queued item: user properties as JSON (USEREVENT), an event table (GAEVENT, written when sent), or an
// auto-post's token (ADJUST) or name (FIREBASE).
struct EventObject {
    EnumEvent eventName = EnumEvent::GAEVENT;
    std::string json;
    KZHashtable ht;
};

class KZDEvent : public KZSingleton<KZDEvent> {
public:
    // Once, at the SDK's start-up: the gap clock hears the host, the sender starts, the changed user
    // properties are queued.
    void Init();

    // --- level events (extraSets may be null)
    void lvStart(const KZHashtable* extraSets = nullptr);
    void lvComplete(const KZHashtable* extraSets = nullptr);
    void lvFailed(const KZHashtable* extraSets = nullptr);
    void lvQuit(KZCString lvNode, const KZHashtable* extraSets = nullptr);
    // Whole seconds since the level's start, less the time paused or in videos.
    int64_t GetLvCostTime() const;

    // "processNode" is the member's name, with "_" + value when a value is given.
    void processOn(KZCString processNode, const std::optional<std::string>& value = std::nullopt);

    // --- resources; the stock is stored as an absolute value
    void resGet(KZCResType resType, KZCResGetFrom resNode, int32_t resValue, int32_t resStock,
                const KZHashtable* extraSets = nullptr);
    void resGet(const std::string& resType, const std::string& resNode, int32_t resValue, int32_t resStock,
                const KZHashtable* extraSets = nullptr);
    void resUse(KZCResType resType, KZCResUseTo resNode, int32_t resValue, int32_t resStock,
                const KZHashtable* extraSets = nullptr);
    void resUse(const std::string& resType, const std::string& resNode, int32_t resValue, int32_t resStock,
                const KZHashtable* extraSets = nullptr);
    // One "resResport" per resource type with a stock above 0, a frame apart, on the SDK object.
    void resResport();
    void SaveResLastCount(const std::string& resName, int32_t value);
    // The stock under the key exactly as given ("res_" + name); 0 when absent.
    int32_t GetResLastCount(const std::string& key) const;
    bool IsContainsResLast(const std::string& resName) const;

    // --- operations items and purchases
    void opsShow(const std::string& opsID, const std::string& opsStyle, const std::string& opsNode,
                 const std::string& opsNodeParams);
    void opsClick(const std::string& opsID, const std::string& opsStyle, const std::string& opsNode,
                  const std::string& opsNodeParams);
    void opsSuccess(const std::string& opsID, const std::string& opsStyle, const std::string& opsNode,
                    const std::string& opsNodeParams);
    // Sends the price of the product's purchase-list row; nothing for a product that is not listed.
    void iapSuccess(const std::string& productID, bool isVerify);

    // --- the queue
    void TrackEvents(KZHashtable ht, const KZHashtable* extraSets = nullptr);
    // Queues the user properties whose value changed since they were last queued.
    void TrackUser();
    // Stops the sender and sends every queued item now, in order.
    void SendAllEvent();
    void AutoPostEvent(const KZHashtable& ht);
    void AutoPostEvent_User(const std::string& once, const std::string& condition,
                            const std::string& platfrom, const std::string& token, const KZHashtable* ht);
    bool IsSending() const;

    static constexpr float kSendInterval = 0.15f;

    // The level last started.
    int32_t lv = 0;
    std::string lvTopic;
    std::string lvSkin;
    std::string lvMode;
    int32_t lv_friendly_level = -1;
    int32_t lv_friendly_open = -1;
    std::string lvDate;
    int32_t lvTimes = 0;
    int32_t lv_times_success = 0;
    int32_t lvReviveTimes = 0;
    int64_t m_StartLevelTime = 0;
    int64_t m_HomeTime = 0;
    int64_t m_VideoTime = 0;
    int64_t m_GapTime = 0;

    std::deque<EventObject> m_QueueEvent;

private:
    void OnHostCallBack(int32_t type);
    // The kept level values, the play counts and the cost time (unless the caller gives its own).
    KZHashtable LevelEvent(const char* eventId, const KZHashtable* extraSets,
                           std::string_view lvNode = {}) const;
    void ResEvent(const char* eventId, const std::string& resType, const std::string& resNode,
                  int32_t resValue, int32_t resStock, const KZHashtable* extraSets);
    void OpsEvent(const char* eventId, const std::string& opsID, const std::string& opsStyle,
                  const std::string& opsNode, const std::string& opsNodeParams);
    void AddCommonProperties(KZHashtable& ht);
    void Queue(EnumEvent kind, std::string json, KZHashtable ht = {});
    void Send(const EventObject& item) const;
    void StartSender();
    void WakeSender();
    void SendNext();
    static engine::Routine Sender();
    static engine::Routine ReportStocks();

    int callBackId_ = 0;
    engine::Ref<KuzoSDK> senderHost_;
    engine::RoutineHandle sender_;
    bool senderOn_ =
        false;  // from StartSender until SendAllEvent; the routine itself runs only while items wait
    // The user properties as last queued.
    KZHashtable sentUserProperties_;
    bool userCacheReady_ = false;
};

}  // namespace Kuzo
