#include "screens/language_panel.h"

#include "app/ui/tools.h"
#include "engine/assets/component_types.h"

namespace solitaire {

void LanguagePanelView::RegisterType() {
    engine::ComponentTypes::Register<LanguagePanelView>("LanguagePanelView");
}

LanguagePanel::LanguagePanel() : PortraitLandscapePanel(Tools::GetAddress("languagePanel", EAsset::Panel)) {}

// The list is refreshed after a turn even while the screen is closed.
void LanguagePanel::ZStart() {
    _refreshOnlyOpen = false;
    PortraitLandscapePanel::ZStart();
}

void LanguagePanel::InitView() {}

void LanguagePanel::ReleaseView() {}

void LanguagePanel::InitLanguageText(const engine::Ref<LanguagePanelView>&) {}

void LanguagePanel::RefreshView(const engine::Ref<LanguagePanelView>&,
                                const engine::Ref<LanguagePanelView>&) {}

}  // namespace solitaire
