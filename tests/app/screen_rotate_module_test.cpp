// The orientation module in a running app: the launch event, the turn of the window noticed at a check and
// told one update later, what counts as a turn, the setters' window sizes and the stored setting.
#include "app/orientation/screen_rotate_module.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/time.h"
#include "tests/app/archive_fixture.h"

using engine::ScreenOrientation;
using solitaire::Archive;
using solitaire::ScreenRotateModule;
using testing_support::TestApp;
using testing_support::TestAppOptions;

namespace {

// An entry object with just the archive and the orientation module. It makes LaunchLoaderComplete
// public, so a test decides when the launch load ends and can prepare the stored setting before
// that.
class RotateEntry : public Zanvo::ZEntry {
public:
    void Start() override {
        AddModule(Zanvo::ZArchiveModule::LoadArchive<Archive>());
        AddModule(Zanvo::Make<ScreenRotateModule>());
        ZEntry::Start();
    }
    using ZEntry::LaunchLoaderComplete;
};

// One raised event, with the frame it came in so that its delay can be measured.
struct Rotation {
    int64_t frame;
    ScreenOrientation orientation;
};

class ScreenRotate : public ::testing::Test {
protected:
    // The default window of 720 x 1280 is portrait, and the default arguments give gtest the
    // constructor without parameters that it needs.
    explicit ScreenRotate(int width = 720, int height = 1280) : app(Options(width, height)) {}
    static TestAppOptions Options(int width, int height) {
        TestAppOptions options;
        options.width = width;
        options.height = height;
        return options;
    }

    // Starts the entry; the player's stored setting, then every module's start as the launch load ends.
    void Launch(ScreenOrientation setting = ScreenOrientation::AutoRotation) {
        archive_fixture::RegisterSheets();
        entry = engine::GameObject::Create("Entry")->AddComponent<RotateEntry>();
        // One frame lets the entry's Start run and add the modules; before that there is no
        // archive to write the setting to. The setting and the listener must both be in place
        // before LaunchLoaderComplete, which starts the modules: the first reads the setting then,
        // and the launch event follows soon after.
        app.StepFrames(1);
        Zanvo::Z::ArchiveModule<Archive>()->playerData()->ScreenOrientation(setting);
        ScreenRotateModule::onScreenRotate.Add([this](ScreenOrientation o) {
            rotations.push_back({engine::Time::FrameCount(), o});
        });
        entry->LaunchLoaderComplete(true);
    }
    std::shared_ptr<ScreenRotateModule> Module() { return entry->GetModule<ScreenRotateModule>(); }
    ScreenOrientation Stored() {
        return Zanvo::Z::ArchiveModule<Archive>()->playerData()->ScreenOrientation();
    }
    std::pair<int, int> Window() { return {app.App().ScreenWidth(), app.App().ScreenHeight()}; }

    TestApp app;
    engine::Ref<RotateEntry> entry;
    std::vector<Rotation> rotations;
};

}  // namespace

TEST_F(ScreenRotate, LaunchRaisesTheRealOrientationOnTheFirstUpdate) {
    Launch(ScreenOrientation::Portrait);
    EXPECT_EQ(ScreenRotateModule::CurScreenOrientation(), ScreenOrientation::Portrait);
    // The orientation is already known when the launch load ends, but the event waits for the next
    // update. The 30 further frames cover six checks and must add no second event.
    EXPECT_TRUE(rotations.empty());
    app.StepFrames(1);
    ASSERT_EQ(rotations.size(), 1u);
    EXPECT_EQ(rotations[0].orientation, ScreenOrientation::Portrait);
    app.StepFrames(30);
    EXPECT_EQ(rotations.size(), 1u);
}

// Whenever the window turns, the next check (every fifth update) sees it and the event follows one update
// later: at most six updates after the turn.
TEST_F(ScreenRotate, TurnIsToldOneUpdateAfterTheCheckThatSawIt) {
    Launch();
    app.StepFrames(1);
    bool landscape = true;
    // The growing number of frames before the turn shifts it against the cycle of five updates, so
    // the result does not hang on one lucky moment.
    for (int phase = 0; phase < 5; ++phase) {
        app.StepFrames(phase);
        rotations.clear();
        if (landscape)
            app.App().SetScreenSize(1280, 720);
        else
            app.App().SetScreenSize(720, 1280);
        const auto expected = landscape ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
        const int64_t turned = engine::Time::FrameCount();
        int64_t seen = -1;
        // The limit of 10 frames ends the wait if no event comes, so the test fails at the
        // assertion below instead of looping forever.
        while (rotations.empty() && engine::Time::FrameCount() - turned < 10) {
            app.StepFrames(1);
            // Remembers the first frame in which the module's orientation shows the turn. The
            // event has to come exactly one frame later.
            if (seen < 0 && ScreenRotateModule::CurScreenOrientation() == expected)
                seen = engine::Time::FrameCount();
        }
        ASSERT_EQ(rotations.size(), 1u) << "phase " << phase;
        EXPECT_EQ(rotations[0].orientation, expected);
        EXPECT_EQ(rotations[0].frame, seen + 1) << "phase " << phase;
        // At most five updates pass until a check, and one more until the event.
        EXPECT_LE(rotations[0].frame - turned, 6) << "phase " << phase;
        // Twelve frames hold at least two more checks, so an event repeated for the same turn
        // would show up here.
        app.StepFrames(12);
        EXPECT_EQ(rotations.size(), 1u);
        landscape = !landscape;
    }
}

TEST_F(ScreenRotate, OnlyAChangedWidthCounts) {
    Launch();
    app.StepFrames(1);
    // Drops the launch event so that only turns are counted.
    rotations.clear();
    app.App().SetScreenSize(720, 1000);  // height alone
    app.StepFrames(12);
    EXPECT_TRUE(rotations.empty());
    app.App().SetScreenSize(1280, 720);
    app.StepFrames(6);
    app.App().SetScreenSize(900, 900);  // square: portrait
    app.StepFrames(6);
    ASSERT_EQ(rotations.size(), 2u);
    EXPECT_EQ(rotations[0].orientation, ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(rotations[1].orientation, ScreenOrientation::Portrait);
}

// The stored setting is applied at start: a fixed one turns the window to the phone's aspect first.
TEST_F(ScreenRotate, StartAppliesTheStoredSetting) {
    // The stored setting, the window size expected after the start, and the orientation told
    // first. The value 4 behaves like AutoRotation here: the window keeps its 720 x 1280.
    struct Case {
        ScreenOrientation setting;
        std::pair<int, int> window;
        ScreenOrientation first;
    } cases[] = {
        {ScreenOrientation::LandscapeLeft, {1280, 720}, ScreenOrientation::LandscapeLeft},
        {ScreenOrientation::Portrait, {720, 1280}, ScreenOrientation::Portrait},
        {ScreenOrientation::AutoRotation, {720, 1280}, ScreenOrientation::Portrait},
        {static_cast<ScreenOrientation>(4), {720, 1280}, ScreenOrientation::Portrait},
    };
    for (const auto& c : cases) {
        TestApp fresh;
        std::vector<Rotation> seen;
        archive_fixture::RegisterSheets();
        auto e = engine::GameObject::Create("Entry")->AddComponent<RotateEntry>();
        fresh.StepFrames(1);
        Zanvo::Z::ArchiveModule<Archive>()->playerData()->ScreenOrientation(c.setting);
        ScreenRotateModule::onScreenRotate.Add([&](ScreenOrientation o) { seen.push_back({0, o}); });
        e->LaunchLoaderComplete(true);
        // The orientation already fits the setting before any update has run, so the window is
        // turned during the start itself.
        EXPECT_EQ(ScreenRotateModule::CurScreenOrientation(), c.first) << static_cast<int>(c.setting);
        fresh.StepFrames(1);
        EXPECT_EQ(std::make_pair(fresh.App().ScreenWidth(), fresh.App().ScreenHeight()), c.window);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].orientation, c.first);
    }
}

// Fixing an orientation keeps the window's longer side and gives it a phone's 9:16 in that orientation; the
// setters store the setting and leave the telling to the next check.
TEST_F(ScreenRotate, SettersTurnTheWindowAndStoreTheSetting) {
    Launch();
    app.StepFrames(1);
    rotations.clear();
    auto module = Module();

    // The longer side of 720 x 1280 becomes the width, and the height is 1280 x 9 / 16 = 720.
    module->SetScreenLandscape();
    EXPECT_EQ(Window(), std::make_pair(1280, 720));
    EXPECT_EQ(Stored(), ScreenOrientation::LandscapeLeft);
    // The setter changes the window at once but not the reported orientation. That follows at the
    // next check, with the event one update later, so six frames are enough for both.
    EXPECT_EQ(ScreenRotateModule::CurScreenOrientation(), ScreenOrientation::Portrait);
    EXPECT_TRUE(rotations.empty());
    app.StepFrames(6);
    ASSERT_EQ(rotations.size(), 1u);
    EXPECT_EQ(rotations[0].orientation, ScreenOrientation::LandscapeLeft);

    app.App().SetScreenSize(1000, 800);
    module->SetScreenPortrait();
    // The longer side, 1000, becomes the height, and the width is 1000 x 9 / 16 = 562.5, rounded
    // up to 563.
    EXPECT_EQ(Window(), std::make_pair(563, 1000));
    EXPECT_EQ(Stored(), ScreenOrientation::Portrait);

    app.App().SetScreenSize(1000, 800);
    // Auto stores the setting and leaves the window at 1000 x 800.
    module->SetAuto();
    EXPECT_EQ(Window(), std::make_pair(1000, 800));
    EXPECT_EQ(Stored(), ScreenOrientation::AutoRotation);
}

TEST_F(ScreenRotate, DestroyDropsEveryListener) {
    Launch();
    int calls = 0;
    ScreenRotateModule::onScreenRotate.Add([&](ScreenOrientation) { ++calls; });
    // The listener list is static and does not go away with the module object, so ZDestroy has to
    // empty it. No update has run since the launch, so the launch event is still waiting here and
    // must not reach a listener either.
    Module()->ZDestroy();
    EXPECT_FALSE(ScreenRotateModule::onScreenRotate.HasHandlers());
    app.StepFrames(1);
    app.App().SetScreenSize(1280, 720);
    app.StepFrames(12);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(rotations.empty());
}
