// The SDK's wrappers in a launched game (the game fixture's entry, modules and sheets) over the scripted
// host: the program's bindings of the SDK's parts and of the game's reporters, a manual monotonic clock, and
// the SDK object when a test starts it. Everything bound is put back afterwards.
#pragma once

#include <memory>

#include "app/records/theme_hooks.h"
#include "app/utilities/i_resource_event.h"
#include "engine/core/monotonic_clock.h"
#include "sdk/events/event_hooks.h"
#include "sdk/events/kzd_event.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/facade/kz_hooks.h"
#include "sdk/facade/mask_loading.h"
#include "sdk/game/banner_ads.h"
#include "sdk/game/game_sdk_hooks.h"
#include "tests/game/game_fixture.h"

class WrappersFixture : public game_fixture::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Kuzo::KuzoSDK::Reset();
        engine::MonotonicClock::SetCurrent(monotonic);
        Kuzo::RegisterEventHooks();
        Kuzo::InstallGameSdkHooks();
        game_fixture::RegisterGameSheets();
        RegisterMoreSheets();
        Launch();
    }
    void TearDown() override {
        Kuzo::BannerAds::Reset();
        solitaire::IResourceEvent::Install(nullptr);
        solitaire::ThemeHooks::Reset();
        Kuzo::KZHooks::Get() = {};
        Kuzo::KuzoSDK::Reset();
        engine::MonotonicClock::SetCurrent(nullptr);
        GameTest::TearDown();
    }
    // Sheets a test adds before the launch.
    virtual void RegisterMoreSheets() {}

    // The SDK object of the first scene, started by the next frame.
    void StartSdkObject() {
        auto go = engine::GameObject::Create("KuzoSDK");
        auto mask = engine::GameObject::Create("MaskLoading", go);
        mask->AddComponent<KuzoUI::MaskLoading>()->m_Img_Show = engine::GameObject::Create("msgBox", mask);
        mask->SetActive(false);
        go->AddComponent<Kuzo::KuzoSDK>();
        app.StepFrames(1);
    }

    // A text of the last queued event of that id; "(none)" without one, "(absent)" without the key.
    static std::string Queued(const std::string& id, const std::string& key) {
        const auto& queue = Kuzo::KZDEvent::Instance().m_QueueEvent;
        for (auto it = queue.rbegin(); it != queue.rend(); ++it) {
            const auto* eventId = it->ht.Find("event_id");
            if (!eventId || Kuzo::KZHashtable::TextOf(*eventId) != id) continue;
            const auto* value = it->ht.Find(key);
            return value ? Kuzo::KZHashtable::TextOf(*value) : "(absent)";
        }
        return "(none)";
    }

    std::shared_ptr<engine::ManualMonotonicClock> monotonic =
        std::make_shared<engine::ManualMonotonicClock>(1'000);
};
