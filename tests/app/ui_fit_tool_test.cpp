// The safe-area fit tool and the parent-share scaler on a real canvas: the margins from a simulated safe
// area, the two passes two frames apart, a turn during an adjustment, the scaler modes it cannot serve, the
// placement put back at destroy; AdapteUI's scale once the layout settled.
#include "app/ui/ui_fit_tool.h"

#include <gtest/gtest.h>

#include "app/ui/adapte_ui.h"
#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/test_app.h"

using namespace engine;
using solitaire::AdapteUI;
using solitaire::UIFitTool;
using Side = UIFitTool::Side;
using testing_support::TestApp;
using testing_support::TestAppOptions;

namespace {

TestAppOptions Screen(int width, int height) {
    TestAppOptions options;
    options.width = width;
    options.height = height;
    return options;
}

struct FitScene {
    explicit FitScene(TestApp& testApp, float match = 0, ScaleMode mode = ScaleMode::ScaleWithScreenSize,
                      bool withCanvas = true)
        : app(testApp) {
        auto root = GameObject::Create("Canvas");
        root->AddComponent<RectTransform>();
        if (withCanvas) {
            root->AddComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceOverlay);
            scaler = root->AddComponent<CanvasScaler>();
            scaler->SetUiScaleMode(mode);
            scaler->SetReferenceResolution({1080, 1920});
            scaler->SetMatchWidthOrHeight(match);
        }
        canvas = root;
    }
    // An element under the canvas with the tool on it.
    Ref<UIFitTool> Element(Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Side side) {
        auto rt = GameObject::Create("element", canvas)->AddComponent<RectTransform>();
        rt->Set(anchorMin, anchorMax, {0.5f, 0.5f}, position, {100, 100});
        element = rt;
        auto tool = rt->GetGameObject()->AddComponent<UIFitTool>();
        tool->fitSide = side;
        return tool;
    }
    // Margins in pixels, as the device reports them through its safe area.
    void Margins(float left, float right, float top, float bottom) {
        const float w = static_cast<float>(app.App().ScreenWidth());
        const float h = static_cast<float>(app.App().ScreenHeight());
        app.App().Service<Device>().Overrides().safeArea =
            Rect{left, bottom, w - left - right, h - top - bottom};
    }

    TestApp& app;
    Ref<GameObject> canvas;
    Ref<CanvasScaler> scaler;
    Ref<RectTransform> element;
};

}  // namespace

// A top margin of 90 px at a canvas scale of 1.5 (1620 px wide for a 1080 reference) is 60 units.
TEST(UIFitTool, MovesATopAnchoredElementClearOfTheMargin) {
    TestApp app(Screen(1620, 2880));
    FitScene scene(app);
    scene.Margins(0, 0, 90, 0);
    auto tool = scene.Element({0.5f, 1}, {0.5f, 1}, {0, -100}, Side::Top);
    EXPECT_FALSE(tool->hasAdjust());
    app.StepFrames(1);
    EXPECT_TRUE(tool->hasAdjust());
    EXPECT_NEAR(scene.element->AnchoredPosition().y, -160, 1e-3);
    EXPECT_EQ(scene.element->AnchoredPosition().x, 0);
}

TEST(UIFitTool, EachSideMovesInwardByItsMargin) {
    struct Case {
        Side side;
        Vector2 moved;
    } cases[] = {
        {Side::Top, {0, -60}}, {Side::Right, {-40, 0}}, {Side::Bottom, {0, 20}}, {Side::Left, {10, 0}}};
    for (const auto& c : cases) {
        TestApp app(Screen(1620, 2880));
        FitScene scene(app);
        scene.Margins(15, 60, 90, 30);
        scene.Element({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, c.side);
        app.StepFrames(1);
        EXPECT_NEAR(scene.element->AnchoredPosition().x, c.moved.x, 1e-3) << static_cast<int>(c.side);
        EXPECT_NEAR(scene.element->AnchoredPosition().y, c.moved.y, 1e-3) << static_cast<int>(c.side);
        EXPECT_EQ(scene.element->AnchorMin(), Vector2(0.5f, 0.5f));
    }
}

TEST(UIFitTool, NoMarginsLeaveTheElementInPlace) {
    TestApp app(Screen(720, 1280));
    FitScene scene(app);
    scene.Element({0.5f, 1}, {0.5f, 1}, {0, -100}, Side::Top);
    app.StepFrames(5);
    EXPECT_EQ(scene.element->AnchoredPosition(), Vector2(0, -100));
}

// Stretched along the side's axis, the position stays; the anchor flags move the anchors inward instead.
TEST(UIFitTool, StretchedElementMovesOnlyTheFlaggedAnchors) {
    TestApp app(Screen(1620, 2880));
    FitScene scene(app);
    scene.Margins(0, 0, 90, 30);
    app.StepFrames(1);  // the canvas laid out: 1080 x 1920
    auto tool = scene.Element({0, 0}, {1, 1}, {0, 0}, Side::Top);
    tool->_adjustAnchorsMinY = tool->_adjustAnchorsMaxY = true;
    tool->_adjustAnchorsMinX = true;  // stretched across, but the left margin is 0
    app.StepFrames(1);
    EXPECT_EQ(scene.element->AnchoredPosition(), Vector2(0, 0));
    EXPECT_NEAR(scene.element->AnchorMin().y, 30 / 1.5f / 1920, 1e-7);
    EXPECT_NEAR(scene.element->AnchorMax().y, 1 - 90 / 1.5f / 1920, 1e-7);
    EXPECT_EQ(scene.element->AnchorMin().x, 0);
    EXPECT_EQ(scene.element->AnchorMax().x, 1);
}

// Passes run on the frame a change is seen and two frames later, from the placement taken at start. A
// turn during the adjustment adds no pass, but its last pass records the new orientation; a turn after it
// starts a new adjustment. The top margin is set to 2 px per frame number, so the position shows the frame
// of the last pass (the canvas matches the unchanged height: 1280 / 1920).
TEST(UIFitTool, TwoPassesTwoFramesApartAndATurnDuringThemAddsNone) {
    TestApp app(Screen(720, 1280));
    FitScene scene(app, 1);
    auto tool = scene.Element({0.5f, 1}, {0.5f, 1}, {0, -100}, Side::Top);
    std::vector<float> y;
    for (int k = 1; k <= 12; ++k) {
        if (k == 2) app.App().SetScreenSize(1400, 1280);  // turned during the adjustment
        if (k == 8) app.App().SetScreenSize(720, 1280);   // turned back after it
        scene.Margins(0, 0, 2.0f * k, 0);
        app.StepFrames(1);
        y.push_back(scene.element->AnchoredPosition().y + 100);
    }
    const float unit = -2 / (1280 / 1920.0f);  // one frame's step of margin, in canvas units
    const int lastPass[] = {1, 1, 3, 3, 3, 3, 3, 8, 8, 10, 10, 10};
    for (int k = 1; k <= 12; ++k)
        EXPECT_NEAR(y[k - 1], unit * lastPass[k - 1], 1e-3) << "frame " << k;
    EXPECT_TRUE(tool->hasAdjust());
}

TEST(UIFitTool, WithoutCanvasOrWithAnotherScalerModeItStaysPut) {
    {
        TestApp app(Screen(720, 1280));
        FitScene scene(app, 0, ScaleMode::ScaleWithScreenSize, false);
        scene.Margins(0, 0, 90, 0);
        scene.Element({0.5f, 1}, {0.5f, 1}, {0, -100}, Side::Top);
        app.StepFrames(4);
        EXPECT_EQ(scene.element->AnchoredPosition(), Vector2(0, -100));
        int errors = 0;
        for (auto& line : app.Logs().Lines())
            errors += line.text.find("找不到 Canvas组件") != std::string::npos;
        EXPECT_EQ(errors, UIFitTool::kPasses);
    }
    {
        TestApp app(Screen(720, 1280));
        FitScene scene(app, 0, ScaleMode::ConstantPixelSize);
        scene.Margins(0, 0, 90, 0);
        scene.Element({0.5f, 1}, {0.5f, 1}, {0, -100}, Side::Top);
        app.StepFrames(4);
        EXPECT_EQ(scene.element->AnchoredPosition(), Vector2(0, -100));
        EXPECT_EQ(app.Logs().Count(LogLevel::Warning), UIFitTool::kPasses);
        EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "当前不支持 ConstantPixelSize的适配方案……"));
    }
}

// Without a rect transform there is nothing to fit: the tool says so once and reads adjusted, so whoever
// waits for the layout goes on.
TEST(UIFitTool, WithoutARectTransformItReadsAdjusted) {
    TestApp app(Screen(720, 1280));
    FitScene scene(app);
    scene.Margins(0, 0, 90, 0);
    auto tool = GameObject::Create("plain", scene.canvas)->AddComponent<UIFitTool>();
    app.StepFrames(1);
    EXPECT_TRUE(tool->hasAdjust());
    app.StepFrames(3);
    EXPECT_TRUE(tool->hasAdjust());
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 1);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "needs a RectTransform"));
}

TEST(UIFitTool, DestroyPutsTheStartPlacementBack) {
    TestApp app(Screen(1620, 2880));
    FitScene scene(app);
    scene.Margins(0, 0, 90, 0);
    auto tool = scene.Element({0.5f, 1}, {0.5f, 1}, {0, -100}, Side::Top);
    app.StepFrames(1);
    ASSERT_NE(scene.element->AnchoredPosition().y, -100);
    Destroy(tool);
    app.StepFrames(1);
    EXPECT_EQ(scene.element->AnchoredPosition(), Vector2(0, -100));
}

// Two ends of frame after it is enabled, the element takes 0.65 of its parent per axis of parentSize.
TEST(AdapteUI, ScalesToItsParentOnceTheLayoutSettled) {
    TestApp app(Screen(720, 1280));
    auto parent = GameObject::Create("parent")->AddComponent<RectTransform>();
    parent->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
    auto child = GameObject::Create("child", parent->GetGameObject());
    child->AddComponent<RectTransform>();
    auto adapte = child->AddComponent<AdapteUI>();
    adapte->parentSize = {400, 300};
    app.StepFrames(1);
    EXPECT_EQ(child->GetTransform()->LocalScale(), Vector3(1, 1, 1));
    app.StepFrames(1);
    EXPECT_EQ(child->GetTransform()->LocalScale(), Vector3(0.65f, 0.65f, 0));

    parent->SetSizeDelta({800, 150});
    child->SetActive(false);
    child->SetActive(true);
    app.StepFrames(2);
    EXPECT_EQ(child->GetTransform()->LocalScale(), Vector3(1.3f, 0.325f, 0));
}
