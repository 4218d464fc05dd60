// The safe-area fit tool on a 720 x 1280 screen whose canvas scaler gives 1.5 pixels a unit: the shifts of
// point-anchored and stretched elements, the rhythm of its passes, and the restore on destroy.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/z_ui_fit_tool.h"
#include "tests/support/test_app.h"

using namespace Zanvo;
using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Ref;
using engine::Vector2;
using testing_support::TestApp;

namespace {

class CountingFitTool : public ZUIFitTool {
public:
    // The frame number of each finished pass, from which the tests read both how many passes ran
    // and how far apart they were.
    std::vector<int64_t> passes;

protected:
    void OnPassDone() override { passes.push_back(engine::Time::FrameCount()); }
};

struct Element {
    Ref<RectTransform> rect;
    Ref<CountingFitTool> tool;
};

// A canvas scaled 1.5 (reference 480 wide, matching the width), a 1080 x 1920 parent at its centre, and the
// element in it.
Element MakeElement(TestApp& app, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                    ZUIFitTool::Side side, engine::ScaleMode mode = engine::ScaleMode::ScaleWithScreenSize,
                    Vector2 parentSize = {1080, 1920}) {
    auto canvasObject = GameObject::Create("canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<engine::Canvas>();
    auto scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(mode);
    // 720 / 480 = 1.5, and 853.333 * 1.5 is about 1280, so width and height give the same scale.
    scaler->SetReferenceResolution({480, 853.333f});
    auto parent = GameObject::Create("parent", canvasObject)->AddComponent<RectTransform>();
    parent->SetSizeDelta(parentSize);
    auto go = GameObject::Create("element", parent->GetGameObject());
    Element e;
    e.rect = go->AddComponent<RectTransform>();
    e.rect->Set(anchorMin, anchorMax, {0.5f, 0.5f}, position, {100, 100});
    e.tool = go->AddComponent<CountingFitTool>();
    e.tool->fitSide = side;
    // Allows the tool to move both anchor ends on both axes, so a stretched element that shifts
    // only in y does so because of the side and margins, not because x was locked.
    e.tool->_adjustAnchorsMinY = e.tool->_adjustAnchorsMaxY = true;
    e.tool->_adjustAnchorsMinX = e.tool->_adjustAnchorsMaxX = true;
    (void)app;
    return e;
}

// Returns a reference into the app's own device service, so a test can change the safe area
// between two passes.
engine::DeviceOverrides& Overrides(TestApp& app) {
    return app.App().Service<engine::Device>().Overrides();
}

}  // namespace

TEST(ZUIFitTool, ShiftsTheElementOutOfTheUnsafeMarginInCanvasUnits) {
    using Side = ZUIFitTool::Side;
    struct Row {
        const char* name;
        Vector2 anchorMin, anchorMax;
        Side side;
        // Position and size in pixels: {0, 0, 720, 1190} on a screen 1280 high leaves 1280 - 1190
        // = 90 pixels unsafe at the top.
        Rect safeArea;
        std::optional<engine::Resolution> display;
        // The position is the final one, while the two shifts are differences from the starting
        // anchors.
        Vector2 position, anchorMinShift, anchorMaxShift;
        Vector2 parentSize{1080, 1920};
    };
    const Vector2 top{0.5f, 1}, stretchMin{0, 0}, stretchMax{1, 1};
    // The notch row: 90 px / 1.5 = 60 units, so y goes from -50 to -50 - 60 = -110. In the
    // stretched row the safe area spans y from 30 to 1190, leaving 30 px below and 90 px above; as
    // fractions of the 1920 parent the anchors move by 20 / 1920 and -60 / 1920. With a parent of
    // size zero there is nothing to take a fraction of, so the anchors must stay.
    const Row rows[] = {
        {"anchored to the top, 90 px notch: 60 units down",
         top,
         top,
         Side::Top,
         {0, 0, 720, 1190},
         {},
         {0, -110},
         {},
         {}},
        {"no unsafe margins", top, top, Side::Top, {0, 0, 720, 1280}, {}, {0, -50}, {}, {}},
        {"a display larger than the window adds no margin",
         top,
         top,
         Side::Top,
         {0, 0, 720, 1280},
         engine::Resolution{1920, 1080, 60},
         {0, -50},
         {},
         {}},
        {"left margin of 45 px", {0, 0.5f}, {0, 0.5f}, Side::Left, {45, 0, 675, 1280}, {}, {30, -50}, {}, {}},
        {"stretched over the height: only the anchors move",
         stretchMin,
         stretchMax,
         Side::Top,
         {0, 30, 720, 1160},
         {},
         {0, -50},
         {0, 30 / 1.5f / 1920},
         {0, -90 / 1.5f / 1920}},
        {"a parent without a size moves no anchor",
         stretchMin,
         stretchMax,
         Side::Top,
         {0, 30, 720, 1160},
         {},
         {0, -50},
         {},
         {},
         {0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestApp app;
        // Set before the element exists, because the first pass already runs in the first step.
        Overrides(app).safeArea = row.safeArea;
        Overrides(app).displayResolution = row.display;
        auto e = MakeElement(app, row.anchorMin, row.anchorMax, {0, -50}, row.side,
                             engine::ScaleMode::ScaleWithScreenSize, row.parentSize);
        app.StepFrames(1);
        ASSERT_EQ(e.tool->passes.size(), 1u);
        EXPECT_NEAR(e.rect->AnchoredPosition().x, row.position.x, 1e-3);
        EXPECT_NEAR(e.rect->AnchoredPosition().y, row.position.y, 1e-3);
        // Anchors are fractions of the parent, so they need a far tighter tolerance than
        // positions: 60 units of 1920 are only 0.03125.
        EXPECT_NEAR(e.rect->AnchorMin().x - row.anchorMin.x, row.anchorMinShift.x, 1e-7);
        EXPECT_NEAR(e.rect->AnchorMin().y - row.anchorMin.y, row.anchorMinShift.y, 1e-7);
        EXPECT_NEAR(e.rect->AnchorMax().x - row.anchorMax.x, row.anchorMaxShift.x, 1e-7);
        EXPECT_NEAR(e.rect->AnchorMax().y - row.anchorMax.y, row.anchorMaxShift.y, 1e-7);
    }
}

TEST(ZUIFitTool, FourPassesTenFramesApartAfterStartAndAfterEachTurn) {
    TestApp app;
    Overrides(app).safeArea = Rect{0, 0, 720, 1190};
    auto e = MakeElement(app, {0.5f, 1}, {0.5f, 1}, {0, -50}, ZUIFitTool::Side::Top);
    app.StepFrames(1);
    ASSERT_EQ(e.tool->passes.size(), 1u);
    int64_t s = e.tool->passes[0];
    // Every pass starts again from the placement taken at start.
    Overrides(app).safeArea = Rect{0, 0, 720, 1250};
    // Nine steps end one frame before the second pass, so the old -110 must still stand. The tenth
    // runs it with a margin of 1280 - 1250 = 30 px, or 20 units: -50 - 20 = -70. Starting from
    // -110 instead would have given -130.
    app.StepFrames(9);
    EXPECT_FLOAT_EQ(e.rect->AnchoredPosition().y, -110);
    app.StepFrames(1);
    EXPECT_FLOAT_EQ(e.rect->AnchoredPosition().y, -70);
    // Far more frames than the two remaining passes need, to show that the fit ends after four.
    app.StepFrames(60);
    EXPECT_EQ(e.tool->passes, (std::vector<int64_t>{s, s + 10, s + 20, s + 30}));

    // A turn starts a new fit; turning back during it adds no passes, and its last pass takes the
    // orientation of that moment, so nothing follows.
    e.tool->passes.clear();
    app.App().SetScreenSize(1280, 720);
    app.StepFrames(1);
    ASSERT_EQ(e.tool->passes.size(), 1u);
    int64_t t = e.tool->passes[0];
    app.StepFrames(4);
    app.App().SetScreenSize(720, 1280);
    app.StepFrames(80);
    EXPECT_EQ(e.tool->passes, (std::vector<int64_t>{t, t + 10, t + 20, t + 30}));

    // A turn after the fit starts another.
    app.App().SetScreenSize(1280, 720);
    app.StepFrames(2);
    // The four passes of the previous fit are still in the list, so 5 means that the first pass of
    // a new one has run.
    EXPECT_EQ(e.tool->passes.size(), 5u);
}

TEST(ZUIFitTool, OtherScalerModesWarnAtEveryPassAndDestroyPutsTheElementBack) {
    TestApp app;
    Overrides(app).safeArea = Rect{0, 0, 720, 1190};
    auto still = MakeElement(app, {0.5f, 1}, {0.5f, 1}, {0, -50}, ZUIFitTool::Side::Top,
                             engine::ScaleMode::ConstantPixelSize);
    auto moved = MakeElement(app, {0.5f, 1}, {0.5f, 1}, {0, -50}, ZUIFitTool::Side::Top);
    // Forty steps cover the passes at 0, 10, 20 and 30 frames after the first. Only the
    // ConstantPixelSize element warns, hence 4 warnings and not 8.
    app.StepFrames(40);
    int warnings = 0;
    for (const auto& line : app.Logs().Lines())
        if (line.text == "当前不支持 ConstantPixelSize的适配方案……") ++warnings;
    EXPECT_EQ(warnings, 4);
    EXPECT_FLOAT_EQ(still.rect->AnchoredPosition().y, -50);

    EXPECT_FLOAT_EQ(moved.rect->AnchoredPosition().y, -110);
    // Destroying the tool alone has to undo its shift; the element itself stays and returns from
    // -110 to -50.
    engine::DestroyImmediate(moved.tool);
    EXPECT_FLOAT_EQ(moved.rect->AnchoredPosition().y, -50);
}
