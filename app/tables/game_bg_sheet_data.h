// GameBg: table backgrounds; key = theme id.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "framework/sheets/z_sheet_data.h"

namespace Zanvo {

class GameBgRowData : public ZRowData {
public:
    // Icon of the theme.
    std::string icon;
    // File name under "Assets/ZBundles/Textures/gameBg/".
    std::string sprite;
    // How the theme is obtained (EThemeObtain).
    int32_t obtain = 0;
    // Coins for obtain 0 (Price); the player level required for obtain 4 (Level).
    int32_t price = 0;
    // Colour of the watermarks and the date text; its alpha is replaced by wAlfa.
    engine::Color32 wColor;
    // Watermark opacity in percent.
    int32_t wAlfa = 0;
    // 1: marked HD in the theme list.
    int32_t isHD = 0;

    ENGINE_RECORD_DERIVED(ZRowData, icon, sprite, obtain, price, wColor, wAlfa, isHD)
};

class GameBgSheetData final : public ZSheetDataOf<GameBgRowData> {};

}  // namespace Zanvo
