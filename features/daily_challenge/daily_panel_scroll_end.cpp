/*
 * Listens for the end of a drag on the scroll rect beside it and passes it to the open calendar
 * panel, looked up anew each time; without a panel the drag end is ignored.
 */
#include "features/daily_challenge/daily_panel_scroll_end.h"

#include "engine/assets/component_types.h"
#include "features/daily_challenge_panel.h"
#include "framework/entry/z.h"

namespace solitaire {

void DailyPanelScrollEnd::RegisterType() {
    engine::ComponentTypes::Register<DailyPanelScrollEnd>("DailyPanelScrollEnd");
}

void DailyPanelScrollEnd::Start() {
    _scroll = GetComponent<engine::ScrollRect>();
    if (_scroll)
        _listener = _scroll->onEndDrag.AddListener([this](engine::PointerEventData&) { dragStop(); });
}

void DailyPanelScrollEnd::OnDestroy() {
    // The listener captures this, so it must not outlive the component.
    if (_scroll) _scroll->onEndDrag.RemoveListener(_listener);
}

void DailyPanelScrollEnd::dragStop() {
    auto ui = Zanvo::Z::UIModule();
    if (auto panel = ui ? ui->GetPanel<DailyChallengePanel>() : nullptr) panel->fixGroupContentPosDragEnd();
}

}  // namespace solitaire
