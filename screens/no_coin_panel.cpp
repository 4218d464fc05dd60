#include "screens/no_coin_panel.h"

#include "app/ui/tools.h"
#include "engine/assets/component_types.h"

namespace solitaire {

void NoCoinPanelView::RegisterType() {
    engine::ComponentTypes::Register<NoCoinPanelView>("NoCoinPanelView")
        .Field("title_text", &NoCoinPanelView::title_text)
        .Field("close_button", &NoCoinPanelView::close_button)
        .Field("message_text", &NoCoinPanelView::message_text)
        .Field("ok_button", &NoCoinPanelView::ok_button)
        .Field("ok_text", &NoCoinPanelView::ok_text);
}

NoCoinPanel::NoCoinPanel() : PortraitLandscapePanel(Tools::GetAddress("noCoinPanel", EAsset::Panel)) {}

void NoCoinPanel::InitView() {}

void NoCoinPanel::ReleaseView() {}

void NoCoinPanel::InitLanguageText(const engine::Ref<NoCoinPanelView>&) {}

}  // namespace solitaire
