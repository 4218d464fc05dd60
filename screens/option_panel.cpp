#include "screens/option_panel.h"

#include "app/ui/tools.h"
#include "engine/assets/component_types.h"

namespace solitaire {

void OptionPanelView::RegisterType() {
    engine::ComponentTypes::Register<OptionPanelView>("OptionPanelView");
}

OptionPanel::OptionPanel() : PortraitLandscapePanel(Tools::GetAddress("optionPanel", EAsset::Panel)) {}

void OptionPanel::InitView() {}

void OptionPanel::ReleaseView() {}

void OptionPanel::InitLanguageText(const engine::Ref<OptionPanelView>&) {}

void OptionPanel::RefreshView(const engine::Ref<OptionPanelView>&, const engine::Ref<OptionPanelView>&) {}

}  // namespace solitaire
