#include "app/ui/ui_module.h"

#include "app/ui/i_returnable_panel.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "framework/entry/z.h"

namespace solitaire {
namespace {
std::vector<UIModule::PanelMaker>& Registry() {
    static std::vector<UIModule::PanelMaker> makers;
    return makers;
}
}  // namespace

void UIModule::SetPanelRegistry(std::vector<PanelMaker> makers) {
    Registry() = std::move(makers);
}

const std::vector<UIModule::PanelMaker>& UIModule::PanelRegistry() {
    return Registry();
}

void UIModule::Constructed() {
    ZUIModule::Constructed();
    if (Registry().empty()) Zanvo::Z::LogError("UIModule: the program gave no panel registry");
    for (const auto& make : Registry()) {
        auto panel = make ? make() : nullptr;
        if (panel) AddLogic(panel);
    }
}

void UIModule::ZStart() {
    ZLogic::ZStart();
}

void UIModule::ZUpdate() {
    ZUIModule::ZUpdate();
    auto* input = engine::Input::Current();
    if (input && input->BackKeyDown()) OnPressReturn();
}

void UIModule::OnPressReturn() {
    const float now = static_cast<float>(engine::Time::TimeSinceStart());
    // Twelve frames at 60 per second are 0.2 seconds, whatever the rounding of the clock.
    constexpr float kRounding = 1e-4f;
    if (now - _preReturnPressTime + kRounding < kReturnPressGap) return;
    _preReturnPressTime = now;
    // The press is used up here, whatever the top panel does with it; it never reaches a lower one.
    auto top = GetTopPanel(true, _excludeReturnPanelList);
    if (!top || !top->isOpened() || top->isDestroyed()) return;
    auto returnable = std::dynamic_pointer_cast<IReturnablePanel>(top);
    if (returnable && returnable->interactable()) returnable->OnPressReturn();
}

}  // namespace solitaire
