/*
 * Drives a ZLaunchPanel by hand against a progress state whose value the test sets, and checks the
 * shown bar and the stored count of completed launches. SetUp enters that state into the game
 * machine before it opens the panel, and each update then moves the bar towards the state's value.
 * The bar keeps its position between Bar calls within a test, so their order matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "framework/archive/z_archive_module.h"
#include "framework/core/z_state_machine.h"
#include "framework/entry/z.h"
#include "framework/launch/z_base_loading_panel.h"
#include "framework/launch/z_progress_state.h"
#include "tests/support/test_app.h"

using namespace Zanvo;
using testing_support::TestApp;

namespace {

class SetProgress : public ZProgressState {
public:
    SetProgress() : ZProgressState(nullptr, 0, 1) {}
    float value = 0;
    float progress() const override { return value; }
};

class LoadingPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Z::Reset();
        engine::GameObject::Create("Entry")->AddComponent<ZEntry>();
        app.StepFrames(1);
        Z::GameMachine()->Enter(state);
        panel->Open(false, {});
    }
    void TearDown() override { Z::Reset(); }

    // The bar after each of n updates with the given target.
    std::vector<float> Bar(float target, int n) {
        // The state is already current in the machine, so changing its value is enough to move the
        // target.
        state->value = target;
        std::vector<float> shown;
        for (int i = 0; i < n; ++i) {
            panel->ZUpdate();
            shown.push_back(panel->currentRate());
        }
        return shown;
    }
    int Completed() {
        return app.App().Store().GetInt(ZArchiveModule::CurrentAppVersion() +
                                        "CurrentVersionCompleteLaunchTime");
    }

    TestApp app;
    std::shared_ptr<SetProgress> state = Make<SetProgress>();
    std::shared_ptr<ZLaunchPanel> panel = Make<ZLaunchPanel>("");
};

}  // namespace

TEST_F(LoadingPanelTest, TheBarStepsTowardsItsTargetFallsBackAndEndsAtExactlyOne) {
    // At 0.01 per update the way from 0 to 0.6 takes about 60 updates: 80 are enough to arrive,
    // while rise[50], after 51 updates, is still on its way.
    auto rise = Bar(0.6f, 80);
    for (size_t i = 1; i < rise.size(); ++i) {
        EXPECT_LE(rise[i] - rise[i - 1], 0.0100001f);
        EXPECT_LE(rise[i], 0.6f);
    }
    EXPECT_LT(rise[50], 0.6f) << "it moves at most one step per update";
    EXPECT_FLOAT_EQ(rise.back(), 0.6f);

    EXPECT_FLOAT_EQ(Bar(0.2f, 1).back(), 0.2f) << "a falling target pulls the bar back at once";

    // From 0.2 it takes about 80 steps to pass 0.999, so 90 leave room.
    auto full = Bar(0.9995f, 90);
    EXPECT_EQ(full.back(), 1.0f) << "past 0.999 it shows exactly 1";
    EXPECT_EQ(Bar(0.3f, 3).back(), 1.0f) << "a full bar stays full";
}

TEST_F(LoadingPanelTest, OneLaunchIsCountedPerOpeningOnceTheTargetReachesOne) {
    Bar(0.99f, 5);
    EXPECT_EQ(Completed(), 0);
    // After at most eight small steps the bar is far from full, yet the launch counts: the target
    // decides, and three updates at 1 add only one.
    Bar(1.0f, 3);
    EXPECT_EQ(Completed(), 1);
    panel->Opened();
    Bar(1.0f, 2);
    EXPECT_EQ(Completed(), 2) << "a new opening counts again";

    // A stored count at the largest int stays there.
    app.App().Store().SetInt(ZArchiveModule::CurrentAppVersion() + "CurrentVersionCompleteLaunchTime",
                             INT32_MAX);
    panel->Opened();
    Bar(1.0f, 2);
    EXPECT_EQ(Completed(), INT32_MAX);
}
