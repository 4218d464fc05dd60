#include "app/records/level_exp_data.h"

#include <algorithm>

#include "framework/entry/z.h"

namespace solitaire {

void LevelExpData::ZStart() {
    if (!_expModeSheet) _expModeSheet = Zanvo::Z::SheetData<Zanvo::ExpModeSettingSheetData>();
    if (!_levelUpdateSheet) _levelUpdateSheet = Zanvo::Z::SheetData<Zanvo::LevelUpdateSheetData>();
    if (!_levelUpdateSheet) return;
    const auto& rows = _levelUpdateSheet->rows();
    _maxLevel = static_cast<int32_t>(rows.size());
    if (_level <= 0 && !rows.empty() && rows.front()) Level(rows.front()->level);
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

std::vector<engine::Vector3> LevelExpData::GetLevelAward(int32_t level) {
    // A level outside the flags has no gift to give, as a claimed one has none left.
    int64_t index = static_cast<int64_t>(level) - 1;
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
    int64_t index = static_cast<int64_t>(level) - 1;
    if (index < 0 || index >= static_cast<int64_t>(_HasGotLevelAward.size())) return false;
    if (_HasGotLevelAward[static_cast<size_t>(index)]) return false;
    _HasGotLevelAward[static_cast<size_t>(index)] = true;
    return true;
}

}  // namespace solitaire
