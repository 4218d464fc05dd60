// An idle frame, one in which nothing changes, allocates nothing on the heap: the frame loop, the UI and the
// drawing of an unchanged screen make no garbage. Allocations are counted on the main thread only (loader
// and audio threads keep their own pace).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <new>

#include "engine/app/app.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/support/test_app.h"
#include "tests/support/ui_demo.h"

namespace {
thread_local bool tCounting = false;
thread_local int64_t tAllocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (tCounting) ++tAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The compiler cannot see that this operator new is the one that pairs with these.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
// The standard library asks for these too (a stable sort's buffer): they must pair with the free above.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (tCounting) ++tAllocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

using namespace engine;

// A behaviour with the frame hooks, doing nothing in them.
class Ticker : public Behaviour {
public:
    void Update() override { ++updates; }
    void LateUpdate() override {}
    void FixedUpdate() override {}
    int updates = 0;
};

// A world camera with a sprite, and a screen canvas with an image, a text and a button under an event system.
void BuildStillScene() {
    auto texture = testing_support::MakeTexture(16, 16, [](int, int) { return 0xFFFFFFFFu; });
    auto sprite = testing_support::SpriteOf(texture);
    auto camGo = GameObject::Create("Camera");
    camGo->GetTransform()->SetPosition({0, 0, -10});
    camGo->AddComponent<Camera>();
    GameObject::Create("Card")->AddComponent<SpriteRenderer>()->SetSprite(sprite);

    auto canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<GraphicRaycaster>();
    auto imageGo = GameObject::Create("Image", canvasGo);
    imageGo->AddComponent<RectTransform>();
    imageGo->AddComponent<Image>()->SetSprite(sprite);
    imageGo->AddComponent<Button>();
    auto textGo = GameObject::Create("Text", canvasGo);
    textGo->AddComponent<RectTransform>();
    textGo->AddComponent<Text>()->SetText("Idle");
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
}

TEST(IdleFrame, AllocatesNothing) {
    testing_support::TestApp app;
    BuildStillScene();
    auto ticker = GameObject::Create("Ticker")->AddComponent<Ticker>();
    // A system whose function keeps its state on the heap: running it must not copy it.
    std::array<int64_t, 8> state{};
    int64_t systemRuns = 0;
    app.App().AddSystem(Phase::Update, [state, &systemRuns] { systemRuns += 1 + state[0]; });
    app.StepFrames(10);  // starts, the first layout and drawing, caches filled

    tCounting = true;
    tAllocations = 0;
    app.StepFrames(30);
    tCounting = false;
    EXPECT_EQ(tAllocations, 0);
    EXPECT_EQ(ticker->updates, 40);
    EXPECT_EQ(systemRuns, 40);
}

}  // namespace
