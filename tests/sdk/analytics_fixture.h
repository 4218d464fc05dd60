// The SDK's analytics and user statistics over the scripted host: the program's bindings of the SDK's parts,
// the SDK started as a launch starts it, and the analytics requests the host saw, read back.
#pragma once

#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/json/record.h"
#include "sdk/base/kzu_time.h"
#include "sdk/events/event_hooks.h"
#include "sdk/events/kzd_event.h"
#include "sdk/events/kzd_user_data.h"
#include "tests/sdk/sdk_fixture.h"

class AnalyticsFixture : public SdkFixture {
protected:
    using Json = engine::json::Json;

    AnalyticsFixture() {
        Kuzo::RegisterEventHooks();
        LogSwitch(true);
    }

    // The SDK object started, then Init, as at the end of a launch.
    void StartSdk() {
        StartFacade();
        Kuzo::KuzoSDK::Init("", "");
    }

    // One analytics request: its frame, code and message (JSON objects read back, tokens as texts).
    struct Sent {
        int64_t frame;
        int32_t code;
        Json json;
    };
    std::vector<Sent> Analytics() const {
        std::vector<Sent> sent;
        for (const auto& request : host->Requests()) {
            if (request.code < Kuzo::KZCode::kGaEvent || request.code > Kuzo::KZCode::kGaFirebaseEvent)
                continue;
            Json json = Json::parse(request.message, nullptr, false);
            sent.push_back({request.frame, request.code, json.is_object() ? json : Json(request.message)});
        }
        return sent;
    }
    // The events of that id sent so far.
    std::vector<Json> Events(const std::string& id) const {
        std::vector<Json> events;
        for (const auto& sent : Analytics())
            if (sent.code == Kuzo::KZCode::kGaEvent && sent.json.value("event_id", "") == id)
                events.push_back(sent.json);
        return events;
    }
    // Steps until the sender has passed every queued item on.
    void Drain() {
        ASSERT_TRUE(app.StepUntil([] { return Kuzo::KZDEvent::Instance().m_QueueEvent.empty(); }, 600));
    }
    // The last queued event of that id; an empty table when there is none.
    Kuzo::KZHashtable Queued(const std::string& id) const {
        const auto& queue = Kuzo::KZDEvent::Instance().m_QueueEvent;
        for (auto it = queue.rbegin(); it != queue.rend(); ++it) {
            const auto* value = it->ht.Find("event_id");
            if (value && Kuzo::KZHashtable::TextOf(*value) == id) return it->ht;
        }
        return {};
    }
    static std::string TextIn(const Kuzo::KZHashtable& ht, const std::string& key) {
        const auto* value = ht.Find(key);
        return value ? Kuzo::KZHashtable::TextOf(*value) : std::string("(absent)");
    }

    // The network time as if it had just been fetched.
    void SetNetworkTime(int64_t local) {
        auto& time = Kuzo::KZUTime::Instance();
        time.m_LocalTime = time.m_UTCTime = local;
        time.m_ElapsedRealtime = monotonic->Milliseconds();
    }

    // A new run on the same data folder: the app restarted and the SDK's state forgotten.
    void Restart() {
        app.Restart();
        Kuzo::KuzoSDK::Reset();
    }

    Kuzo::KZDEvent& event() { return Kuzo::KZDEvent::Instance(); }
    Kuzo::KZDUserData& user() { return Kuzo::KZDUserData::GetInstance(); }

    static constexpr int64_t kDay = 86'400;
};
