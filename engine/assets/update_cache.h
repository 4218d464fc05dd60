// UpdateCache: the folder under the app's data folder that holds downloaded content:
//
//   ContentCache/catalog.json    the content catalog in use
//   ContentCache/catalog.hash    its hash, as the server published it
//   ContentCache/verified.json   the files downloaded and checked: path -> size and SHA-256
//   ContentCache/files/<path>    the files, at the paths the catalog gives
//   ContentCache/tmp/            downloads in progress
//
// Every path that comes from a catalog is checked to stay inside the folder, links included; clearing works
// on this one folder only and removes links without following them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class UpdateCache {
public:
    static constexpr const char* kFolderName = "ContentCache";
    static constexpr uint64_t kMaxReadBytes = 16u << 20;

    struct Verified {
        int64_t size = 0;
        std::string sha256;
    };

    explicit UpdateCache(const std::filesystem::path& dataDir);

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path CatalogFile() const { return root_ / "catalog.json"; }
    std::filesystem::path HashFile() const { return root_ / "catalog.hash"; }

    // Where the file of a catalog path lives, or nothing when the path is unsafe or a link inside the cache
    // would lead it elsewhere.
    std::optional<std::filesystem::path> FilePath(std::string_view relative) const;
    // True when the path, with its links resolved, lies inside the cache folder (which is no link itself).
    bool Contains(const std::filesystem::path& path) const;

    // Writes through a temporary file and a rename: a reader sees the old content or the new, never a part.
    bool WriteFile(const std::filesystem::path& target, std::string_view bytes, std::string& error);
    // Moves a finished download into place, making its folders.
    bool MoveInto(const std::filesystem::path& from, const std::filesystem::path& target, std::string& error);
    // A regular file of at most kMaxReadBytes (the catalog, its hash, the list of checked files).
    std::optional<std::string> ReadFile(const std::filesystem::path& path) const;
    // Removes what unfinished downloads left behind.
    void ClearTemp();
    // A fresh name in the download folder (made on demand).
    std::optional<std::filesystem::path> NewTempFile(std::string& error);

    // The files downloaded and checked. Load drops entries whose file is gone or has another size.
    const std::map<std::string, Verified>& VerifiedFiles() const { return verified_; }
    const Verified* FindVerified(const std::string& path) const;
    void MarkVerified(const std::string& path, Verified verified) { verified_[path] = std::move(verified); }
    // Drops a file from the list and removes it.
    void Forget(const std::string& path);
    void LoadIndex();
    bool SaveIndex(std::string& error);

    // Removes everything in the folder. Refused when the folder is a link or not a folder; links inside are
    // removed, never followed. Nothing to clear is success.
    bool Clear(std::string& error);

private:
    bool MakeFolder(const std::filesystem::path& folder, std::string& error);

    std::filesystem::path root_;
    std::map<std::string, Verified> verified_;
    uint64_t tempCounter_ = 0;
};

}  // namespace engine
