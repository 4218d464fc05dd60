/*
 * Keeps settings in a map in memory and mirrors them to an SQLite table. Reads and changes touch
 * memory alone; changes are noted as dirty keys, deleted keys or a clear-all flag, and Write turns
 * these into one transaction. Open loads the rows after a check of the file. When Open or Save
 * finds the file damaged, StartAfresh moves it aside and writes the values held in memory into a
 * new one. Without an open file the getters and setters still work, but Save fails while changes
 * are pending.
 */
#include "engine/store/settings_store.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

// These numbers are stored in the kind column, so changing one would make existing files read
// wrongly.
enum Kind { kInt = 0, kFloat = 1, kText = 2 };

// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        ok_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK;
    }
    // Finalising null does nothing, so a failed prepare needs no special case.
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return ok_; }
    sqlite3_stmt* Get() const { return stmt_; }
    // Runs the statement once and readies it for the next binding. Only SQLITE_DONE counts as
    // success, so it suits statements that return no rows. Clearing the bindings drops the
    // pointers to the caller's text.
    bool Run() {
        int rc = sqlite3_step(stmt_);
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        return rc == SQLITE_DONE;
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    bool ok_ = false;
};

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

SettingsStore::~SettingsStore() {
    Close();
}

void SettingsStore::Close() {
    // Statements must be finalised by now, as sqlite3_close refuses with SQLITE_BUSY while one is
    // left. Pending changes are not written, but they stay in memory.
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool SettingsStore::OpenFile() {
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // A failed open usually still gives a handle, which carries the error code and has to be
        // closed. The code is read first, since Close drops the handle.
        openError_ = db_ ? sqlite3_errcode(db_) : SQLITE_CANTOPEN;
        Close();
        return false;
    }
    // A lock held by another connection is waited for up to 2000 ms before a call gives up.
    sqlite3_busy_timeout(db_, 2000);
    // SQLite reads the file lazily, so one that is no database tends to fail at these statements
    // and not at the open. The value column has no type, so each value keeps the storage class it
    // was bound with, which ReadRows compares with its kind.
    bool ok =
        Exec(db_, "PRAGMA journal_mode=WAL") && Exec(db_, "PRAGMA synchronous=FULL") &&
        Exec(db_,
             "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
             "value)");
    if (!ok) {
        openError_ = sqlite3_errcode(db_);
        Close();
    }
    return ok;
}

namespace {

bool IsDamage(int code) {
    // Extended codes carry the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779
    // & 0xff is 11, SQLITE_CORRUPT.
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

}  // namespace

bool SettingsStore::Open(const std::filesystem::path& file) {
    // Whatever was held for an earlier file is dropped, unsaved changes included, so a caller that
    // wants them must save first.
    Close();
    file_ = file;
    values_.clear();
    otherKind_.clear();
    dirty_.clear();
    deleted_.clear();
    clearAll_ = false;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (!OpenFile()) {
        if (!IsDamage(openError_)) {
            // Locked or not permitted: the file may be sound, so it is left alone.
            Log::Error("Settings store " + file_.string() + " cannot be opened (" +
                       sqlite3_errstr(openError_) + "); settings are kept in memory only");
            return false;
        }
        return StartAfresh(std::string("it cannot be read: ") + sqlite3_errstr(openError_));
    }
    // A file can open and still be damaged; every later save would then fail.
    std::string damage = Check();
    // Loads even after a failed check, because StartAfresh can carry over only what is in values_.
    bool whole = Load();
    if (damage.empty() && !whole) damage = std::string("reading it failed: ") + sqlite3_errmsg(db_);
    if (damage.empty()) return true;
    return StartAfresh(damage);
}

std::string SettingsStore::Check() {
    Statement q(db_, "PRAGMA quick_check");
    if (!q.Ok()) return std::string("its check cannot run: ") + sqlite3_errmsg(db_);
    std::string found;
    int rc;
    while ((rc = sqlite3_step(q.Get())) == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(q.Get(), 0));
        std::string line = text ? text : "";
        // A sound database answers with the single row "ok"; other rows each describe a problem.
        if (line == "ok") continue;
        // The first problem is enough for the log; a second one just adds "; ..." and ends the
        // loop.
        if (!found.empty()) {
            found += "; ...";
            break;
        }
        found = line;
    }
    if (found.empty() && rc != SQLITE_DONE && rc != SQLITE_ROW) found = sqlite3_errmsg(db_);
    return found.empty() ? std::string() : "its check fails: " + found;
}

bool SettingsStore::StartAfresh(const std::string& why) {
    // Closed first, so that the file is not renamed under a live connection.
    Close();
    auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    auto aside = file_;
    aside += ".broken-" + std::to_string(stamp);
    Log::Error("Settings store " + file_.string() + " is damaged (" + why + "); it is kept as " +
               aside.string() + " and its " + std::to_string(values_.size()) +
               " readable values go into a fresh store");
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    // The write-ahead log can hold commits that are not in the main file yet, so it moves along
    // under the matching name. It also must not be left beside the fresh database. Either side
    // file may be absent, and the error is then ignored.
    for (const char* suffix : {"-wal", "-shm"}) {
        auto side = file_;
        side += suffix;
        auto sideAside = aside;
        sideAside += suffix;
        std::filesystem::rename(side, sideAside, ec);
    }
    if (!OpenFile()) {
        Log::Error("Settings store " + file_.string() +
                   " cannot be created; settings are kept in memory only");
        return false;
    }
    // Everything held goes to the new file: what was read of the old one, and what was not saved yet.
    deleted_.clear();
    clearAll_ = false;
    for (const auto& [key, value] : values_)
        dirty_.insert(key);
    return Write();
}

bool SettingsStore::Load() {
    // Rows in order, and then from the end backwards: a damaged page stops a scan, but the rows on
    // either side of it are still read.
    bool whole = ReadRows("SELECT key, kind, value FROM settings ORDER BY rowid");
    if (!whole) ReadRows("SELECT key, kind, value FROM settings ORDER BY rowid DESC");
    return whole;
}

bool SettingsStore::ReadRows(const char* sql) {
    Statement q(db_, sql);
    if (!q.Ok()) return false;
    int rc;
    while ((rc = sqlite3_step(q.Get())) == SQLITE_ROW) {
        auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(q.Get(), 0));
        if (!keyText) continue;
        std::string key = keyText;
        // The first reading of a key wins, so the backward pass adds just the rows that the
        // forward pass did not reach.
        if (values_.count(key)) continue;
        int kind = sqlite3_column_int(q.Get(), 1);
        int stored = sqlite3_column_type(q.Get(), 2);
        // A whole number is accepted for a float and converted when read. A row marked kInt that
        // holds text does not fit: it is loaded as text and its key noted in otherKind_.
        bool fits = (kind == kInt && stored == SQLITE_INTEGER) ||
                    (kind == kFloat && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)) ||
                    (kind == kText && stored == SQLITE_TEXT);
        if (!fits) {
            // Read as it is stored, so nothing of it is lost; its reader is told.
            Log::Warning("Settings store: key " + key + " is marked as kind " + std::to_string(kind) +
                         " but holds another; it is read as it is stored");
            otherKind_.insert(key);
            kind = stored == SQLITE_INTEGER ? kInt : stored == SQLITE_FLOAT ? kFloat : kText;
        }
        if (kind == kInt) {
            values_[key] = sqlite3_column_int(q.Get(), 2);
        } else if (kind == kFloat) {
            values_[key] = static_cast<float>(sqlite3_column_double(q.Get(), 2));
        } else {
            // Taken with its byte count, so zero bytes inside a text survive. A stored NULL gives
            // a null pointer and becomes an empty text.
            auto text = static_cast<const char*>(sqlite3_column_blob(q.Get(), 2));
            int size = sqlite3_column_bytes(q.Get(), 2);
            values_[key] = text ? std::string(text, size) : std::string();
        }
    }
    // Ending on anything but SQLITE_DONE means that the scan broke off; the rows read so far stay
    // in values_.
    return rc == SQLITE_DONE;
}

bool SettingsStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

// Kind here is the class's own enum, with None for a missing key, not the file-local one whose
// numbers go to disk.
SettingsStore::Kind SettingsStore::KindOf(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return Kind::None;
    if (std::holds_alternative<int>(it->second)) return Kind::Int;
    if (std::holds_alternative<float>(it->second)) return Kind::Float;
    return Kind::Text;
}

bool SettingsStore::CopyKey(const std::string& from, const std::string& to) {
    auto it = values_.find(from);
    if (it == values_.end()) return false;
    // Copied because Set moves its argument away, while the source key has to keep its value.
    Value value = it->second;
    Set(to, std::move(value));
    return true;
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second)
                                                                          : defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second)
                                                                            : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<std::string>(it->second)
               ? std::get<std::string>(it->second)
               : defaultValue;
}

// Keeps two rules that Write needs: a dirty key has an entry in values_, and no key is both dirty
// and deleted.
void SettingsStore::Set(const std::string& key, Value value) {
    otherKind_.erase(key);
    values_[key] = std::move(value);
    dirty_.insert(key);
    deleted_.erase(key);
}

void SettingsStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}
void SettingsStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
void SettingsStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

void SettingsStore::DeleteKey(const std::string& key) {
    otherKind_.erase(key);
    // A key that is neither held nor pending leaves no change behind, so the store does not become
    // unsaved.
    if (values_.erase(key) == 0 && !dirty_.count(key)) return;
    dirty_.erase(key);
    deleted_.insert(key);
}

void SettingsStore::DeleteAll() {
    values_.clear();
    otherKind_.clear();
    dirty_.clear();
    deleted_.clear();
    // One flag stands for every row on disk. Keys set afterwards become dirty and are written
    // after the clear.
    clearAll_ = true;
}

bool SettingsStore::Save() {
    if (!HasUnsavedChanges()) return true;
    if (!db_) {
        Log::Error("Settings store: nothing can be saved, the file " + file_.string() + " is not open");
        return false;
    }
    if (Write()) return true;
    // A file found damaged while saving is set aside once, and everything held goes into a fresh one.
    if (!IsDamage(writeError_)) return false;
    return StartAfresh(std::string("saving answered: ") + sqlite3_errstr(writeError_));
}

// Order matters: clear, then deletes, then puts. After DeleteAll and SetInt("a", 1), the table is
// emptied and then gets the row for a.
bool SettingsStore::Write() {
    if (!HasUnsavedChanges()) return true;
    writeError_ = SQLITE_OK;
    auto fail = [&](const char* what) {
        // Read before the rollback, which would overwrite the connection's last error.
        writeError_ = sqlite3_extended_errcode(db_);
        Log::Error(std::string("Settings store: saving failed (") + what + "): " + sqlite3_errmsg(db_));
        Exec(db_, "ROLLBACK");
        return false;
    };
    // IMMEDIATE takes the write lock at once, so a competing writer shows up here and not halfway
    // through.
    if (!Exec(db_, "BEGIN IMMEDIATE")) return fail("begin");
    if (clearAll_ && !Exec(db_, "DELETE FROM settings")) return fail("clear");
    {
        Statement del(db_, "DELETE FROM settings WHERE key = ?1");
        if (!del.Ok()) return fail("prepare");
        for (auto& key : deleted_) {
            // SQLITE_STATIC makes no copy: the key must stay unchanged until Run has stepped the
            // statement, which holds as the set is not touched in the loop.
            sqlite3_bind_text(del.Get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (!del.Run()) return fail("delete");
        }
        Statement put(db_, "INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?1, ?2, ?3)");
        if (!put.Ok()) return fail("prepare");
        for (auto& key : dirty_) {
            auto& value = values_.at(key);
            sqlite3_bind_text(put.Get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (auto* i = std::get_if<int>(&value)) {
                sqlite3_bind_int(put.Get(), 2, kInt);
                sqlite3_bind_int(put.Get(), 3, *i);
            } else if (auto* f = std::get_if<float>(&value)) {
                sqlite3_bind_int(put.Get(), 2, kFloat);
                sqlite3_bind_double(put.Get(), 3, *f);
            } else {
                auto& text = std::get<std::string>(value);
                sqlite3_bind_int(put.Get(), 2, kText);
                sqlite3_bind_text(put.Get(), 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
            if (!put.Run()) return fail("write");
        }
    }
    if (!Exec(db_, "COMMIT")) return fail("commit");
    // Forgotten only after the commit, so a failure at an earlier step leaves every change
    // pending.
    dirty_.clear();
    deleted_.clear();
    clearAll_ = false;
    return true;
}

}  // namespace engine
