// KZDEvent's events: the level events and their gap clock, progress marks, resources and their stocks, the
// stock report, the operations-item and purchase events.
#include "sdk/events/kzd_event.h"

#include <limits>

#include "sdk/base/kz_log.h"
#include "sdk/base/kz_storage.h"
#include "sdk/base/kzu_time.h"
#include "sdk/events/kzd_user_data.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/facade/kz_code.h"
#include "sdk/facade/kz_hooks.h"

namespace Kuzo {
namespace {

int64_t ClockNow() {
    return KZUTime::Instance().GetSystemTime();
}

// SetUserPortrait builds the same "res_" key by hand to update an existing stock, so the prefix
// has to change in both places.
std::string ResKey(const std::string& resName) {
    return "res_" + resName;
}

// A level key of extraSets: the key's value when it has the field's type, else the default with a warning.
int32_t LevelInt(const KZHashtable* extraSets, const char* key, int32_t fallback) {
    // No extraSets and a missing key both give the fallback silently; only a value of the wrong
    // type is logged.
    const auto* value = extraSets ? extraSets->Find(key) : nullptr;
    if (!value) return fallback;
    if (const auto* n = std::get_if<int32_t>(value)) return *n;
    // A 64-bit value is accepted only when it fits: 12 passes, while 3000000000 drops to the
    // warning and the fallback instead of being cut off.
    if (const auto* n = std::get_if<int64_t>(value);
        n && *n >= std::numeric_limits<int32_t>::min() && *n <= std::numeric_limits<int32_t>::max())
        return static_cast<int32_t>(*n);
    KZLog::Log_Warning(std::string(" lvStart: \"") + key +
                       "\" is not a whole number: " + KZHashtable::TextOf(*value));
    return fallback;
}

std::string LevelText(const KZHashtable* extraSets, const char* key) {
    const auto* value = extraSets ? extraSets->Find(key) : nullptr;
    if (!value) return "";
    if (const auto* text = std::get_if<std::string>(value)) return *text;
    KZLog::Log_Warning(std::string(" lvStart: \"") + key +
                       "\" is not a text: " + KZHashtable::TextOf(*value));
    return "";
}

// Main-line levels are those without a topic or of the topic "main".
bool IsMainLine(const std::string& topic) {
    return topic.empty() || topic == "main";
}

}  // namespace

// The gap clock: pauses and videos do not count as playing time.
void KZDEvent::OnHostCallBack(int32_t type) {
    auto close = [](int64_t& openedAt, int64_t& gapTime, const char* text) {
        // Zero means that no interval is open, so a stop without a start adds nothing. Clearing
        // openedAt after use keeps a repeated stop from counting the same gap twice. A pause
        // opened at 1000 and closed at 4000 adds 3000.
        if (openedAt == 0) return;
        int64_t gap = ClockNow() - openedAt;
        gapTime += gap;
        openedAt = 0;
        KZLog::Log_Event(text + std::to_string(gap));
    };
    switch (type) {
        case KZCode::kBackground:
            m_HomeTime = ClockNow();
            break;
        case KZCode::kForeground:
            close(m_HomeTime, m_GapTime, " 离线间隔时间 = ");
            break;
        case KZCode::kVideoStarted:
            m_VideoTime = ClockNow();
            break;
        case KZCode::kVideoStopped:
            close(m_VideoTime, m_GapTime, " 播放视频间隔时间 = ");
            break;
        default:
            break;
    }
}

// --- level events

void KZDEvent::lvStart(const KZHashtable* extraSets) {
    auto& user = KZDUserData::GetInstance();
    // Runs before the counters go up, so whatever it resets is reset before this start is counted.
    user.RefreshToday();
    ++user.current_startTimes;
    ++user.today_startTimes;

    // These fields describe the attempt until the next lvStart. The complete, failed and quit
    // events take the level from here, so lvStart has to come first.
    lv = LevelInt(extraSets, "lv", 0);
    lvTopic = LevelText(extraSets, "lvTopic");
    lvSkin = LevelText(extraSets, "lvSkin");
    lvMode = LevelText(extraSets, "lvMode");
    lvDate = LevelText(extraSets, "lvDate");
    // -1 stands for "not given", because 0 is a valid value that LevelEvent still sends.
    lv_friendly_level = LevelInt(extraSets, "lv_friendly_level", -1);
    lv_friendly_open = LevelInt(extraSets, "lv_friendly_open", -1);
    lvReviveTimes = 0;
    // Restarts the gap clock for the new attempt. Clearing the two open marks also means that a
    // pause or video begun before this point adds nothing when it ends.
    m_VideoTime = 0;
    m_GapTime = 0;
    m_HomeTime = 0;
    m_StartLevelTime = ClockNow();
    if (IsMainLine(lvTopic)) user.current_level = lv;
    // Both counts are kept in members, so the later events of this attempt report the same numbers
    // as its start.
    lvTimes = user.AddLvTimes(lv, lvTopic);
    lv_times_success = user.AddLvTimesSuccess(lv, lvTopic);

    TrackEvents({{"event_id", "lvStart"}, {"lvTimes", lvTimes}, {"lv_times_success", lv_times_success}},
                extraSets);
    user.Save();
}

void KZDEvent::lvComplete(const KZHashtable* extraSets) {
    auto& user = KZDUserData::GetInstance();
    user.RefreshToday();
    ++user.USER_I_TIMES_PLAY;
    ++user.current_playTimes;
    ++user.today_playTimes;
    // Only a new highest main-line level gets in, so replays do not trigger another stock report.
    // Going from 9 to 10 updates both maxima and reports, as 10 is divisible by 5; going from 9 to
    // 12 updates them without a report.
    if (IsMainLine(lvTopic) && user.current_maxLevel < lv) {
        user.current_maxLevel = lv;
        user.USER_I_MAX_LV = lv;
        if (user.USER_I_MAX_LV % 5 == 0) resResport();
    }
    // Records the success after lvStart took its count, and lv_times_success is not reloaded here.
    // The event below therefore still carries the number from the start of the attempt.
    user.SetlvTimesSuccess(lv, lvTopic);
    TrackEvents(LevelEvent("lvComplete", extraSets), extraSets);
}

void KZDEvent::lvFailed(const KZHashtable* extraSets) {
    TrackEvents(LevelEvent("lvFailed", extraSets), extraSets);
}

void KZDEvent::lvQuit(KZCString lvNode, const KZHashtable* extraSets) {
    TrackEvents(LevelEvent("lvQuit", extraSets, NameOf(lvNode)), extraSets);
}

// Leaves out fields that hold their "not given" value: lv of 0 or less, empty texts and negative
// friendly values. lvTimes and lv_times_success are sent even when 0.
KZHashtable KZDEvent::LevelEvent(const char* eventId, const KZHashtable* extraSets,
                                 std::string_view lvNode) const {
    KZHashtable ht{{"event_id", eventId}};
    if (!lvNode.empty()) ht.Set("lvNode", std::string(lvNode));
    if (lv > 0) ht.Set("lv", lv);
    if (!lvTopic.empty()) ht.Set("lvTopic", lvTopic);
    if (!lvSkin.empty()) ht.Set("lvSkin", lvSkin);
    if (!lvMode.empty()) ht.Set("lvMode", lvMode);
    if (lv_friendly_level >= 0) ht.Set("lv_friendly_level", lv_friendly_level);
    if (lv_friendly_open >= 0) ht.Set("lv_friendly_open", lv_friendly_open);
    if (!lvDate.empty()) ht.Set("lvDate", lvDate);
    ht.Set("lvTimes", lvTimes);
    ht.Set("lv_times_success", lv_times_success);
    // A caller that measures the time itself can pass lvCostTime in extraSets, and the clock's
    // figure is then not added.
    if (!extraSets || !extraSets->ContainsKey("lvCostTime")) ht.Set("lvCostTime", GetLvCostTime());
    // Wrapping eventId in a string_view compares the characters; a bare == on two char pointers
    // would compare addresses.
    if (std::string_view(eventId) == "lvFailed") ht.Set("lvReviveTimes", lvReviveTimes);
    return ht;
}

// Playing time is the time since lvStart minus the closed pauses and videos. Started at 10000, now
// 75000, with a gap of 5000, it gives 60000 / 1000 = 60. An interval still open is not yet
// subtracted.
int64_t KZDEvent::GetLvCostTime() const {
    return (ClockNow() - m_StartLevelTime - m_GapTime) / 1000;
}

void KZDEvent::processOn(KZCString processNode, const std::optional<std::string>& value) {
    std::string node(NameOf(processNode));
    // process_eventTimes with value "3" is sent as "process_eventTimes_3". An empty but present
    // value still adds the underscore.
    if (value) node += "_" + *value;
    TrackEvents({{"event_id", "processOn"}, {"processNode", node}});
}

// --- resources

void KZDEvent::resGet(KZCResType resType, KZCResGetFrom resNode, int32_t resValue, int32_t resStock,
                      const KZHashtable* extraSets) {
    // The enum form only translates to names, so both forms end in ResEvent and store the stock
    // under the same key.
    resGet(std::string(NameOf(resType)), std::string(NameOf(resNode)), resValue, resStock, extraSets);
}

void KZDEvent::resGet(const std::string& resType, const std::string& resNode, int32_t resValue,
                      int32_t resStock, const KZHashtable* extraSets) {
    ResEvent("resGet", resType, resNode, resValue, resStock, extraSets);
}

void KZDEvent::resUse(KZCResType resType, KZCResUseTo resNode, int32_t resValue, int32_t resStock,
                      const KZHashtable* extraSets) {
    resUse(std::string(NameOf(resType)), std::string(NameOf(resNode)), resValue, resStock, extraSets);
}

void KZDEvent::resUse(const std::string& resType, const std::string& resNode, int32_t resValue,
                      int32_t resStock, const KZHashtable* extraSets) {
    ResEvent("resUse", resType, resNode, resValue, resStock, extraSets);
}

void KZDEvent::ResEvent(const char* eventId, const std::string& resType, const std::string& resNode,
                        int32_t resValue, int32_t resStock, const KZHashtable* extraSets) {
    TrackEvents({{"event_id", eventId},
                 {"resType", resType},
                 {"resNode", resNode},
                 {"resValue", resValue},
                 {"resStock", resStock}},
                extraSets);
    // Stores the stock as the caller states it; resValue is not added or subtracted. A use of 10
    // coins with resStock 90 leaves "res_coin" at 90. A negative stock is saved by its size, so -5
    // is stored as 5, while the event itself carries -5.
    SaveResLastCount(resType, resStock < 0 ? -resStock : resStock);
}

void KZDEvent::SaveResLastCount(const std::string& resName, int32_t value) {
    KZStorage::Instance().SetInt(ResKey(resName), value);
}

// Expects the complete storage key, "res_" included, whereas SaveResLastCount and
// IsContainsResLast add the prefix themselves.
int32_t KZDEvent::GetResLastCount(const std::string& key) const {
    return KZStorage::Instance().GetInt(key, 0);
}

bool KZDEvent::IsContainsResLast(const std::string& resName) const {
    // -999 serves as the "no such key" answer, so a stock that is stored as 0 still counts as
    // present.
    return KZStorage::Instance().GetInt(ResKey(resName), -999) != -999;
}

void KZDEvent::resResport() {
    // The routine needs the SDK object to run on; without one the report is dropped.
    if (auto facade = KuzoSDK::GetInstance()) facade->StartRoutine(ReportStocks());
}

engine::Routine KZDEvent::ReportStocks() {
    // Waits a frame before each kind, which spreads the 14 kinds over as many frames rather than
    // sending them in one burst. A stock is read when its turn comes, so changes made meanwhile
    // are included. Stocks saved under names outside kAllResTypes are not reported.
    for (KZCResType type : kAllResTypes) {
        co_await engine::NextFrame{};
        std::string name(NameOf(type));
        int32_t stock = Instance().GetResLastCount(ResKey(name));
        if (stock > 0)
            Instance().TrackEvents({{"event_id", "resResport"}, {"resType", name}, {"resStock", stock}});
    }
}

// --- operations items and purchases

void KZDEvent::opsShow(const std::string& opsID, const std::string& opsStyle, const std::string& opsNode,
                       const std::string& opsNodeParams) {
    OpsEvent("opsShow", opsID, opsStyle, opsNode, opsNodeParams);
}

void KZDEvent::opsClick(const std::string& opsID, const std::string& opsStyle, const std::string& opsNode,
                        const std::string& opsNodeParams) {
    OpsEvent("opsClick", opsID, opsStyle, opsNode, opsNodeParams);
}

void KZDEvent::opsSuccess(const std::string& opsID, const std::string& opsStyle, const std::string& opsNode,
                          const std::string& opsNodeParams) {
    OpsEvent("opsSuccess", opsID, opsStyle, opsNode, opsNodeParams);
}

// The three operations events differ only in their id, so a key changed here changes for all of
// them.
void KZDEvent::OpsEvent(const char* eventId, const std::string& opsID, const std::string& opsStyle,
                        const std::string& opsNode, const std::string& opsNodeParams) {
    TrackEvents({{"event_id", eventId},
                 {"opsID", opsID},
                 {"opsStyle", opsStyle},
                 {"opsNode", opsNode},
                 {"opsNodeParams", opsNodeParams}});
}

void KZDEvent::iapSuccess(const std::string& productID, bool isVerify) {
    const auto& price = KZHooks::Get().iapPrice;
    std::optional<std::string> value = price ? price(productID) : std::nullopt;
    // No event goes out when the price hook is unset or has no price for the product, whatever
    // isVerify says.
    if (!value) return;
    TrackEvents(
        {{"event_id", "iapSuccess"}, {"iapValue", *value}, {"iapVerify", isVerify ? "true" : "false"}});
}

}  // namespace Kuzo
