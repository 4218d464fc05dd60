/*
 * Finds the theme collections in the archive and turns them into text. GetThemeString takes each
 * kind's collection from ThemeDataDict, so a missing archive is handled there once;
 * ThemeTypeLanguageText needs only the language texts.
 */
#include "app/records/theme_module.h"

#include "app/archive/archive.h"
#include "framework/core/z_tools.h"

namespace solitaire {

std::shared_ptr<IThemeDataDict> ThemeModule::ThemeDataDict(EThemeType type) {
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    if (!archive) return nullptr;
    switch (type) {
        case EThemeType::GameBG:
            return archive->GameBgDataDict();
        case EThemeType::CardFront:
            return archive->cardFrontStyleDataDict();
        case EThemeType::CardBack:
            return archive->cardBackStyleDataDict();
    }
    // Reached only by a value cast from a number outside the three kinds.
    return nullptr;
}

std::string ThemeModule::GetThemeString() {
    auto id = [](EThemeType type) {
        auto dict = ThemeDataDict(type);
        // A missing collection reads as -1, the same as a kind whose theme was never chosen.
        return std::to_string(dict ? dict->curStyleId() : -1);
    };
    // Themes 3, 1 and 2 in use give "Skin_3,1,2)".
    return "Skin_" + id(EThemeType::GameBG) + "," + id(EThemeType::CardFront) + "," +
           id(EThemeType::CardBack) + ")";
}

std::string ThemeModule::ThemeTypeLanguageText(EThemeType type) {
    switch (type) {
        case EThemeType::GameBG:
            return Zanvo::ZTools::GetLanguageText(105000);
        case EThemeType::CardFront:
            return Zanvo::ZTools::GetLanguageText(105001);
        case EThemeType::CardBack:
            return Zanvo::ZTools::GetLanguageText(105002);
    }
    return std::to_string(static_cast<int32_t>(type));
}

}  // namespace solitaire
