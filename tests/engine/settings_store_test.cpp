#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/store/settings_store.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::MakeTempDir;

namespace {

struct TempDir {
    std::string path = MakeTempDir("store-test");
    ~TempDir() { std::filesystem::remove_all(path); }
    std::filesystem::path File() const { return std::filesystem::path(path) / "settings.db"; }
};

}  // namespace

TEST(SettingsStore, TypedValuesSurviveReopen) {
    TempDir dir;
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(dir.File()));
        s.SetInt("count", -42);
        s.SetFloat("Global_volume", 0.5f);
        s.SetString("text", std::string("中文\0tail", 10));
        s.SetString("gone", "x");
        EXPECT_TRUE(s.Save());
        s.DeleteKey("gone");
        s.SetInt("count", 7);
        EXPECT_TRUE(s.Save());
        s.SetInt("unsaved", 1);  // never saved: lost with the process
    }
    SettingsStore s;
    ASSERT_TRUE(s.Open(dir.File()));
    EXPECT_EQ(s.GetInt("count"), 7);
    EXPECT_FLOAT_EQ(s.GetFloat("Global_volume"), 0.5f);
    EXPECT_EQ(s.GetString("text"), std::string("中文\0tail", 10));
    EXPECT_FALSE(s.HasKey("gone"));
    EXPECT_FALSE(s.HasKey("unsaved"));
    // Another type, or no key, gives the default.
    EXPECT_EQ(s.GetInt("text", 3), 3);
    EXPECT_EQ(s.GetString("count", "d"), "d");
    EXPECT_EQ(s.GetFloat("missing", 1.5f), 1.5f);
    // Keys are data, never SQL.
    s.SetString("k'); DROP TABLE settings; --", "v");
    EXPECT_TRUE(s.Save());
    s.DeleteAll();
    EXPECT_TRUE(s.Save());
    SettingsStore again;
    ASSERT_TRUE(again.Open(dir.File()));
    EXPECT_FALSE(again.HasKey("count"));
}

TEST(SettingsStore, UnreadableFileIsKeptAsideAndAFreshStoreStarts) {
    TempDir dir;
    {
        std::ofstream bad(dir.File());
        bad << std::string(4096, 'x');
    }
    testing_support::TestApp quiet;  // captures the error line
    SettingsStore s;
    EXPECT_TRUE(s.Open(dir.File()));
    EXPECT_FALSE(s.HasKey("anything"));
    s.SetInt("a", 1);
    EXPECT_TRUE(s.Save());
    bool keptAside = false;
    for (auto& e : std::filesystem::directory_iterator(dir.path))
        keptAside |= e.path().filename().string().find("settings.db.broken-") == 0;
    EXPECT_TRUE(keptAside);
    EXPECT_TRUE(quiet.Logs().Contains(LogLevel::Error, "cannot be read"));
}

// A process killed in the middle of its saves leaves a complete earlier or later state, never a mix.
TEST(SettingsStore, KilledWriterLeavesAWholeState) {
    TempDir dir;
    const std::string big(200 * 1024, 'z');
    for (int round = 0; round < 6; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            SettingsStore s;
            if (!s.Open(dir.File())) _exit(3);
            for (int i = s.GetInt("a") + 1;; ++i) {
                s.SetInt("a", i);
                s.SetString("text", std::to_string(i) + big);
                s.SetInt("b", i);
                s.Save();
            }
        }
        usleep(30000 + round * 25000);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        SettingsStore s;
        ASSERT_TRUE(s.Open(dir.File()));
        int a = s.GetInt("a", -1), b = s.GetInt("b", -1);
        std::string text = s.GetString("text");
        EXPECT_EQ(a, b) << "round " << round;
        if (a > 0) {
            EXPECT_EQ(text, std::to_string(a) + big) << "round " << round;
        }
    }
}
