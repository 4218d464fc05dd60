/*
 * Loads the main file's bytes unchanged into the asset's string, or returns null when reading
 * fails.
 */
#include "engine/assets/text_asset.h"

#include "engine/assets/asset_types.h"

namespace engine {

std::shared_ptr<Asset> TextAsset::Read(const AssetSource& source, std::string& error) {
    auto asset = std::make_shared<TextAsset>();
    if (!source.ReadMainFile(asset->text_, error)) return nullptr;
    return asset;
}

}  // namespace engine
