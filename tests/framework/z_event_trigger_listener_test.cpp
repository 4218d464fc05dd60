/*
 * Builds a small canvas with one button, attaches a ZEventTriggerListener to it and plays a click
 * followed by a pointer move away. Get creates the listener on first use and returns the same one
 * afterwards, or null for a null object. The callbacks fill one list, which is compared with the
 * expected order of events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/z_event_trigger_listener.h"
#include "tests/support/test_app.h"

using namespace Zanvo;
using engine::GameObject;
using engine::Ref;

TEST(ZEventTriggerListener, CallsBackWithItsObjectForTheSevenEvents) {
    testing_support::TestApp app;
    GameObject::Create("events")->AddComponent<engine::EventSystem>();
    auto canvas = GameObject::Create("canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->AddComponent<engine::GraphicRaycaster>();
    auto go = GameObject::Create("target", canvas);
    go->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 200});
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();

    auto listener = ZEventTriggerListener::Get(go);
    ASSERT_TRUE(listener);
    EXPECT_EQ(ZEventTriggerListener::Get(go), listener);
    EXPECT_EQ(go->GetComponents<ZEventTriggerListener>().size(), 1u);
    EXPECT_FALSE(ZEventTriggerListener::Get(nullptr));

    std::vector<std::string> calls;
    auto note = [&](const char* name) {
        return [&calls, name, go](const Ref<GameObject>& who) {
            EXPECT_EQ(who, go);
            // Repeats in a row are folded into one, because updateSelect can come in frame after
            // frame and their number isn't what is tested.
            if (calls.empty() || calls.back() != name) calls.push_back(name);
        };
    };
    listener->onClick = note("click");
    listener->onDown = note("down");
    listener->onEnter = note("enter");
    listener->onExit = note("exit");
    listener->onUp = note("up");
    listener->onSelect = note("select");
    listener->onUpdateSelect = note("updateSelect");

    app.StepFrames(1);
    app.ClickAt({360, 640});
    // Moves the pointer off the target, which brings the exit. The button stays selected, so
    // updateSelect still follows it.
    app.App().InjectEvent({engine::PlatformEvent::Type::PointerMove, 10, 10});
    app.StepFrames(1);
    std::string seen;
    for (const auto& c : calls)
        seen += (seen.empty() ? "" : " ") + c;
    EXPECT_EQ(seen, "enter select down updateSelect up click updateSelect exit updateSelect");
}
