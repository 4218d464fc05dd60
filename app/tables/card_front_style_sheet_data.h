// CardFrontStyle: card faces; key = theme id.
#pragma once

#include <cstdint>
#include <string>

#include "framework/sheets/z_sheet_data.h"

namespace Zanvo {

class CardFrontStyleRowData : public ZRowData {
public:
    // Icon in theme lists.
    std::string iconName;
    // Small icon on the settings screen.
    std::string smallIcon;
    // When set, each face is one sprite spriteName + "_" + code.
    std::string spriteName;
    // Completes the face background sprite "Card-Front-{0}".
    std::string bgSuffix;
    // Appended to the suit, number and court sprite names.
    std::string suitSuffix;
    // How the theme is obtained (EThemeObtain).
    int32_t obtain = 0;
    // Coins for obtain 0 (Price); the player level required for obtain 4 (Level).
    int32_t price = 0;

    ENGINE_RECORD_DERIVED(ZRowData, iconName, smallIcon, spriteName, bgSuffix, suitSuffix, obtain, price)
};

class CardFrontStyleSheetData final : public ZSheetDataOf<CardFrontStyleRowData> {};

}  // namespace Zanvo
