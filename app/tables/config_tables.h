// The 22 config tables of the game, and their registration with the asset system, which reads each sheet
// into the class its catalog entry names ("Zanvo.ItemSheetData").
#pragma once

#include <tuple>

#include "app/tables/activity_sheet_data.h"
#include "app/tables/audio_sheet_data.h"
#include "app/tables/card_back_style_sheet_data.h"
#include "app/tables/card_front_style_sheet_data.h"
#include "app/tables/challenge_times_reward_sheet_data.h"
#include "app/tables/daily_reward_sheet_data.h"
#include "app/tables/exp_mode_setting_sheet_data.h"
#include "app/tables/game_bg_sheet_data.h"
#include "app/tables/game_mode_setting_sheet_data.h"
#include "app/tables/item_sheet_data.h"
#include "app/tables/layout_diffculty_range_sheet_data.h"
#include "app/tables/level_daily_challenge_sheet_data.h"
#include "app/tables/level_layout_sheet_data.h"
#include "app/tables/level_main_sheet_data.h"
#include "app/tables/level_new_player_sheet_data.h"
#include "app/tables/level_puzzle_sheet_data.h"
#include "app/tables/level_random_mode_sheet_data.h"
#include "app/tables/level_update_sheet_data.h"
#include "app/tables/month_challenge_reward_sheet_data.h"
#include "app/tables/puzzle_activity_sheet_data.h"
#include "app/tables/puzzle_diffculty_sheet_data.h"
#include "app/tables/text_sheet_data.h"

namespace Zanvo {

using ConfigTables =
    std::tuple<ActivitySheetData, AudioSheetData, CardBackStyleSheetData, CardFrontStyleSheetData,
               ChallengeTimesRewardSheetData, DailyRewardSheetData, ExpModeSettingSheetData, GameBgSheetData,
               GameModeSettingSheetData, ItemSheetData, LayoutDiffcultyRangeSheetData,
               LevelDailyChallengeSheetData, LevelLayoutSheetData, LevelMainSheetData,
               LevelNewPlayerSheetData, LevelPuzzleSheetData, LevelRandomModeSheetData, LevelUpdateSheetData,
               MonthChallengeRewardSheetData, PuzzleActivitySheetData, PuzzleDiffcultySheetData,
               TextSheetData>;

// Registers every table's sheet class under its class name; before the first sheet loads. Repeating it is
// harmless.
void RegisterConfigTables();

}  // namespace Zanvo
