/*
 * Turns won deals into experience, experience into levels, and levels into gifts that can be
 * claimed once. ZStart must run first, because the highest level, the requirements and the claim
 * flags come from its sheets. AddExpBySource sums the parts of an award and hands the total to
 * CurExp, which remembers the old state and climbs through Level, where each step loads the next
 * requirement. Gifts are read with GetLevelAward and marked with DoClaimLevelAward.
 */
#include "app/records/level_exp_data.h"

#include <algorithm>
#include <limits>

#include "app/utilities/i_resource_event.h"
#include "framework/entry/z.h"

namespace solitaire {
namespace {

int32_t Clamped(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void LevelExpData::ZStart() {
    if (!_expModeSheet) _expModeSheet = Zanvo::Z::SheetData<Zanvo::ExpModeSettingSheetData>();
    if (!_levelUpdateSheet) _levelUpdateSheet = Zanvo::Z::SheetData<Zanvo::LevelUpdateSheetData>();
    if (!_levelUpdateSheet) return;
    const auto& rows = _levelUpdateSheet->rows();
    // Set before Level is called below, since Level caps its value at _maxLevel. The row count
    // serves as the highest level, so the sheet's levels have to run 1, 2, 3 and so on without
    // gaps.
    _maxLevel = static_cast<int32_t>(rows.size());
    if (_level <= 0 && !rows.empty() && rows.front()) Level(rows.front()->level);
    // The flags only grow: saved claims keep their places and levels new to the sheet start
    // unclaimed.
    while (_HasGotLevelAward.size() < rows.size())
        _HasGotLevelAward.push_back(false);
}

void LevelExpData::Level(int32_t value) {
    _level = std::min(value, _maxLevel);
    RefreshLevelGap();
}

void LevelExpData::RefreshLevelGap() {
    if (!_levelUpdateSheet) return;
    for (const auto& row : _levelUpdateSheet->rows()) {
        if (!row || row->level != _level) continue;
        _oldLevelGap = _nextLevelGap;
        _nextLevelGap = row->exp;
    }
}

// The value is the whole experience within the current level, not a gain. With requirements of 100
// for level 1 and 150 for level 2, setting 270 at level 1 leaves 170 at level 2, then 20 at level
// 3. At the highest level nothing is subtracted and the experience just gathers.
void LevelExpData::CurExp(int32_t value) {
    _oldLevel = _level;
    _oldExp = _curExp;
    _oldLevelGap = _nextLevelGap;
    _curExp = value;
    // Each pass raises the level, so the walk ends at the highest level whatever the requirement.
    while (_level < _maxLevel && _curExp >= _nextLevelGap) {
        _curExp -= _nextLevelGap;
        Level(_level + 1);
    }
}

float LevelExpData::ProgressRate() const {
    if (_level >= _maxLevel || _nextLevelGap <= 0) return 1.0f;
    return std::clamp(static_cast<float>(_curExp) / static_cast<float>(_nextLevelGap), 0.0f, 1.0f);
}

void LevelExpData::AddExpBySource(ELevelExpSource source, const ExpArg& arg) {
    std::shared_ptr<Zanvo::ExpModeSettingRowData> row;
    if (_expModeSheet)
        for (const auto& candidate : _expModeSheet->rows())
            if (candidate && candidate->mode == static_cast<int32_t>(source)) {
                row = candidate;
                break;
            }
    // The list describes the latest award only, and is emptied even when the source has no row.
    _newExpList.clear();
    int64_t total = _curExp;
    auto reporter = IResourceEvent::Current();
    auto add = [&](ELevelExpCondition condition, int32_t configValue, int32_t exp, Kuzo::KZCResGetFrom from) {
        _newExpList.push_back({condition, configValue, exp});
        // The running total is reported before any level-up is subtracted: from 50, parts of 30
        // and 20 report 80 and 100. CurExp is called once at the end, so the remembered old state
        // spans the whole award.
        total += exp;
        if (reporter) reporter->CommonResGet(Kuzo::KZCResType::experience, from, exp, Clamped(total), {});
    };
    // The first bracket whose bound (truncated) is not below the value.
    auto bracket = [&](const std::vector<engine::Vector2>& pairs, int32_t value, ELevelExpCondition condition,
                       Kuzo::KZCResGetFrom from) {
        // Takes the first match, so the sheet must list bounds in ascending order. With (60, 30)
        // and (120, 20), a value of 90 skips 60 and earns 20; a value of 130 earns nothing.
        for (const auto& pair : pairs) {
            auto bound = static_cast<int32_t>(pair.x);
            if (bound < value) continue;
            add(condition, bound, static_cast<int32_t>(pair.y), from);
            return;
        }
    };
    if (row) {
        if (row->constExp > 0) add(ELevelExpCondition::NON, 0, row->constExp, Kuzo::KZCResGetFrom::levelWin);
        if (row->firstWin > 0 && arg.firstWin)
            add(ELevelExpCondition::FIRSTWIN, 0, row->firstWin, Kuzo::KZCResGetFrom::winFirst);
        bracket(row->timeExp, arg.second, ELevelExpCondition::TIME, Kuzo::KZCResGetFrom::levelTime);
        bracket(row->stepExp, arg.step, ELevelExpCondition::STEP, Kuzo::KZCResGetFrom::levelStep);
    }
    CurExp(Clamped(total));
}

std::vector<engine::Vector3> LevelExpData::GetLevelAward(int32_t level) {
    // A level outside the flags has no gift to give, as a claimed one has none left.
    int64_t index = static_cast<int64_t>(level) - 1;
    // Reading a gift does not claim it. A caller has to fetch the gift before DoClaimLevelAward,
    // as afterwards the result is empty.
    if (index < 0 || index >= static_cast<int64_t>(_HasGotLevelAward.size()) ||
        _HasGotLevelAward[static_cast<size_t>(index)]) {
        Zanvo::Z::LogError("GetLevelAward 无法领取已经领取过的等级奖励！");
        return {};
    }
    if (!_levelUpdateSheet) return {};
    for (const auto& row : _levelUpdateSheet->rows())
        if (row && row->level == level) return row->rewardList;
    return {};
}

bool LevelExpData::DoClaimLevelAward(int32_t level, bool useThemeDirect) {
    (void)useThemeDirect;
    // Widened before subtracting so that the lowest int32_t cannot overflow; level 1 uses flag 0.
    int64_t index = static_cast<int64_t>(level) - 1;
    if (index < 0 || index >= static_cast<int64_t>(_HasGotLevelAward.size())) return false;
    if (_HasGotLevelAward[static_cast<size_t>(index)]) return false;
    _HasGotLevelAward[static_cast<size_t>(index)] = true;
    return true;
}

}  // namespace solitaire
