// The interface languages the text sheet offers: row 100000 names each language in its own column, and a
// language is offered when the column named by its lower-cased system-language name holds a name there.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/device/system_language.h"

namespace solitaire {

inline constexpr int kLanguageNamesRow = 100000;

// The offered languages with their own names, in ascending system-language value; empty without the row.
std::vector<std::pair<engine::SystemLanguage, std::string>> OfferedLanguages();
bool IsOfferedLanguage(engine::SystemLanguage language);

}  // namespace solitaire
