/*
 * Looks up a localised text by its EText value, used as the number of the text.
 */
#include "app/tables/e_text.h"

#include "framework/core/z_tools.h"

namespace solitaire {

std::string LanguageText(EText id) {
    return Zanvo::ZTools::GetLanguageText(static_cast<int>(id));
}

}  // namespace solitaire
