// ThemeModule: the static door to the saved theme collections: the collection of a kind, the text of the
// themes in use for analytics, and the localised name of a kind.
#pragma once

#include <memory>
#include <string>

#include "app/records/theme_data.h"

namespace solitaire {

class ThemeModule {
public:
    ThemeModule() = delete;

    // The archive's collection of the kind; null for another value or without an archive.
    static std::shared_ptr<IThemeDataDict> ThemeDataDict(EThemeType type);
    // "Skin_{0},{1},{2})" with the background, card-front and card-back themes in use.
    static std::string GetThemeString();
    // Texts 105000, 105001 and 105002; the value in decimal for another value.
    static std::string ThemeTypeLanguageText(EThemeType type);
};

}  // namespace solitaire
