/*
 * Keeps a process-wide table of asset readers by type name and runs them to turn a catalog
 * location into an Asset. Read looks up the reader, resolves the location's file inside its
 * folder, hands both to the reader as an AssetSource and stamps the result with the location's
 * name, address and type. Registration takes the table's lock exclusively and lookups share it; a
 * type has to be registered before Read asks for it.
 */
#include "engine/assets/asset_types.h"

#include <map>
#include <mutex>
#include <shared_mutex>

namespace engine {
namespace {

struct Registry {
    std::shared_mutex mutex;
    // The transparent std::less<> lets find take a string_view without building a string.
    std::map<std::string, AssetReader, std::less<>> readers;
};

Registry& TheRegistry() {
    // Built on the first call, so registration works even from another file's static initializer.
    static Registry r;
    return r;
}

}  // namespace

bool AssetSource::ReadFile(std::string_view relative, std::string& out, std::string& error,
                           uint64_t maxBytes) const {
    std::string why;
    auto path = Catalog::ResolveIn(folder, relative, why);
    if (path.empty()) {
        error = why;
        return false;
    }
    return ReadRegularFile(path, maxBytes, "the file " + std::string(relative), out, error);
}

bool AssetSource::ReadMainJson(json::Json& out, std::string_view what, const json::ParseLimits& limits,
                               std::string& error) const {
    std::string text, why;
    // limits.maxBytes bounds the read itself, before the parser applies the limits to the text.
    if (!ReadMainFile(text, error, limits.maxBytes)) return false;
    if (json::Parse(text, limits, out, why)) return true;
    error = std::string(what) + " does not parse: " + why;
    return false;
}

std::string AssetSource::Sibling(std::string_view name) const {
    auto slash = location.internalId.rfind('/');
    if (slash == std::string::npos) return std::string(name);
    return location.internalId.substr(0, slash + 1) + std::string(name);
}

void AssetTypes::Register(std::string type, AssetReader reader) {
    auto& r = TheRegistry();
    std::unique_lock lock(r.mutex);
    r.readers[std::move(type)] = std::move(reader);
}

bool AssetTypes::Has(std::string_view type) {
    auto& r = TheRegistry();
    std::shared_lock lock(r.mutex);
    return r.readers.find(type) != r.readers.end();
}

std::vector<std::string> AssetTypes::Names() {
    auto& r = TheRegistry();
    std::shared_lock lock(r.mutex);
    std::vector<std::string> out;
    for (auto& [name, reader] : r.readers)
        out.push_back(name);
    return out;
}

std::shared_ptr<Asset> AssetTypes::Read(const ResourceLocation& location, const std::filesystem::path& folder,
                                        std::string& error) {
    AssetReader reader;
    {
        // The reader is copied out and the lock released before it runs, so slow file work does
        // not hold up Register and a reader may itself use AssetTypes.
        auto& r = TheRegistry();
        std::shared_lock lock(r.mutex);
        auto it = r.readers.find(location.type);
        if (it != r.readers.end()) reader = it->second;
    }
    if (!reader) {
        error = "no reader is registered for the asset type \"" + location.type + "\"";
        return nullptr;
    }
    std::string why;
    AssetSource source{location, folder, Catalog::ResolveIn(folder, location.internalId, why)};
    if (source.file.empty()) {
        error = why;
        return nullptr;
    }
    std::shared_ptr<Asset> asset;
    try {
        asset = reader(source, error);
    } catch (const std::exception& e) {
        error = e.what();
        asset = nullptr;
    }
    if (!asset) {
        if (error.empty()) error = "the reader gave nothing";
        return nullptr;
    }
    asset->name_ = location.name;
    asset->address_ = location.key;
    asset->type_ = location.type;
    return asset;
}

}  // namespace engine
