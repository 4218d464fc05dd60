// AssetTypes: the readers of asset files by catalog type name. Each subsystem registers its types
// ("texture", "spriteatlas", "sheet", "template", ...) with a reader that turns a file into an Asset. Readers
// run on a loader thread: they read files and build plain data, and touch no scene object.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/catalog.h"
#include "engine/assets/regular_file.h"
#include "engine/json/parse.h"

namespace engine {

// What a reader is given: the location and the folder it lives in.
struct AssetSource {
    ResourceLocation location;
    std::filesystem::path folder;
    std::filesystem::path file;  // location.internalId inside the folder

    // The bytes of a regular file of the folder, relative to the folder, of at most maxBytes.
    bool ReadFile(std::string_view relative, std::string& out, std::string& error,
                  uint64_t maxBytes = kMaxAssetFileBytes) const;
    bool ReadMainFile(std::string& out, std::string& error, uint64_t maxBytes = kMaxAssetFileBytes) const {
        return ReadFile(location.internalId, out, error, maxBytes);
    }
    // The location's own file parsed as JSON within the limits of its kind; what names the kind in the
    // error ("the sheet").
    bool ReadMainJson(json::Json& out, std::string_view what, const json::ParseLimits& limits,
                      std::string& error) const;
    // A path relative to the folder of the location's own file ("card_0.png" beside "atlases/card.json").
    std::string Sibling(std::string_view name) const;
};

using AssetReader = std::function<std::shared_ptr<Asset>(const AssetSource& source, std::string& error)>;

class AssetTypes {
public:
    // A later registration of a type replaces the earlier one.
    static void Register(std::string type, AssetReader reader);
    static bool Has(std::string_view type);
    static std::vector<std::string> Names();
    // Reads the asset of a location on the calling thread; null with the reason in error.
    static std::shared_ptr<Asset> Read(const ResourceLocation& location, const std::filesystem::path& folder,
                                       std::string& error);
};

}  // namespace engine
