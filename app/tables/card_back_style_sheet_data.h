// CardBackStyle: card backs; key = theme id.
#pragma once

#include <cstdint>
#include <string>

#include "framework/sheets/z_sheet_data.h"

namespace Zanvo {

class CardBackStyleRowData : public ZRowData {
public:
    // Sprite of the back, also the theme's icon.
    std::string spriteName;
    // How the theme is obtained (EThemeObtain).
    int32_t obtain = 0;
    // Coins for obtain 0 (Price); the player level required for obtain 4 (Level).
    int32_t price = 0;

    ENGINE_RECORD_DERIVED(ZRowData, spriteName, obtain, price)
};

class CardBackStyleSheetData final : public ZSheetDataOf<CardBackStyleRowData> {};

}  // namespace Zanvo
