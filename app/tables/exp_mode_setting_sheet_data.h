// ExpModeSetting: experience rules per source of experience.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "framework/sheets/z_sheet_data.h"

namespace Zanvo {

class ExpModeSettingRowData : public ZRowData {
public:
    // Source of experience (ELevelExpSource).
    int32_t mode = 0;
    // Experience for a win, when above 0.
    int32_t constExp = 0;
    // (bound, experience) brackets of the play time in seconds.
    std::vector<engine::Vector2> timeExp;
    // (bound, experience) brackets of the move count.
    std::vector<engine::Vector2> stepExp;
    // Extra experience for a first win, when above 0.
    int32_t firstWin = 0;

    ENGINE_RECORD_DERIVED(ZRowData, mode, constExp, timeExp, stepExp, firstWin)
};

class ExpModeSettingSheetData final : public ZSheetDataOf<ExpModeSettingRowData> {};

}  // namespace Zanvo
