// LaunchLoader: the game's launch load, four weighted batches: the locations under the label "default",
// everything under it (config sheets, cached for look-ups; fonts and font materials, registered with the
// text renderer), then the locations and the fonts of the current language's label, which join the fallback
// font chain. Fonts stay loaded for the rest of the run; the default ones are also locked, so that the
// loader of a restarted entry object does not load them again, while the language fonts are unlocked when
// their loader is destroyed and loaded again by the next. Before the language's batches, a language the
// text sheet does not offer gives way to the device's. A load that leaves a config table without its
// sheet has failed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_handle.h"
#include "engine/assets/catalog.h"
#include "framework/launch/z_mult_batch_loader.h"

namespace engine {
class App;
class FontAsset;
}  // namespace engine

namespace solitaire {

// The asset labels the launch loads; a member's name is its label.
enum class EAddrressLabel : int32_t { Default = 0 };
const char* AddressLabelName(EAddrressLabel label);

class LaunchLoader : public Zanvo::ZLaunchLoader {
public:
    // The shares of the four batches.
    static constexpr float kShares[4] = {0.1f, 0.6f, 0.1f, 0.2f};

    // What outlives each loader, for the run of the app: the locked internal ids, the default fonts, and
    // the loads that hold the fonts.
    struct HeldFonts {
        explicit HeldFonts(engine::App&) {}
        std::vector<std::string> _lockingFontAssetInternalIds;
        std::vector<std::shared_ptr<engine::FontAsset>> _defaultFonts;
        std::vector<engine::AssetOperationHandle> holds;
    };
    static HeldFonts& Held();

    // h = h x 33 xor c over the text's UTF-16 code units, wrapping at 32 bits.
    static int32_t GetTagHashCode(std::string_view text);

    void LoadComplete() override;
    std::string loadFailure() const override { return _loadFailure; }
    // Unlocks the language fonts, trims the fallback fonts to their first, forgets the cached sheets and
    // releases what the batches loaded.
    void ZDestroy() override;

    const std::vector<engine::ResourceLocation>& defaulOthertAssetLocations() const {
        return _defaulOthertAssetLocations;
    }
    const std::vector<engine::ResourceLocation>& defaultFontAssetLocations() const {
        return _defaultFontAssetLocations;
    }
    const std::vector<engine::ResourceLocation>& currentLanguageFontAssetLocations() const {
        return _currentLanguageFontAssetLocations;
    }

protected:
    // Adds the four batches.
    void Constructed() override;

private:
    std::vector<engine::AssetOperationHandle> LoadDefaultAssetLocations();
    std::vector<engine::AssetOperationHandle> LoadDefaultAssets();
    std::vector<engine::AssetOperationHandle> LoadCurrentLanguageFontAssetLocations();
    std::vector<engine::AssetOperationHandle> LoadCurrentLanguageFontAssets();
    void OnDefaultAssets(const engine::AssetListHandle& handle);
    void OnLanguageAssets(const engine::AssetListHandle& handle);
    // A stored language the text sheet does not offer gives way to the device's language for the run.
    static void CheckCurrentLanguage();
    static bool IsLocked(const std::string& internalId);
    static void Lock(const std::vector<engine::ResourceLocation>& locations);

    std::vector<engine::ResourceLocation> _defaulOthertAssetLocations;
    std::vector<engine::ResourceLocation> _defaultFontAssetLocations;
    std::vector<engine::ResourceLocation> _currentLanguageFontAssetLocations;
    std::string _loadFailure;
};

}  // namespace solitaire
