// A window on which nothing changes costs next to no processor time: the frame loop waits for events.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include "tests/e2e/window_run.h"

namespace {

// The program's timers still wake it about once a second, and the game screen's clock redraws its text each
// second; a frame of the sanitizer build costs several times more.
#ifdef __SANITIZE_ADDRESS__
constexpr double kIdleLimit = 0.5;
#else
constexpr double kIdleLimit = 0.05;
#endif

using testing_support::StartProgram;
using testing_support::VirtualDisplay;

TEST(IdleWindow, UsesAlmostNoProcessorTime) {
    if (!VirtualDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed: the window is not tested";
    // A returning player: a new player's tutorial shows its hint every few seconds.
    auto run = StartProgram(false, {}, true);
    ASSERT_FALSE(run->display->Name().empty()) << run->display->Output();
    ASSERT_TRUE(run->program && run->program->Started());
    ASSERT_TRUE(run->program->WaitForText("LaunchComplete", 60)) << run->program->Output();
    ASSERT_TRUE(run->program->WaitForText("LoadByLayout", 60)) << run->program->Output();
    sleep(4);  // the launch panel closes and the deal settles; then nothing moves
    double before = run->program->CpuSeconds();
    sleep(3);
    double used = run->program->CpuSeconds() - before;
    EXPECT_LT(used, kIdleLimit) << "seconds of processor time over 3 s of an idle window";
    run->program->Signal(SIGTERM);
    EXPECT_EQ(run->program->Wait(30), 0) << run->program->Output();
}

}  // namespace
