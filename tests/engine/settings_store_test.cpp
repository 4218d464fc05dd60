#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/store/settings_store.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::MakeTempDir;

namespace {

struct TempDir {
    std::string path = MakeTempDir("store-test");
    ~TempDir() { std::filesystem::remove_all(path); }
    std::filesystem::path File() const { return std::filesystem::path(path) / "settings.db"; }
    int BrokenFiles() const {
        int n = 0;
        for (auto& e : std::filesystem::directory_iterator(path)) {
            auto name = e.path().filename().string();
            n += name.find("settings.db.broken-") == 0 && name.find("-wal") == std::string::npos &&
                 name.find("-shm") == std::string::npos;
        }
        return n;
    }
};

// Runs SQL on the store's file through a connection of its own.
void Sql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The leaf pages of a table or index, in file order.
std::vector<int> LeafPages(const std::filesystem::path& file, const std::string& name) {
    sqlite3* db = nullptr;
    std::vector<int> pages;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return pages;
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = 'leaf' ORDER BY pageno",
                       -1, &q, nullptr);
    sqlite3_bind_text(q, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(q) == SQLITE_ROW)
        pages.push_back(sqlite3_column_int(q, 0));
    sqlite3_finalize(q);
    sqlite3_close(db);
    return pages;
}

// Overwrites the start of a page (its header) with bytes no page has.
void Damage(const std::filesystem::path& file, int page) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(page - 1) * 4096);
    f.write(std::string(64, '\xff').data(), 64);
}

// 300 numbers and 300 texts, enough for several pages of the table and of its key index.
void Fill(SettingsStore& s) {
    for (int i = 0; i < 300; ++i) {
        char key[8];
        std::snprintf(key, sizeof key, "k%03d", i);
        s.SetInt(key, i);
        key[0] = 't';
        s.SetString(key, std::string(100, 'v'));
    }
}

int Held(const SettingsStore& s) {
    int n = 0;
    for (int i = 0; i < 300; ++i) {
        char key[8];
        std::snprintf(key, sizeof key, "k%03d", i);
        n += s.GetInt(key, -1) == i;
        key[0] = 't';
        n += s.GetString(key) == std::string(100, 'v');
    }
    return n;
}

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

// A file that opens but is damaged is set aside once; what can be read of it goes into a fresh store, which
// takes saves again.
TEST(SettingsStore, ADamagedFileIsKeptAsideAndItsReadableRowsCarriedIntoAFreshOne) {
    struct Row {
        const char* name;
        const char* damaged;  // the table or index whose middle leaf page is damaged
        bool whileOpen;       // damaged under a store that already read it: its next save meets it
        int fewest, most;     // values carried
    };
    const Row rows[] = {
        {"a page of the table", "settings", false, 400, 599},
        {"a page of the key index", "sqlite_autoindex_settings_1", false, 600, 600},
        {"a page of the index, met by a save", "sqlite_autoindex_settings_1", true, 601, 601},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        testing_support::TestApp quiet;  // captures the error lines
        auto s = std::make_unique<SettingsStore>();
        ASSERT_TRUE(s->Open(dir.File()));
        Fill(*s);
        ASSERT_TRUE(s->Save());
        s->Close();
        auto pages = LeafPages(dir.File(), row.damaged);
        ASSERT_GE(pages.size(), 2u);
        if (row.whileOpen) {
            ASSERT_TRUE(s->Open(dir.File()));
            Damage(dir.File(), pages[pages.size() / 2]);
            Sql(dir.File(), "PRAGMA user_version = 1");  // another writer: the store reads the file afresh
            s->SetInt("unsaved", 5);
            EXPECT_TRUE(s->Save());
            EXPECT_TRUE(
                quiet.Logs().Contains(LogLevel::Error, "saving answered: database disk image is malformed"));
        } else {
            Damage(dir.File(), pages[pages.size() / 2]);
            ASSERT_TRUE(s->Open(dir.File()));
            EXPECT_TRUE(quiet.Logs().Contains(LogLevel::Error, "its check fails"));
        }
        EXPECT_TRUE(quiet.Logs().Contains(LogLevel::Error, "is damaged"));
        EXPECT_EQ(dir.BrokenFiles(), 1);
        int carried = Held(*s) + s->HasKey("unsaved");
        EXPECT_GE(carried, row.fewest);
        EXPECT_LE(carried, row.most);
        EXPECT_EQ(s->GetInt("k000", -1), 0) << "the rows before the damage";
        EXPECT_EQ(s->GetString("t299"), std::string(100, 'v')) << "and after it";
        s->SetInt("later", 1);
        EXPECT_TRUE(s->Save());

        quiet.Logs().Clear();
        SettingsStore again;
        ASSERT_TRUE(again.Open(dir.File()));
        EXPECT_EQ(quiet.Logs().Count(LogLevel::Error), 0) << "the fresh store is sound";
        EXPECT_EQ(Held(again) + again.HasKey("unsaved"), carried);
        EXPECT_EQ(again.GetInt("later"), 1);
        EXPECT_EQ(dir.BrokenFiles(), 1);
    }
}

// A row whose kind disagrees with what it holds is read as it is held, so nothing of it is lost.
TEST(SettingsStore, AValueMarkedAsAnotherKindIsReadAsItIsHeld) {
    TempDir dir;
    {
        SettingsStore s;
        ASSERT_TRUE(s.Open(dir.File()));
        s.SetInt("sound", 1);
    }
    Sql(dir.File(),
        "INSERT INTO settings(key, kind, value) VALUES('text', 0, 'a text'), ('number', 2, 5), "
        "('fraction', 9, 1.5), ('sound', 0, 1)");
    testing_support::TestApp quiet;
    SettingsStore s;
    ASSERT_TRUE(s.Open(dir.File()));
    EXPECT_EQ(s.GetString("text"), "a text");
    EXPECT_EQ(s.GetInt("number"), 5);
    EXPECT_FLOAT_EQ(s.GetFloat("fraction"), 1.5f);
    EXPECT_EQ(s.KindOf("fraction"), SettingsStore::Kind::Float);
    for (const char* key : {"text", "number", "fraction"})
        EXPECT_TRUE(s.StoredAsAnotherKind(key)) << key;
    EXPECT_FALSE(s.StoredAsAnotherKind("sound"));
    EXPECT_EQ(quiet.Logs().Count(LogLevel::Warning), 3);
    s.SetString("text", "again");
    EXPECT_FALSE(s.StoredAsAnotherKind("text"));
    EXPECT_TRUE(s.CopyKey("number", "copy"));
    EXPECT_EQ(s.GetInt("copy"), 5);
}
