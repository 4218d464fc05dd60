// GamePanel: the in-game screen (counters, play buttons, menu bar) and its view. The view hooks stay
// empty until the screen's own behaviour is built.
#pragma once

#include "app/ui/portrait_landscape_panel.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class GamePanelView : public Zanvo::ZView {
public:
    static void RegisterType();
};

class GamePanel : public PortraitLandscapePanel<GamePanelView> {
public:
    GamePanel();

protected:
    void InitView() override;
    void ReleaseView() override;
    void InitLanguageText(const engine::Ref<GamePanelView>& view) override;
    void RefreshView(const engine::Ref<GamePanelView>& from, const engine::Ref<GamePanelView>& to) override;
};

}  // namespace solitaire
