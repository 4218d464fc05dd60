#include "screens/menu_panel.h"

#include "app/ui/tools.h"
#include "engine/assets/component_types.h"

namespace solitaire {

void MenuPanelView::RegisterType() {
    engine::ComponentTypes::Register<MenuPanelView>("MenuPanelView");
}

MenuPanel::MenuPanel() : PortraitLandscapePanel(Tools::GetAddress("menuPanel", EAsset::Panel)) {}

void MenuPanel::InitView() {}

void MenuPanel::ReleaseView() {}

void MenuPanel::InitLanguageText(const engine::Ref<MenuPanelView>&) {}

void MenuPanel::RefreshView(const engine::Ref<MenuPanelView>&, const engine::Ref<MenuPanelView>&) {}

}  // namespace solitaire
