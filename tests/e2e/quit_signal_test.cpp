// SIGTERM, SIGINT and SIGHUP end the program the way closing its window does: the quit notifications run, the
// store keeps what the launch saved, and the exit code is 0. Headless, and in a window when Xvfb is there.
#include <gtest/gtest.h>

#include <signal.h>

#include "tests/e2e/stored_launch.h"
#include "tests/e2e/window_run.h"

namespace {

using testing_support::StartProgram;
using testing_support::VirtualDisplay;

void QuitsTheNormalWay(bool headless) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(std::string(headless ? "headless, " : "window, ") + strsignal(sig));
        auto run = StartProgram(headless);
        if (!headless) {
            ASSERT_FALSE(run->display->Name().empty()) << run->display->Output();
        }
        ASSERT_TRUE(run->program && run->program->Started());
        ASSERT_TRUE(run->program->WaitForText("LaunchComplete", 60)) << run->program->Output();
        run->program->Signal(sig);
        auto status = run->program->Wait(30);
        ASSERT_TRUE(status) << "still running\n" << run->program->Output();
        EXPECT_EQ(*status, 0) << run->program->Output();
        auto stored = testing_support::ReadStoredLaunch(run->dataDir);
        EXPECT_EQ(stored.launches, 1);
        ASSERT_TRUE(stored.archive.is_object()) << run->program->Output();
        EXPECT_EQ(stored.archive.value("_launch_count", 0), 1);
    }
}

TEST(QuitSignals, EndAHeadlessRunTheNormalWay) {
    QuitsTheNormalWay(true);
}

TEST(QuitSignals, EndAWindowTheNormalWay) {
    if (!VirtualDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed: the window is not tested";
    QuitsTheNormalWay(false);
}

}  // namespace
