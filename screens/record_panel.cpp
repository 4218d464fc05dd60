#include "screens/record_panel.h"

#include "app/ui/tools.h"
#include "engine/assets/component_types.h"

namespace solitaire {

void RecordPanelView::RegisterType() {
    engine::ComponentTypes::Register<RecordPanelView>("RecordPanelView");
}

RecordPanel::RecordPanel() : PortraitLandscapePanel(Tools::GetAddress("recordPanel", EAsset::Panel)) {}

void RecordPanel::InitView() {}

void RecordPanel::ReleaseView() {}

void RecordPanel::InitLanguageText(const engine::Ref<RecordPanelView>&) {}

void RecordPanel::RefreshView(const engine::Ref<RecordPanelView>&, const engine::Ref<RecordPanelView>&) {}

}  // namespace solitaire
