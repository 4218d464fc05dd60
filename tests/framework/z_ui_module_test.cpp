// Panels through the UI module: open and close requests in their timing, load order and failures, the
// camera stack sort and the full-screen pass, input while opening, atlas release and reload, the top panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/entry/z.h"
#include "framework/ui/z_panel_machine.h"
#include "tests/framework/ui_fixture.h"

using namespace Zanvo;
using engine::Ref;
using engine::Time;
using testing_support::PanelTemplate;
using testing_support::UiWorld;

namespace {

// What the panels and the module did, with the frame of each.
struct Journal {
    std::vector<std::string> lines;
    // Lines have the form text@frame, such as "A:Opened@12"; Has and FrameOf rely on the "@" right
    // after the text.
    void Add(const std::string& line) { lines.push_back(line + "@" + std::to_string(Time::FrameCount())); }
    std::string Joined() const {
        std::string out;
        for (const auto& l : lines)
            out += (out.empty() ? "" : " ") + l;
        return out;
    }
    // The "@" is part of the match, so "A.Open" finds neither "A.Opened@12" nor
    // "A.Open(direct)@12".
    bool Has(const std::string& prefix) const {
        for (const auto& l : lines)
            if (l.rfind(prefix + "@", 0) == 0) return true;
        return false;
    }
    // Gives the frame of the first matching line only, or -1 if there is none. Clear the lines
    // before reusing a text, or an older entry answers.
    int64_t FrameOf(const std::string& prefix) const {
        for (const auto& l : lines)
            if (l.rfind(prefix + "@", 0) == 0) return std::stoll(l.substr(prefix.size() + 1));
        return -1;
    }
};

// Writes each panel hook into the journal, marking direct calls and opens that carry arguments.
// Hook lines use a dot, as in "A.Opened", while the state changes that Start listens to use a
// colon, as in "A:Opened", so the order of the two can be compared. Level updates go into levels
// instead and do not disturb the journal.
class TracePanel : public ZPanel {
public:
    TracePanel(std::string panelName, std::string address, Journal* journal, bool fullScreen = false,
               int32_t depth = kDynamicDepth)
        : ZPanel(std::move(address), fullScreen, depth), name(std::move(panelName)), journal_(journal) {}
    std::string name;
    std::vector<int> levels;

    void UpdateLevels(int index) override { levels.push_back(index); }
    void Open(bool direct, const ZPanelArgs& args) override {
        journal_->Add(name + ".Open" + (direct ? "(direct)" : "") + (args.empty() ? "" : "+args"));
    }
    void Opened() override { journal_->Add(name + ".Opened"); }
    void Close(bool direct) override { journal_->Add(name + ".Close" + (direct ? "(direct)" : "")); }
    void Closed() override { journal_->Add(name + ".Closed"); }

private:
    // Borrowed, not owned: the journal has to outlive the panel.
    Journal* journal_;
};

std::string Address(const std::string& name) {
    return "Assets/ZBundles/Panels/" + name + ".prefab";
}

// Each panel needs a class of its own because the typed calls, such as OpenPanel<PanelA> and
// GetPanel<PanelA>, find a registered panel by its class. The name goes into the journal, the file
// into the template address.
#define PANEL(Type, name, file)                                            \
    class Type : public TracePanel {                                       \
    public:                                                                \
        Type(Journal* j, bool full = false, int32_t depth = kDynamicDepth) \
            : TracePanel(name, Address(file), j, full, depth) {}           \
    };
PANEL(PanelA, "A", "panelA")
PANEL(PanelB, "B", "panelB")
PANEL(PanelC, "C", "panelC")
PANEL(PanelD, "D", "panelD")
PANEL(FixedPanel, "F", "fixedPanel")
PANEL(MissingPanel, "M", "missingPanel")
PANEL(BrokenPanel, "X", "brokenPanel")
PANEL(PlacedPanel, "P", "placedPanel")
PANEL(OwnClipPanel, "O", "ownClipPanel")
PANEL(NoClipPanel, "N", "noClipPanel")
#undef PANEL

// A world with panel templates A..D, the fixed panel and the panel with its own clips in the catalog.
struct PanelTest : ::testing::Test {
    Journal journal;  // outlives the world, whose shutdown closes the panels
    UiWorld world;

    // Templates are added before the content is opened. Two panels get none on purpose:
    // MissingPanel, to fail, and PlacedPanel, whose object its test creates by hand.
    void SetUp() override {
        for (const char* name : {"panelA", "panelB", "panelC", "panelD", "fixedPanel"})
            world.assets.AddTemplate(Address(name), PanelTemplate(name));
        // The template is in the catalog but names an unknown component type, so the failure comes
        // when the object is made, not when the address is looked up.
        world.assets.AddTemplate(Address("brokenPanel"),
                                 R"({"name": "brokenPanel", "components": [{"type": "NoSuchType"}]})");
        // Its own "opening" clip lasts 0.5 s, which tells it apart from the clip that other panels
        // take from the canvas template.
        world.assets.AddTemplate(Address("ownClipPanel"),
                                 PanelTemplate("ownClipPanel", "[1, 1, 1, 1]",
                                               R"({"type": "Animation", "playAutomatically": false, "clips": [
                {"name": "opening", "length": 0.5, "curves": [{"path": "", "property": "scale.x",
                 "keys": [[0, 0.5], [0.5, 1]]}]}]})"));
        // Has an Animation component with an empty clip list, so opening and closing it cannot
        // depend on a clip.
        world.assets.AddTemplate(
            Address("noClipPanel"),
            PanelTemplate("noClipPanel", "[1, 1, 1, 1]",
                          R"({"type": "Animation", "playAutomatically": false, "clips": []})"));
        world.OpenContent();
    }

    // Registers the panels on the UI module and follows every state change.
    void Start(const std::vector<ZPanel::Ptr>& panels) {
        world.MakeEntry(panels);
        ASSERT_TRUE(world.ui());
        // The state's value indexes the names, so their order must match EPanelState. The cast is
        // unchecked: register only panels derived from TracePanel through this helper.
        world.ui()->onPanelStateChange.Add([this](const ZPanel::Ptr& p, EPanelState s) {
            const char* names[] = {"Closed", "Opening", "Opened", "Closing"};
            journal.Add(static_cast<TracePanel&>(*p).name + ":" + names[static_cast<int>(s)]);
        });
    }
    // Returns a callback that journals the given text, so the frame and order of a callback can be
    // compared with the hooks.
    ZUIModule::PanelCallback Note(const std::string& what) {
        return [this, what](const ZPanel::Ptr&) { journal.Add(what); };
    }
    // Steps the world until the open callback arrives and returns false if Pump gives up first.
    // Direct is the default here, so a test that wants the clip has to pass false.
    bool OpenAndWait(const ZPanel::Ptr& panel, bool direct = true) {
        bool opened = false;
        world.ui()->OpenPanel(panel, direct, [&](const ZPanel::Ptr&) { opened = true; });
        return world.Pump([&] { return opened; });
    }
    bool CloseAndWait(const ZPanel::Ptr& panel, bool direct = true) {
        bool closed = false;
        world.ui()->ClosePanel(panel, direct, [&](const ZPanel::Ptr&) { closed = true; });
        return world.Pump([&] { return closed; });
    }
};

engine::Vector3 CameraPosition(const ZPanel::Ptr& panel) {
    return panel->camera()->GetGameObject()->TransformRef().Position();
}

}  // namespace

TEST_F(PanelTest, DirectOpenReachesOpenedInOneUpdateAndAClipOpenWaitsForTheClip) {
    auto a = Make<PanelA>(&journal);
    auto b = Make<PanelB>(&journal);
    Start({a, b});

    EXPECT_TRUE(world.ui()->OpenPanel<PanelA>(true, Note("a.callback"), {42}));
    ASSERT_TRUE(world.Pump([&] { return journal.Has("a.callback"); }));
    int64_t f = journal.FrameOf("a.callback");
    const std::string at = "@" + std::to_string(f);
    // All five lines carry one frame, in a fixed order: each hook runs before its state change is
    // announced, and the request's callback comes last.
    EXPECT_EQ(journal.Joined(), "A.Open(direct)+args" + at + " A:Opening" + at + " A.Opened" + at +
                                    " A:Opened" + at + " a.callback" + at);
    EXPECT_FALSE(a->animation()->IsPlaying());
    EXPECT_TRUE(a->isOpened());
    EXPECT_TRUE(a->canvasGroup()->Interactable());
    EXPECT_TRUE(a->canvasGroup()->BlocksRaycasts());
    EXPECT_TRUE(a->camera()->Enabled());
    EXPECT_FLOAT_EQ(a->camera()->FarClipPlane(), 200);
    EXPECT_TRUE(a->canvas()->Enabled());

    // Not direct: the "opening" clip plays and input stays off until it is done.
    journal.lines.clear();
    EXPECT_TRUE(world.ui()->OpenPanel<PanelB>(false, Note("b.callback")));
    ASSERT_TRUE(world.Pump([&] { return journal.Has("B:Opening"); }));
    EXPECT_TRUE(b->animation()->IsPlaying("opening"));
    EXPECT_TRUE(b->requestOpened());
    EXPECT_FALSE(b->canvasGroup()->Interactable());
    // Not interactable but still blocking raycasts: the panel ignores clicks itself and also keeps
    // them from the panels beneath it.
    EXPECT_TRUE(b->canvasGroup()->BlocksRaycasts());
    ASSERT_TRUE(world.Pump([&] { return journal.Has("b.callback"); }));
    int64_t opening = journal.FrameOf("B:Opening"), opened = journal.FrameOf("B:Opened");
    EXPECT_GE(opened - opening, 15);  // 0.25 s at 60 frames a second
    EXPECT_EQ(journal.FrameOf("b.callback"), opened);
    EXPECT_TRUE(b->canvasGroup()->Interactable());

    // Closing: input off at once, the camera back at rest once the clip is done, out of the stack.
    journal.lines.clear();
    world.ui()->ClosePanel<PanelB>(false, Note("b.closed"));
    // Checked without a step in between, so ClosePanel must switch input off inside the call and
    // not at the next update.
    EXPECT_FALSE(b->canvasGroup()->Interactable());
    EXPECT_FALSE(b->canvasGroup()->BlocksRaycasts());
    EXPECT_FALSE(b->graphicRaycaster()->Enabled());
    ASSERT_TRUE(world.Pump([&] { return journal.Has("b.closed"); }));
    EXPECT_GE(journal.FrameOf("B:Closed") - journal.FrameOf("B:Closing"), 15);
    EXPECT_TRUE(b->isClosed());
    EXPECT_FALSE(b->camera()->Enabled());
    EXPECT_FALSE(b->canvas()->Enabled());
    // A closed panel's camera returns to z = 0 and gets a far plane just 0.1 beyond the near one,
    // where an open panel has 200.
    EXPECT_EQ(CameraPosition(b), (engine::Vector3{0, -100, 0}));
    EXPECT_FLOAT_EQ(b->camera()->FarClipPlane(), b->camera()->NearClipPlane() + 0.1f);
    EXPECT_EQ(world.entry->GetCameraIndex(b->camera()), -1);
    // A closed panel must leave the list of driven panels as well as the camera stack.
    EXPECT_EQ(world.ui()->dirveList().size(), 1u);  // only A is still driven
}

TEST_F(PanelTest, RequestsOpenInRequestOrderWhenTheLoadsFinishTheOtherWay) {
    // The pre-placed panel object needs no load: its panel is ready before the first one.
    auto placedCanvas = engine::GameObject::Create("placedPanel_canvas");
    auto placed = engine::GameObject::Create("placedPanel", placedCanvas);
    placed->AddComponent<engine::RectTransform>();
    auto placedImage = placed->AddComponent<engine::Image>();
    auto collector = placed->AddComponent<ZSpriteAtlasCollector>();
    collector->spriteAtlas = {"ui"};
    collector->images = {placedImage};
    collector->imageSpriteNames = {"c"};
    auto a = Make<PanelA>(&journal);
    auto p = Make<PlacedPanel>(&journal);
    Start({a, p});
    // Moved under the entry's root before the first request, so that the panel can take over this
    // object instead of loading one.
    placedCanvas->SetParent(world.root, false);

    EXPECT_TRUE(world.ui()->OpenPanel(a, false));
    EXPECT_TRUE(world.ui()->OpenPanel(p, false));
    // p is ready at once while a still loads, yet p may not overtake it: both start opening in the
    // same frame, A first, as the comparison of positions in the journal shows.
    EXPECT_TRUE(p->started);
    EXPECT_FALSE(a->started);
    ASSERT_TRUE(world.Pump([&] { return journal.Has("P:Opening"); }));
    EXPECT_EQ(journal.FrameOf("A:Opening"), journal.FrameOf("P:Opening"));
    EXPECT_LT(journal.Joined().find("A:Opening"), journal.Joined().find("P:Opening"));
    EXPECT_EQ(p->gameobject(), placed);
    ASSERT_TRUE(placedImage->GetSprite());  // a pre-placed object gets its sprites too
    EXPECT_EQ(placedImage->GetSprite()->name, "c");
    EXPECT_EQ(world.ui()->dynamicDepthPanelList(), (std::vector<ZPanel::Ptr>{a, p}));

    // Destroying a panel keeps a pre-placed object and gives an instantiated one back.
    int instances = world.loader->InstanceCount();
    p->ZDestroy();
    a->ZDestroy();
    world.Step();
    EXPECT_TRUE(placed);
    EXPECT_EQ(world.loader->InstanceCount(), instances - 1);
}

TEST_F(PanelTest, ACloseWhileQueuedDropsItsCallbacksAndALaterOpenWorks) {
    auto a = Make<PanelA>(&journal);
    Start({a});
    // The first request queues the panel and starts its load. The second returns false because the
    // panel is queued already.
    EXPECT_TRUE(world.ui()->OpenPanel(a, false, Note("open.1")));
    EXPECT_FALSE(world.ui()->OpenPanel(a, false, Note("open.2")));  // queued already
    // Closing a panel that is only queued takes it off the list. It never opened, so no hook,
    // state change or callback follows, not even the "closed" one, although the load still runs to
    // its end.
    world.ui()->ClosePanel(a, false, Note("closed"));
    EXPECT_TRUE(world.ui()->waitOpenList().empty());
    ASSERT_TRUE(world.Pump([&] { return a->started; }));  // the load under way completes
    world.Step(30);
    EXPECT_EQ(journal.Joined(), "");
    EXPECT_TRUE(a->isClosed());

    // The load has finished by now, so this open uses its result. The callbacks dropped earlier
    // must not come back with it.
    EXPECT_TRUE(world.ui()->OpenPanel(a, true, Note("open.3")));
    ASSERT_TRUE(world.Pump([&] { return journal.Has("open.3"); }));
    EXPECT_FALSE(journal.Has("open.1"));
    EXPECT_FALSE(journal.Has("closed"));
}

TEST_F(PanelTest, APanelThatCannotBeMadeIsDroppedAndThePanelsBehindItOpen) {
    // Both rounds share one world: the panels are registered only in the first, when there is no
    // UI module yet. The journal and the log are cleared each time so that counts do not carry
    // over.
    for (bool broken : {false, true}) {
        SCOPED_TRACE(broken ? "a template that does not load" : "an address the catalog lacks");
        journal.lines.clear();
        world.app.Logs().Clear();
        if (!world.ui())
            Start({Make<MissingPanel>(&journal), Make<BrokenPanel>(&journal), Make<PanelA>(&journal)});
        // Both branches are converted to the base pointer because the conditional operator needs
        // one common type.
        ZPanel::Ptr bad = broken ? ZPanel::Ptr(world.ui()->GetPanel<BrokenPanel>())
                                 : ZPanel::Ptr(world.ui()->GetPanel<MissingPanel>());
        auto a = world.ui()->GetPanel<PanelA>();
        EXPECT_TRUE(world.ui()->OpenPanel(bad, false, Note("bad.opened")));
        // Queued behind the panel that fails. Since opens follow the order of requests, it can
        // only open if the failed one is dropped from the list.
        world.ui()->OpenPanel(a, true, Note("a.opened"));
        ASSERT_TRUE(world.Pump([&] { return a->isOpened(); }));
        EXPECT_FALSE(journal.Has("bad.opened"));
        EXPECT_TRUE(world.ui()->waitOpenList().empty());
        std::string named = bad->GetZType().FullName() + ": the panel object cannot be made from \"" +
                            bad->templateAddress() + "\"";
        int count = 0;
        for (const auto& line : world.app.Logs().Lines())
            if (line.text == named) ++count;
        // The failure is reported exactly once, not again at each update while other panels wait.
        EXPECT_EQ(count, 1);

        // A later open tries again, and fails the same way.
        world.app.Logs().Clear();
        // The request is accepted again, so an earlier failure does not bar the panel. The second
        // attempt must log the same message and must not complain about loading an instance twice.
        EXPECT_TRUE(world.ui()->OpenPanel(bad, false));
        ASSERT_TRUE(world.Pump([&] { return world.ui()->waitOpenList().empty(); }));
        EXPECT_TRUE(world.app.Logs().Contains(named));
        EXPECT_FALSE(world.app.Logs().Contains("无法多次调用加载实例"));
        // The next round uses the same panel a, so it has to start closed.
        world.ui()->ClosePanel(a, true);
        world.Step();
    }
}

TEST_F(PanelTest, PanelCamerasStackInOpenOrderAfterTheDeskAndFocusMovesOneOnTop) {
    auto a = Make<PanelA>(&journal);
    auto b = Make<PanelB>(&journal);
    auto c = Make<PanelC>(&journal);
    auto f = Make<FixedPanel>(&journal, false, 1000);
    Start({a, b, c, f});
    auto desk = engine::GameObject::Create("DeskCamera")->AddComponent<engine::Camera>();
    Z::InsertAtFirst(desk);
    EXPECT_EQ(desk->RenderType(), engine::CameraRenderType::Overlay);

    ASSERT_TRUE(OpenAndWait(a));
    ASSERT_TRUE(OpenAndWait(b));
    ASSERT_TRUE(OpenAndWait(f));
    // Place k, counted from 1, gives a camera depth of 20 + 4k and z = -200k. For k = 3 that is 32
    // and -600.
    EXPECT_FLOAT_EQ(f->camera()->Depth(), 32);  // k = 3 after two dynamic panels
    ASSERT_TRUE(OpenAndWait(c));                // takes k = 3; the fixed panel moves up to 4

    struct Place {
        ZPanel::Ptr panel;
        float z, depth;
    };
    // Checks position and depth for each place, and compares the whole stack with the desk camera
    // followed by the given panels. A leftover, duplicate or misplaced camera therefore fails as
    // well.
    auto check = [&](const std::vector<Place>& places) {
        std::vector<Ref<engine::Camera>> stack = {desk};
        for (const auto& place : places) {
            EXPECT_EQ(CameraPosition(place.panel), (engine::Vector3{0, -100, place.z}))
                << static_cast<TracePanel&>(*place.panel).name;
            EXPECT_FLOAT_EQ(place.panel->camera()->Depth(), place.depth);
            stack.push_back(place.panel->camera());
        }
        EXPECT_EQ(world.baseCamera->Stack().Cameras(), stack);
    };
    check({{a, -200, 24}, {b, -400, 28}, {c, -600, 32}, {f, -800, 36}});
    // The fixed panel was told its level twice: 3 when it opened after two dynamic panels, and 4
    // when c came in below it.
    EXPECT_EQ(static_cast<TracePanel&>(*f).levels, (std::vector<int>{3, 4}));

    // A moves from place 1 to 3, the last among the dynamic panels, and B and C each drop by one.
    // The fixed panel keeps place 4, as focus does not lift a dynamic panel above it.
    world.ui()->FocusPanel<PanelA>();
    check({{b, -200, 24}, {c, -400, 28}, {a, -600, 32}, {f, -800, 36}});
    // The last dynamic panel, a fixed one and a closed one stay where they are.
    world.ui()->FocusPanel(a);
    world.ui()->FocusPanel(f);
    world.ui()->FocusPanel<PanelD>();
    check({{b, -200, 24}, {c, -400, 28}, {a, -600, 32}, {f, -800, 36}});

    // A closed panel leaves the stack at its closed step and its place at the next sort.
    ASSERT_TRUE(CloseAndWait(c));
    EXPECT_FLOAT_EQ(c->camera()->Depth(), 0);
    // C is gone from the order by this sort: A takes place 1, B moves to 2 and the fixed panel
    // drops from 4 to 3.
    world.ui()->FocusPanel(b);
    check({{a, -200, 24}, {b, -400, 28}, {f, -600, 32}});

    // Closed and opened again before any sort, a panel still has one place.
    ASSERT_TRUE(CloseAndWait(a));
    // Reopening puts a behind b, at place 2. A leftover place from before the close would push the
    // fixed panel to 4, which the check would catch.
    ASSERT_TRUE(OpenAndWait(a));
    check({{b, -200, 24}, {a, -400, 28}, {f, -600, 32}});
    EXPECT_EQ(static_cast<TracePanel&>(*a).levels.back(), 2);
}

TEST_F(PanelTest, AFullScreenPanelHidesThePanelsBelowItUntilItCloses) {
    auto a = Make<PanelA>(&journal);
    auto b = Make<PanelB>(&journal);
    auto d = Make<PanelD>(&journal, true);
    auto launch = Make<FixedPanel>(&journal, true, 1000);
    Start({a, b, d, launch});
    // A panel counts as drawn only if both its camera and its canvas are on; hiding may not leave
    // one of them running.
    auto drawn = [](const ZPanel::Ptr& p) { return p->camera()->Enabled() && p->canvas()->Enabled(); };
    ASSERT_TRUE(OpenAndWait(a));
    ASSERT_TRUE(OpenAndWait(b));
    // A full-screen fixed panel does not hide dynamic panels.
    ASSERT_TRUE(OpenAndWait(launch));
    EXPECT_TRUE(drawn(a) && drawn(b) && drawn(launch));

    ASSERT_TRUE(OpenAndWait(d));
    // D opened last and covers the screen, so the two dynamic panels opened before it stop being
    // drawn. The fixed panel lies above and keeps both its drawing and its input.
    EXPECT_FALSE(drawn(a));
    EXPECT_FALSE(drawn(b));
    EXPECT_TRUE(drawn(d));
    EXPECT_TRUE(drawn(launch));
    EXPECT_TRUE(launch->graphicRaycaster()->Enabled());

    world.ui()->ClosePanel(d, false);  // the pass runs again without it as it starts closing
    // Checked before any step, so the lower panels must be back before the closing clip shows
    // anything behind D.
    EXPECT_TRUE(drawn(a) && drawn(b));
    ASSERT_TRUE(world.Pump([&] { return d->isClosed(); }));
}

TEST_F(PanelTest, AClickWhileAPanelOpensReachesNeitherItNorThePanelBeneath) {
    auto lower = Make<PanelA>(&journal);
    auto upper = Make<PanelB>(&journal);
    Start({lower, upper});
    ASSERT_TRUE(OpenAndWait(lower));
    int lowerClicks = 0, upperClicks = 0;
    lower->gameobject()->Find("button")->GetComponent<engine::Button>()->onClick.AddListener(
        [&] { ++lowerClicks; });
    // A first click with only the lower panel open proves that this point hits its button;
    // otherwise the counts that stay unchanged later would prove nothing.
    world.app.ClickAt({360, 640});
    EXPECT_EQ(lowerClicks, 1);

    world.ui()->OpenPanel(upper, false);
    // The button exists only once the object is loaded, so the listener is added after started and
    // before the panel begins to open.
    ASSERT_TRUE(world.Pump([&] { return upper->started; }));
    upper->gameobject()->Find("button")->GetComponent<engine::Button>()->onClick.AddListener(
        [&] { ++upperClicks; });
    ASSERT_TRUE(world.Pump([&] { return journal.Has("B:Opening"); }));
    world.app.ClickAt({360, 640});
    EXPECT_TRUE(upper->requestOpened());
    // Neither count moves: the opening panel takes the raycast, so the lower button gets nothing,
    // but it is not interactable yet, so its own button does not fire either.
    EXPECT_EQ(lowerClicks, 1);
    EXPECT_EQ(upperClicks, 0);

    // Once the upper panel is fully open the same point reaches its button, and the lower count
    // still stands at 1.
    ASSERT_TRUE(world.Pump([&] { return upper->isOpened() && !upper->requestOpened(); }));
    world.app.ClickAt({360, 640});
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 1);
}

TEST_F(PanelTest, EveryCloseReleasesTheAtlasesAndReopeningRestoresTheSprites) {
    auto a = Make<PanelA>(&journal);
    Start({a});
    ASSERT_TRUE(OpenAndWait(a, false));
    auto image = a->gameobject()->GetComponent<engine::Image>();
    // Held across the close to show that the sprite object survives while its texture goes with
    // the atlas.
    auto sprite = image->GetSprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name, "a");
    EXPECT_EQ(a->atlas()->Name(), "ui");
    EXPECT_EQ(world.loader->RefCount(testing_support::kUiAtlas), 1);

    ASSERT_TRUE(CloseAndWait(a, false));
    // The panel's only reference is given back, so the count goes 1, 0 and, after reopening, 1
    // again. A count of 2 there would mean that closing had kept one.
    EXPECT_EQ(world.loader->RefCount(testing_support::kUiAtlas), 0);
    EXPECT_FALSE(sprite->HasTexture());
    EXPECT_EQ(a->atlas(), nullptr);

    ASSERT_TRUE(OpenAndWait(a, false));
    EXPECT_EQ(world.loader->RefCount(testing_support::kUiAtlas), 1);
    // Reopening has to restore sprites on the root image and on the child button alike.
    EXPECT_TRUE(image->GetSprite()->HasTexture());
    EXPECT_TRUE(a->gameobject()->Find("button")->GetComponent<engine::Image>()->GetSprite()->HasTexture());
}

TEST_F(PanelTest, TheTopPanelCountsQueuedPanelsAboveOpenOnes) {
    auto a = Make<PanelA>(&journal);
    auto b = Make<PanelB>(&journal);
    auto f = Make<FixedPanel>(&journal, false, 1000);
    Start({a, b, f});
    ASSERT_TRUE(OpenAndWait(a));
    auto ui = world.ui();
    EXPECT_EQ(ui->GetTopPanel(true), a);
    ASSERT_TRUE(OpenAndWait(f));
    world.ui()->OpenPanel(b, false);  // queued while it loads
    ASSERT_EQ(ui->waitOpenList(), (std::vector<ZPanel::Ptr>{b}));
    // One query and its expected answer. With a open, f open at a fixed depth and b queued, the
    // order from the top is f, b, a. Leaving out fixed panels gives b, excluding b as well gives
    // a, and excluding both a and b leaves null.
    struct Row {
        bool containFixDepth;
        std::vector<ZPanel::Ptr> excludes;
        ZPanel::Ptr top;
    };
    for (const Row& row : {Row{true, {}, f}, Row{false, {}, b}, Row{false, {b}, a}, Row{true, {f}, b},
                           Row{false, {a, b}, nullptr}}) {
        EXPECT_EQ(ui->GetTopPanel(row.containFixDepth, row.excludes), row.top)
            << row.containFixDepth << " " << row.excludes.size();
    }
    ASSERT_TRUE(world.Pump([&] { return journal.Has("B:Opening"); }));
    // The last argument asks for a panel that has finished opening, so b passes without it and
    // fails with it until its clip is done. When fixed panels count, f is on top instead.
    EXPECT_TRUE(ui->IsPanelOnTop(b, false, false));
    EXPECT_FALSE(ui->IsPanelOnTop(b, false, true));  // still opening
    EXPECT_FALSE(ui->IsPanelOnTop(b, true, false));
    ASSERT_TRUE(world.Pump([&] { return b->isOpened(); }));
    EXPECT_TRUE(ui->IsPanelOnTop(b, false, true));
}

TEST_F(PanelTest, OpenWhileOpenOrClosingAndCloseWhileOpening) {
    auto a = Make<PanelA>(&journal);
    Start({a});
    ASSERT_TRUE(OpenAndWait(a));

    // Open while open: false; the callback comes at the next update, not inside the request.
    journal.lines.clear();
    EXPECT_FALSE(world.ui()->OpenPanel(a, false, Note("again")));
    EXPECT_FALSE(journal.Has("again"));
    world.Step();
    EXPECT_TRUE(journal.Has("again"));
    EXPECT_FALSE(journal.Has("A:Opening"));

    // Open while closing: the closed step and its callbacks run inside the request, then it opens again.
    journal.lines.clear();
    world.ui()->ClosePanel(a, false, Note("closed"));
    // Issued in the same frame as the close, before its clip could run. The request finishes the
    // close first, so "A:Closed" and the close callback are in the journal when it returns.
    EXPECT_TRUE(world.ui()->OpenPanel(a, false, Note("reopened")));
    // Position 0 means that the journal starts with the close hook, and the "@" shows that it was
    // not a direct close.
    EXPECT_EQ(journal.Joined().find("A.Close@"), 0u);
    EXPECT_TRUE(journal.Has("A:Closed"));
    EXPECT_TRUE(journal.Has("closed"));

    // Close while opening: the opened step and the open callbacks first, then the close step.
    ASSERT_TRUE(world.Pump([&] { return journal.Has("A:Opening"); }));
    journal.lines.clear();
    // The unfinished open is completed inside the request, so whoever waited for "reopened" still
    // gets the callback before the close begins. The closed step and "closed.2" follow only with
    // the next update.
    world.ui()->ClosePanel(a, true, Note("closed.2"));
    std::string f = "@" + std::to_string(Time::FrameCount());
    EXPECT_EQ(journal.Joined(),
              "A.Opened" + f + " A:Opened" + f + " reopened" + f + " A.Close(direct)" + f + " A:Closing" + f);
    world.Step();
    EXPECT_TRUE(journal.Has("closed.2"));
    EXPECT_TRUE(a->isClosed());
}

// A direct open after a close shows the opened pose, whether the closing clip ran to its end, was cut short
// by the open, or the panel has no clips.
TEST_F(PanelTest, ADirectOpenAfterACloseShowsTheOpenedPose) {
    auto a = Make<PanelA>(&journal);
    auto n = Make<NoClipPanel>(&journal);
    Start({a, n});
    const engine::Vector3 opened{1, 1, 1};
    auto scale = [](const ZPanel::Ptr& p) { return p->gameobject()->TransformRef().LocalScale(); };
    // The two cases for a differ in how its close ends: waited for, or interrupted by the next
    // open.
    struct Case {
        const char* name;
        ZPanel::Ptr panel;
        bool closeToTheEnd;
    } cases[] = {{"clip ran out", a, true}, {"clip cut short", a, false}, {"no clips", n, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenAndWait(c.panel, false));
        EXPECT_EQ(scale(c.panel), opened);
        if (c.closeToTheEnd) {
            ASSERT_TRUE(CloseAndWait(c.panel, false));
        } else {
            world.ui()->ClosePanel(c.panel, false);
            // Five frames lie well inside a clip of 0.25 s, which is 15 frames at 60 a second, so
            // the closing clip must still be playing.
            world.Step(5);
            ASSERT_TRUE(c.panel->animation()->IsPlaying());
        }
        // Proves that closing really moved the scale of a; without that, finding the opened pose
        // later would say nothing. The panel without clips has no such change to check.
        if (c.panel == a) {
            EXPECT_NE(scale(c.panel), opened);
        }
        ASSERT_TRUE(OpenAndWait(c.panel, true));
        world.Step(30);  // past the end of any clip still under way
        EXPECT_EQ(scale(c.panel), opened);
        EXPECT_FALSE(c.panel->animation()->IsPlaying());
        // Leaves the panel closed, so the next case can open it afresh.
        ASSERT_TRUE(CloseAndWait(c.panel, true));
    }
}

TEST_F(PanelTest, TheObjectIsStretchedOverItsCanvasAndTakesTheTemplateClipsOnlyWithoutItsOwn) {
    auto a = Make<PanelA>(&journal);
    auto o = Make<OwnClipPanel>(&journal);
    Start({a, o});
    ASSERT_TRUE(OpenAndWait(a));
    ASSERT_TRUE(OpenAndWait(o));
    auto rect = a->rectTransform();
    // Anchors at both corners with a size delta of zero make the panel exactly as large as its
    // canvas, whatever size that has.
    EXPECT_EQ(rect->AnchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect->AnchorMax(), (engine::Vector2{1, 1}));
    EXPECT_EQ(rect->SizeDelta(), (engine::Vector2{0, 0}));
    EXPECT_EQ(a->gameobject()->Layer(), 5);
    // The layer has to reach the children too, not just the root object.
    EXPECT_EQ(a->gameobject()->Find("button")->Layer(), 5);
    EXPECT_EQ(a->canvas()->GetGameObject()->Parent(), world.root);
    EXPECT_EQ(a->canvas()->WorldCamera(), a->camera());
    EXPECT_EQ(a->canvasScale()->ReferenceResolution(), (engine::Vector2{720, 1280}));
    EXPECT_EQ(a->camera()->RenderType(), engine::CameraRenderType::Overlay);
    EXPECT_EQ(a->camera()->ClearFlags(), engine::CameraClearFlags::Depth);

    // PanelA brings no clips and takes both from the canvas template; the comparison below shows
    // that it is the same clip and not a copy. OwnClipPanel keeps its single clip of 0.5 s, and
    // none are added to it.
    EXPECT_EQ(a->animation()->ClipCount(), 2);
    EXPECT_EQ(a->animation()->GetClip("opening"),
              world.templateCanvas->GetComponent<engine::Animation>()->GetClip("opening"));
    EXPECT_EQ(o->animation()->ClipCount(), 1);
    EXPECT_FLOAT_EQ(o->animation()->GetClip("opening")->length, 0.5f);
}

TEST_F(PanelTest, LoadsAskedForDuringALoadJoinIt) {
    auto a = Make<PanelA>(&journal);
    Start({a});
    std::vector<std::string> calls;
    a->Load([&](const ZPanel::Ptr& p) { calls.push_back(p == a ? "first" : "?"); });
    a->Load([&](const ZPanel::Ptr&) { calls.push_back("second"); });
    // The first load is still under way at this point, so neither callback may run inside Load.
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(world.Pump([&] { return calls.size() == 2; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    // Two requests, but one instance and one atlas reference: the second only adds its callback,
    // and the callbacks run in the order of the calls.
    EXPECT_EQ(world.loader->InstanceCount(), 1);
    EXPECT_EQ(world.loader->RefCount(testing_support::kUiAtlas), 1);
    // A later load only takes the atlases again.
    a->ReleaseAtlas();
    a->Load([&](const ZPanel::Ptr&) { calls.push_back("third"); });
    ASSERT_TRUE(world.Pump([&] { return calls.size() == 3; }));
    EXPECT_EQ(world.loader->InstanceCount(), 1);
    EXPECT_EQ(world.loader->RefCount(testing_support::kUiAtlas), 1);
}

TEST_F(PanelTest, DestroyingTheEntryClosesThePanelsAndGivesTheirObjectsBack) {
    auto a = Make<PanelA>(&journal);
    auto b = Make<PanelB>(&journal);
    Start({a, b});
    ASSERT_TRUE(OpenAndWait(a));
    // Left loading on purpose, so that the entry is destroyed with one panel open and one still
    // queued.
    world.ui()->OpenPanel(b, false);
    // Kept in a local because the module is inspected after the entry that gave access to it is
    // gone.
    auto ui = world.ui();
    journal.lines.clear();
    engine::DestroyImmediate(world.root);
    // The open panel gets its close hook on shutdown, while the queued one must not be opened by
    // it.
    EXPECT_TRUE(journal.Has("A.Close"));
    EXPECT_FALSE(journal.Has("B.Open"));
    EXPECT_TRUE(ui->isDestroyed());
    EXPECT_TRUE(a->isDestroyed());
    EXPECT_TRUE(b->isDestroyed());
    // The condition never holds, so this just lets up to 20 steps pass. The load of b that was
    // under way has to end within them and give back its object and its atlas reference.
    world.Pump([] { return false; }, 20);
    EXPECT_EQ(world.loader->InstanceCount(), 0);
    EXPECT_EQ(world.loader->RefCount(testing_support::kUiAtlas), 0);
}

TEST(CameraStack, InsertMovesACameraAndReplaceBaseCameraCarriesTheStack) {
    UiWorld world;
    world.OpenContent();
    world.MakeEntry();
    auto& entry = *world.entry;
    auto make = [](const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Camera>();
    };
    auto desk = make("desk"), x = make("x"), y = make("y");
    // The stack grows to x, y and then desk, x, y. Inserting x again moves it to x, desk, y
    // without a duplicate, and z at index 1 makes x, z, desk, y: four cameras. Removing y leaves
    // the three that are carried over below.
    entry.AddCameraAtLast(x);
    entry.AddCameraAtLast(y);
    entry.InsertAtFirst(desk);
    EXPECT_EQ(entry.GetCameraIndex(desk), 0);
    EXPECT_EQ(entry.GetCameraIndex(y), 2);
    // Set to Base by hand so that the test would notice if moving a camera within the stack
    // changed its render type again.
    x->SetRenderType(engine::CameraRenderType::Base);
    entry.InsertAtFirst(x);  // in the stack already: moved, its render type left alone
    EXPECT_EQ(entry.GetCameraIndex(x), 0);
    EXPECT_EQ(x->RenderType(), engine::CameraRenderType::Base);
    entry.InsertCamera(make("z"), 1);
    EXPECT_EQ(world.baseCamera->Stack().Count(), 4);
    entry.RemoveCamera(y);
    EXPECT_EQ(entry.GetCameraIndex(y), -1);
    // A null camera is answered with -1, like one that is not in the stack.
    EXPECT_EQ(entry.GetCameraIndex(nullptr), -1);

    entry.ReplaceBaseCamera(nullptr);  // its own camera is the base already
    EXPECT_TRUE(world.baseCamera->Enabled());
    auto other = make("other");
    // The previous base is disabled and its stack emptied while the new one receives the three
    // cameras in the same order, with x still first.
    entry.ReplaceBaseCamera(other);
    EXPECT_EQ(entry.currentBaseCamera(), other);
    EXPECT_FALSE(world.baseCamera->Enabled());
    EXPECT_EQ(world.baseCamera->Stack().Count(), 0);
    EXPECT_EQ(other->Stack().Count(), 3);
    EXPECT_EQ(entry.GetCameraIndex(x), 0);
    // Null brings back the entry's own camera, and the stack moves back with it.
    entry.ReplaceBaseCamera(nullptr);
    EXPECT_TRUE(world.baseCamera->Enabled());
    EXPECT_EQ(world.baseCamera->Stack().Count(), 3);
    EXPECT_EQ(other->Stack().Count(), 0);
}

TEST(EntryTemplate, NamesTheBaseCameraAndTheCanvasTemplateThatTheUIModuleTakes) {
    UiWorld world;
    // The entry's two fields hold the names of child objects, and the entry must resolve them to
    // the Camera and the Canvas on those children. The UI camera starts with a far plane of 1000
    // so that the later value of 200 can only come from the UI module.
    world.assets.AddTemplate("Assets/ZBundles/Prefabs/Entry.prefab", R"({"name": "Entry",
        "components": [{"type": "ZEntry", "_baseCamera": "MainCamera", "_uiTempleteCanvas": "UICanvas"}],
        "children": [
          {"name": "MainCamera", "components": [{"type": "Camera"}]},
          {"name": "UICamera", "components": [{"type": "Camera", "farClipPlane": 1000}]},
          {"name": "UICanvas", "components": [{"type": "RectTransform"},
            {"type": "Canvas", "worldCamera": "/UICamera"}, {"type": "CanvasScaler"}]},
          {"name": "EventSystem", "components": [{"type": "EventSystem"}]}]})");
    world.OpenContent();
    auto instance = world.loader->Instantiate("Assets/ZBundles/Prefabs/Entry.prefab");
    ASSERT_TRUE(instance.IsValid()) << instance.Error();
    auto entry = ZEntry::instance();
    ASSERT_TRUE(entry);
    auto root = instance.Result();
    EXPECT_EQ(entry->baseCamera(), root->Find("MainCamera")->GetComponent<engine::Camera>());
    EXPECT_EQ(entry->uiTempleteCanvas(), root->Find("UICanvas")->GetComponent<engine::Canvas>());
    EXPECT_EQ(entry->eventSystem(), root->Find("EventSystem")->GetComponent<engine::EventSystem>());
    // The entry's references are already set after instantiation, whereas the UI module is asked
    // for only after one step.
    world.Step();
    auto ui = Z::UIModule();
    ASSERT_TRUE(ui);
    auto templateCamera = root->Find("UICamera")->GetComponent<engine::Camera>();
    // The module finds its camera through the canvas template's worldCamera, then turns it into an
    // overlay camera and cuts its far plane from 1000 to 200.
    EXPECT_EQ(ui->templetCamera(), templateCamera);
    EXPECT_EQ(templateCamera->RenderType(), engine::CameraRenderType::Overlay);
    EXPECT_FLOAT_EQ(templateCamera->FarClipPlane(), 200);
    EXPECT_EQ(ui->templetCanvasScale(), root->Find("UICanvas")->GetComponent<engine::CanvasScaler>());
}
