// LaunchPanel: the launch screen with its loading bar, full screen above every other panel, and its view. It
// shows the bar of its loading-panel base and closes itself once the bar's target is full.
#pragma once

#include <cstdint>

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/launch/z_base_loading_panel.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class LaunchPanelView : public Zanvo::ZView {
public:
    engine::Ref<engine::Slider> bar_slider;
    engine::Ref<engine::Text> rate_text;

    // Shows the loading progress, 0 to 1, on the bar and as a percentage.
    void ShowRate(float rate);

    ENGINE_FIELDS(bar_slider, rate_text)

    static void RegisterType();
};

class LaunchPanel : public Zanvo::ZLaunchPanel {
public:
    LaunchPanel();

    // The loading bar; then, once the bar's target is full and the panel is open, the panel closes (its
    // clip plays, its atlases stay).
    void ZUpdate() override;

private:
    engine::Ref<LaunchPanelView> view_;
};

}  // namespace solitaire
