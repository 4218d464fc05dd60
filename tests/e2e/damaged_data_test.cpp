// The program on a data folder that something damaged: the launch completes, and nothing of what the folder
// held is lost without a trace.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/json/record.h"
#include "engine/store/settings_store.h"
#include "framework/archive/z_archive_module.h"
#include "tests/support/program_run.h"
#include "tests/support/test_app.h"

namespace {

using testing_support::Count;
using testing_support::Joined;
using testing_support::ProgramRun;
using testing_support::RunProgram;
using Zanvo::ZArchiveModule;

// Each test builds one kind of damage in its own store file, launches the real program on it, then
// reads the store back to see what survived. The helpers open the file on their own, so they are
// called only between launches, when no program run holds it.
class DamagedData : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    std::filesystem::path Store() const { return dataDir / "settings.db"; }
    ProgramRun Launch() {
        return RunProgram("--headless --frames 400 --log-level info --data-dir " + dataDir.string());
    }
    // The launch count of the stored archive; -1 without a readable one.
    int LaunchCount() {
        // A store that fails to open only records a failure here; reading goes on.
        engine::SettingsStore store;
        EXPECT_TRUE(store.Open(Store()));
        // With exceptions off, text that does not parse gives a discarded value, which is_object
        // turns into -1.
        auto archive =
            engine::json::Json::parse(store.GetString(ZArchiveModule::kArchiveKey), nullptr, false);
        return archive.is_object() ? archive.value("_launch_count", -1) : -1;
    }
    std::string Backup() {
        engine::SettingsStore store;
        EXPECT_TRUE(store.Open(Store()));
        // The default tells a backup that was never written from one that is empty.
        return store.GetString(ZArchiveModule::kCorruptArchiveKey, "(none)");
    }
    void Sql(const std::string& sql) {
        sqlite3* db = nullptr;
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(sqlite3_open(Store().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    int BrokenFiles() const {
        int n = 0;
        for (auto& e : std::filesystem::directory_iterator(dataDir)) {
            auto name = e.path().filename().string();
            // The prefix is 19 characters long, so the search from 20 passes its own dash and
            // drops names with a later one, such as SQLite's -wal and -shm companions.
            n += name.find("settings.db.broken-") == 0 && name.find('-', 20) == std::string::npos;
        }
        return n;
    }

    std::filesystem::path dataDir = testing_support::MakeTempDir("solitaire-e2e");
};

TEST_F(DamagedData, AnArchiveNested100000LevelsDeepIsKeptAsideAndAFreshOneLaunches) {
    // The brackets balance, so the nesting depth is the only thing wrong with this text.
    const std::string deep = "{\"_playerData\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    {
        // The block ends this store's life before the program opens the same file.
        engine::SettingsStore store;
        ASSERT_TRUE(store.Open(Store()));
        store.SetString(ZArchiveModule::kArchiveKey, deep);
        ASSERT_TRUE(store.Save());
    }
    ProgramRun run = Launch();
    // The error line quotes the archive, here over 200000 characters, so the failure message is
    // cut.
    ASSERT_EQ(run.status, 0) << Joined(run).substr(0, 4000);
    EXPECT_EQ(Count(run, std::string("整个存档丢失 error:") + ZArchiveModule::kArchiveKey +
                             ": the text is nested deeper than 256 levels,json:{"),
              1);
    EXPECT_EQ(Count(run, "LaunchComplete"), 1);
    EXPECT_EQ(LaunchCount(), 1);
    EXPECT_EQ(Backup(), deep);
}

TEST_F(DamagedData, AnArchiveMarkedAsAnotherKindIsKeptUnderTheBackupKeyAndStillRead) {
    ASSERT_EQ(Launch().status, 0);
    ASSERT_EQ(LaunchCount(), 1);
    std::string text;
    {
        engine::SettingsStore store;
        ASSERT_TRUE(store.Open(Store()));
        text = store.GetString(ZArchiveModule::kArchiveKey);
    }
    // Only the kind column changes; the value keeps the text read above.
    Sql(std::string("UPDATE settings SET kind = 0 WHERE key = '") + ZArchiveModule::kArchiveKey + "'");
    ProgramRun run = Launch();
    ASSERT_EQ(run.status, 0) << Joined(run);
    EXPECT_EQ(Count(run, "is marked as kind 0 but holds another"), 1);
    EXPECT_EQ(Count(run, "LaunchComplete"), 1);
    EXPECT_EQ(Backup(), text);
    EXPECT_EQ(LaunchCount(), 2) << "the text itself was sound";
}

TEST_F(DamagedData, AStoreThatOpensButFailsItsCheckIsKeptAsideAndTheLaunchesGoOnCounting) {
    // Two launches make the outcomes differ: the next one counts 3 if the archive is carried over,
    // but 1 if it starts afresh.
    ASSERT_EQ(Launch().status, 0);
    ASSERT_EQ(Launch().status, 0);
    ASSERT_EQ(LaunchCount(), 2);
    // Rows after the archive's, enough for several pages of the table; then one of their pages is damaged.
    Sql("BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
        "INSERT INTO settings(key, kind, value) SELECT 'pad' || i, 2, printf('%.100c', 'v') FROM n; COMMIT;");
    std::vector<int> pages;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(Store().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* q = nullptr;
        // If dbstat is not available, the statement stays null, the loop reads no rows and the
        // page count check below fails.
        sqlite3_prepare_v2(
            db, "SELECT pageno FROM dbstat WHERE name = 'settings' AND pagetype = 'leaf' ORDER BY pageno", -1,
            &q, nullptr);
        while (sqlite3_step(q) == SQLITE_ROW)
            pages.push_back(sqlite3_column_int(q, 0));
        sqlite3_finalize(q);
        sqlite3_close(db);
    }
    ASSERT_GE(pages.size(), 4u);
    {
        std::fstream f(Store(), std::ios::in | std::ios::out | std::ios::binary);
        // SQLite numbers pages from 1, so with 4096-byte pages, page 7 starts at byte 24576.
        f.seekp(static_cast<std::streamoff>(pages[pages.size() - 2] - 1) * 4096);
        // The bytes overwrite the start of the leaf, including its page type, while the file's
        // header stays intact and the file still opens.
        f.write(std::string(64, '\xff').data(), 64);
    }

    ProgramRun run = Launch();
    ASSERT_EQ(run.status, 0) << Joined(run);
    EXPECT_EQ(Count(run, "is damaged (its check fails"), 1) << Joined(run);
    EXPECT_EQ(Count(run, "LaunchComplete"), 1);
    EXPECT_EQ(BrokenFiles(), 1);
    EXPECT_EQ(LaunchCount(), 3) << "the archive was among the rows carried";
    // Further launches show that the replacement store is sound: no new damage report, and the
    // count goes on from 3.
    for (int next : {4, 5}) {
        ProgramRun again = Launch();
        ASSERT_EQ(again.status, 0);
        EXPECT_EQ(Count(again, "is damaged"), 0);
        EXPECT_EQ(LaunchCount(), next);
    }
    EXPECT_EQ(BrokenFiles(), 1);
}

}  // namespace
