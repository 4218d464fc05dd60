#include "screens/no_coin_panel.h"

#include "app/ui/tools.h"
#include "engine/assets/component_types.h"

namespace solitaire {

void NoCoinPanelView::RegisterType() {
    engine::ComponentTypes::Register<NoCoinPanelView>("NoCoinPanelView");
}

NoCoinPanel::NoCoinPanel() : PortraitLandscapePanel(Tools::GetAddress("noCoinPanel", EAsset::Panel)) {}

void NoCoinPanel::InitView() {}

void NoCoinPanel::ReleaseView() {}

void NoCoinPanel::InitLanguageText(const engine::Ref<NoCoinPanelView>&) {}

}  // namespace solitaire
