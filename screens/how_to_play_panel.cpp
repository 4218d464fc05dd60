#include "screens/how_to_play_panel.h"

#include "app/ui/tools.h"
#include "engine/assets/component_types.h"

namespace solitaire {

void HowToPlayPanelView::RegisterType() {
    engine::ComponentTypes::Register<HowToPlayPanelView>("HowToPlayPanelView");
}

HowToPlayPanel::HowToPlayPanel()
    : PortraitLandscapePanel(Tools::GetAddress("howToPlayPanel", EAsset::Panel)) {}

void HowToPlayPanel::InitView() {}

void HowToPlayPanel::ReleaseView() {}

void HowToPlayPanel::InitLanguageText(const engine::Ref<HowToPlayPanelView>&) {}

void HowToPlayPanel::RefreshView(const engine::Ref<HowToPlayPanelView>&,
                                 const engine::Ref<HowToPlayPanelView>&) {}

}  // namespace solitaire
