// The program itself, run headless from an empty data folder the way a player's first starts go: the log of
// the launch, and what the store remembers of it from one run to the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/stored_launch.h"
#include "tests/support/program_run.h"
#include "tests/support/test_app.h"

namespace {

using testing_support::Count;
using testing_support::Find;
using testing_support::Joined;
using testing_support::ProgramRun;
using testing_support::RunProgram;

class LaunchRun : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    ProgramRun Launch() {
        return RunProgram("--headless --frames 400 --log-level info --data-dir " + dataDir.string());
    }
    // The completed-launch count of this version and the archive as the store holds them.
    std::pair<int, engine::json::Json> Stored() {
        auto stored = testing_support::ReadStoredLaunch(dataDir);
        return {stored.launches, stored.archive};
    }

    std::filesystem::path dataDir = testing_support::MakeTempDir("solitaire-e2e");
};

TEST_F(LaunchRun, AFirstRunLaunchesInOrderAndASecondCountsAgain) {
    ProgramRun first = Launch();
    ASSERT_EQ(first.status, 0) << Joined(first);
    const std::string log = Joined(first);

    // The modules register, the launch panel opens, the launch load covers the bar from 0.6 to 1.
    const std::vector<std::string> modules = {
        "solitaire::Archive",       "solitaire::UIModule",     "solitaire::ScreenRotateModule",
        "solitaire::NotificModule", "Zanvo::ZLoadModule",      "Zanvo::ZGameMachine",
        "Zanvo::ZAudioModule",      "Zanvo::ZSceneLoadModule", "Zanvo::ZSceneModule"};
    int at = 0;
    for (const auto& module : modules) {
        at = Find(first, "module registered: " + module, at);
        ASSERT_GE(at, 0) << module << " not registered in order\n" << log;
    }
    int opened = Find(first, "launch panel Opened", at);
    ASSERT_GE(opened, 0) << log;
    EXPECT_GE(Find(first, "bar 0.60 to 1.00", opened), 0) << log;
    int full = Find(first, "loading bar target 1.00", opened);
    ASSERT_GE(full, 0) << log;

    // Each module starts once, in the order it registered, and then the launch completes.
    at = full;
    for (const auto& module : modules) {
        EXPECT_EQ(Count(first, "ZStart: " + module), 1) << module;
        at = Find(first, "ZStart: " + module, at);
        ASSERT_GE(at, 0) << module << " not started in order\n" << log;
    }
    int complete = Find(first, "LaunchComplete", at);
    EXPECT_GE(complete, 0) << log;
    EXPECT_EQ(Count(first, "LaunchComplete"), 1);
    EXPECT_EQ(Find(first, "[error]"), -1) << log;

    auto [launches, archive] = Stored();
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(archive.value("_launch_count", 0), 1);
    std::string firstVersion = archive.value("_firstLaunchVersion", std::string("?"));

    ProgramRun second = Launch();
    ASSERT_EQ(second.status, 0) << Joined(second);
    auto [launchesAgain, archiveAgain] = Stored();
    EXPECT_EQ(launchesAgain, 2);
    EXPECT_EQ(archiveAgain.value("_launch_count", 0), 2);
    EXPECT_EQ(archiveAgain.value("_firstLaunchVersion", std::string("?")), firstVersion);
}

}  // namespace
