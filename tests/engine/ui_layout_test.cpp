// Rect transforms, canvas scaling under a resize, layout groups, fitters and the safe area.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/device/device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/text.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::TestApp;

namespace {

// Adding the RectTransform here gives layout components added later a rect to work on. With a null
// parent the element is a root, placed without any canvas.
Ref<RectTransform> Ui(const std::string& name, const Ref<GameObject>& parent) {
    return GameObject::Create(name, parent)->AddComponent<RectTransform>();
}

// The tolerance of 0.01 absorbs float rounding in scaled layouts, and the label tells which case
// of a table failed.
void ExpectRect(const Rect& r, Rect want, const std::string& what) {
    EXPECT_NEAR(r.x, want.x, 0.01) << what;
    EXPECT_NEAR(r.y, want.y, 0.01) << what;
    EXPECT_NEAR(r.width, want.width, 0.01) << what;
    EXPECT_NEAR(r.height, want.height, 0.01) << what;
}

}  // namespace

// The parent has no canvas and no frame is stepped: rects and positions must be right as soon as a
// setter returns. The parent's own origin is its centre, so its edges lie at x -200 and 200 and y
// -150 and 150 for all four cases.
TEST(RectTransform, PlacesByAnchorsPivotAndSize) {
    TestApp t;
    auto parent = Ui("parent", nullptr);
    parent->SetSizeDelta({400, 300});
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        // Where the element's pivot lands, measured from the parent's pivot. For the top-right
        // case the anchor is at (200, 150), and the offset of -5 on each axis gives (195, 145).
        Vector2 local;
        // The rect as seen from the element's own pivot, so its x and y depend on pivot and size
        // but not on position. Between stretched anchors the size is the parent's plus the delta:
        // 400 - 20 = 380 and 300 - 40 = 260.
        Rect rect;
    } cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {10, 20},
         {-50, -25, 100, 50}},
        {"stretched", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {-20, -40}, {-200, -150}, {0, 0, 380, 260}},
        {"top-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {60, 30}, {195, 145}, {-60, -30, 60, 30}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {0, 40}, {0, -142}, {-200, 0, 400, 40}},
    };
    for (auto& c : cases) {
        auto rt = Ui(c.name, parent->GetGameObject());
        rt->Set(c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.sizeDelta);
        EXPECT_NEAR(rt->LocalPosition().x, c.local.x, 1e-3) << c.name;
        EXPECT_NEAR(rt->LocalPosition().y, c.local.y, 1e-3) << c.name;
        ExpectRect(rt->GetRect(), c.rect, c.name);
    }
    auto rt = parent->GetGameObject()->Find("stretched")->GetTransform().As<RectTransform>();
    // The size is reached by changing the delta, not the anchors: these span the full 400, so a
    // width of 100 needs a delta of 100 - 400 = -300.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(rt->SizeDelta().x, -300);
    EXPECT_FLOAT_EQ(rt->GetRect().width, 100);
    // Offsets are the distances of the lower-left and upper-right corners from their anchors. The
    // width becomes 400 - 10 - 30 = 360 and the height 300 - 10 - 10 = 280; x and y stay 0 because
    // the pivot is the lower-left corner.
    rt->SetOffsetMin({10, 10});
    rt->SetOffsetMax({-30, -10});
    ExpectRect(rt->GetRect(), {0, 0, 360, 280}, "offsets");

    // The parent's size flows into stretched children; moving the plain transform moves the anchored
    // position.
    parent->SetSizeDelta({500, 300});
    // The offsets are kept while the anchors move apart: 500 - 10 - 30 = 460.
    EXPECT_FLOAT_EQ(rt->GetRect().width, 460);
    auto centred = parent->GetGameObject()->Find("centred")->GetTransform().As<RectTransform>();
    // This element's anchors meet at the parent's pivot, so the anchored position comes out equal
    // to the local one. With other anchors the two would differ by the anchor's place.
    centred->SetLocalPosition({30, 40, 5});
    EXPECT_EQ(centred->AnchoredPosition(), (Vector2{30, 40}));
    EXPECT_FLOAT_EQ(centred->AnchoredPosition3D().z, 5);
    // Placed under another parent keeping local values, it keeps its anchored placement.
    auto other = Ui("other", nullptr);
    other->SetSizeDelta({100, 100});
    auto corner = parent->GetGameObject()->Find("top-right")->GetTransform().As<RectTransform>();
    corner->GetGameObject()->SetParent(other->GetGameObject(), false);
    EXPECT_EQ(corner->AnchoredPosition(), (Vector2{-5, -5}));
    // The new parent is 100 wide, so its right edge is at 50 and the offset of -5 gives 45. The
    // local position is worked out anew; the anchored one is what survives the move.
    EXPECT_NEAR(corner->LocalPosition().x, 45, 1e-3);
}

// The layout of a screen turned from 720 x 1280 to 1280 x 720, with the scaler matching width or height.
TEST(CanvasLayout, FollowsAResizeForEachScalerMatch) {
    // Rows with the same match are run in turn on one set of objects, portrait before landscape,
    // so the second of each pair tests the resize itself and not a fresh layout.
    struct Case {
        int width, height;
        float match;
        // The scale is the screen side that is matched over the reference side. Matching width at
        // 1280 x 720 gives 1280 / 720 = 1.778 and a height of 720 / 1.778 = 405; matching height
        // gives 720 / 1280 = 0.5625 and a width of 1280 / 0.5625 = 2275.556.
        Vector2 canvas;     // canvas units
        // Half the canvas less the offset of (-20, -30): for 720 x 405 that is 360 - 20 = 340 and
        // 202.5 - 30 = 172.5.
        Vector2 corner;     // local position of the top-right element's pivot
        Vector2 stretched;  // size of the element stretched with 10-unit margins
        // A cell and its gap take 110. A width of 720 holds six columns, so ten cells need two
        // rows, 100 + 10 + 100 = 210; a width of 2275 holds all ten in one row of 100.
        float gridHeight;   // the grid of 10 cells fitted to its rows
    } cases[] = {
        {720, 1280, 0, {720, 1280}, {340, 610}, {700, 1260}, 210},
        {1280, 720, 0, {720, 405}, {340, 172.5f}, {700, 385}, 210},
        {720, 1280, 1, {720, 1280}, {340, 610}, {700, 1260}, 210},
        {1280, 720, 1, {2275.556f, 1280}, {1117.778f, 610}, {2255.556f, 1260}, 100},
    };
    // The match is set once for each app, so each value gets a scene of its own.
    for (float match : {0.0f, 1.0f}) {
        TestApp t;
        auto canvasGo = GameObject::Create("Canvas");
        auto canvas = canvasGo->AddComponent<Canvas>();
        canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
        auto scaler = canvasGo->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({720, 1280});
        scaler->SetMatchWidthOrHeight(match);
        auto corner = Ui("corner", canvasGo);
        corner->Set({1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 50});
        auto stretched = Ui("stretched", canvasGo);
        stretched->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
        auto grid = Ui("grid", canvasGo);
        // Stretched along the top edge with a height of 0: the width follows the canvas, and the
        // height is left for the fitter to fill in from the number of rows.
        grid->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
        auto layout = grid->GetGameObject()->AddComponent<GridLayoutGroup>();
        layout->SetCellSize({100, 100});
        layout->SetSpacing({10, 10});
        grid->GetGameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < 10; ++i)
            Ui("cell" + std::to_string(i), grid->GetGameObject());
        for (auto& c : cases) {
            // Comparing the floats exactly is fine here, since both sides come from the literals 0
            // and 1.
            if (c.match != match) continue;
            std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " match " +
                               std::to_string(static_cast<int>(match));
            t.App().SetScreenSize(c.width, c.height);
            // The new size reaches the canvas and its layout during a frame, so the rects may be
            // read only after this step.
            t.StepFrames(1);
            Rect r = canvas->GetRectTransform()->GetRect();
            EXPECT_NEAR(r.width, c.canvas.x, 0.01) << what;
            EXPECT_NEAR(r.height, c.canvas.y, 0.01) << what;
            EXPECT_NEAR(corner->LocalPosition().x, c.corner.x, 0.01) << what;
            EXPECT_NEAR(corner->LocalPosition().y, c.corner.y, 0.01) << what;
            EXPECT_NEAR(stretched->GetRect().width, c.stretched.x, 0.01) << what;
            EXPECT_NEAR(stretched->GetRect().height, c.stretched.y, 0.01) << what;
            EXPECT_NEAR(grid->GetRect().height, c.gridHeight, 0.01) << what;
            // In screen pixels the stretched element keeps its margins scaled: 10 units each side.
            Vector3 w[4];
            // Corner 0 is the lower left and corner 2 the upper right. In an overlay canvas world
            // units are screen pixels, so at a scale of 1.778 the margin of 10 units is 17.78
            // pixels.
            stretched->GetWorldCorners(w);
            EXPECT_NEAR(w[0].x, 10 * c.width / c.canvas.x, 0.05) << what;
            EXPECT_NEAR(w[2].y, c.height - 10 * c.height / c.canvas.y, 0.05) << what;
        }
    }
}

TEST(LayoutGroups, ShareSpaceByMinPreferredAndFlexibleSizes) {
    TestApp t;
    auto canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    auto row = Ui("row", canvasGo);
    // With its pivot at the top left, the row's left and top edges are at 0 in its own space and y
    // below the top is negative, which the checks on the children rely on.
    row->Set({0, 1}, {0, 1}, {0, 1}, {0, 0}, {400, 60});
    auto h = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    h->SetPadding({5, 5, 4, 4});
    h->SetSpacing(10);
    // With force-expand off, the spare width goes to the flexible child alone, and below the
    // children keep their height of 30 instead of filling the row.
    h->SetChildForceExpandWidth(false);
    h->SetChildForceExpandHeight(false);
    // Padding and the two gaps leave 400 - 10 - 20 = 370. The first two children take 50 and 100,
    // and the third, the only one with a flexible share, gets the remaining 220. Each x is the
    // previous one plus its width and a gap of 10: 5, 65, 175.
    struct Child {
        float preferred, flexible;
        float x, width;
    } children[] = {{50, -1, 5, 50}, {100, -1, 65, 100}, {0, 1, 175, 220}};
    std::vector<Ref<RectTransform>> rects;
    for (auto& c : children) {
        auto rt = Ui("c", row->GetGameObject());
        auto le = rt->GetGameObject()->AddComponent<LayoutElement>();
        le->SetPreferredWidth(c.preferred);
        le->SetFlexibleWidth(c.flexible);
        le->SetPreferredHeight(30);
        rects.push_back(rt);
    }
    auto ignored = Ui("ignored", row->GetGameObject());
    ignored->GetGameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    // A position the group would not hand out, so finding it unchanged after the frame shows the
    // element was passed over. It takes no gap either, or the widths above would not add up.
    ignored->SetAnchoredPosition({-77, 0});
    t.StepFrames(1);
    for (size_t i = 0; i < rects.size(); ++i) {
        Rect r = rects[i]->GetRect();
        // A local position is that of the pivot, so the rect's x is added to get the left edge in
        // the row's space whatever pivot the group gives its children.
        EXPECT_NEAR(rects[i]->LocalPosition().x + r.x, children[i].x, 0.01) << i;
        EXPECT_NEAR(r.width, children[i].width, 0.01) << i;
        EXPECT_NEAR(r.height, 30, 0.01) << i;
        EXPECT_NEAR(rects[i]->LocalPosition().y + r.yMax(), -4, 0.01) << i;  // below the top padding
    }
    EXPECT_EQ(ignored->AnchoredPosition(), (Vector2{-77, 0}));

    // A column grows with its rows when fitted; a grid with fixed columns from the top-right corner.
    auto column = Ui("column", canvasGo);
    // The height starts at 0 and has to come from the fitter, which asks the layout group on the
    // same object for its preferred size.
    column->Set({0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 0});
    auto v = column->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    v->SetSpacing(5);
    v->SetChildForceExpandHeight(false);
    column->GetGameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i)
        Ui("r", column->GetGameObject())
            ->GetGameObject()
            ->AddComponent<LayoutElement>()
            ->SetPreferredHeight(40);
    auto grid = Ui("grid", canvasGo);
    grid->Set({0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 300});
    auto g = grid->GetGameObject()->AddComponent<GridLayoutGroup>();
    g->SetCellSize({50, 50});
    g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->SetConstraintCount(3);
    g->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    std::vector<Ref<RectTransform>> cells;
    for (int i = 0; i < 4; ++i)
        cells.push_back(Ui("cell", grid->GetGameObject()));
    t.StepFrames(1);
    EXPECT_NEAR(column->GetRect().height, 3 * 40 + 2 * 5, 0.01);
    // The left edge of a cell in the grid's space, independent of the cell's pivot.
    auto cellX = [](const Ref<RectTransform>& c) { return c->LocalPosition().x + c->GetRect().x; };
    // Three columns of 50 make a block 150 wide at the left of the 300-wide grid. Starting on the
    // right therefore means x 100, the last column of the block, and not the right edge of the
    // grid.
    EXPECT_NEAR(cellX(cells[0]), 100, 0.01);  // first cell in the right-most column
    EXPECT_NEAR(cellX(cells[2]), 0, 0.01);
    EXPECT_NEAR(cellX(cells[3]), 100, 0.01);  // second row starts again on the right
    // The fourth cell opens the second row, whose top is one cell height of 50 below the grid's
    // top, as no spacing is set.
    EXPECT_NEAR(cells[3]->LocalPosition().y + cells[3]->GetRect().yMax(), -50, 0.01);

    // A row added later is laid out at the next frame.
    Ui("r", column->GetGameObject())->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(40);
    t.StepFrames(1);
    EXPECT_NEAR(column->GetRect().height, 4 * 40 + 3 * 5, 0.01);
}

// The text acts as the source of the preferred size and the fitter on the same object applies it,
// so a new string has to change the width at the next frame without further calls.
TEST(LayoutGroups, FitterFollowsTextSize) {
    TestApp t;
    auto canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    auto label = Ui("label", canvasGo);
    auto text = label->GetGameObject()->AddComponent<Text>();
    text->SetFontSize(30);
    // Wrapping would tie the preferred width to the rect the fitter is setting; with overflow the
    // line stays whole and its width depends on the string alone.
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    auto fitter = label->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    text->SetText("Hi");
    t.StepFrames(1);
    float shortWidth = label->GetRect().width;
    text->SetText("Hi there, a longer line");
    t.StepFrames(1);
    // A width near 0 would make the ratio below meaningless, so this makes sure that glyphs were
    // really measured.
    EXPECT_GT(shortWidth, 10);
    EXPECT_GT(label->GetRect().width, 4 * shortWidth);
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::MinSize);  // a text's minimum is 0
    t.StepFrames(1);
    EXPECT_EQ(label->GetRect().width, 0);
}

TEST(SafeArea, IsTheWindowUnlessSimulated) {
    TestApp t;
    EXPECT_EQ(SafeArea::Get(), (Rect{0, 0, 720, 1280}));
    t.App().Service<Device>().Overrides().safeArea = Rect{0, 60, 720, 1400};
    // The simulated area would end at 60 + 1400 = 1460, above the window's 1280. Its lower edge is
    // kept and the height is cut to 1280 - 60 = 1220.
    EXPECT_EQ(SafeArea::Get(), (Rect{0, 60, 720, 1220}));  // kept inside the window
    t.App().Service<Device>().Overrides().safeArea.reset();
    EXPECT_EQ(SafeArea::Get(), (Rect{0, 0, 720, 1280}));
}
