/*
 * Registers the view type and gives the base panel its address, resolved by Tools from the panel
 * name; the four overrides do nothing, so whatever the screen shows comes from its prefab and the
 * base class.
 */
#include "features/daily_reward_panel.h"

#include "app/ui/tools.h"
#include "engine/assets/component_types.h"

namespace solitaire {

void DailyRewardPanelView::RegisterType() {
    engine::ComponentTypes::Register<DailyRewardPanelView>("DailyRewardPanelView");
}

DailyRewardPanel::DailyRewardPanel()
    : PortraitLandscapePanel(Tools::GetAddress("dailyRewardPanel", EAsset::Panel)) {}

void DailyRewardPanel::InitView() {}

void DailyRewardPanel::ReleaseView() {}

void DailyRewardPanel::InitLanguageText(const engine::Ref<DailyRewardPanelView>&) {}

void DailyRewardPanel::RefreshView(const engine::Ref<DailyRewardPanelView>&,
                                   const engine::Ref<DailyRewardPanelView>&) {}

}  // namespace solitaire
