// LevelExpData: the saved level track: level, experience within it, the state before the last award, and
// which level gifts were claimed. Levels and their gifts come from the LevelUpdate sheet.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/tables/exp_mode_setting_sheet_data.h"
#include "app/tables/level_update_sheet_data.h"
#include "engine/core/math.h"
#include "engine/json/record.h"

namespace solitaire {

enum class ELevelExpCondition : int32_t {
    NON = 0,
    TIME = 1,
    STEP = 2,
    FIRSTWIN = 3,
};

// The source of an award: the game mode's value.
enum class ELevelExpSource : int32_t {
    MRANDOM = -1,
    MWNNING = 0,
    DAILY_EASY = 1,
    DAILY_MEDIUM = 2,
    DAILY_HARD = 3,
    PUZZLE = 4,
    NEW_GUIDE = 5,
};

// One won deal, as the award reads it.
struct ExpArg {
    int32_t second = 0;
    int32_t step = 0;
    bool firstWin = false;
};

// One part of an award.
struct ExpPair {
    ELevelExpCondition eCondition = ELevelExpCondition::NON;
    int32_t eConfigValue = 0;
    int32_t eExpNum = 0;
};

class LevelExpData {
public:
    int32_t Level() const { return _level; }
    // At most the highest level; refreshes the requirement.
    void Level(int32_t value);
    int32_t MaxLevel() const { return _maxLevel; }
    int32_t CurExp() const { return _curExp; }
    // Sets the experience and raises the level while it covers the requirement, up to the highest level;
    // remembers the level, experience and requirement before.
    void CurExp(int32_t value);
    int32_t OldLevel() const { return _oldLevel; }
    int32_t OldExp() const { return _oldExp; }
    const std::vector<ExpPair>& NewExpList() const { return _newExpList; }
    int32_t NextLevelGap() const { return _nextLevelGap; }
    int32_t OldLevelGap() const { return _oldLevelGap; }
    // The share of the requirement gathered, 0 to 1, for a progress bar; full at the highest level and when
    // the level requires nothing.
    float ProgressRate() const;

    // Takes the sheets, the highest level and the starting level, and a claim flag per level.
    void ZStart();

    // Awards the experience of one won deal by the source's ExpModeSetting row: a constant part, a first-win
    // part, and the first time and step brackets whose bound is not below the deal's; each part reported.
    void AddExpBySource(ELevelExpSource source, const ExpArg& arg);

    // The gift of a level: empty, with an error, when it was claimed or the level has no flag.
    std::vector<engine::Vector3> GetLevelAward(int32_t level);
    // False for a level without a flag or one already claimed.
    bool DoClaimLevelAward(int32_t level, bool useThemeDirect);

    int32_t _level = 0;
    int32_t _maxLevel = 0;
    int32_t _curExp = 0;
    int32_t _oldLevel = 0;
    int32_t _oldExp = 0;
    // Not saved: its parts are no saved records.
    std::vector<ExpPair> _newExpList;
    int32_t _nextLevelGap = 0;
    int32_t _oldLevelGap = 0;
    std::vector<bool> _HasGotLevelAward;

    ENGINE_RECORD(_level, _maxLevel, _curExp, _oldLevel, _oldExp, _nextLevelGap, _oldLevelGap,
                  _HasGotLevelAward)

private:
    void RefreshLevelGap();

    std::shared_ptr<Zanvo::ExpModeSettingSheetData> _expModeSheet;
    std::shared_ptr<Zanvo::LevelUpdateSheetData> _levelUpdateSheet;
};

}  // namespace solitaire
