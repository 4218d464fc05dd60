// Game panels with two views in a running UI: the view of the orientation at start, the swap on a turn of
// the window (once, with the scaler's match and RefreshView at the end of that frame), the refresh only
// while open unless asked for always, a template without its views, and the destroy.
#include "app/ui/portrait_landscape_panel.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "screens/dialog_panel.h"
#include "tests/desktop/panel_fixture.h"

using engine::ScreenOrientation;
using panel_fixture::GameUI;
using panel_fixture::Screen;
using solitaire::DialogPanelView;
using solitaire::PortraitLandscapePanel;
using solitaire::ScreenRotateModule;
using testing_support::TestApp;

namespace {

// A panel on the dialog's template that records its hooks.
class ProbePanel : public PortraitLandscapePanel<DialogPanelView> {
public:
    explicit ProbePanel(std::string address = "Assets/ZBundles/Panels/dialogPanel.prefab",
                        bool refreshOnlyOpen = true)
        : PortraitLandscapePanel(std::move(address)) {
        _refreshOnlyOpen = refreshOnlyOpen;
    }
    struct Refresh {
        int64_t frame;
        engine::Ref<DialogPanelView> from, to;
        int listenersAfter;  // listeners of the turn called before this refresh
    };
    std::vector<std::string> calls;
    std::vector<Refresh> refreshes;
    int* listenerCalls = nullptr;
    bool failRelease = false;

    const engine::Ref<DialogPanelView>& current() const { return _view; }

protected:
    void InitView() override { calls.push_back(_view == _portrait ? "init portrait" : "init landscape"); }
    void ReleaseView() override {
        calls.push_back(_view == _portrait ? "release portrait" : "release landscape");
        if (failRelease) throw std::runtime_error("release failed");
    }
    void InitLanguageText(const engine::Ref<DialogPanelView>& view) override {
        calls.push_back(view == _portrait ? "text portrait" : "text landscape");
    }
    void RefreshView(const engine::Ref<DialogPanelView>& f, const engine::Ref<DialogPanelView>& t) override {
        refreshes.push_back({engine::Time::FrameCount(), f, t, listenerCalls ? *listenerCalls : -1});
    }
};

class OtherProbe : public ProbePanel {
public:
    OtherProbe() : ProbePanel("Assets/ZBundles/Panels/dialogPanel.prefab", false) {}
};

struct Turn : ::testing::Test {
    void Launch(TestApp& app, std::shared_ptr<ProbePanel> probe) {
        ui = std::make_unique<GameUI>(app);
        ui->UI()->AddLogic(probe);
        ui->Start();
        app.StepFrames(1);  // the launch event of the orientation module
    }
    std::unique_ptr<GameUI> ui;
};

}  // namespace

// Issue check: a window turned from 720 x 1280 to 1280 x 720 is told within six updates, one after the
// check; the open panel swaps its views once, matches the height and refreshes at the end of that frame.
TEST_F(Turn, OpenPanelSwapsItsViewsOnceAndRefreshesAtTheEndOfThatFrame) {
    TestApp app(Screen(720, 1280));
    auto probe = Zanvo::Make<ProbePanel>();
    Launch(app, probe);
    ASSERT_TRUE(ui->Open<ProbePanel>());
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"text portrait", "text landscape", "init portrait"}));
    EXPECT_EQ(probe->current(), probe->Portrait());
    EXPECT_TRUE(probe->Portrait()->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(probe->Landscape()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(probe->canvasScale()->MatchWidthOrHeight(), 0);

    int listenerCalls = 0;
    int64_t told = -1, checked = -1;
    probe->listenerCalls = &listenerCalls;
    ScreenRotateModule::onScreenRotate.Add([&](ScreenOrientation) {
        ++listenerCalls;
        told = engine::Time::FrameCount();
    });
    probe->calls.clear();
    app.App().SetScreenSize(1280, 720);
    const int64_t turned = engine::Time::FrameCount();
    for (int i = 0; i < 10 && told < 0; ++i) {
        app.StepFrames(1);
        if (checked < 0 && ScreenRotateModule::CurScreenOrientation() == ScreenOrientation::LandscapeLeft)
            checked = engine::Time::FrameCount();
    }
    ASSERT_GT(told, 0);
    EXPECT_LE(told - turned, 6);
    EXPECT_EQ(told, checked + 1);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"release portrait", "init landscape"}));
    EXPECT_EQ(probe->current(), probe->Landscape());
    EXPECT_FALSE(probe->Portrait()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(probe->Landscape()->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(probe->canvasScale()->MatchWidthOrHeight(), 1);
    ASSERT_EQ(probe->refreshes.size(), 1u);
    EXPECT_EQ(probe->refreshes[0].frame, told);
    EXPECT_EQ(probe->refreshes[0].listenersAfter, 1);  // after a listener added later than the panel
    EXPECT_EQ(probe->refreshes[0].from, probe->Portrait());
    EXPECT_EQ(probe->refreshes[0].to, probe->Landscape());

    app.StepFrames(12);
    EXPECT_EQ(probe->calls.size(), 2u);
    EXPECT_EQ(probe->refreshes.size(), 1u);
}

TEST_F(Turn, PanelStartingInLandscapeShowsOnlyItsLandscapeView) {
    TestApp app(Screen(1280, 720));
    auto probe = Zanvo::Make<ProbePanel>();
    Launch(app, probe);
    ASSERT_TRUE(ui->Open<ProbePanel>());
    EXPECT_EQ(probe->current(), probe->Landscape());
    EXPECT_FALSE(probe->Portrait()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(probe->canvasScale()->MatchWidthOrHeight(), 1);
    EXPECT_EQ(probe->calls.back(), "init landscape");
}

// A closed panel swaps at once but refreshes only when it asked to refresh always.
TEST_F(Turn, ClosedPanelRefreshesOnlyWhenAskedToAlways) {
    TestApp app(Screen(720, 1280));
    auto onlyOpen = Zanvo::Make<ProbePanel>();
    auto always = Zanvo::Make<OtherProbe>();
    ui = std::make_unique<GameUI>(app);
    ui->UI()->AddLogic(onlyOpen);
    ui->UI()->AddLogic(always);
    ui->Start();
    app.StepFrames(1);
    ASSERT_TRUE(ui->Open<ProbePanel>());
    ASSERT_TRUE(ui->Open<OtherProbe>());
    ui->UI()->ClosePanel<ProbePanel>(true);
    ui->UI()->ClosePanel<OtherProbe>(true);
    app.StepFrames(2);
    ASSERT_TRUE(onlyOpen->isClosed() && always->isClosed());
    app.App().SetScreenSize(1280, 720);
    app.StepFrames(7);
    EXPECT_EQ(onlyOpen->current(), onlyOpen->Landscape());
    EXPECT_EQ(always->current(), always->Landscape());
    EXPECT_TRUE(onlyOpen->refreshes.empty());
    ASSERT_EQ(always->refreshes.size(), 1u);
    EXPECT_EQ(always->refreshes[0].to, always->Landscape());
}

// The orientation module's launch event reaches a panel that started before it: the current view is
// released and the matching one set up, once, and the open panel refreshes from the one to the other (the
// same view on both sides when the orientation the panel started with was already right).
TEST_F(Turn, LaunchEventResetsAStartedPanelsView) {
    TestApp app(Screen(720, 1280));
    auto probe = Zanvo::Make<ProbePanel>();
    ui = std::make_unique<GameUI>(app);
    ui->UI()->AddLogic(probe);
    app.StepFrames(1);
    ASSERT_TRUE(ui->Open<ProbePanel>(true));
    const auto before = probe->current();
    const std::string released = before == probe->Portrait() ? "release portrait" : "release landscape";
    probe->calls.clear();
    ui->Start();  // the orientation module starts after the panel did
    app.StepFrames(1);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{released, "init portrait"}));
    ASSERT_EQ(probe->refreshes.size(), 1u);
    EXPECT_EQ(probe->refreshes[0].from, before);
    EXPECT_EQ(probe->refreshes[0].to, probe->Portrait());
}

TEST_F(Turn, DestroyReleasesTheViewAndTurnsReachItNoMore) {
    TestApp app(Screen(720, 1280));
    auto probe = Zanvo::Make<ProbePanel>();
    Launch(app, probe);
    ASSERT_TRUE(ui->Open<ProbePanel>());
    auto portrait = probe->Portrait();
    probe->calls.clear();
    probe->ZDestroy();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"release portrait"}));
    EXPECT_FALSE(probe->current());
    EXPECT_FALSE(probe->Portrait());
    app.App().SetScreenSize(1280, 720);
    app.StepFrames(8);
    EXPECT_EQ(probe->calls.size(), 1u);
    EXPECT_TRUE(probe->refreshes.empty());
}

// A template without the two views is logged and the panel shows nothing, without a crash.
TEST_F(Turn, TemplateWithoutItsViewsIsLogged) {
    TestApp app(Screen(720, 1280));
    auto probe = Zanvo::Make<ProbePanel>("Assets/ZBundles/Panels/launchPanel.prefab");
    Launch(app, probe);
    ASSERT_TRUE(ui->Open<ProbePanel>());
    EXPECT_TRUE(app.Logs().Contains(engine::LogLevel::Error, "has no \"portrait\" with its view"));
    EXPECT_TRUE(app.Logs().Contains(engine::LogLevel::Error, "has no \"landscape\" with its view"));
    EXPECT_TRUE(probe->calls.empty());
    app.App().SetScreenSize(1280, 720);
    app.StepFrames(8);
    EXPECT_TRUE(probe->calls.empty());
}

// A hook that throws is logged with the panel's name, and the swap goes on.
TEST_F(Turn, AFailingHookIsLoggedAndTheSwapGoesOn) {
    TestApp app(Screen(720, 1280));
    auto probe = Zanvo::Make<ProbePanel>();
    Launch(app, probe);
    ASSERT_TRUE(ui->Open<ProbePanel>());
    probe->failRelease = true;
    probe->calls.clear();
    app.App().SetScreenSize(1280, 720);
    app.StepFrames(7);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"release portrait", "init landscape"}));
    EXPECT_EQ(probe->current(), probe->Landscape());
    EXPECT_FALSE(probe->Portrait()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(probe->refreshes.size(), 1u);
    EXPECT_TRUE(app.Logs().Contains(engine::LogLevel::Error, "ReleaseView"));
}
