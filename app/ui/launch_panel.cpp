/*
 * Draws the current loading rate at each update and asks the UI module to close the panel when the
 * target rate reaches 1.
 */
#include "app/ui/launch_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/ui/tools.h"
#include "engine/assets/component_types.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "framework/entry/z.h"

namespace solitaire {

void LaunchPanelView::ShowRate(float rate) {
    rate = std::clamp(rate, 0.0f, 1.0f);
    if (bar_slider) bar_slider->SetValueWithoutNotify(rate);
    // Rounded down, so 0.999 reads 99% and 100% appears only at a full rate.
    if (rate_text) rate_text->SetText(std::to_string(static_cast<int>(std::floor(rate * 100))) + "%");
}

void LaunchPanelView::RegisterType() {
    engine::ComponentTypes::Register<LaunchPanelView>("LaunchPanelView");
}

LaunchPanel::LaunchPanel() : ZLaunchPanel(Tools::GetAddress("launchPanel", EAsset::Panel)) {}

void LaunchPanel::ZUpdate() {
    ZLaunchPanel::ZUpdate();
    // Looked up here because the panel's object may not exist at an earlier update; once found,
    // the view is kept.
    if (!view_ && _gameobject) view_ = _gameobject->GetComponent<LaunchPanelView>();
    if (view_) view_->ShowRate(_currentRate);
    // It closes once the target is full; the bar the player sees finishes while the panel fades out.
    if (!engine::Approximately(_targetRate, 1) || !isOpened()) return;
    if (auto ui = Zanvo::Z::UIModule()) ui->ClosePanel(SharedSelf<ZPanel>(), false, nullptr, false);
}

}  // namespace solitaire
