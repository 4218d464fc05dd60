// The SDK against a scripted host in a headless app: a fresh SDK state per test, the scripted host in place,
// and the SDK object (the facade with its loading mask) built when a test asks for it. Hooks and switches a
// test sets are put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/monotonic_clock.h"
#include "engine/host/host_bridge.h"
#include "sdk/base/host_transcript.h"
#include "sdk/base/kz_util.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/facade/kz_code.h"
#include "sdk/facade/kz_hooks.h"
#include "sdk/facade/mask_loading.h"
#include "tests/support/scripted_host.h"
#include "tests/support/test_app.h"

// The host's requests as lines "code message" in order, personal data redacted; the log switch, asked
// before every SDK line, only when asked for.
inline std::vector<std::string> Transcript(const testing_support::ScriptedHost& host,
                                           bool withLogSwitch = false) {
    std::vector<std::string> lines;
    for (const auto& r : host.Requests())
        if (withLogSwitch || r.code != Kuzo::KZCode::kGameDebug)
            lines.push_back(std::to_string(r.code) + " " + Kuzo::RedactHostMessage(r.message));
    return lines;
}

// The codes of the host's requests in order, without the log switch.
inline std::vector<int32_t> RequestCodes(const testing_support::ScriptedHost& host) {
    std::vector<int32_t> codes;
    for (const auto& r : host.Requests())
        if (r.code != Kuzo::KZCode::kGameDebug) codes.push_back(r.code);
    return codes;
}

class SdkFixture : public testing::Test {
protected:
    explicit SdkFixture(testing_support::TestAppOptions options = {}) : app(std::move(options)) {
        Kuzo::KuzoSDK::Reset();
        engine::HostBridge::SetCurrent(host);
        engine::MonotonicClock::SetCurrent(monotonic);
    }
    ~SdkFixture() override {
        Kuzo::KZHooks::Get() = {};
        Kuzo::KuzoSDK::Reset();
        Kuzo::KZUtil::SetEditorEmulation(false);
        engine::HostBridge::SetCurrent(nullptr);
        engine::MonotonicClock::SetCurrent(nullptr);
    }

    // SDK lines are written while the host's log switch answers "true".
    void LogSwitch(bool on) { host->Answer(Kuzo::KZCode::kGameDebug, on ? "true" : "no"); }

    // The SDK object as a scene carries it, started by the next frame.
    engine::Ref<Kuzo::KuzoSDK> StartFacade() {
        auto go = app.Scene().CreateGameObject("KuzoSDK");
        auto mask = app.Scene().CreateGameObject("MaskLoading", go);
        auto box = app.Scene().CreateGameObject("msgBox", mask);
        auto loading = mask->AddComponent<KuzoUI::MaskLoading>();
        loading->m_Img_Show = box;
        mask->SetActive(false);
        auto facade = go->AddComponent<Kuzo::KuzoSDK>();
        app.StepFrames(1);
        return facade;
    }

    testing_support::TestApp app;
    std::shared_ptr<testing_support::ScriptedHost> host = std::make_shared<testing_support::ScriptedHost>();
    std::shared_ptr<engine::ManualMonotonicClock> monotonic =
        std::make_shared<engine::ManualMonotonicClock>(5'000);
};
