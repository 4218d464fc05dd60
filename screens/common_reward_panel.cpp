/*
 * Ties the reward display to its panel asset and registers its view type. The constructor hands
 * the base class the address built from the panel's name, and the four view hooks do nothing, so
 * opening sets no texts or buttons here.
 */
#include "screens/common_reward_panel.h"

#include "app/ui/tools.h"
#include "engine/assets/component_types.h"

namespace solitaire {

void CommonRewardPanelView::RegisterType() {
    engine::ComponentTypes::Register<CommonRewardPanelView>("CommonRewardPanelView");
}

CommonRewardPanel::CommonRewardPanel()
    : PortraitLandscapePanel(Tools::GetAddress("CommonRewardPanel", EAsset::Panel)) {}

void CommonRewardPanel::InitView() {}

void CommonRewardPanel::ReleaseView() {}

void CommonRewardPanel::InitLanguageText(const engine::Ref<CommonRewardPanelView>&) {}

void CommonRewardPanel::RefreshView(const engine::Ref<CommonRewardPanelView>&,
                                    const engine::Ref<CommonRewardPanelView>&) {}

}  // namespace solitaire
