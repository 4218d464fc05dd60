// GameModeSetting: one row per game mode; key = 100 + the game mode.
#pragma once

#include <cstdint>

#include "framework/sheets/z_sheet_data.h"

namespace Zanvo {

class GameModeSettingRowData : public ZRowData {
public:
    // 0: the player's hint setting; above 0: hints; below 0: none.
    int32_t hint = 0;
    // Above 0: cards drawn per stock tap; otherwise the player's setting.
    int32_t draw = 0;
    // Coins for a win.
    int32_t reward = 0;

    ENGINE_RECORD_DERIVED(ZRowData, hint, draw, reward)
};

class GameModeSettingSheetData final : public ZSheetDataOf<GameModeSettingRowData> {};

}  // namespace Zanvo
