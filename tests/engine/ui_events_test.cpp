// Pointer events through the real input path: hits across the camera stack, canvas groups, drags on a scroll
// list, the event order, and the controls (button, toggle and group, slider, selectable states).
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::TestApp;

namespace {

Ref<RectTransform> Ui(const std::string& name, const Ref<GameObject>& parent) {
    return GameObject::Create(name, parent)->AddComponent<RectTransform>();
}

// A canvas in pixels (720 x 1280, bottom-left origin), drawn by `camera` or over everything.
Ref<Canvas> MakeCanvas(const std::string& name, const Ref<Camera>& camera = nullptr, int order = 0) {
    auto go = GameObject::Create(name);
    auto canvas = go->AddComponent<Canvas>();
    // The camera alone picks the mode: passing none gives an overlay canvas, where the sorting
    // order decides which canvas is on top.
    canvas->SetRenderMode(camera ? RenderMode::ScreenSpaceCamera : RenderMode::ScreenSpaceOverlay);
    canvas->SetWorldCamera(camera);
    canvas->SetSortingOrder(order);
    go->AddComponent<GraphicRaycaster>();
    return canvas;
}

// An image at a pixel rectangle (x, y from the bottom-left) under parent.
Ref<Image> Box(const std::string& name, const Ref<GameObject>& parent, Rect px) {
    auto rt = Ui(name, parent);
    // Both anchors and the pivot sit at the parent's bottom-left corner, so the position and size
    // are plain pixels. Directly under a canvas they are also the screen coordinates that ClickAt
    // takes.
    rt->Set({0, 0}, {0, 0}, {0, 0}, {px.x, px.y}, {px.width, px.height});
    return rt->GetGameObject()->AddComponent<Image>();
}

// A click count that its listeners share. Copies of a Counter point to the same number.
struct Counter {
    std::shared_ptr<int> n = std::make_shared<int>(0);
    std::function<void()> Fn() {
        // The lambda holds the shared pointer and not `this`. The tests declare their counters
        // after the TestApp, so the counters are destroyed first while the buttons may still hold
        // their listeners.
        auto p = n;
        return [p] { ++*p; };
    }
    int operator*() const { return *n; }
};

Ref<Button> ButtonAt(const std::string& name, const Ref<GameObject>& parent, Rect px, Counter& c) {
    auto img = Box(name, parent, px);
    auto b = img->GetGameObject()->AddComponent<Button>();
    b->onClick.AddListener(c.Fn());
    return b;
}

// The x offset keeps the canvases of different cameras apart in the world. With views 720 units
// wide, cameras at 0 and 5000 can't see each other's panels, though both draw to the same screen
// pixels.
Ref<Camera> OverlayCamera(const std::string& name, float x) {
    auto go = GameObject::Create(name);
    go->GetTransform()->SetPosition({x, 0, 0});
    auto cam = go->AddComponent<Camera>();
    cam->SetRenderType(CameraRenderType::Overlay);
    // The orthographic size is half the view height: 2 * 640 = 1280 units over 1280 pixels.
    cam->SetOrthographicSize(640);  // one unit per pixel
    return cam;
}

void AddEventSystem() {
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
}

}  // namespace

TEST(PointerHits, OnlyTheTopPanelTakesTheClick) {
    TestApp t;
    AddEventSystem();
    auto base = GameObject::Create("Base")->AddComponent<Camera>();
    auto camA = OverlayCamera("camA", 0), camB = OverlayCamera("camB", 5000);
    // The stack draws in the order of adding, so camera B lies over camera A until the order is
    // changed at the end of the test.
    base->Stack().Add(camA);
    base->Stack().Add(camB);
    Counter a, b, lower, upper, low, high;
    ButtonAt("button", MakeCanvas("A", camA)->GetGameObject(), {100, 100, 200, 200}, a);
    ButtonAt("button", MakeCanvas("B", camB)->GetGameObject(), {150, 150, 200, 200}, b);
    // Within one canvas the later sibling is on top; between overlay canvases the higher sorting order.
    auto one = MakeCanvas("One");
    ButtonAt("first", one->GetGameObject(), {100, 600, 200, 200}, lower);
    ButtonAt("second", one->GetGameObject(), {150, 650, 200, 200}, upper);
    // High is created before Low at the same rectangle. If creation order decided, Low would win,
    // so this pair proves that the sorting order does.
    ButtonAt("button", MakeCanvas("High", nullptr, 5)->GetGameObject(), {400, 900, 200, 200}, high);
    ButtonAt("button", MakeCanvas("Low", nullptr, 1)->GetGameObject(), {400, 900, 200, 200}, low);

    struct Case {
        Vector2 at;
        const Counter* expected;
    } cases[] = {
        {{200, 200}, &b}, {{120, 120}, &a}, {{200, 700}, &upper}, {{110, 610}, &lower}, {{500, 1000}, &high}};
    std::vector<const Counter*> all{&a, &b, &lower, &upper, &low, &high};
    for (auto& c : cases) {
        // Every counter is compared with its value before the click, so a click that also reaches
        // a covered button fails the test, not just one that misses its target.
        std::vector<int> before;
        for (auto* k : all)
            before.push_back(**k);
        t.ClickAt(c.at);
        for (size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ(**all[i], before[i] + (all[i] == c.expected ? 1 : 0))
                << "click at " << c.at.x << "," << c.at.y << " counter " << i;
    }
    // Moving camera A last in the stack puts its panel on top.
    base->Stack().Remove(camA);
    base->Stack().Add(camA);
    t.ClickAt({200, 200});
    // A was clicked once in the table, at (120, 120), and once now. B keeps its single click from
    // before the stack was reordered.
    EXPECT_EQ(*a, 2);
    EXPECT_EQ(*b, 1);
}

TEST(PointerHits, CanvasGroupsStopOrPassTheClick) {
    TestApp t;
    AddEventSystem();
    auto canvas = MakeCanvas("Canvas");
    Counter under, over;
    ButtonAt("under", canvas->GetGameObject(), {100, 100, 300, 300}, under);
    auto panel = Ui("panel", canvas->GetGameObject());
    // Anchors at opposite corners with zero extra size stretch the panel over the whole canvas.
    // Both buttons therefore cover the same pixels, and the panel, as the later sibling, puts its
    // button on top.
    panel->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto top = ButtonAt("over", panel->GetGameObject(), {100, 100, 300, 300}, over);
    auto group = panel->GetGameObject()->AddComponent<CanvasGroup>();

    t.ClickAt({250, 250});
    EXPECT_EQ(*over, 1);
    group->SetInteractable(false);  // the panel still takes the hit but its button does not react
    t.ClickAt({250, 250});
    EXPECT_EQ(*over, 1);
    EXPECT_EQ(*under, 0);
    t.StepFrames(1);
    EXPECT_EQ(top->CurrentSelectionState(), SelectionState::Disabled);
    // The group is still not interactable here, so it is the blocking flag alone that decides
    // whether the click passes through.
    group->SetBlocksRaycasts(false);  // the click goes through to what lies beneath
    t.ClickAt({250, 250});
    EXPECT_EQ(*under, 1);
    EXPECT_EQ(*over, 1);
    // A non-interactable button on its own still blocks what lies under it.
    group->SetBlocksRaycasts(true);
    // The group is set back to its first state so that the button's own flag is the only thing
    // that differs in the last click.
    group->SetInteractable(true);
    top->SetInteractable(false);
    t.ClickAt({250, 250});
    EXPECT_EQ(*under, 1);
    EXPECT_EQ(*over, 1);
}

TEST(PointerHits, ZeroSizeAndNanElementsTakeNoHitAndBreakNoOthers) {
    TestApp t;
    AddEventSystem();
    auto canvas = MakeCanvas("Canvas");
    Counter c, z, n, s;
    // This button fills the canvas and is the first sibling, so it gets a click only if none of
    // the odd elements above it takes the hit.
    ButtonAt("under", canvas->GetGameObject(), {0, 0, 720, 1280}, c);
    ButtonAt("zeroSize", canvas->GetGameObject(), {100, 100, 0, 200}, z);
    ButtonAt("nan", canvas->GetGameObject(), {NAN, 100, 200, 200}, n);
    auto flat = ButtonAt("zeroScale", canvas->GetGameObject(), {100, 100, 200, 200}, s);
    // The pivot is the left edge, so a zero x scale collapses the button onto the line x = 100.
    // Unscaled, it would span 100 to 300 and take the click at 150.
    flat->GetTransform()->SetLocalScale({0, 1, 1});
    // It shares counter s with the zeroScale button: s must still be 0 after the first click and 1
    // after the second.
    auto zDepth = ButtonAt("zeroZScale", canvas->GetGameObject(), {500, 500, 100, 100}, s);
    zDepth->GetTransform()->SetLocalScale({1, 1, 0});  // flat along z only: still hit
    t.ClickAt({150, 150});
    EXPECT_EQ(*c, 1);
    EXPECT_EQ(*z + *n + *s, 0);
    t.ClickAt({550, 550});
    EXPECT_EQ(*s, 1);
}

TEST(PointerEvents, ArriveInOrderWithThePressedAndSelectedObjects) {
    TestApp t;
    AddEventSystem();
    auto canvas = MakeCanvas("Canvas");
    auto img = Box("target", canvas->GetGameObject(), {100, 100, 200, 200});
    auto button = img->GetGameObject()->AddComponent<Button>();
    auto trigger = img->GetGameObject()->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    // Each entry is the event name, followed by the selected object's name if there is one at that
    // moment. This puts the order of events and the time of selection into one list to compare.
    auto record = [&](const char* what) {
        return [&seen, what](PointerEventData& e) {
            seen.push_back(std::string(what) + (e.selectedObject ? ":" + e.selectedObject->Name() : ""));
        };
    };
    trigger->AddListener(EventTriggerType::PointerEnter, record("enter"));
    trigger->AddListener(EventTriggerType::PointerDown, record("down"));
    trigger->AddListener(EventTriggerType::PointerUp, record("up"));
    trigger->AddListener(EventTriggerType::PointerClick, record("click"));
    trigger->AddListener(EventTriggerType::PointerExit, record("exit"));
    t.ClickAt({150, 150});
    auto es = EventSystem::Current();
    EXPECT_EQ(es->CurrentSelectedGameObject()->Name(), "target");
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Selected);
    // The click leaves the pointer over the target, so the exit comes only with this move to x =
    // 600, outside the range 100 to 300.
    t.App().InjectEvent({PlatformEvent::Type::PointerMove, 600, 100});
    t.StepFrames(1);
    // Nothing is selected yet on enter. The press selects the target before the down event is
    // delivered, and leaving with the pointer does not deselect it.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"enter", "down:target", "up:target", "click:target", "exit:target"}));
    // A press on nothing drops the selection.
    t.ClickAt({600, 1000});
    EXPECT_FALSE(es->CurrentSelectedGameObject());
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Normal);
}

TEST(Button, ListenersAreAddedAndRemovedExactly) {
    struct Owner {
        int calls = 0;
        void OnClick() { ++calls; }
    };
    TestApp t;
    AddEventSystem();
    auto owner = std::make_shared<Owner>();
    Counter unused;
    auto button = ButtonAt("b", MakeCanvas("Canvas")->GetGameObject(), {0, 0, 100, 100}, unused);
    // Drops the counter's listener that ButtonAt added, so only the owner's method is left to
    // test.
    button->onClick.RemoveAllListeners();
    for (int i = 0; i < 3; ++i) {  // what a view does at each re-layout
        // Removing first makes the pair repeatable: the first pass finds nothing to remove, and
        // later passes replace the earlier entry. Without it three passes would leave three
        // entries and one click would count 3.
        button->onClick.RemoveListener(owner, &Owner::OnClick);
        button->onClick.AddListener(owner, &Owner::OnClick);
    }
    t.ClickAt({50, 50});
    EXPECT_EQ(owner->calls, 1);
    button->onClick.RemoveListener(owner, &Owner::OnClick);
    t.ClickAt({50, 50});
    EXPECT_EQ(owner->calls, 1);
    // A listener that throws is logged and does not stop the next one.
    button->onClick.AddListener([] { throw std::runtime_error("boom"); });
    button->onClick.AddListener(owner, &Owner::OnClick);
    t.ClickAt({50, 50});
    EXPECT_EQ(owner->calls, 2);
    EXPECT_TRUE(t.Logs().Contains(LogLevel::Error, "boom"));
}

TEST(ScrollList, DragMovesItAndEndsWithEndDrag) {
    TestApp t;
    AddEventSystem();
    auto canvas = MakeCanvas("Canvas");
    auto view = Box("view", canvas->GetGameObject(), {100, 100, 400, 600});
    view->GetGameObject()->AddComponent<RectMask>();
    auto scroll = view->GetGameObject()->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    auto content = Ui("content", view->GetGameObject());
    // The content hangs from the top edge of the view, as wide as the view and 2000 high. Its
    // anchored y is 0 at the top of the list and grows as the list scrolls down.
    content->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2000});
    scroll->SetContent(content);
    Counter rowClicks;
    // ButtonAt places from the bottom-left, so the row is then re-anchored to the content's
    // top-left, 10 pixels down. On screen it covers y from 590 to 690, which puts the drag's start
    // at (300, 600) on it.
    ButtonAt("row", content->GetGameObject(), {0, -100, 400, 100}, rowClicks)
        ->GetTransform()
        .As<RectTransform>()
        ->Set({0, 1}, {0, 1}, {0, 1}, {0, -10}, {400, 100});
    int endDrags = 0;
    std::vector<Vector2> values;
    scroll->onEndDrag.AddListener([&](PointerEventData&) { ++endDrags; });
    scroll->onValueChanged.AddListener([&](Vector2 v) { values.push_back(v); });
    t.StepFrames(1);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4);

    t.Drag({300, 600}, {300, 900});  // over a row: the drag takes over and the row gets no click
    EXPECT_EQ(endDrags, 1);
    EXPECT_EQ(*rowClicks, 0);
    float afterDrag = content->AnchoredPosition().y;
    EXPECT_GT(afterDrag, 250);  // the content followed the pointer up (less the drag threshold)
    EXPECT_FALSE(values.empty());
    t.StepFrames(30);  // inertia carries it on, slowing down
    EXPECT_GT(content->AnchoredPosition().y, afterDrag);
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 1);

    // Pulled past the top it stretches, then springs back.
    scroll->SetVerticalNormalizedPosition(1);
    t.StepFrames(1);
    // This drag pulls down 300 pixels with the list already at its top. The content gives way by
    // less than the pointer moved, so y stays between -300 and 0.
    t.Drag({300, 600}, {300, 300});
    EXPECT_LT(content->AnchoredPosition().y, 0);
    EXPECT_GT(content->AnchoredPosition().y, -300);
    t.StepFrames(120);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5);
    EXPECT_EQ(endDrags, 2);

    scroll->SetVerticalNormalizedPosition(0);
    // The end of the list is the content height less the view height: 2000 - 600 = 1400. No frame
    // is stepped in between, so the setter has to move the content at once.
    EXPECT_NEAR(content->AnchoredPosition().y, 1400, 0.01);
    EXPECT_EQ(scroll->Velocity(), (Vector2{}));
}

TEST(Toggles, RaiseOnlyOnChangesAndTheGroupTurnsThePreviousOff) {
    TestApp t;
    AddEventSystem();
    auto canvas = MakeCanvas("Canvas");
    auto group = GameObject::Create("group", canvas->GetGameObject())->AddComponent<ToggleGroup>();
    std::vector<Ref<Toggle>> toggles;
    std::vector<std::string> events;
    for (int i = 0; i < 3; ++i) {
        // The boxes start at x = 100, 250 and 400, each 100 wide. The clicks at (400, 150) below
        // land exactly on the left edge of the third, which counts as inside.
        auto toggle = Box("t" + std::to_string(i), canvas->GetGameObject(), {100.0f + i * 150, 100, 100, 100})
                          ->GetGameObject()
                          ->AddComponent<Toggle>();
        toggle->SetGroup(group);
        toggle->onValueChanged.AddListener(
            [&events, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(toggle);
    }
    t.StepFrames(1);  // the group starts: one toggle must be on
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_EQ(events, (std::vector<std::string>{"0+"}));
    events.clear();
    t.ClickAt({400, 150});  // turns 2 on, 0 off
    // The group turns the old toggle off before the new one reports that it is on, so a listener
    // never hears of two toggles being on.
    EXPECT_EQ(events, (std::vector<std::string>{"0-", "2+"}));
    events.clear();
    toggles[2]->SetIsOn(true);  // no change: nothing raised
    t.ClickAt({400, 150});      // the last one on stays on: nothing raised
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_TRUE(events.empty());
    // The silent setter still obeys the group: toggle 2 goes off, and that change raises no event
    // either.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(toggles[2]->IsOn());
    // Switching off has to be allowed first, because until then the group keeps its last toggle
    // on, as the repeated click above shows.
    group->SetAllowSwitchOff(true);
    toggles[1]->SetIsOn(false);
    EXPECT_EQ(events, (std::vector<std::string>{"1-"}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST(Slider, FollowsPressesAndDragsAlongItsTrack) {
    TestApp t;
    AddEventSystem();
    auto canvas = MakeCanvas("Canvas");
    auto track = Box("slider", canvas->GetGameObject(), {100, 100, 500, 40});
    auto slider = track->GetGameObject()->AddComponent<Slider>();
    auto fill = Ui("fill", track->GetGameObject());
    slider->SetFillRect(fill);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    // Added after the range is set up, so the first recorded value is the one from the click.
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    // The press lands at 0.31 of the track, which is 3.1 on the range of 0 to 10 and rounds to 3.
    // The fill follows the rounded value, so its anchor is 0.3 and not 0.31.
    t.ClickAt({100 + 500 * 0.31f, 120});
    EXPECT_FLOAT_EQ(slider->Value(), 3);
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.3f);
    // The track ends at x = 600, so a drag to 700 would give 12 without the clamp.
    t.Drag({300, 120}, {700, 120});  // past the end: clamped
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    slider->SetValue(10);
    // If this call raised an event, the last recorded value would be 2 and the check for 10 at the
    // end would fail.
    slider->SetValueWithoutNotify(2);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.2f);
    EXPECT_EQ(values.front(), 3);
    EXPECT_EQ(values.back(), 10);
}

TEST(Selectable, TintsAndSwapsSpritesByState) {
    TestApp t;
    AddEventSystem();
    auto canvas = MakeCanvas("Canvas");
    Counter c;
    auto button = ButtonAt("b", canvas->GetGameObject(), {100, 100, 200, 100}, c);
    ColorBlock colors;
    colors.pressedColor = {1, 0, 0, 1};
    colors.fadeDuration = 0.1f;
    button->SetColors(colors);
    auto image = button->GetImage();
    int h = t.App().ScreenHeight();
    // Raw events are used because ClickAt would also release, and the pressed state has to be held
    // over several frames. Platform events count y from the top, so h - 150 is 150 pixels from the
    // bottom.
    t.App().InjectEvent({PlatformEvent::Type::PointerDown, 150, static_cast<float>(h - 150)});
    t.StepFrames(1);
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Pressed);
    t.StepFrames(10);  // the fade of 0.1 s is over
    EXPECT_EQ(image->Tint(), (Color{1, 0, 0, 1}));
    t.App().InjectEvent({PlatformEvent::Type::PointerUp, 150, static_cast<float>(h - 150)});
    t.StepFrames(10);
    // The press also selected the button, so after the release it goes to the selected state and
    // its color, not back to normal.
    EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Selected);
    EXPECT_EQ(image->Tint(), colors.selectedColor);

    auto disabledSprite = std::make_shared<Sprite>();
    SpriteState sprites;
    sprites.disabledSprite = disabledSprite;
    button->SetTransition(Transition::SpriteSwap);
    button->SetSpriteState(sprites);
    button->SetInteractable(false);
    // The swap is checked without stepping a frame: unlike the color fade, it takes effect inside
    // the setter.
    EXPECT_EQ(image->ActiveSprite(), disabledSprite);
    button->SetInteractable(true);
    // The image has no sprite of its own, so leaving the disabled state brings back null.
    EXPECT_EQ(image->ActiveSprite(), nullptr);
}

TEST(Input, ReportsThePrimaryPointerAsTheFirstTouch) {
    TestApp t;
    auto& in = t.App().Service<Input>();
    using T = PlatformEvent::Type;
    t.App().InjectEvent({T::PointerDown, 10, 1280 - 20});
    // The release is held back a frame so that a quick tap isn't lost. Frame one reports the press
    // and Began, frame two the release and Ended, and by frame three the touch is gone.
    t.App().InjectEvent({T::PointerUp, 10, 1280 - 20});  // in the same frame: seen on the next one
    t.StepFrames(1);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    // Platform y counts from the top and Input's from the bottom: 1280 - 1260 = 20.
    EXPECT_EQ(in.MousePosition(), (Vector2{10, 20}));
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    t.StepFrames(1);
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    t.StepFrames(1);
    EXPECT_EQ(in.TouchCount(), 0);

    t.App().InjectEvent({T::PointerDown, 10, 1280 - 20});
    // The first of the two frames reports Began. The second has no new event for the held pointer,
    // so the touch becomes Stationary.
    t.StepFrames(2);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    t.App().InjectEvent({T::PointerMove, 30, 1280 - 20});
    t.StepFrames(1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the last position: x goes from 10 to 30, and y is unchanged.
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vector2{20, 0}));

    PlatformEvent right{T::PointerDown};
    right.button = 1;
    t.App().InjectEvent(right);
    PlatformEvent escape{T::KeyDown};
    escape.key = SDLK_ESCAPE;
    t.App().InjectEvent(escape);
    t.StepFrames(1);
    EXPECT_TRUE(in.GetMouseButtonDown(1));
    // The primary button is still held from the earlier press, but its down flag lasts one frame
    // and a press of another button must not raise it again.
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    // Escape stands in for the back key, and like a button press it is reported for one frame
    // only.
    EXPECT_TRUE(in.BackKeyDown());
    t.StepFrames(1);
    EXPECT_FALSE(in.BackKeyDown());
    EXPECT_FALSE(in.MultiTouchEnabled());
}
