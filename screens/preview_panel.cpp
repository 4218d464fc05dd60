#include "screens/preview_panel.h"

#include "app/ui/tools.h"
#include "engine/assets/component_types.h"

namespace solitaire {

void PreviewPanelView::RegisterType() {
    engine::ComponentTypes::Register<PreviewPanelView>("PreviewPanelView");
}

PreviewPanel::PreviewPanel() : PortraitLandscapePanel(Tools::GetAddress("previewPanel", EAsset::Panel)) {}

void PreviewPanel::InitView() {}

void PreviewPanel::ReleaseView() {}

void PreviewPanel::InitLanguageText(const engine::Ref<PreviewPanelView>&) {}

void PreviewPanel::RefreshView(const engine::Ref<PreviewPanelView>&, const engine::Ref<PreviewPanelView>&) {}

}  // namespace solitaire
