// LaunchPanel: the launch screen with its loading bar, full screen above every other panel, and its view.
// Until the launch pipeline gives it its loading-panel base it is a plain full-screen panel of fixed depth.
#pragma once

#include <cstdint>

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/ui/z_panel.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class LaunchPanelView : public Zanvo::ZView {
public:
    engine::Ref<engine::Slider> bar_slider;
    engine::Ref<engine::Text> rate_text;

    // Shows the loading progress, 0 to 1, on the bar and as a percentage.
    void ShowRate(float rate);

    static void RegisterType();
};

class LaunchPanel : public Zanvo::ZPanel {
public:
    static constexpr int32_t kFixDepth = 1000;

    LaunchPanel();
};

}  // namespace solitaire
