/*
 * Registers the calendar's view component by name and gives the panel its asset address, while the
 * overridden view hooks have empty bodies and add nothing to the base class.
 */
#include "features/daily_challenge_panel.h"

#include "app/ui/tools.h"
#include "engine/assets/component_types.h"

namespace solitaire {

void DailyChallengePanelView::RegisterType() {
    engine::ComponentTypes::Register<DailyChallengePanelView>("DailyChallengePanelView");
}

// Asks for the address as a Panel asset, unlike the day cells, which load as Prefab.
DailyChallengePanel::DailyChallengePanel()
    : PortraitLandscapePanel(Tools::GetAddress("dailyChallengePanel", EAsset::Panel)) {}

void DailyChallengePanel::InitView() {}

void DailyChallengePanel::ReleaseView() {}

void DailyChallengePanel::InitLanguageText(const engine::Ref<DailyChallengePanelView>&) {}

void DailyChallengePanel::RefreshView(const engine::Ref<DailyChallengePanelView>&,
                                      const engine::Ref<DailyChallengePanelView>&) {}

}  // namespace solitaire
