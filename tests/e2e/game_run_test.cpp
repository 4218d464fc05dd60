// The program dealing and keeping its deal across runs: a headless run quits with the deal saved, the next
// run resumes it, and runs killed at several moments leave the saved deal as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/json/record.h"
#include "engine/store/settings_store.h"
#include "framework/archive/z_archive_module.h"
#include "tests/support/test_app.h"

extern char** environ;

namespace {

using Json = engine::json::Json;

class GameRun : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    std::vector<std::string> Args(int frames) const {
        return {SOLITAIRE_BINARY, "--headless",     "--frames",    std::to_string(frames),
                "--data-dir",     dataDir.string(), "--log-level", "warning"};
    }
    // Runs to the end; its exit code and its output.
    std::pair<int, std::string> Run(int frames) {
        std::string command;
        for (const auto& a : Args(frames))
            command += a + " ";
        command += "2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        std::string out;
        for (int c; pipe && (c = std::fgetc(pipe)) != EOF;)
            out += static_cast<char>(c);
        int status = pipe ? pclose(pipe) : -1;
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
    }
    // Starts a long run and kills it after the given time.
    void RunAndKill(std::chrono::milliseconds after) {
        auto args = Args(1000000);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        std::this_thread::sleep_for(after);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status));
    }
    // The main saved deal as the store holds it.
    Json MainDeal() {
        engine::SettingsStore store;
        EXPECT_TRUE(store.Open(dataDir / "settings.db"));
        auto archive = Json::parse(store.GetString(Zanvo::ZArchiveModule::kArchiveKey, "{}"), nullptr, false);
        return archive.is_object() ? archive.value("_mainGamePlayData", Json::object()) : Json();
    }
    static int CardCount(const Json& deal) {
        int n = 0;
        for (const char* key : {"_siteCardList", "_slotList"})
            for (const auto& pile : deal.value(key, Json::array()))
                n += static_cast<int>(pile.value("list", Json::array()).size());
        for (const char* key : {"_deckList", "_drawList"})
            n += static_cast<int>(deal.value(key, Json::array()).size());
        return n;
    }
    static Json Position(Json deal) {
        for (const char* key : {"time", "_scoreMode"})
            deal.erase(key);
        return deal;
    }

    std::filesystem::path dataDir = testing_support::MakeTempDir("solitaire-game-e2e");
};

TEST_F(GameRun, ARunQuitsWithItsDealSavedAndTheNextResumesItEvenAfterKills) {
    // A new player's first run lays out the tutorial deal.
    auto [status, out] = Run(400);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("CheckCanEnterGame mode == NewGuide"), std::string::npos) << out;
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
    const Json saved = MainDeal();
    ASSERT_EQ(CardCount(saved), 52) << saved.dump();
    EXPECT_GT(saved.value("_layoutId", -1), 0);
    EXPECT_EQ(saved.value("step", -1), 0);

    // Killed while launching, right after the deal is resumed and with the table idle.
    for (int ms : {150, 700, 2500}) {
        SCOPED_TRACE(ms);
        RunAndKill(std::chrono::milliseconds(ms));
        EXPECT_EQ(Position(MainDeal()), Position(saved));
    }
    auto [again, outAgain] = Run(300);
    ASSERT_EQ(again, 0) << outAgain;
    EXPECT_EQ(outAgain.find("LoadByLayout"), std::string::npos) << "resumed, not dealt anew\n" << outAgain;
    EXPECT_EQ(Position(MainDeal()), Position(saved));
}

}  // namespace
