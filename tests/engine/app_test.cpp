/*
 * Checks how the app is configured and driven: command line parsing, pause and quit events,
 * headless time, seeded random numbers and the registries an app owns. The loop tests inject
 * platform events or change the time scale, step frames, and then read what hooks, clock and store
 * show. One test restarts the app to prove that a value written at quit reaches the saved store.
 */
#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::TestApp;

// Parse reports problems through ok and error and does not throw. The refused lines are a missing
// value, a negative count, letters after a number, one size without the other, a zero size, an
// unknown level and an unknown option.
TEST(CommandLine, ParsesOptionsAndRefusesBadOnes) {
    auto cl = CommandLine::Parse({"--headless", "--frames", "120", "--data-dir", "/tmp/x", "--window",
                                  "1280x720", "--seed", "42", "--log-level", "info"});
    ASSERT_TRUE(cl.ok) << cl.error;
    EXPECT_TRUE(cl.config.headless);
    EXPECT_EQ(cl.config.frames, 120);
    EXPECT_EQ(cl.config.dataDir, "/tmp/x");
    EXPECT_EQ(cl.config.width, 1280);
    EXPECT_EQ(cl.config.height, 720);
    EXPECT_EQ(cl.config.seed, 42u);
    EXPECT_EQ(cl.config.logLevel, LogLevel::Info);
    for (auto bad : std::vector<std::vector<std::string>>{{"--frames"},
                                                          {"--frames", "-1"},
                                                          {"--frames", "12x"},
                                                          {"--window", "720"},
                                                          {"--window", "0x0"},
                                                          {"--log-level", "loud"},
                                                          {"--what"}}) {
        EXPECT_FALSE(CommandLine::Parse(bad).ok) << bad[0];
    }
    // A seed out of range says which range is allowed.
    auto seed = CommandLine::Parse({"--seed", "-1"});
    // The seed is an unsigned 64-bit number, so -1 has to be refused before it could wrap round to
    // the largest value.
    EXPECT_FALSE(seed.ok);
    EXPECT_NE(seed.error.find("from 0 to 18446744073709551615"), std::string::npos) << seed.error;
}

namespace {
// Writes to the store from the quit hook itself, so the value survives only if the hooks run
// before the store is saved.
class QuitWriter : public Behaviour {
public:
    bool paused = false;
    void OnApplicationPause(bool p) override { paused = p; }
    void OnApplicationQuit() override { App::Current()->Store().SetString("quit", "seen"); }
};
}  // namespace

TEST(AppLoop, PauseResumeAndQuitTheNormalWay) {
    TestApp t;
    auto writer = GameObject::Create("w")->AddComponent<QuitWriter>();
    // An injected event is handled by the frame stepped after it, hence the step before each
    // check.
    t.App().InjectEvent({PlatformEvent::Type::FocusLost});
    t.StepFrames(1);
    EXPECT_TRUE(writer->paused);
    EXPECT_TRUE(t.App().Paused());
    t.App().InjectEvent({PlatformEvent::Type::FocusGained});
    t.StepFrames(1);
    EXPECT_FALSE(writer->paused);

    t.App().InjectEvent({PlatformEvent::Type::Quit});
    t.StepFrames(1);
    // A quit event only raises the request; the app still exists here, and the restart below does
    // the shutting down.
    EXPECT_TRUE(t.App().QuitRequested());
    t.Restart();  // shuts down: quit hooks, then the store is saved
    EXPECT_EQ(t.App().Store().GetString("quit"), "seen");
}

TEST(AppLoop, HeadlessTimeIsFixedAndTheClockFollowsFrames) {
    TestApp t;
    DateTime start = t.Clock().Now();
    t.StepFrames(60);
    EXPECT_EQ(Time::FrameCount(), 60);
    EXPECT_NEAR(Time::TimeSinceStart(), 1.0, 1e-9);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 60);
    // Sixty frames move the clock by 59 frame times, while TimeSinceStart has counted all sixty.
    EXPECT_NEAR(static_cast<double>((t.Clock().Now().Ticks() - start.Ticks())) / DateTime::kTicksPerSecond,
                59.0 / 60.0, 1e-6);
    // A time scale of 0 stops the scaled frame time; the unscaled one goes on, for code that must
    // run while the game stands still.
    Time::SetTimeScale(0);
    t.StepFrames(1);
    EXPECT_EQ(Time::DeltaTime(), 0);
    EXPECT_GT(Time::UnscaledDeltaTime(), 0);
}

// The upper bound is exclusive, and an empty or reversed range returns its lower argument:
// Range(5, 2) gives 5.
TEST(RandomNumbers, SeededSequencesRepeatAndStayInRange) {
    Random a(7), b(7);
    for (int i = 0; i < 1000; ++i) {
        int x = a.Range(0, 10000);
        EXPECT_EQ(x, b.Range(0, 10000));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 10000);
    }
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
    // A seed gives the same numbers on every machine and build.
    Random golden(1);
    // These fixed values guard the generator and the way it maps to a range. A change to either
    // would give different deals for the same seed.
    std::vector<int> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(golden.Range(0, 52));
    EXPECT_EQ(first, (std::vector<int>{45, 35, 16, 40, 19}));
}

// The registries are the app's: what one app registered, switched or cached is gone for the next.
TEST(AppRegistries, EachAppStartsWithEmptyRegistries) {
    // The second round repeats the checks for emptiness after the first app, with all it
    // registered, has been destroyed at the end of the loop body.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TestApp t;
        auto& render = t.App().Service<RenderSystem>();
        EXPECT_TRUE(render.CameraOrder().empty());
        EXPECT_FALSE(EventSystem::Current());
        EXPECT_TRUE(BoxCollider2D::Active().empty());
        // Different layer pairs for the 2D and the 3D settings, so each check reads a pair that
        // its own class has set.
        EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 4));
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(5, 6));

        auto go = GameObject::Create("registered");
        go->AddComponent<Camera>();
        go->AddComponent<EventSystem>();
        go->AddComponent<BoxCollider2D>();
        Physics2D::IgnoreLayerCollision(3, 4);
        Physics::IgnoreLayerCollision(5, 6);
        t.StepFrames(1);
        EXPECT_EQ(render.CameraOrder().size(), 1u);
        EXPECT_TRUE(EventSystem::Current());
        EXPECT_EQ(BoxCollider2D::Active().size(), 1u);
        EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(3, 4));
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(5, 6));
    }
}
