// AssetLoader: loads assets by address through the catalog of the asset folder, counts who holds them, and
// instantiates object templates. One per app (App::Service), made on first use. When the app keeps content
// updates (UpdateManager), a checked downloaded file serves its address in place of the built-in one, and
// addresses that only the downloaded catalog names load too.
//
// Asynchronous requests read their files on loader threads; their completions are posted to the main
// thread and arrive at the completions step of a later frame, never inside the call that started them.
// Headless, where frames take no real time, a frame waits after its routine steps for the reads asked for
// before, so that their completions arrive at its completions step on any machine. Synchronous requests
// return a done handle. Each handle counts once on its asset; the asset is unloaded when the last count goes.
// A request that fails (refused address, missing or broken file, wrong type) logs the address and the reason
// and yields an invalid, done handle; other assets are not affected.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/assets/asset_handle.h"
#include "engine/assets/catalog.h"

namespace engine {

class App;

class AssetLoader {
public:
    explicit AssetLoader(App& app);
    ~AssetLoader();
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    // The loader of the current app.
    static AssetLoader& Get();
    // "assets" beside the running program.
    static std::filesystem::path DefaultContentFolder();

    // Reads folder/catalog.json; later requests resolve through it. Done on first use with the app's
    // content folder (--content) when not called before.
    bool OpenContent(const std::filesystem::path& folder);
    const Catalog& GetCatalog();
    // The asset folder in use.
    const std::filesystem::path& ContentFolder() const;

    // The asset at an address, as a T (Asset for any; a texture also loads as a Sprite or Texture).
    template <class T = Asset>
    AssetHandle<T> LoadAssetAsync(std::string_view address) {
        return AssetHandle<T>(StartLoad(address, false, Accepts<T>(), typeid(T)));
    }
    // Waits for it; the handle is done on return.
    template <class T = Asset>
    AssetHandle<T> LoadAsset(std::string_view address) {
        return AssetHandle<T>(StartLoad(address, true, Accepts<T>(), typeid(T)));
    }

    using EachAsset = std::function<void(const std::shared_ptr<Asset>&)>;
    // Every asset of the keys (addresses or labels, united) as one request; each is called once per location
    // in order, with null for one that failed, before the request completes. The request succeeds with the
    // list (null where a load failed), so one bad file does not take the others down.
    AssetListHandle LoadAssetsAsync(const std::vector<std::string>& keys, EachAsset each = {});
    AssetListHandle LoadAssetsAsync(const std::vector<ResourceLocation>& locations, EachAsset each = {});
    // The locations of the keys, united.
    AssetHandle<std::vector<ResourceLocation>> LoadResourceLocationsAsync(
        const std::vector<std::string>& keys);

    // Builds the template at an address under parent (local placement; the instance takes the parent's
    // layer). Releasing the handle destroys the instance.
    InstanceHandle InstantiateAsync(std::string_view address, const Ref<GameObject>& parent = nullptr);
    InstanceHandle Instantiate(std::string_view address, const Ref<GameObject>& parent = nullptr);
    // Destroys an instance this loader made and gives back its template; false for any other object.
    bool ReleaseInstance(const Ref<GameObject>& instance);

    // Builds every root of the scene at an address; empty (logged) on failure.
    std::vector<Ref<GameObject>> LoadScene(std::string_view address);

    // Counts, for tests and diagnostics.
    int RefCount(std::string_view address) const;
    int ReadCount(std::string_view address) const;  // how often its file was read
    bool IsLoaded(std::string_view address) const;
    int InstanceCount() const;

    struct Impl;

private:
    using AcceptFn = bool (*)(Asset&);
    template <class T>
    static AcceptFn Accepts() {
        return [](Asset& a) { return a.As<T>() != nullptr; };
    }
    std::shared_ptr<AssetOperation> StartLoad(std::string_view address, bool wait, AcceptFn accepts,
                                              const std::type_info& type);

    std::shared_ptr<Impl> impl_;
};

}  // namespace engine
