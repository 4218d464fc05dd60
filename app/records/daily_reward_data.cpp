/*
 * Turns a sheet row of reward triples into grants, icon names and captions. A reward's type is
 * read from its triple once, on construction, and picks the branch in each method, while the id
 * and number are read from the stored triple again on each call. Receive goes through
 * GetRewardDatas, which builds the list on first use, so callers need no loading step.
 */
#include "app/records/daily_reward_data.h"

#include <string>

#include "app/archive/archive.h"
#include "app/records/theme_module.h"
#include "app/tables/item_sheet_data.h"
#include "app/utilities/string_extend.h"
#include "framework/entry/z.h"

namespace solitaire {

DailyRewardItemData::DailyRewardItemData(const engine::Vector3& vec)
    : _vec(vec), _rewardType(RewardDataUnit::FromTriple(vec).RewardType) {}

void DailyRewardItemData::ReceiveItem() const {
    RewardDataUnit unit = RewardDataUnit::FromTriple(_vec);
    switch (_rewardType) {
        case ERewardType::Theme:
            // For a theme, ItemID is the kind that picks the dictionary and num is the id of the
            // theme to unlock, not an amount.
            if (auto dict = ThemeModule::ThemeDataDict(static_cast<EThemeType>(unit.ItemID)))
                dict->Unlock(unit.num);
            break;
        case ERewardType::Item:
            if (auto archive = Zanvo::Z::ArchiveModule<Archive>())
                archive->ItemDict()->ModifyItemNum(unit.ItemID, unit.num);
            break;
    }
}

std::string DailyRewardItemData::GetIconString() const {
    RewardDataUnit unit = RewardDataUnit::FromTriple(_vec);
    switch (_rewardType) {
        case ERewardType::Theme: {
            auto dict = ThemeModule::ThemeDataDict(static_cast<EThemeType>(unit.ItemID));
            auto theme = dict ? dict->GetThemeData(unit.num) : nullptr;
            return theme ? theme->icon() : std::string();
        }
        case ERewardType::Item: {
            auto row = Zanvo::Z::GetRow<Zanvo::ItemRowData>(unit.ItemID);
            return row ? row->icon : std::string();
        }
    }
    return {};
}

std::string DailyRewardItemData::GetInfoString() const {
    RewardDataUnit unit = RewardDataUnit::FromTriple(_vec);
    switch (_rewardType) {
        case ERewardType::Theme:
            return ThemeModule::ThemeTypeLanguageText(static_cast<EThemeType>(unit.ItemID));
        case ERewardType::Item:
            return StringExtend::Color(std::to_string(unit.num), engine::Color{1.0f, 0.7f, 0.0f, 1.0f});
    }
    return {};
}

bool DailyRewardData::InRange(int32_t count) {
    auto r = row();
    // Must come before the return below, which reads range[0] and range[1]; bounds of 3 and 5 then
    // accept 3, 4 and 5.
    if (!r || r->range.size() < 2) {
        Zanvo::Z::LogError("每日奖励数据异常，请检测配置" + std::to_string(key()));
        return false;
    }
    return r->range[0] <= count && count <= r->range[1];
}

const std::vector<DailyRewardItemData>& DailyRewardData::GetRewardDatas() {
    if (!_built) {
        auto r = row();
        if (r)
            for (const auto& vec : r->rewardList)
                _rewardDatas.emplace_back(vec);
        // Stays false while the row is missing, so a later call tries again; a row with no rewards
        // still counts as built.
        _built = r != nullptr;
    }
    return _rewardDatas;
}

void DailyRewardData::Receive() {
    for (const auto& item : GetRewardDatas())
        item.ReceiveItem();
}

}  // namespace solitaire
