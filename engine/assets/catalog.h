// Catalog: the map from each asset address to a file of the asset folder, a type and labels, read from the
// folder's catalog.json:
//
//   {"entries": [{"address": "Assets/ZBundles/SpriteAtlas/card.spriteatlas", "file": "atlases/card.json",
//                 "type": "spriteatlas", "labels": ["default"]}, ...]}
//
// Other keys of an entry are kept as its properties (a sheet's "class"). Addresses resolve only through the
// catalog; an address or file that could leave the folder is refused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/json/record.h"

namespace engine {

// Where an asset comes from and what it is.
struct ResourceLocation {
    std::string key;         // the address
    std::string internalId;  // where it loads from: a path relative to its folder, a cached file, or a URL
    std::string type;
    std::string name;  // the asset's name
    std::vector<std::string> labels;
    json::Json properties = json::Json::object();
    // From a content server's catalog (see UpdateManager).
    std::string path;
    int64_t size = 0;
    std::string sha256;

    bool HasLabel(std::string_view label) const;
    // A text property, or fallback when it is missing or not a text.
    std::string Property(std::string_view property, std::string fallback = {}) const;
};

class Catalog {
public:
    // The largest catalog read.
    static constexpr size_t kMaxBytes = 16u << 20;

    // Reads folder/catalog.json. Bad entries are logged and left out; false when the file itself is unusable.
    bool Open(const std::filesystem::path& folder);
    // As Open, from text; origin names it in messages.
    bool Parse(std::string_view text, const std::filesystem::path& folder, const std::string& origin);

    const std::filesystem::path& Folder() const { return folder_; }
    const std::vector<ResourceLocation>& Entries() const { return entries_; }
    const ResourceLocation* Find(std::string_view address) const;
    // Every entry whose address or one of whose labels equals one of the keys; each once, in the order of
    // the keys and then of the catalog.
    std::vector<ResourceLocation> Locations(const std::vector<std::string>& keys) const;

    // A path inside the folder for a relative path; empty (with why) when it is not relative, has "." or
    // ".." parts, or leads out of the folder through a link.
    std::filesystem::path Resolve(std::string_view relative, std::string& why) const {
        return ResolveIn(folder_, relative, why);
    }
    static std::filesystem::path ResolveIn(const std::filesystem::path& folder, std::string_view relative,
                                           std::string& why);

    // The asset name an address gives: its last part without the extension.
    static std::string NameOf(std::string_view address);
    // Addresses are relative, "/"-separated, without "." or ".." parts or control characters.
    static bool IsSafeAddress(std::string_view address, std::string& why);
    static bool IsSafeRelativePath(std::string_view path, std::string& why);

private:
    std::filesystem::path folder_;
    std::vector<ResourceLocation> entries_;
    std::unordered_map<std::string, size_t> byAddress_;
};

}  // namespace engine
