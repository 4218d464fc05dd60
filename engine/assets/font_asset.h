// FontAsset: a font for texts, as the catalog's "font" type, or a font material ("fontmaterial") that names
// one. The file is a small description of which installed font it is (fonts come with the system, see
// FontRegistry), by the font's name:
//
//   {"font": "DroidSansFallbackFull"}
//
// A material is registered by the launch code under the hash of its name; it carries the asset's name.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/text/font.h"
#include "engine/text/font_registry.h"

namespace engine {

struct AssetSource;

class FontAsset : public Asset {
public:
    // Null until loaded and once unloaded.
    const std::shared_ptr<Font>& GetFont() const { return font_; }
    // Null for a plain font.
    const std::shared_ptr<FontMaterial>& GetMaterial() const { return material_; }

    // The readers of the "font" and "fontmaterial" asset types.
    static std::shared_ptr<Asset> ReadFont(const AssetSource& source, std::string& error);
    static std::shared_ptr<Asset> ReadMaterial(const AssetSource& source, std::string& error);

protected:
    bool CompleteOnMainThread(std::string& error) override;
    void OnUnload() override;
    std::shared_ptr<void> Offer(const std::type_info& type) override;

private:
    static std::shared_ptr<Asset> Read(const AssetSource& source, bool material, std::string& error);
    std::string fontName_;
    bool isMaterial_ = false;
    std::shared_ptr<Font> font_;
    std::shared_ptr<FontMaterial> material_;
};

}  // namespace engine
