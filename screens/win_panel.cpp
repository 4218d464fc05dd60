#include "screens/win_panel.h"

#include "app/ui/tools.h"
#include "engine/assets/component_types.h"

namespace solitaire {

void WinPanelView::RegisterType() {
    engine::ComponentTypes::Register<WinPanelView>("WinPanelView");
}

WinPanel::WinPanel() : PortraitLandscapePanel(Tools::GetAddress("winPanel", EAsset::Panel)) {}

void WinPanel::InitView() {}

void WinPanel::ReleaseView() {}

void WinPanel::InitLanguageText(const engine::Ref<WinPanelView>&) {}

void WinPanel::RefreshView(const engine::Ref<WinPanelView>&, const engine::Ref<WinPanelView>&) {}

}  // namespace solitaire
