// A window on which nothing changes costs next to no processor time: the frame loop waits for events.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include "tests/e2e/window_run.h"

namespace {

using testing_support::StartProgram;
using testing_support::VirtualDisplay;

TEST(IdleWindow, UsesAlmostNoProcessorTime) {
    if (!VirtualDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed: the window is not tested";
    auto run = StartProgram(false);
    ASSERT_FALSE(run->display->Name().empty()) << run->display->Output();
    ASSERT_TRUE(run->program && run->program->Started());
    ASSERT_TRUE(run->program->WaitForText("LaunchComplete", 60)) << run->program->Output();
    sleep(2);  // the launch panel closes; then nothing moves
    double before = run->program->CpuSeconds();
    sleep(3);
    double used = run->program->CpuSeconds() - before;
    EXPECT_LT(used, 0.05) << "seconds of processor time over 3 s of an idle window";
    run->program->Signal(SIGTERM);
    EXPECT_EQ(run->program->Wait(30), 0) << run->program->Output();
}

}  // namespace
