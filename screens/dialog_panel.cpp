#include "screens/dialog_panel.h"

#include "app/ui/tools.h"
#include "engine/assets/component_types.h"

namespace solitaire {

void DialogPanelView::RegisterType() {
    engine::ComponentTypes::Register<DialogPanelView>("DialogPanelView");
}

DialogPanel::DialogPanel() : PortraitLandscapePanel(Tools::GetAddress("dialogPanel", EAsset::Panel)) {}

void DialogPanel::InitView() {}

void DialogPanel::ReleaseView() {}

void DialogPanel::RefreshView(const engine::Ref<DialogPanelView>&, const engine::Ref<DialogPanelView>&) {}

}  // namespace solitaire
