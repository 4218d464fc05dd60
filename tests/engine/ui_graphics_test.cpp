// What canvases draw: images (sliced, filled, aspect, native size), nested sorting canvases, masks, and texts
// without fonts.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/text/font_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "tests/support/test_app.h"
#include "tests/support/ui_demo.h"

using namespace engine;
using testing_support::MakeTexture;
using testing_support::SpriteOf;
using testing_support::TestApp;

namespace {

// Pixels are packed with red in the highest byte and alpha in the lowest, so kRed is full red at
// full alpha. kBlack is what the tests expect wherever nothing was drawn.
constexpr uint32_t kRed = 0xFF0000FFu, kWhite = 0xFFFFFFFFu, kBlack = 0x000000FFu;

// The raycaster is added along with the canvas so that clicks can reach its graphics. No scaler is
// added, so in these tests one canvas unit is one screen pixel.
Ref<Canvas> Overlay(const std::string& name, int order = 0, const Ref<GameObject>& parent = nullptr) {
    auto go = GameObject::Create(name, parent);
    auto canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(order);
    go->AddComponent<GraphicRaycaster>();
    return canvas;
}

// Anchors and pivot all sit at the parent's lower-left corner, so px.x and px.y are the distance
// from that corner, counted upwards, and the size delta is the size itself. The boxes nest: a
// child's px is relative to its parent box.
Ref<Image> Box(const std::string& name, const Ref<GameObject>& parent, Rect px) {
    auto rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rt->Set({0, 0}, {0, 0}, {0, 0}, {px.x, px.y}, {px.width, px.height});
    return rt->GetGameObject()->AddComponent<Image>();
}

}  // namespace

TEST(Images, FillAspectSliceAndNativeSize) {
    TestApp t;
    auto canvas = Overlay("Canvas");
    auto red = MakeTexture(40, 20, [](int, int) { return kRed; });
    // A frame sprite: a 4-pixel red border around white.
    auto framed = MakeTexture(
        20, 20, [](int x, int y) { return x < 4 || y < 4 || x >= 16 || y >= 16 ? kRed : kWhite; });
    // The slice border of 4 on each side matches the width of the red frame painted above; with
    // other values the sliced checks below would no longer describe the sprite.
    auto redSprite = SpriteOf(red), frameSprite = SpriteOf(framed, 100, {4, 4, 4, 4});

    auto half = Box("half", canvas->GetGameObject(), {0, 0, 200, 100});
    half->SetSprite(redSprite);
    half->SetType(Image::Type::Filled);
    half->SetFillMethod(Image::FillMethod::Horizontal);
    // Half of 200 pixels, filled from the left: x 0 to 100 is drawn, so the check at x 50 finds
    // red and the one at x 150 finds the background.
    half->SetFillAmount(0.5f);
    auto quarter = Box("quarter", canvas->GetGameObject(), {300, 0, 200, 200});
    quarter->SetSprite(redSprite);
    quarter->SetType(Image::Type::Filled);
    quarter->SetFillOrigin(2);  // from the top, clockwise: the upper-right quarter
    // A quarter turn from the top covers x 400 to 500 and y 100 to 200 of this box. The three
    // checks probe that quarter, the one left of it and the one below it.
    quarter->SetFillAmount(0.25f);
    auto aspect = Box("aspect", canvas->GetGameObject(), {0, 300, 200, 200});
    aspect->SetSprite(redSprite);
    aspect->SetPreserveAspect(true);  // 2:1 in a square: a band of 100, placed by the pivot (the bottom here)
    auto sliced = Box("sliced", canvas->GetGameObject(), {300, 300, 300, 100});
    sliced->SetSprite(frameSprite);
    sliced->SetType(Image::Type::Sliced);
    // The size of 5 x 5 is deliberately unlike the 40 x 20 sprite, so the later size check can
    // pass only if SetNativeSize replaced it.
    auto native = Box("native", canvas->GetGameObject(), {0, 600, 5, 5});
    native->SetSprite(redSprite);
    native->SetNativeSize();
    t.StepFrames(1);

    EXPECT_EQ(t.PixelAt(50, 50), kRed);
    EXPECT_EQ(t.PixelAt(150, 50), kBlack);
    EXPECT_EQ(t.PixelAt(450, 150), kRed);
    EXPECT_EQ(t.PixelAt(350, 150), kBlack);
    EXPECT_EQ(t.PixelAt(450, 50), kBlack);
    EXPECT_EQ(t.PixelAt(100, 350), kRed);
    EXPECT_EQ(t.PixelAt(100, 450), kBlack);
    EXPECT_EQ(t.PixelAt(302, 350), kRed);  // the border keeps its 4 pixels however wide the box
    // Had the sprite been stretched instead of sliced, its border would be 4 * 300 / 20 = 60
    // pixels wide and x 306 would still be red.
    EXPECT_EQ(t.PixelAt(306, 350), kWhite);
    EXPECT_EQ(t.PixelAt(597, 350), kRed);
    EXPECT_EQ(native->GetRectTransform()->GetRect().size(), (Vector2{40, 20}));
    // Emptied, a fill draws nothing; an image without a sprite is its colour.
    half->SetFillAmount(0);
    // Dropping the sprite leaves the box at 40 x 20, which is why the point (10, 610) is still
    // covered; the first size of 5 x 5 would not reach it.
    native->SetSprite(nullptr);
    native->SetColor({1, 1, 1, 1});
    t.StepFrames(1);
    EXPECT_EQ(t.PixelAt(50, 50), kBlack);
    EXPECT_EQ(t.PixelAt(10, 610), kWhite);
}

TEST(Canvases, NestedSortingCanvasesDrawAndTakeHitsOnTop) {
    TestApp t;
    // Without an event system in the scene the clicks below would have nothing to dispatch them to
    // the buttons.
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto canvas = Overlay("Canvas");
    auto raised = Box("raised", canvas->GetGameObject(), {100, 100, 200, 200});
    raised->SetColor({1, 0, 0, 1});
    // The two boxes overlap from 150 to 300 on both axes, so the point (200, 200) used throughout
    // lies in both, and its colour and click count tell which is on top.
    auto over = Box("over", canvas->GetGameObject(), {150, 150, 200, 200});  // a later sibling: on top
    over->SetColor({1, 1, 1, 1});
    int raisedClicks = 0, overClicks = 0;
    for (auto [image, count] : {std::pair{raised, &raisedClicks}, std::pair{over, &overClicks}}) {
        auto button = image->GetGameObject()->AddComponent<Button>();
        // The pixel checks compare exact colours, so the button must not alter its image when it
        // is hovered or pressed.
        button->SetTransition(Transition::None);
        // The pointer is captured by value: each listener keeps the counter of its own button
        // after the loop variable is gone.
        button->onClick.AddListener([count] { ++*count; });
    }
    t.StepFrames(1);
    EXPECT_EQ(t.PixelAt(200, 200), kWhite);
    t.ClickAt({200, 200});
    EXPECT_EQ(overClicks, 1);

    // No raycaster is added to the nested canvas. Its graphics are still hit, through the
    // raycaster of the outer canvas, as the last check of this test confirms.
    auto nested = raised->GetGameObject()->AddComponent<Canvas>();  // overrides the order
    nested->SetOverrideSorting(true);
    // Order 3 beats the outer canvas's 0, so the earlier sibling is now drawn and hit first
    // although its place in the hierarchy has not changed.
    nested->SetSortingOrder(3);
    t.StepFrames(1);
    EXPECT_EQ(t.PixelAt(200, 200), kRed);
    t.ClickAt({200, 200});
    EXPECT_EQ(raisedClicks, 1);
    // Reordering siblings is seen too, without any transform moving.
    nested->SetOverrideSorting(false);
    t.StepFrames(1);
    EXPECT_EQ(t.PixelAt(200, 200), kWhite);
    raised->GetGameObject()->SetAsLastSibling();
    t.StepFrames(1);
    EXPECT_EQ(t.PixelAt(200, 200), kRed);
    // A canvas whose raycaster is off takes no hits.
    canvas->GetGameObject()->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    t.ClickAt({200, 200});
    // The total stays at the one click each box received before; this third click reached neither.
    EXPECT_EQ(raisedClicks + overClicks, 2);
}

TEST(Canvases, MasksClipDrawingAndHitsAndTheWheelScrolls) {
    TestApp t;
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    auto canvas = Overlay("Canvas");
    auto view = Box("view", canvas->GetGameObject(), {100, 100, 200, 200});
    view->SetColor({0, 0, 0, 0});  // invisible, but it takes hits for the scroll view
    view->GetGameObject()->AddComponent<RectMask>();
    auto scroll = view->GetGameObject()->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // On screen the content spans y -200 to 300, so its top meets the top of the view and 300
    // units hang below. Clamped movement can therefore only go up from here, the direction the
    // wheel is turned.
    auto content = Box("content", view->GetGameObject(), {0, -300, 200, 500});
    content->SetColor({0, 0, 0, 0});
    scroll->SetContent(content->GetRectTransform());
    // On screen the row covers y 50 to 200 while the view starts at y 100. Of the two probes, y
    // 120 is inside both and y 80 is in the row but outside the mask.
    auto row = Box("row", content->GetGameObject(), {0, 250, 200, 150});  // sticks out below the view
    row->SetColor({1, 0, 0, 1});
    int clicks = 0;
    row->GetGameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    t.StepFrames(1);
    EXPECT_EQ(t.PixelAt(150, 120), kRed);
    EXPECT_EQ(t.PixelAt(150, 80), kBlack);  // clipped
    t.ClickAt({150, 80});
    EXPECT_EQ(clicks, 0);
    t.ClickAt({150, 120});
    EXPECT_EQ(clicks, 1);
    float y = content->GetRectTransform()->AnchoredPosition().y;
    PlatformEvent wheel{PlatformEvent::Type::Wheel};
    wheel.dy = -2;  // towards the user: the content moves up
    // The pointer is placed over the view before the wheel turns. Platform events count y from the
    // top of the 1280-high window, so 1280 - 200 is y 200 in the upward coordinates of PixelAt and
    // ClickAt.
    t.App().InjectEvent({PlatformEvent::Type::PointerMove, 200, 1280 - 200});
    t.App().InjectEvent(wheel);
    t.StepFrames(1);
    EXPECT_GT(content->GetRectTransform()->AnchoredPosition().y, y);
}

TEST(Texts, WithoutAnyFontDrawNothingAndWarnOncePerFont) {
    TestApp t;
    auto empty = testing_support::MakeTempDir();
    // The registry is shared by the whole process, so this change outlasts the test's own objects
    // and has to be undone at the end.
    FontRegistry::Global().SetSearchFolders({empty});
    auto canvas = Overlay("Canvas");
    // Two texts over three frames give several chances to look for the same font; a single log
    // line then shows that the report is neither per text nor per frame.
    for (int i = 0; i < 2; ++i) {
        auto rt = GameObject::Create("text", canvas->GetGameObject())->AddComponent<RectTransform>();
        rt->SetSizeDelta({300, 100});
        rt->GetGameObject()->AddComponent<Text>()->SetText("no font");
    }
    t.StepFrames(3);
    int missing = 0;
    for (auto& line : t.Logs().Lines())
        if (line.text.find("DejaVuSans.ttf was not found") != std::string::npos) ++missing;
    EXPECT_EQ(missing, 1);
    EXPECT_TRUE(t.Logs().Contains(LogLevel::Warning, "Font (default) is missing"));
    EXPECT_EQ(t.Logs().Count(LogLevel::Error), 0);
    // An empty list puts the normal lookup back. Finding the default font right afterwards shows
    // that the earlier failure is not remembered once the folders change.
    FontRegistry::Global().SetSearchFolders({});
    EXPECT_TRUE(FontRegistry::Global().DefaultFont());
    std::filesystem::remove_all(empty);
}
