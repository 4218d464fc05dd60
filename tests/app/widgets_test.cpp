// The game's widgets on plain scene objects: the recycling list's geometry, its recycling and release, and
// the switch, the extended toggle and button, the toggle colours, the day-grid spacing and the limited
// fitter.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/ui/ex_button.h"
#include "app/ui/ex_toggle.h"
#include "app/ui/grid_fix.h"
#include "app/ui/limit_content_size_fitter.h"
#include "app/ui/loop_scroll_rect.h"
#include "app/ui/switch_button.h"
#include "app/ui/toggle_graphic_color.h"
#include "engine/core/game_object.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/support/test_app.h"

using namespace solitaire;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using testing_support::TestApp;

namespace {

// Builds small scene trees around a fresh TestApp, drives one widget at a time through its public
// calls and compares the resulting state with worked numbers. The list tests share a fixture that
// prepares a view, its content and an inactive cell template, and leaves the call to Init to each
// test. They then move the content by hand, step a frame and read back which indexes the cell
// objects carry and which of them are active. The other tests build their own objects, and step
// frames only where the widget's result arrives later, as with a fade or a delayed grid fix.
Ref<engine::RectTransform> Ui(const std::string& name, const Ref<GameObject>& parent = nullptr) {
    return GameObject::Create(name, parent)->AddComponent<engine::RectTransform>();
}

// A vertical or horizontal list of cells 200 x 200 in a view, its content a child pivoted top-left and the
// cell template outside it.
struct ListFixture {
    explicit ListFixture(Vector2 view, bool horizontal = false) {
        auto root = Ui("list");
        root->SetSizeDelta(view);
        auto content = Ui("content", root->GetGameObject());
        // With a top-left pivot, cell positions run right as positive x and down as negative y, so
        // scrolling down raises the content's y and scrolling right lowers its x.
        content->SetPivot({0, 1});
        auto cell = Ui("cell", root->GetGameObject());
        cell->SetSizeDelta({200, 200});
        // The template is inactive and a sibling of the content, so it is neither visible nor
        // among the cells that the tests count.
        cell->GetGameObject()->SetActive(false);
        list = root->GetGameObject()->AddComponent<LoopScrollRect>();
        list->initAwake = false;
        list->SetContent(content);
        list->SetHorizontal(horizontal);
        list->SetVertical(!horizontal);
        list->item = cell->GetGameObject();
        list->spacing = 20;
        list->top = 10;
    }
    // The indexes of the active cell objects, and of every one in creation order.
    std::set<int> Shown() const {
        std::set<int> shown;
        for (auto& cell : list->ItemList())
            if (cell->GetGameObject()->ActiveSelf()) shown.insert(cell->index());
        return shown;
    }
    // Hidden spares are included here, so this shows whether an object was given another index
    // even when the visible set is unchanged.
    std::vector<int> Indexes() const {
        std::vector<int> out;
        for (auto& cell : list->ItemList())
            out.push_back(cell->index());
        return out;
    }
    Ref<LoopScrollRect> list;
};

// The upper bound is exclusive: Range(4, 16) holds 4 to 15.
std::set<int> Range(int from, int to) {
    std::set<int> out;
    for (int i = from; i < to; ++i)
        out.insert(i);
    return out;
}

}  // namespace

TEST(LoopScrollRect, AVerticalListMakesAPoolOfTheVisibleRowsPlusTwoAndRecyclesItWhileScrolling) {
    // The app is declared before the fixture and therefore destroyed after it, so the fixture's
    // references go while the app still exists.
    TestApp app;
    ListFixture f({500, 900});
    int changes = 0;
    f.list->Init(100, nullptr, nullptr);
    // Two 200-wide cells leave 100 of the 500-wide view, split evenly over three gaps: left
    // margin, middle and right margin.
    EXPECT_NEAR(f.list->_xSpace, 100.0f / 3, 1e-3);
    EXPECT_NEAR(f.list->left, 100.0f / 3, 1e-3);
    EXPECT_EQ(f.list->displayColCount, 2);
    // One row takes 200 + 20 = 220, and 900 / 220 gives 4 whole rows. Two spare rows make 6, times
    // 2 columns is the pool of 12 checked below.
    EXPECT_EQ(f.list->displayRowCount, 4);
    EXPECT_EQ(f.list->colCount, 2);
    EXPECT_EQ(f.list->rowCount, 50);
    // The height is the top margin plus 50 full row steps, 10 + 50 * 220, so the spacing after the
    // last row counts too.
    EXPECT_NEAR(f.list->Content()->SizeDelta().y, 11010, 1e-2);
    ASSERT_EQ(f.list->ItemList().size(), 12u);
    EXPECT_EQ(f.Shown(), Range(0, 12));
    // Cell 3: column 1, row 1.
    auto pos = f.list->GetIndexPos(3);
    EXPECT_NEAR(pos.x, 100.0f / 3 + 200 + 100.0f / 3, 1e-3);
    EXPECT_NEAR(pos.y, -(10 + 220), 1e-3);
    // Subscribing after Init keeps the indexes assigned during the build out of the count.
    for (auto& cell : f.list->ItemList())
        cell->OnIndexChanged.Add([&](int) { ++changes; });

    // Row 1 spans 230 to 430 below the content's top, so at 450 the first two rows have left the
    // view and row 2, starting at 450, is the first one shown.
    f.list->Content()->SetAnchoredPosition({0, 450});
    app.StepFrames(1);
    EXPECT_EQ(f.Shown(), Range(4, 16)) << "the rows of 0, 1 and 2, 3 moved to the bottom as 12..15";
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(f.list->ItemList().size(), 12u) << "scrolling makes nothing";

    // This is the very end of the scroll range, 11010 - 900. The first visible row is (10110 - 10)
    // / 220 = 45, index 90. Six pool rows from there would reach index 101, so the two objects
    // past 99 must be hidden.
    f.list->Content()->SetAnchoredPosition({0, 10110});
    app.StepFrames(1);
    EXPECT_EQ(f.Shown(), Range(90, 100)) << "past the last cell the pool objects are hidden";

    f.list->Content()->SetAnchoredPosition({0, 0});
    app.StepFrames(1);
    // Jumping back over many rows in one frame must return each object to the index it was built
    // with, not merely show the right set.
    EXPECT_EQ(f.Indexes(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(f.Shown(), Range(0, 12));
}

TEST(LoopScrollRect, CellsThatAllFitGetAnObjectEachAndReleaseGoesThroughTheOwner) {
    TestApp app;
    // The view holds 6 whole rows, so the usual pool would be 8 rows or 16 objects. Ten cells need
    // fewer, and the pool is capped at the cell count.
    ListFixture f({500, 1350});
    std::vector<Ref<GameObject>> made;
    int destroyed = 0;
    // Each clone is recorded in order across both builds, so made[10] is the first cell of the
    // second build.
    auto make = [&] {
        made.push_back(GameObject::Instantiate(f.list->item));
        return made.back();
    };
    // The destroyer only counts its calls. It leaves the cells alive, which lets the test tell the
    // owner's duty from the list's own.
    f.list->Init(10, make, [&] { ++destroyed; });
    EXPECT_EQ(made.size(), 10u);
    EXPECT_EQ(f.Shown(), Range(0, 10));
    for (auto& go : made)
        EXPECT_EQ(go->Parent(), f.list->Content()->GetGameObject())
            << "the list takes the cells under its content";

    f.list->Content()->SetAnchoredPosition({0, 300});
    app.StepFrames(1);
    EXPECT_EQ(f.Indexes(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << "nothing is recycled";

    f.list->Init(3, make, nullptr);
    // One call for ten cells: the destroyer runs once per release, not once per cell.
    EXPECT_EQ(destroyed, 1) << "a new build releases the old one through its destroyer";
    for (size_t i = 0; i < 10; ++i)
        EXPECT_TRUE(made[i]) << "the owner's destroyer alone destroys its cells";
    f.list->Release();
    EXPECT_TRUE(f.list->ItemList().empty());
    // The vector still holds this reference, so false means that the object itself was destroyed,
    // not that the reference was cleared.
    EXPECT_FALSE(made[10]) << "without a destroyer the list destroys its cells at once";
    EXPECT_FALSE(f.list->inited());

    // A count of zero logs an error and makes no cells, yet the list still counts as initialised.
    f.list->Init(0, make, nullptr);
    EXPECT_TRUE(app.Logs().Contains(engine::LogLevel::Error, "未设定数量"));
    EXPECT_TRUE(f.list->ItemList().empty());
    EXPECT_TRUE(f.list->inited());
}

TEST(LoopScrollRect, FocusIndexStopsAtTheEndOfTheContent) {
    TestApp app;
    ListFixture f({500, 900});
    f.list->controlSize = true;
    f.list->itemSize = {200, 200};
    f.list->Init(100, nullptr, nullptr);
    f.list->FocusIndex(10);
    // Index 10 is the first cell of row 5, whose top edge is 10 + 5 * 220 = 1110.
    EXPECT_NEAR(f.list->Content()->AnchoredPosition().y, 10 + 5 * 220, 1e-3);
    f.list->FocusIndex(99);
    // Row 49 starts at 10790, but scrolling there would leave the view mostly empty. The position
    // stops at 11000 - 880 = 10120, four row steps before the end of the rows.
    EXPECT_NEAR(f.list->Content()->AnchoredPosition().y, 220 * 50 - 220 * 4, 1e-3);
    app.StepFrames(1);
    EXPECT_TRUE(f.Shown().count(99));
}

TEST(LoopScrollRect, AHorizontalListRecyclesColumnsAndNeverWrapsASpareIntoTheNextRow) {
    TestApp app;
    // A height of 470 fits two 220 steps. Indexes run along the rows, so the upper row is 0, 1, 2
    // and the lower one 3, 4, 5.
    ListFixture f({500, 470}, true);
    // Two rows of two visible columns; 6 cells make 3 columns, one more than the view shows.
    f.list->Init(6, nullptr, nullptr);
    ASSERT_EQ(f.list->displayRowCount, 2);
    ASSERT_EQ(f.list->colCount, 3);
    // Two visible columns plus two spare ones, times two rows, make 8 objects for 6 cells, so two
    // stay hidden. Counting on past column 2 of the upper row would give index 3, which belongs to
    // the lower row, so a spare must not take it.
    ASSERT_EQ(f.list->ItemList().size(), 8u);
    EXPECT_EQ(f.Shown(), (std::set<int>{0, 1, 2, 3, 4, 5}));
    for (auto& cell : f.list->ItemList()) {
        if (!cell->GetGameObject()->ActiveSelf()) continue;
        // A cell's y must match its own index; a spare wrapped into the wrong row would show up
        // here.
        EXPECT_EQ(cell->rectTransform()->AnchoredPosition().y, f.list->GetIndexPos(cell->index()).y);
    }

    f.list->Content()->SetAnchoredPosition({-400, 0});
    app.StepFrames(1);
    EXPECT_EQ(f.Shown(), (std::set<int>{1, 2, 4, 5})) << "the first column stays within its range";
    f.list->FocusIndex(2);
    // Column 2 cannot reach the left edge, so the content stops where its right end, the left
    // margin plus three column steps, meets the right edge of the 500-wide view.
    EXPECT_NEAR(f.list->Content()->AnchoredPosition().x, -(f.list->left + 3 * (200 + f.list->_xSpace) - 500),
                1e-3);
}

TEST(SwitchButton, SettingTheStateAlwaysRaisesTheEventAndInitValueNever) {
    TestApp app;
    auto go = Ui("switch")->GetGameObject();
    auto on = GameObject::Create("on", go), off = GameObject::Create("off", go);
    auto light = GameObject::Create("lightDi", go);
    light->SetActive(false);
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    auto sw = go->AddComponent<SwitchButton>();
    sw->onObj = on;
    sw->offObj = off;
    std::vector<bool> events;
    sw->onValueChanged.AddListener([&](bool v) { events.push_back(v); });

    // The second argument sets interactable. The later isOn calls still change the state and raise
    // events while it is false, so it does not block code.
    sw->InitValue(true, false);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    EXPECT_FALSE(sw->interactable());
    // The switch is already on from InitValue, so this proves that setting an unchanged value
    // still raises the event.
    sw->isOn(true);
    sw->isOn(false);
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_TRUE(off->ActiveSelf());

    engine::PointerEventData press;
    press.selectedObject = go;
    sw->OnPointerDown(press);
    EXPECT_FALSE(light->ActiveSelf()) << "only option buttons light up";
    go->SetTag(SwitchButton::kOptionTag);
    sw->OnPointerDown(press);
    EXPECT_TRUE(light->ActiveSelf());
    sw->OnPointerUp(press);
    EXPECT_FALSE(light->ActiveSelf());
}

TEST(ExToggle, ShowsItsObjectsOnEveryChangeWithOrWithoutTheEvent) {
    TestApp app;
    auto go = Ui("toggle")->GetGameObject();
    auto on = GameObject::Create("on", go);
    auto toggle = go->AddComponent<ExToggle>();
    toggle->onObj = on;
    int events = 0;
    toggle->onValueChanged.AddListener([&](bool) { ++events; });
    toggle->SetIsOn(true);
    EXPECT_TRUE(on->ActiveSelf());
    // The silent setter must still update the object; the event count of 1 comes from SetIsOn
    // alone.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(on->ActiveSelf()) << "no off object: only the on object shows the state";
    EXPECT_EQ(events, 1);
}

TEST(ExButton, ListedGraphicsFadeToTheStatesColourWithoutTheMultiplier) {
    TestApp app;
    auto go = Ui("button")->GetGameObject();
    go->AddComponent<engine::Image>();
    auto label = GameObject::Create("label", go)->AddComponent<engine::Image>();
    auto button = go->AddComponent<ExButton>();
    auto colors = button->Colors();
    // A multiplier of 2 would make a tint that applied it differ from the plain disabled colour
    // expected below.
    colors.colorMultiplier = 2;
    colors.fadeDuration = 0.1f;
    button->SetColors(colors);
    button->graphicList = {label};
    button->SetInteractable(false);
    // The frames let the 0.1 second fade finish; read earlier, the tint could still be between two
    // colours.
    app.StepFrames(12);
    auto tint = label->Tint();
    EXPECT_NEAR(tint.r, colors.disabledColor.r, 1e-3);
    EXPECT_NEAR(tint.a, colors.disabledColor.a, 1e-3);
}

TEST(ToggleGraphicColor, ColoursByTheToggleAndDoesNothingWithoutOne) {
    TestApp app;
    auto go = Ui("toggle")->GetGameObject();
    auto image = GameObject::Create("image", go)->AddComponent<engine::Image>();
    auto toggle = go->AddComponent<engine::Toggle>();
    auto holder = GameObject::Create("colours", go);
    // The holder stays inactive until the toggle and list are set, so activating it applies the
    // off colour to the image straight away.
    holder->SetActive(false);
    auto colours = holder->AddComponent<ToggleGraphicColor>();
    colours->toggle = toggle;
    colours->list = {image};
    holder->SetActive(true);
    EXPECT_EQ(image->GetColor(), colours->OffColor);
    toggle->SetIsOn(true);
    EXPECT_EQ(image->GetColor(), colours->OnColor);

    auto lone = GameObject::Create("lone", go);
    lone->SetActive(false);
    auto none = lone->AddComponent<ToggleGraphicColor>();
    none->list = {image};
    // A colour set by hand shows whether activating the component without a toggle touches its
    // listed image.
    image->SetColor({0.2f, 0.2f, 0.2f, 1});
    lone->SetActive(true);
    EXPECT_EQ(image->GetColor(), (engine::Color{0.2f, 0.2f, 0.2f, 1}));
}

TEST(GridFix, SpreadsSevenColumnsOverTheFollowedWidthTwoFramesLater) {
    TestApp app;
    // Seven cells of 80 take 560 and six gaps of 23.333 take 140, which leaves 20 of the 720
    // unused.
    EXPECT_NEAR(GridFix::Spacing(720, 80), 23.333f, 1e-3);
    auto follow = Ui("follow");
    follow->SetSizeDelta({720, 100});
    auto grid = Ui("grid");
    auto layout = grid->GetGameObject()->AddComponent<engine::GridLayoutGroup>();
    layout->SetCellSize({80, 80});
    layout->SetSpacing({5, 7});
    auto fix = grid->GetGameObject()->AddComponent<GridFix>();
    fix->follow = follow;
    fix->Fix();
    // Fix only schedules the change, so the old spacing is still in place right after the call.
    EXPECT_EQ(layout->Spacing().x, 5);
    app.StepFrames(3);
    EXPECT_NEAR(layout->Spacing().x, 23.333f, 1e-3);
    // The fix replaces the horizontal spacing and must keep the vertical one.
    EXPECT_EQ(layout->Spacing().y, 7);
}

TEST(LimitContentSizeFitter, ClampsThePreferredWidthOnlyWhenLimited) {
    TestApp app;
    for (bool limit : {true, false}) {
        auto rect = Ui("fitted");
        auto element = rect->GetGameObject()->AddComponent<engine::LayoutElement>();
        element->SetPreferredWidth(500);
        auto fitter = rect->GetGameObject()->AddComponent<LimitContentSizeFitter>();
        fitter->limitWidth = limit;
        fitter->minMaxWidth = {100, 300};
        fitter->horizontalFit(LimitContentSizeFitter::FitMode::PreferredSize);
        // The layout pass is called directly, so the width can be read without stepping a frame.
        // The preferred 500 is cut to the maximum of 300 when limited and kept otherwise.
        fitter->SetLayoutHorizontal();
        EXPECT_EQ(rect->GetRect().width, limit ? 300 : 500);
    }
}
