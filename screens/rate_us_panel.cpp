#include "screens/rate_us_panel.h"

#include "app/ui/tools.h"
#include "engine/assets/component_types.h"

namespace solitaire {

void RateUsPanelView::RegisterType() {
    engine::ComponentTypes::Register<RateUsPanelView>("RateUsPanelView");
}

RateUsPanel::RateUsPanel() : PortraitLandscapePanel(Tools::GetAddress("rateUsPanel", EAsset::Panel)) {}

void RateUsPanel::InitView() {}

void RateUsPanel::ReleaseView() {}

void RateUsPanel::RefreshView(const engine::Ref<RateUsPanelView>&, const engine::Ref<RateUsPanelView>&) {}

}  // namespace solitaire
