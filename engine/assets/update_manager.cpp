/*
 * Keeps a local content cache in step with a content server through operations that callers watch.
 * The public steps that return an operation first run EnsureInitialized, which restores the cached
 * catalog and its hash. A check compares the server's hash with localHash_; an update replaces
 * catalog_ once the fetched bytes match remoteHash_; the size and download steps pick the entries
 * that IsCurrent finds out of date. Downloads go to temporary files, are checked one by one in
 * OnDownloaded and end in EndDownload. HTTP callbacks hold a weak copy of alive_, so one that
 * arrives after the manager is gone does nothing.
 */
#include "engine/assets/update_manager.h"

#include <algorithm>
#include <set>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/crypto/digest.h"
#include "engine/net/http_client.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// A location of the update's own files (the catalog and its hash), for the internal-id hook.
ResourceLocation Location(std::string key, std::string internalId, std::string type) {
    ResourceLocation l;
    l.key = std::move(key);
    l.internalId = std::move(internalId);
    l.type = std::move(type);
    return l;
}

// Hash files often end in a line break: "ab12\r\n" gives "ab12". Text of white space alone gives
// an empty string.
std::string Trim(const std::string& text) {
    size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = text.find_last_not_of(" \t\r\n");
    return text.substr(b, e - b + 1);
}

std::string Lower(std::string text) {
    for (auto& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Percent-encodes everything but unreserved characters and the "/" between names.
std::string EncodePath(const std::string& path) {
    // Works byte by byte: a space (0x20) becomes "%20", and a two-byte UTF-8 letter becomes two
    // escapes. The loop variable is unsigned so that bytes from 0x80 up give a kHex index of 0 to
    // 15, not a negative one.
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~' || c == '/') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

// Only the verdict of SplitUrl counts here; the two parts it fills are dropped.
bool IsHttpUrl(const std::string& url) {
    std::string origin, target;
    return HttpClient::SplitUrl(url, origin, target);
}

}  // namespace

// The state of one running download, shared by the callbacks of its requests. It ends once,
// through EndDownload, whichever of success, failure, release or cache clearing comes first.
struct UpdateManager::Download {
    struct Item {
        UpdateEntry entry;
        fs::path temp;
        std::shared_ptr<HttpRequest> request;
        bool done = false;
    };
    std::shared_ptr<UpdateOperation> op;
    std::vector<Item> items;
    // Files not yet downloaded and checked. It falls only after a file passes both checks, so zero
    // means that all of them passed.
    size_t pending = 0;
    int64_t total = 0;
    bool ended = false;
};

UpdateManager::UpdateManager(App& app)
    : UpdateManager(Options{app.Config().dataDir, app.Config().contentServer, {}},
                    app.Service<HttpClient>()) {}

UpdateManager::UpdateManager(Options options, HttpClient& http)
    : http_(http),
      httpOptions_(std::move(options.http)),
      server_(std::move(options.server)),
      cache_(options.dataDir) {
    while (!server_.empty() && server_.back() == '/')
        server_.pop_back();
}

UpdateManager::~UpdateManager() {
    *alive_ = false;
    for (auto& request : requests_)
        request->Release();
    // Temporary files of running downloads are removed here, since OnDownloaded and EndDownload
    // will not run for them any more. Their operations are left unfinished.
    for (auto& download : downloads_)
        for (auto& item : download->items) {
            if (item.request) item.request->Release();
            std::error_code ec;
            fs::remove(item.temp, ec);
        }
}

std::shared_ptr<UpdateOperation> UpdateManager::Make(const std::string& name) {
    return std::make_shared<UpdateOperation>("content update: " + name);
}

// Without a hook, or when Guard reports that the hook failed, the location keeps the id it came
// with, so a broken hook does not stop an update.
std::string UpdateManager::Transform(ResourceLocation location) const {
    if (!transform_) return location.internalId;
    std::string id;
    bool ok = Guard("the internal-id hook", [&] { id = transform_(location); });
    return ok ? id : location.internalId;
}

std::string UpdateManager::UrlOf(const std::string& path) const {
    return server_ + "/" + EncodePath(path);
}

// Runs its body once per manager. ClearCache leaves the flag set, so after a clear the catalog
// stays empty until UpdateCatalogs fetches one.
void UpdateManager::EnsureInitialized() {
    if (initialized_) return;
    initialized_ = true;
    cache_.ClearTemp();
    cache_.LoadIndex();
    catalog_.reset();
    localHash_.clear();
    if (auto text = cache_.ReadFile(cache_.CatalogFile())) {
        std::string error;
        catalog_ = UpdateCatalog::Parse(*text, error);
        if (!catalog_) {
            Log::Error("The cached content catalog is refused (" + error + "); the built-in content serves");
        } else if (auto hash = cache_.ReadFile(cache_.HashFile())) {
            // With no readable hash file localHash_ stays empty. It then differs from any valid
            // server hash, so the next check reports an update.
            localHash_ = Lower(Trim(*hash));
        }
    }
    // The ids returned are dropped: both files have been read from their cache paths by now, and
    // the calls only show the locations to the hook.
    Transform(Location(kCatalogId, cache_.CatalogFile().string(), "catalog"));
    Transform(Location(std::string(kCatalogId) + ".hash", cache_.HashFile().string(), "hash"));
}

// The reading is done before this returns; only the completion waits. It succeeds even when there
// is no cached catalog or the cached one was refused.
std::shared_ptr<UpdateOperation> UpdateManager::Initialize() {
    auto op = Make("initialize");
    EnsureInitialized();
    op->FinishLater(true);
    return op;
}

// Keeps the request in requests_ until it completes, so that the destructor can release whatever
// is still running.
std::shared_ptr<HttpRequest> UpdateManager::Fetch(const std::string& url, HttpOptions options) {
    auto request = http_.Get(url, std::move(options));
    requests_.push_back(request);
    std::weak_ptr<bool> alive = alive_;
    request->OnComplete([this, alive](HttpRequest& done) {
        if (alive.expired()) return;
        std::erase_if(requests_, [&](const auto& r) { return r.get() == &done; });
    });
    return request;
}

// Calls then with the outcome. On success the hash is already in remoteHash_, where both callers
// read it; on failure remoteHash_ keeps its earlier value.
void UpdateManager::FetchHash(std::function<void(bool ok, const std::string& error)> then) {
    std::string url =
        Transform(Location(std::string(kCatalogId) + ".hash", server_ + "/catalog.hash", "hash"));
    HttpOptions options = httpOptions_;
    // A hash is 64 digits, so this leaves ample room for white space around it while refusing a
    // large body.
    options.maxBodyBytes = 4096;
    auto request = Fetch(url, options);
    std::weak_ptr<bool> alive = alive_;
    request->OnComplete([this, alive, url, then = std::move(then)](HttpRequest& r) {
        if (alive.expired()) return;
        if (!r.IsSuccess()) return then(false, "cannot read " + url + ": " + r.Error());
        std::string hash = Lower(Trim(r.Body()));
        // Stops a reply that succeeded but holds something else, such as an HTML page, from being
        // taken for a new catalog version.
        if (!UpdateCatalog::IsSha256(hash))
            return then(false, "the catalog hash at " + url + " is not valid");
        remoteHash_ = hash;
        then(true, {});
    });
}

std::shared_ptr<UpdateOperation> UpdateManager::CheckForCatalogUpdates() {
    auto op = Make("check for catalog updates");
    EnsureInitialized();
    if (!HasServer()) {
        op->FinishLater(false, "no content server is set");
        return op;
    }
    FetchHash([this, op](bool ok, const std::string& error) {
        if (!ok) return op->Finish(false, error);
        // No loaded catalog counts as an update too. The check only reports: neither the catalog
        // nor the cache changes.
        if (!catalog_ || remoteHash_ != localHash_) op->SetCatalogs({kCatalogId});
        op->Finish(true);
    });
    return op;
}

// One unknown id fails the whole call before anything is requested. The catalog is fetched even if
// its hash equals the cached one.
std::shared_ptr<UpdateOperation> UpdateManager::UpdateCatalogs(std::vector<std::string> catalogs) {
    auto op = Make("update catalogs");
    EnsureInitialized();
    for (const auto& id : catalogs)
        if (id != kCatalogId) {
            op->FinishLater(false, "there is no catalog " + id);
            return op;
        }
    if (!HasServer()) {
        op->FinishLater(false, "no content server is set");
        return op;
    }
    // The hash is read again: the catalog must match the hash of the same moment.
    FetchHash([this, op](bool ok, const std::string& error) {
        if (!ok) return op->Finish(false, error);
        FetchCatalog(op);
    });
    return op;
}

void UpdateManager::FetchCatalog(const std::shared_ptr<UpdateOperation>& op) {
    std::string url = Transform(Location(kCatalogId, server_ + "/catalog.json", "catalog"));
    HttpOptions options = httpOptions_;
    options.maxBodyBytes = UpdateCatalog::kMaxBytes;
    auto request = Fetch(url, options);
    // The function holds the request, and the operation drops it when it finishes or is released.
    op->SetProgress([request] { return request->Progress(); });
    std::weak_ptr<bool> alive = alive_;
    request->OnComplete([this, alive, op, url](HttpRequest& r) {
        if (alive.expired()) return;
        if (!r.IsSuccess()) return op->Finish(false, "cannot read " + url + ": " + r.Error());
        // The hash is taken over the bytes as received, before parsing, so a catalog that was cut
        // short or replaced between the two requests is refused here.
        if (Sha256Hex(r.Body()) != remoteHash_)
            return op->Finish(false, "the catalog at " + url + " does not match its hash");
        std::string error;
        auto catalog = UpdateCatalog::Parse(r.Body(), error);
        if (!catalog) return op->Finish(false, "the catalog at " + url + " is refused: " + error);
        // The catalog is written before its hash. If the second write fails, the next start pairs
        // the new catalog with the old hash and a check reports an update; in the reverse order an
        // old catalog could pass for the new one.
        if (!cache_.WriteFile(cache_.CatalogFile(), r.Body(), error) ||
            !cache_.WriteFile(cache_.HashFile(), remoteHash_, error))
            return op->Finish(false, "the catalog cannot be kept: " + error);
        // Replaced only after both writes, so a failure leaves the loaded catalog in use. Entry
        // pointers taken from the old catalog are invalid from here on, which is why running
        // downloads hold copies.
        catalog_ = std::move(catalog);
        localHash_ = remoteHash_;
        Transform(Location(std::string(kCatalogId) + ".hash", cache_.HashFile().string(), "hash"));
        op->SetCatalogs({kCatalogId});
        op->Finish(true);
    });
}

// Compares the cache's record of the path with the catalog. A file checked under an older catalog
// fails this once its size or hash has changed, though CachedFile still offers it.
bool UpdateManager::IsCurrent(const UpdateEntry& entry) const {
    const auto* v = cache_.FindVerified(entry.path);
    return v && v->sha256 == entry.sha256 && v->size == entry.size;
}

ResourceLocation UpdateManager::LocationOf(const UpdateEntry& entry) const {
    ResourceLocation location;
    location.key = entry.address;
    location.type = entry.type;
    location.labels = entry.labels;
    location.path = entry.path;
    location.size = entry.size;
    location.sha256 = entry.sha256;
    for (auto it = entry.properties.begin(); it != entry.properties.end(); ++it)
        location.properties[it.key()] = it.value();
    // A current file is named by its cache path, any other by its server URL. The hook sees the
    // location with that choice and all other fields filled in, and has the last word.
    auto file = IsCurrent(entry) ? cache_.FilePath(entry.path) : std::nullopt;
    location.internalId = file ? file->string() : UrlOf(entry.path);
    location.internalId = Transform(location);
    return location;
}

// Does not load the cached catalog itself, so the list is empty until one of the steps has done
// so.
std::vector<std::string> UpdateManager::CatalogKeys() const {
    return catalog_ ? catalog_->Keys() : std::vector<std::string>{};
}

std::shared_ptr<UpdateOperation> UpdateManager::GetResourceLocations(const std::vector<std::string>& labels) {
    auto op = Make("resource locations");
    EnsureInitialized();
    std::vector<ResourceLocation> locations;
    if (catalog_)
        for (const auto* e : catalog_->WithLabels(labels))
            locations.push_back(LocationOf(*e));
    // Results are set before the completion is posted, so callbacks find them. Without a catalog
    // the step succeeds with an empty list.
    op->SetLocations(std::move(locations));
    op->FinishLater(true);
    return op;
}

// Only the key is used: size, hash and path come from the catalog loaded now, even if the location
// was made from an earlier one. An unknown key gives null, which SizeOf and Download skip.
const UpdateEntry* UpdateManager::EntryOf(const ResourceLocation& location) const {
    return catalog_ ? catalog_->Find(location.key) : nullptr;
}

// Counts each file once: two addresses that share a path of 812 bytes add 812, not 1624. Download
// selects by the same test, so both agree on what is missing.
std::shared_ptr<UpdateOperation> UpdateManager::SizeOf(const std::string& name,
                                                       std::vector<const UpdateEntry*> entries) {
    auto op = Make(name);
    int64_t size = 0;
    std::set<std::string> paths;
    for (const auto* e : entries)
        if (e && !IsCurrent(*e) && paths.insert(e->path).second) size += e->size;
    op->SetDownloadSize(size);
    op->FinishLater(true);
    return op;
}

std::shared_ptr<UpdateOperation> UpdateManager::GetDownloadSize(const std::vector<std::string>& keys) {
    EnsureInitialized();
    return SizeOf("download size", catalog_ ? catalog_->Select(keys) : std::vector<const UpdateEntry*>{});
}

std::shared_ptr<UpdateOperation> UpdateManager::GetDownloadSize(
    const std::vector<ResourceLocation>& locations) {
    // Must come before the lookups, because loading the cached catalog replaces catalog_ and the
    // entries point into it.
    EnsureInitialized();
    std::vector<const UpdateEntry*> entries;
    for (const auto& l : locations)
        entries.push_back(EntryOf(l));
    return SizeOf("download size", std::move(entries));
}

std::shared_ptr<UpdateOperation> UpdateManager::DownloadDependencies(const std::vector<std::string>& keys) {
    EnsureInitialized();
    return Download(catalog_ ? catalog_->Select(keys) : std::vector<const UpdateEntry*>{});
}

std::shared_ptr<UpdateOperation> UpdateManager::DownloadDependencies(
    const std::vector<ResourceLocation>& locations) {
    EnsureInitialized();
    std::vector<const UpdateEntry*> entries;
    for (const auto& l : locations)
        entries.push_back(EntryOf(l));
    return Download(std::move(entries));
}

// Starts all requests first and attaches the callbacks only when every one could be started, so a
// bad URL or temporary file fails the download as a whole.
std::shared_ptr<UpdateOperation> UpdateManager::Download(std::vector<const UpdateEntry*> entries) {
    auto op = Make("download");
    auto download = std::make_shared<struct Download>();
    download->op = op;
    std::set<std::string> paths;
    for (const auto* e : entries)
        if (e && !IsCurrent(*e) && paths.insert(e->path).second) {
            // The entry is copied, since a catalog update may replace catalog_ while the requests
            // run.
            download->items.push_back({*e, {}, nullptr, false});
            download->total += e->size;
        }
    // Checked before the server, so content that is already complete succeeds without one.
    if (download->items.empty()) {
        op->FinishLater(true);
        return op;
    }
    if (!HasServer()) {
        op->FinishLater(false, "no content server is set");
        return op;
    }

    std::string error;
    for (auto& item : download->items) {
        auto temp = cache_.NewTempFile(error);
        std::string url = LocationOf(item.entry).internalId;
        // The hook may have returned something other than an HTTP URL, such as a file path, which
        // cannot be downloaded.
        if (!temp || !IsHttpUrl(url)) {
            if (error.empty()) error = "cannot download " + item.entry.address + " from " + url;
            break;
        }
        item.temp = *temp;
        HttpOptions options = httpOptions_;
        options.downloadTo = item.temp;
        // Caps the body at the size in the catalog; a shorter body is caught by the size check in
        // OnDownloaded.
        options.maxBodyBytes = static_cast<uint64_t>(item.entry.size);
        item.request = http_.Get(url, options);
    }
    // Undoes the requests already started. Items after the failing one have neither a request nor
    // a temporary file yet.
    if (!error.empty()) {
        for (auto& item : download->items) {
            if (item.request) item.request->Release();
            std::error_code ec;
            if (!item.temp.empty()) fs::remove(item.temp, ec);
        }
        op->FinishLater(false, error);
        return op;
    }
    downloads_.push_back(download);

    std::weak_ptr<bool> alive = alive_;
    download->pending = download->items.size();
    for (size_t i = 0; i < download->items.size(); ++i)
        download->items[i].request->OnComplete([this, alive, download, i](HttpRequest&) {
            if (!alive.expired()) OnDownloaded(download, i);
        });
    // Weak, because the download holds the operation: a strong pointer here would make the two
    // keep each other alive. With files of 800 and 200 bytes, the first done and 50 bytes of the
    // second in, the result is 850 / 1000 = 0.85.
    op->SetProgress([weak = std::weak_ptr<struct Download>(download)] {
        auto d = weak.lock();
        if (!d || d->total == 0) return 0.0f;
        int64_t got = 0;
        for (const auto& item : d->items)
            got += item.done ? item.entry.size
                             : std::min<int64_t>(item.entry.size,
                                                 static_cast<int64_t>(item.request->BytesReceived()));
        return static_cast<float>(static_cast<double>(got) / static_cast<double>(d->total));
    });
    // Release marks the operation invalid before it calls this, so EndDownload cancels the
    // requests and cleans up but does not finish the operation.
    op->SetOnRelease([this, alive, weak = std::weak_ptr<struct Download>(download)] {
        auto d = weak.lock();
        if (d && !alive.expired()) EndDownload(d, "released");
    });
    return op;
}

void UpdateManager::OnDownloaded(const std::shared_ptr<struct Download>& download, size_t index) {
    // Another file may have failed, or the operation been released, while this completion was on
    // its way.
    if (download->ended) return;
    auto& item = download->items[index];
    item.done = true;
    const auto& e = item.entry;
    HttpRequest& r = *item.request;
    if (!r.IsSuccess()) return EndDownload(download, "cannot download " + e.address + ": " + r.Error());
    std::error_code ec;
    auto size = fs::file_size(item.temp, ec);
    // The size is compared first because it is cheap, while the hash reads the whole file. On an
    // error file_size returns a huge value, so the message gives 0 instead.
    if (ec || static_cast<int64_t>(size) != e.size)
        return EndDownload(download, "the download of " + e.address + " has " +
                                         std::to_string(ec ? 0 : size) + " bytes where the catalog says " +
                                         std::to_string(e.size));
    auto hash = Sha256FileHex(item.temp);
    if (!hash || *hash != e.sha256)
        return EndDownload(download,
                           "the download of " + e.address + " does not match its hash in the catalog");
    if (--download->pending == 0) EndDownload(download, {});
}

void UpdateManager::EndDownload(const std::shared_ptr<struct Download>& download, std::string error) {
    if (download->ended) return;
    // Set before any other work, so that a completion or a second end arriving from here on
    // returns at once.
    download->ended = true;
    std::erase(downloads_, download);
    // Every file checked: all move into place together; otherwise none does.
    if (error.empty()) {
        for (auto& item : download->items) {
            auto target = cache_.FilePath(item.entry.path);
            if (!target) {
                error = "the path of " + item.entry.address + " leaves the cache folder";
                break;
            }
            // A file is marked as verified only once it is in place, so the list does not name
            // content that was never moved.
            if (!cache_.MoveInto(item.temp, *target, error)) break;
            cache_.MarkVerified(item.entry.path, {item.entry.size, item.entry.sha256});
        }
        // Saved even when the loop stopped early, so files moved before that stay on the list. The
        // first error is the one reported.
        std::string indexError;
        if (!cache_.SaveIndex(indexError) && error.empty())
            error = "the list of cached files cannot be kept: " + indexError;
    }
    // Runs for success and failure alike. Errors of the removal are ignored, since a file that was
    // moved is no longer at its temporary path.
    for (auto& item : download->items) {
        if (item.request && !item.request->IsDone()) item.request->Release();
        std::error_code ec;
        fs::remove(item.temp, ec);
    }
    // Comes last, because completion callbacks may start another download or clear the cache and
    // must find this one settled.
    if (download->op->IsValid()) download->op->Finish(error.empty(), error);
}

bool UpdateManager::ClearCache() {
    // A copy, since EndDownload erases from downloads_. Ending them first keeps a late completion
    // from moving files into the cleared folder.
    auto running = downloads_;
    for (auto& d : running)
        EndDownload(d, "the content cache was cleared");
    std::string error;
    bool ok = cache_.Clear(error);
    if (!ok) Log::Error("The content cache cannot be cleared: " + error);
    // The loaded state is dropped even when the folder could not be cleared, so CachedFile offers
    // nothing until a catalog is fetched again.
    catalog_.reset();
    localHash_.clear();
    remoteHash_.clear();
    return ok;
}

std::optional<fs::path> UpdateManager::CachedFile(const std::string& address) const {
    if (!catalog_) return std::nullopt;
    const UpdateEntry* e = catalog_->Find(address);
    if (!e || !cache_.FindVerified(e->path)) return std::nullopt;
    return cache_.FilePath(e->path);
}

void UpdateManager::DiscardCachedFile(const std::string& address) {
    const UpdateEntry* e = catalog_ ? catalog_->Find(address) : nullptr;
    // A second call for the same address stops here, so the loss is logged once. With the record
    // gone, IsCurrent fails and the next download includes the file.
    if (!e || !cache_.FindVerified(e->path)) return;
    cache_.Forget(e->path);
    std::string error;
    if (!cache_.SaveIndex(error)) Log::Error("The list of cached files cannot be kept: " + error);
    Log::Error("The downloaded file of " + address + " cannot be used; it is discarded and the built-in " +
               "content serves it");
}

std::optional<std::string> UpdateManager::ReadHashFile(const fs::path& path) const {
    // The path comes from the caller, so it is tested before anything is opened.
    if (!cache_.Contains(path)) {
        Log::Error("Refused to read a catalog hash from " + path.string() +
                   ": it is outside the content cache");
        return std::nullopt;
    }
    return cache_.ReadFile(path);
}

}  // namespace engine
