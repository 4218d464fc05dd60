/*
 * Turns a small JSON description into a font asset in two steps: Read checks and stores the font's
 * name and whether a material is wanted, then CompleteOnMainThread looks the font up in the
 * registry. Offer hands out the results by type until OnUnload drops them.
 */
#include "engine/assets/font_asset.h"

#include "engine/assets/asset_types.h"

namespace engine {

std::shared_ptr<Asset> FontAsset::ReadFont(const AssetSource& source, std::string& error) {
    return Read(source, false, error);
}

std::shared_ptr<Asset> FontAsset::ReadMaterial(const AssetSource& source, std::string& error) {
    return Read(source, true, error);
}

std::shared_ptr<Asset> FontAsset::Read(const AssetSource& source, bool material, std::string& error) {
    json::Json j;
    if (!source.ReadMainJson(j, "the font description", {64u << 10}, error)) return nullptr;
    auto font = j.is_object() ? j.find("font") : j.end();
    if (!j.is_object() || font == j.end() || !font->is_string() || font->get<std::string>().empty()) {
        error = "the font description names no \"font\"";
        return nullptr;
    }
    auto asset = std::make_shared<FontAsset>();
    asset->fontName_ = font->get<std::string>();
    asset->isMaterial_ = material;
    return asset;
}

bool FontAsset::CompleteOnMainThread(std::string& error) {
    font_ = FontRegistry::Global().FindFontByName(fontName_);
    if (!font_) {
        error = "no installed font is named " + fontName_;
        return false;
    }
    // Comes after the lookup because the material shares font_; it takes the asset's own name, not
    // the font's.
    if (isMaterial_) material_ = std::make_shared<FontMaterial>(FontMaterial{Name(), font_});
    return true;
}

void FontAsset::OnUnload() {
    font_.reset();
    material_.reset();
}

std::shared_ptr<void> FontAsset::Offer(const std::type_info& type) {
    if (type == typeid(Font)) return font_;
    // material_ stays null for a plain font, while a completed material asset answers for both
    // types.
    if (type == typeid(FontMaterial)) return material_;
    return nullptr;
}

}  // namespace engine
