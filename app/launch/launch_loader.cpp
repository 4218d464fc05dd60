/*
 * Loads the launch assets in four batches: locations of the default label, those assets, locations
 * for the current language, and those fonts. Each location batch fills a member list from its
 * completion callback, and the asset batch after it reads that list, so the order must hold.
 * Loaded fonts go to the text renderer and sheets to the sheet cache. HeldFonts belongs to the app
 * rather than to a loader, so a later loader sees which fonts are already held. At the end the
 * sheets are checked, and ZDestroy undoes the language-specific part.
 */
#include "app/launch/launch_loader.h"

#include <algorithm>
#include <cctype>
#include <tuple>

#include "app/tables/config_tables.h"
#include "app/tables/offered_languages.h"
#include "app/tables/text_sheet_data.h"
#include "engine/app/app.h"
#include "engine/assets/asset_loader.h"
#include "engine/assets/font_asset.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/text/font_registry.h"
#include "framework/entry/z.h"
#include "framework/launch/z_launch_manager.h"
#include "framework/sheets/z_sheet_data.h"

namespace solitaire {
namespace {

using Handles = std::vector<engine::AssetOperationHandle>;

bool IsFontType(const engine::ResourceLocation& location) {
    return location.type == "font" || location.type == "fontmaterial";
}

// Changes letter case for asset labels; the cast keeps std::tolower defined for bytes above 0x7F.
std::string Lower(std::string text) {
    for (auto& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Decodes UTF-8 into UTF-16 code units; a malformed byte stands for itself.
std::vector<uint16_t> Utf16(std::string_view text) {
    std::vector<uint16_t> units;
    for (size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        uint32_t cp = byte;
        // The lead byte's top bits give the sequence length: C3 gives 2, E4 gives 3 and F0 gives
        // 4. A continuation byte in this place gives 0, meaning malformed.
        size_t length = byte < 0x80         ? 1
                        : (byte >> 5) == 6  ? 2
                        : (byte >> 4) == 14 ? 3
                        : (byte >> 3) == 30 ? 4
                                            : 0;
        // The length is checked against the remaining text before any continuation byte is read,
        // so a sequence cut off at the end is not read past.
        bool ok = length > 0 && i + length <= text.size();
        for (size_t k = 1; ok && k < length; ++k)
            ok = (static_cast<unsigned char>(text[i + k]) >> 6) == 2;
        if (!ok) length = 1;
        if (ok && length > 1) {
            // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
            // For C3 A9 that is 3, then (3 << 6) | 0x29 = 0xE9.
            cp = byte & (0x7F >> length);
            for (size_t k = 1; k < length; ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        // Code points beyond 16 bits become a surrogate pair: U+1F600 less 0x10000 is 0xF600,
        // which gives D83D and DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            units.push_back(static_cast<uint16_t>(0xD800 + (cp >> 10)));
            units.push_back(static_cast<uint16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            units.push_back(static_cast<uint16_t>(cp));
        }
        i += length;
    }
    return units;
}

// Registers a loaded font or font material with the text renderer; false for anything else.
bool RegisterFontAsset(const std::shared_ptr<engine::FontAsset>& font, bool fallback) {
    auto& registry = engine::FontRegistry::Global();
    // A material is registered under the hash of its name, and its asset then counts as a material
    // only, even if it also carries a font.
    if (auto material = font->GetMaterial()) {
        registry.RegisterMaterial(LaunchLoader::GetTagHashCode(material->name), material);
        return true;
    }
    if (!font->GetFont()) return false;
    if (fallback) registry.AppendFallback(font->GetFont());
    registry.RegisterFont(font->GetFont());
    return true;
}

}  // namespace

const char* AddressLabelName(EAddrressLabel label) {
    switch (label) {
        case EAddrressLabel::Default:
            return "default";
    }
    // Reached only by a value outside the enum.
    return "";
}

LaunchLoader::HeldFonts& LaunchLoader::Held() {
    return engine::App::Current()->Service<HeldFonts>();
}

// Starts at 0 and takes h * 33 xor the next UTF-16 unit, wrapping at 32 bits. "ab" gives 97, then
// 3201 xor 98 = 3299. Letter case counts, and empty text gives 0.
int32_t LaunchLoader::GetTagHashCode(std::string_view text) {
    uint32_t h = 0;
    for (uint16_t c : Utf16(text))
        h = (h * 33u) ^ c;
    return static_cast<int32_t>(h);
}

bool LaunchLoader::IsLocked(const std::string& internalId) {
    const auto& locked = Held()._lockingFontAssetInternalIds;
    return std::find(locked.begin(), locked.end(), internalId) != locked.end();
}

// Adds an entry for each location without looking for duplicates; callers pass lists already
// filtered through IsLocked.
void LaunchLoader::Lock(const std::vector<engine::ResourceLocation>& locations) {
    for (const auto& location : locations)
        Held()._lockingFontAssetInternalIds.push_back(location.internalId);
}

void LaunchLoader::Constructed() {
    ZLaunchLoader::Constructed();
    // The sheets read into their classes, so the classes come first.
    Zanvo::RegisterConfigTables();
    // Weak, so the batches do not keep the loader alive; a batch that runs after it is gone
    // returns no handles. A weak reference taken in the constructor would still be empty.
    std::weak_ptr<ZLogic> weak = weak_from_this();
    auto batch = [weak](Handles (LaunchLoader::*load)()) {
        return [weak, load]() -> Handles {
            auto self = std::static_pointer_cast<LaunchLoader>(weak.lock());
            return self ? ((*self).*load)() : Handles{};
        };
    };
    // The shares and loads pair up by position, and the order of these four calls is the order the
    // lists depend on.
    AddBatchLoader(
        Zanvo::Make<Zanvo::ZBatchLoader>(kShares[0], batch(&LaunchLoader::LoadDefaultAssetLocations)));
    AddBatchLoader(Zanvo::Make<Zanvo::ZBatchLoader>(kShares[1], batch(&LaunchLoader::LoadDefaultAssets)));
    AddBatchLoader(Zanvo::Make<Zanvo::ZBatchLoader>(
        kShares[2], batch(&LaunchLoader::LoadCurrentLanguageFontAssetLocations)));
    AddBatchLoader(
        Zanvo::Make<Zanvo::ZBatchLoader>(kShares[3], batch(&LaunchLoader::LoadCurrentLanguageFontAssets)));
}

Handles LaunchLoader::LoadDefaultAssetLocations() {
    auto handle =
        engine::AssetLoader::Get().LoadResourceLocationsAsync({AddressLabelName(EAddrressLabel::Default)});
    std::weak_ptr<ZLogic> weak = weak_from_this();
    handle.Completed([weak](const engine::AssetHandle<std::vector<engine::ResourceLocation>>& done) {
        auto self = std::static_pointer_cast<LaunchLoader>(weak.lock());
        auto locations = done.Result();
        if (!self || !locations) return;
        // Only fonts are checked against the lock, since they stay held across loaders. Other
        // assets, the sheets among them, are listed for loading every time.
        for (const auto& location : *locations) {
            if (!IsFontType(location))
                self->_defaulOthertAssetLocations.push_back(location);
            else if (!IsLocked(location.internalId))
                self->_defaultFontAssetLocations.push_back(location);
        }
    });
    return {handle};
}

Handles LaunchLoader::LoadDefaultAssets() {
    auto& loader = engine::AssetLoader::Get();
    std::weak_ptr<ZLogic> weak = weak_from_this();
    // Shared by both loads below; OnDefaultAssets sorts the assets by their actual type.
    auto callback = [weak](const engine::AssetListHandle& done) {
        if (auto self = std::static_pointer_cast<LaunchLoader>(weak.lock())) self->OnDefaultAssets(done);
    };
    Handles handles;
    if (!_defaulOthertAssetLocations.empty()) {
        auto handle = loader.LoadAssetsAsync(_defaulOthertAssetLocations);
        handle.Completed(callback);
        handles.push_back(handle);
    }
    if (!_defaultFontAssetLocations.empty()) {
        auto handle = loader.LoadAssetsAsync(_defaultFontAssetLocations);
        handle.Completed(callback);
        handles.push_back(handle);
        // A second load that nothing releases keeps the fonts for the run.
        Held().holds.push_back(loader.LoadAssetsAsync(_defaultFontAssetLocations));
        // Keeps the language batches, and later loaders, from listing these fonts again.
        Lock(_defaultFontAssetLocations);
    }
    return handles;
}

// Handles a mixed list: fonts are registered without becoming fallbacks, sheets are cached, and
// null or other assets are passed over. A failed load has no result and changes nothing.
void LaunchLoader::OnDefaultAssets(const engine::AssetListHandle& handle) {
    auto assets = handle.Result();
    if (!assets) return;
    for (const auto& asset : *assets) {
        if (!asset) continue;
        if (auto font = std::dynamic_pointer_cast<engine::FontAsset>(asset)) {
            // Materials are registered too, but only real fonts are kept in the default list.
            if (RegisterFontAsset(font, false) && !font->GetMaterial()) Held()._defaultFonts.push_back(font);
        } else if (auto sheet = std::dynamic_pointer_cast<Zanvo::ZSheetData>(asset)) {
            // Guarded for each sheet, so one that cannot be cached does not stop the rest.
            engine::Guard("caching the sheet " + sheet->Name(), [&] { Zanvo::Z::CacheSheetData(sheet); });
        }
    }
}

// Depends on the text sheet cached by the default batch; without that sheet or the launch manager
// the language stays as it is. An offered language is kept, otherwise the device's language
// replaces it.
void LaunchLoader::CheckCurrentLanguage() {
    auto manager = Zanvo::ZLaunchManager::instance();
    if (!manager || !Zanvo::Z::SheetData<Zanvo::TextSheetData>({}, true)) return;
    const auto language = manager->currentLanguage();
    if (IsOfferedLanguage(language)) return;
    const auto device = engine::Device::Current().Language();
    Zanvo::Z::LogWarning(std::string("The language ") + engine::LanguageName(language) +
                         " is not offered; the device's language " + engine::LanguageName(device) +
                         " is used");
    // Plain Chinese is narrowed to ChineseSimplified; other device languages are passed on as they
    // are.
    manager->FallBackLanguage(
        device == engine::SystemLanguage::Chinese ? engine::SystemLanguage::ChineseSimplified : device);
}

Handles LaunchLoader::LoadCurrentLanguageFontAssetLocations() {
    // Must run before the label is built, since it can change the current language. The label is
    // the language's name in lower case, so "English" would look for "english".
    CheckCurrentLanguage();
    std::string label = Lower(engine::LanguageName(Zanvo::Z::currentLanguage()));
    auto handle = engine::AssetLoader::Get().LoadResourceLocationsAsync({label});
    std::weak_ptr<ZLogic> weak = weak_from_this();
    handle.Completed([weak](const engine::AssetHandle<std::vector<engine::ResourceLocation>>& done) {
        auto self = std::static_pointer_cast<LaunchLoader>(weak.lock());
        auto locations = done.Result();
        if (!self || !locations) return;
        // Fonts already held, such as those in the default set, are left out here.
        for (const auto& location : *locations)
            if (!IsLocked(location.internalId)) self->_currentLanguageFontAssetLocations.push_back(location);
    });
    return {handle};
}

Handles LaunchLoader::LoadCurrentLanguageFontAssets() {
    // Reached when the label has no locations or all of them are locked; the batch then has
    // nothing to wait for.
    if (_currentLanguageFontAssetLocations.empty()) return {};
    auto& loader = engine::AssetLoader::Get();
    std::weak_ptr<ZLogic> weak = weak_from_this();
    auto handle = loader.LoadAssetsAsync(_currentLanguageFontAssetLocations);
    handle.Completed([weak](const engine::AssetListHandle& done) {
        if (auto self = std::static_pointer_cast<LaunchLoader>(weak.lock())) self->OnLanguageAssets(done);
    });
    // As with the default fonts, a second load is kept in the holds, so releasing the batch's own
    // handle does not drop the last reference.
    Held().holds.push_back(loader.LoadAssetsAsync(_currentLanguageFontAssetLocations));
    Lock(_currentLanguageFontAssetLocations);
    return {handle};
}

// Fonts are registered as fallbacks here, unlike the default ones, and assets of other types are
// ignored.
void LaunchLoader::OnLanguageAssets(const engine::AssetListHandle& handle) {
    auto assets = handle.IsValid() ? handle.Result() : nullptr;
    if (!assets) return;
    for (const auto& asset : *assets)
        if (auto font = std::dynamic_pointer_cast<engine::FontAsset>(asset)) RegisterFontAsset(font, true);
}

// Checks that each sheet type in ConfigTables is present. Missing sheets are logged one by one and
// gathered in _loadFailure, for example "the sheets it lacks: A, B".
void LaunchLoader::LoadComplete() {
    ZLaunchLoader::LoadComplete();
    auto check = [this]<class Sheet>() {
        if (Zanvo::Z::SheetData<Sheet>({}, true)) return;
        std::string name = Zanvo::ZSheetData::ClassName(Zanvo::ZType::Of<Sheet>());
        Zanvo::Z::LogError("启动加载后缺少数据表 " + name);
        _loadFailure += (_loadFailure.empty() ? "the sheets it lacks: " : ", ") + name;
    };
    // The null pointer only carries the tuple type so the compiler can deduce the sheet classes;
    // it is never dereferenced. A type added to ConfigTables is checked without a change here.
    [&]<class... Sheet>(std::tuple<Sheet...>*) {
        (check.template operator()<Sheet>(), ...);
    }(static_cast<Zanvo::ConfigTables*>(nullptr));
}

void LaunchLoader::ZDestroy() {
    // Held() needs a current app, so the cleanup is skipped without one, as it is for a loader
    // already destroyed.
    if (!_isDestroyed && engine::App::Current()) {
        auto& locked = Held()._lockingFontAssetInternalIds;
        // Unlocking the language fonts lets the next loader list them again, perhaps after a
        // language change; the default fonts stay locked.
        for (const auto& location : _currentLanguageFontAssetLocations)
            if (auto it = std::find(locked.begin(), locked.end(), location.internalId); it != locked.end())
                locked.erase(it);
        auto& registry = engine::FontRegistry::Global();
        // Removes from the end so the remaining indexes stay valid, and stops before index 0. With
        // three fallbacks it removes 2, then 1, and keeps the first.
        for (size_t i = registry.FallbackFonts().size(); i > 1; --i)
            registry.RemoveFallbackAt(i - 1);
        Zanvo::Z::ClearSheetDataCahce();
    }
    ZLaunchLoader::ZDestroy();
}

}  // namespace solitaire
