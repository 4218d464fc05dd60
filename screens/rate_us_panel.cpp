#include "screens/rate_us_panel.h"

#include "app/ui/tools.h"
#include "engine/assets/component_types.h"

namespace solitaire {

void RateUsPanelView::RegisterType() {
    engine::ComponentTypes::Register<RateUsPanelView>("RateUsPanelView")
        .Field("title_text", &RateUsPanelView::title_text)
        .Field("close_button", &RateUsPanelView::close_button)
        .Field("message_text", &RateUsPanelView::message_text)
        .Field("ok_button", &RateUsPanelView::ok_button)
        .Field("cancle_button", &RateUsPanelView::cancle_button);
}

RateUsPanel::RateUsPanel() : PortraitLandscapePanel(Tools::GetAddress("rateUsPanel", EAsset::Panel)) {}

void RateUsPanel::InitView() {}

void RateUsPanel::ReleaseView() {}

void RateUsPanel::RefreshView(const engine::Ref<RateUsPanelView>&, const engine::Ref<RateUsPanelView>&) {}

}  // namespace solitaire
