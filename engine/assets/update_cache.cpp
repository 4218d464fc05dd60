/*
 * Keeps downloaded files under one root folder, along with a map of those already checked. New
 * content gets a name under tmp and is then renamed to its target by MoveInto; WriteFile, and
 * through it SaveIndex, takes the same route. Changes to verified_ stay in memory until SaveIndex
 * writes them, and LoadIndex rebuilds the map from disk. Catalog paths become disk paths through
 * FilePath, which refuses links, and Clear, ClearTemp and Forget look for links before they remove
 * anything.
 */
#include "engine/assets/update_cache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/regular_file.h"
#include "engine/assets/update_catalog.h"
#include "engine/core/log.h"
#include "engine/json/parse.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// lstat examines the path itself, not what it points to. A path that does not exist counts as no
// link, so FilePath can name files not downloaded yet.
bool IsLink(const fs::path& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string Errno() {
    return std::strerror(errno);
}

// Empties the folder open at fd, without following links. Depth is bounded against hostile trees.
bool RemoveContents(int fd, int depth, std::string& error) {
    if (depth > 64) {
        error = "the cache folder is nested too deeply";
        return false;
    }
    // closedir also closes the descriptor given to fdopendir, so it gets a duplicate and fd stays
    // usable for the calls below. The two share one read position, so fd must come freshly opened.
    int listFd = dup(fd);
    DIR* dir = listFd >= 0 ? fdopendir(listFd) : nullptr;
    if (!dir) {
        if (listFd >= 0) close(listFd);
        error = "cannot read the cache folder: " + Errno();
        return false;
    }
    bool ok = true;
    // The names are collected and the listing closed before anything is removed, since changing a
    // folder while reading it can upset the listing. It also leaves just one descriptor open per
    // level during the recursion.
    std::vector<std::string> names;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    for (const auto& name : names) {
        struct stat st {};
        if (fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            // O_NOFOLLOW makes the open fail if the name has become a link since fstatat, instead
            // of walking into its target.
            int sub = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub < 0) {
                error = "cannot open " + name + ": " + Errno();
                ok = false;
                continue;
            }
            // The call stands before "&& ok" so that it runs even after an earlier failure: as
            // much as possible is removed, and error keeps the latest problem.
            ok = RemoveContents(sub, depth + 1, error) && ok;
            close(sub);
            if (unlinkat(fd, name.c_str(), AT_REMOVEDIR) != 0) {
                error = "cannot remove " + name + ": " + Errno();
                ok = false;
            }
        } else if (unlinkat(fd, name.c_str(), 0) != 0) {
            error = "cannot remove " + name + ": " + Errno();
            ok = false;
        }
    }
    return ok;
}

}  // namespace

// An absolute root does not shift when the working directory changes. The normalizing is purely
// textual, so a link at the root stays visible to IsLink.
UpdateCache::UpdateCache(const fs::path& dataDir)
    : root_(fs::absolute(dataDir).lexically_normal() / kFolderName) {}

// Tests each step of the way: for "a/b.png" that is the root, files, files/a and files/a/b.png.
std::optional<fs::path> UpdateCache::FilePath(std::string_view relative) const {
    if (!UpdateCatalog::IsSafeRelativePath(relative)) return std::nullopt;
    fs::path path = root_ / "files";
    if (IsLink(root_) || IsLink(path)) return std::nullopt;
    size_t start = 0;
    while (start < relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        path /= std::string(relative.substr(start, end - start));
        if (IsLink(path)) return std::nullopt;
        start = end + 1;
    }
    return path;
}

bool UpdateCache::Contains(const fs::path& path) const {
    if (path.empty() || IsLink(root_)) return false;
    std::error_code ec;
    // Both sides are resolved the same way; otherwise a link above the cache folder would make
    // equal places look different.
    fs::path root = fs::weakly_canonical(root_, ec);
    if (ec) return false;
    fs::path resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) return false;
    // Compared part by part, so a neighbour such as "ContentCacheOld" does not pass as a plain
    // text prefix would. The root itself does not count as inside.
    auto r = root.begin();
    auto p = resolved.begin();
    for (; r != root.end(); ++r, ++p)
        if (p == resolved.end() || *p != *r) return false;
    return p != resolved.end();
}

bool UpdateCache::MakeFolder(const fs::path& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + folder.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// Only the name is made, such as "4120-1.part"; the caller creates the file. The process id
// separates processes and the counter separates calls on this object.
std::optional<fs::path> UpdateCache::NewTempFile(std::string& error) {
    fs::path dir = root_ / "tmp";
    if (IsLink(root_) || IsLink(dir)) {
        error = "the cache folder holds a link where its download folder should be";
        return std::nullopt;
    }
    if (!MakeFolder(dir, error)) return std::nullopt;
    return dir / (std::to_string(getpid()) + "-" + std::to_string(++tempCounter_) + ".part");
}

// Takes the whole folder, running downloads included, so call it when none are under way.
// NewTempFile makes the folder again.
void UpdateCache::ClearTemp() {
    fs::path dir = root_ / "tmp";
    if (IsLink(root_) || IsLink(dir)) return;
    std::error_code ec;
    fs::remove_all(dir, ec);  // links inside are removed, not followed
}

bool UpdateCache::WriteFile(const fs::path& target, std::string_view bytes, std::string& error) {
    auto temp = NewTempFile(error);
    if (!temp) return false;
    {
        std::ofstream out(*temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings a full disk to light here, while the target still holds its old content.
        // The inner block then closes the stream before the move.
        out.flush();
        if (!out) {
            error = "cannot write " + temp->string();
            std::error_code ec;
            fs::remove(*temp, ec);
            return false;
        }
    }
    return MoveInto(*temp, target, error);
}

bool UpdateCache::MoveInto(const fs::path& from, const fs::path& target, std::string& error) {
    if (!MakeFolder(target.parent_path(), error)) return false;
    // The data is pushed to disk before the rename, or a power cut could leave the new name on
    // incomplete content. If the open fails, the move still goes ahead.
    int fd = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
    // rename replaces an existing target in one step but works only within one filesystem, which
    // tmp and files normally share under the root.
    if (rename(from.c_str(), target.c_str()) != 0) {
        error = "cannot move " + from.string() + " to " + target.string() + ": " + Errno();
        std::error_code ec;
        fs::remove(from, ec);
        return false;
    }
    return true;
}

// The reason for a failure is dropped, so a missing file and a refused one look the same to the
// caller.
std::optional<std::string> UpdateCache::ReadFile(const fs::path& path) const {
    std::string bytes, error;
    if (!ReadRegularFile(path, kMaxReadBytes, path.string(), bytes, error)) return std::nullopt;
    return bytes;
}

// The pointer stays valid while other entries are added, but not once this entry is forgotten or
// the map is cleared.
const UpdateCache::Verified* UpdateCache::FindVerified(const std::string& path) const {
    auto it = verified_.find(path);
    return it == verified_.end() ? nullptr : &it->second;
}

// The argument must not be the map's own key, because erase would destroy it before FilePath reads
// it. When FilePath refuses the path, the entry still goes and the disk is left alone.
void UpdateCache::Forget(const std::string& path) {
    verified_.erase(path);
    if (auto file = FilePath(path)) {
        std::error_code ec;
        fs::remove(*file, ec);
    }
}

void UpdateCache::LoadIndex() {
    verified_.clear();
    auto text = ReadFile(root_ / "verified.json");
    if (!text) return;
    nlohmann::json doc;
    std::string error;
    if (!json::Parse(*text, {kMaxReadBytes}, doc, error) || !doc.is_object()) {
        Log::Error("The list of downloaded content in " + root_.string() + " is unreadable (" +
                   (error.empty() ? std::string("not an object") : error) + "); it is ignored");
        return;
    }
    for (const auto& [path, item] : doc.items()) {
        if (!item.is_object() || !item.contains("size") || !item["size"].is_number_integer() ||
            !item.contains("sha256") || !item["sha256"].is_string())
            continue;
        Verified v{item["size"].get<int64_t>(), item["sha256"].get<std::string>()};
        auto file = FilePath(path);
        std::error_code ec;
        // The order matters: the file must be a regular one before its size is asked, and ec is
        // read last because file_size sets it. Contents are not hashed again; an entry of 500
        // bytes with a 480-byte file is left out.
        if (!file || !UpdateCatalog::IsSha256(v.sha256) ||
            !fs::is_regular_file(fs::symlink_status(*file, ec)) ||
            static_cast<int64_t>(fs::file_size(*file, ec)) != v.size || ec)
            continue;
        verified_[path] = v;
    }
}

bool UpdateCache::SaveIndex(std::string& error) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [path, v] : verified_)
        doc[path] = {{"size", v.size}, {"sha256", v.sha256}};
    // With the replace handler, invalid UTF-8 in a path is substituted; the default handler would
    // throw.
    return WriteFile(root_ / "verified.json",
                     doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace), error);
}

bool UpdateCache::Clear(std::string& error) {
    struct stat st {};
    if (lstat(root_.c_str(), &st) != 0) {
        if (errno == ENOENT) {
            verified_.clear();
            return true;
        }
        error = "cannot read " + root_.string() + ": " + Errno();
        return false;
    }
    if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode)) {
        error = "refused to clear " + root_.string() + ": it is not a plain folder";
        return false;
    }
    int fd = open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + root_.string() + ": " + Errno();
        return false;
    }
    bool ok = RemoveContents(fd, 0, error);
    close(fd);
    // Emptied even when some removals failed, since any of the listed files may be gone by now.
    // The root folder itself remains.
    verified_.clear();
    return ok;
}

}  // namespace engine
