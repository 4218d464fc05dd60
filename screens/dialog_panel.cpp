#include "screens/dialog_panel.h"

#include "app/ui/tools.h"
#include "engine/assets/component_types.h"

namespace solitaire {

void DialogPanelView::RegisterType() {
    engine::ComponentTypes::Register<DialogPanelView>("DialogPanelView")
        .Field("title_text", &DialogPanelView::title_text)
        .Field("close_button", &DialogPanelView::close_button)
        .Field("message_text", &DialogPanelView::message_text)
        .Field("ok_button", &DialogPanelView::ok_button)
        .Field("ok_text", &DialogPanelView::ok_text)
        .Field("cancel_button", &DialogPanelView::cancel_button)
        .Field("cancel_text", &DialogPanelView::cancel_text);
}

DialogPanel::DialogPanel() : PortraitLandscapePanel(Tools::GetAddress("dialogPanel", EAsset::Panel)) {}

void DialogPanel::InitView() {}

void DialogPanel::ReleaseView() {}

void DialogPanel::RefreshView(const engine::Ref<DialogPanelView>&, const engine::Ref<DialogPanelView>&) {}

}  // namespace solitaire
