#include "app/ui/launch_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/ui/tools.h"
#include "engine/assets/component_types.h"

namespace solitaire {

void LaunchPanelView::ShowRate(float rate) {
    rate = std::clamp(rate, 0.0f, 1.0f);
    if (bar_slider) bar_slider->SetValueWithoutNotify(rate);
    if (rate_text) rate_text->SetText(std::to_string(static_cast<int>(std::floor(rate * 100))) + "%");
}

void LaunchPanelView::RegisterType() {
    engine::ComponentTypes::Register<LaunchPanelView>("LaunchPanelView")
        .Field("bar_slider", &LaunchPanelView::bar_slider)
        .Field("rate_text", &LaunchPanelView::rate_text);
}

LaunchPanel::LaunchPanel() : ZPanel(Tools::GetAddress("launchPanel", EAsset::Panel), true, kFixDepth) {}

}  // namespace solitaire
