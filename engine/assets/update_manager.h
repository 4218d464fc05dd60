// UpdateManager: brings downloaded content up to date from a content server (AppConfig::contentServer, none
// by default). The server publishes "catalog.hash", "catalog.json" (see UpdateCatalog) and the files the
// catalog names; the manager keeps them in an UpdateCache under the app's data folder. The steps, each an
// UpdateOperation that ends on the main thread in a later frame:
//
//   Initialize              read the cached catalog and the list of checked files
//   CheckForCatalogUpdates  compare the server's catalog hash with the cached one (answers the catalog ids)
//   UpdateCatalogs          fetch the catalog, check it against its hash and its paths, and cache it
//   GetResourceLocations    the locations of the entries with any of some labels
//   GetDownloadSize         bytes still to download for some keys (addresses or labels) or locations
//   DownloadDependencies    download them, check each file's size and SHA-256, then move all into place
//
// A download is all or nothing: one failed or mismatched file fails it, and the content already cached stays
// as it was. CachedFile tells the asset loader which cached file serves an address. The app's manager is a
// service: App::Current()->Service<UpdateManager>().
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/update_cache.h"
#include "engine/assets/update_catalog.h"
#include "engine/assets/update_operation.h"
#include "engine/net/http_request.h"

namespace engine {

class App;
class HttpClient;

class UpdateManager {
public:
    // The id of the server's one catalog.
    static constexpr const char* kCatalogId = "ContentCatalog";

    struct Options {
        std::filesystem::path dataDir;
        std::string server;  // base URL; empty: no content server
        HttpOptions http;    // time-outs of each request
    };

    explicit UpdateManager(App& app);
    UpdateManager(Options options, HttpClient& http);
    ~UpdateManager();
    UpdateManager(const UpdateManager&) = delete;
    UpdateManager& operator=(const UpdateManager&) = delete;

    bool HasServer() const { return !server_.empty(); }
    const std::string& Server() const { return server_; }

    std::shared_ptr<UpdateOperation> Initialize();
    std::shared_ptr<UpdateOperation> CheckForCatalogUpdates();
    // Empty: every catalog.
    std::shared_ptr<UpdateOperation> UpdateCatalogs(std::vector<std::string> catalogs = {});
    std::shared_ptr<UpdateOperation> GetResourceLocations(const std::vector<std::string>& labels);
    std::shared_ptr<UpdateOperation> GetDownloadSize(const std::vector<std::string>& keys);
    std::shared_ptr<UpdateOperation> GetDownloadSize(const std::vector<ResourceLocation>& locations);
    std::shared_ptr<UpdateOperation> DownloadDependencies(const std::vector<std::string>& keys);
    std::shared_ptr<UpdateOperation> DownloadDependencies(const std::vector<ResourceLocation>& locations);

    // Every key (address and label) of the catalogs loaded.
    std::vector<std::string> CatalogKeys() const;
    // Every location passes through this before it is handed out or used; a download uses the id it returns.
    using InternalIdTransform = std::function<std::string(const ResourceLocation&)>;
    void SetInternalIdTransform(InternalIdTransform transform) { transform_ = std::move(transform); }

    // Removes all downloaded content and the cached catalog; running downloads fail. False (logged) when the
    // folder cannot be cleared or is not a plain folder.
    bool ClearCache();
    // The checked cached file that serves an address, or nothing: then the content built into the program
    // serves it. After a catalog update whose download has not succeeded, the older cached file still serves.
    std::optional<std::filesystem::path> CachedFile(const std::string& address) const;
    // Forgets and removes the cached file of an address that turned out unusable (logged): the built-in
    // content serves the address until a later download brings the file again.
    void DiscardCachedFile(const std::string& address);
    // The text of a catalog hash file; refused (logged) for any path outside the cache folder.
    std::optional<std::string> ReadHashFile(const std::filesystem::path& path) const;

    const UpdateCatalog* Catalog() const { return catalog_ ? &*catalog_ : nullptr; }
    const UpdateCache& Cache() const { return cache_; }

private:
    struct Download;
    std::shared_ptr<UpdateOperation> Make(const std::string& name);
    void EnsureInitialized();
    std::string Transform(ResourceLocation location) const;
    ResourceLocation LocationOf(const UpdateEntry& entry) const;
    bool IsCurrent(const UpdateEntry& entry) const;
    std::string UrlOf(const std::string& path) const;
    std::shared_ptr<HttpRequest> Fetch(const std::string& url, HttpOptions options);
    void FetchHash(std::function<void(bool ok, const std::string& error)> then);
    void FetchCatalog(const std::shared_ptr<UpdateOperation>& op);
    std::shared_ptr<UpdateOperation> SizeOf(const std::string& name, std::vector<const UpdateEntry*> entries);
    std::shared_ptr<UpdateOperation> Download(std::vector<const UpdateEntry*> entries);
    void OnDownloaded(const std::shared_ptr<struct Download>& download, size_t index);
    void EndDownload(const std::shared_ptr<struct Download>& download, std::string error);
    const UpdateEntry* EntryOf(const ResourceLocation& location) const;

    HttpClient& http_;
    HttpOptions httpOptions_;
    std::string server_;
    UpdateCache cache_;
    bool initialized_ = false;
    std::optional<UpdateCatalog> catalog_;
    std::string localHash_;
    std::string remoteHash_;
    InternalIdTransform transform_;
    std::vector<std::shared_ptr<HttpRequest>> requests_;
    std::vector<std::shared_ptr<struct Download>> downloads_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
