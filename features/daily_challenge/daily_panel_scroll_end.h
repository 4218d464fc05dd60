// DailyPanelScrollEnd: sits on the calendar's play-button strip (its scroll rect) and, at the end of each
// drag of the strip, lets the calendar snap the strip to a button.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/scroll_rect.h"

namespace solitaire {

class DailyPanelScrollEnd : public engine::Behaviour {
public:
    void dragStop();

    void Start() override;
    void OnDestroy() override;

    static void RegisterType();

private:
    engine::Ref<engine::ScrollRect> _scroll;
    int _listener = 0;
};

}  // namespace solitaire
