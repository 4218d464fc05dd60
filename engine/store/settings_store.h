// The key-value settings store: ints, floats and texts held in memory and written to an SQLite file by
// Save(), in one transaction, so that a crash leaves either the old or the new state on disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

class SettingsStore {
public:
    SettingsStore() = default;
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Opens (or creates) the file and reads every value. A file that is not a readable store, or that opens
    // but fails its check, is set aside under a ".broken-<time>" name and a fresh one is started with every
    // value that could still be read. False only when no store can be used at all; the values then live in
    // memory only.
    bool Open(const std::filesystem::path& file);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    const std::filesystem::path& File() const { return file_; }

    enum class Kind { None, Int, Float, Text };

    bool HasKey(const std::string& key) const;
    Kind KindOf(const std::string& key) const;
    // Sets the value of `to` to the value of `from`, of whatever kind; false (nothing changed) without one.
    bool CopyKey(const std::string& from, const std::string& to);
    // True for a value the file marks as another kind than the one it holds (it is read as it is held),
    // until the key is set again.
    bool StoredAsAnotherKind(const std::string& key) const { return otherKind_.count(key) != 0; }
    // A missing key, or one holding another type, gives the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes what changed since the last save. On failure the file keeps its previous state, an error is
    // logged, and the changes stay pending for the next save. A save that finds the file damaged sets it
    // aside as Open does and writes every value held into a fresh file.
    bool Save();
    bool HasUnsavedChanges() const { return !dirty_.empty() || !deleted_.empty() || clearAll_; }

private:
    using Value = std::variant<int, float, std::string>;
    void Set(const std::string& key, Value value);
    bool OpenFile();
    // "" when the open file passes its check, else what the check found.
    std::string Check();
    // Reads every row it can; false when a damaged page stopped it.
    bool Load();
    bool ReadRows(const char* sql);
    // Sets the file aside, opens a fresh one and writes every value held into it.
    bool StartAfresh(const std::string& why);
    bool Write();

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;
    std::set<std::string> deleted_;
    std::set<std::string> otherKind_;
    bool clearAll_ = false;
    int openError_ = 0;
    int writeError_ = 0;
};

}  // namespace engine
