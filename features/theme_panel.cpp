#include "features/theme_panel.h"

#include "app/ui/tools.h"
#include "engine/assets/component_types.h"

namespace solitaire {

void ThemePanelView::RegisterType() {
    engine::ComponentTypes::Register<ThemePanelView>("ThemePanelView");
}

ThemePanel::ThemePanel() : PortraitLandscapePanel(Tools::GetAddress("themePanel", EAsset::Panel)) {}

void ThemePanel::InitView() {}

void ThemePanel::ReleaseView() {}

void ThemePanel::InitLanguageText(const engine::Ref<ThemePanelView>&) {}

void ThemePanel::RefreshView(const engine::Ref<ThemePanelView>&, const engine::Ref<ThemePanelView>&) {}

}  // namespace solitaire
