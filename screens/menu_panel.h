// MenuPanel: the tab menu (settings, themes, home, daily challenge, statistics) and its view. The view
// hooks stay empty until the screen's own behaviour is built.
#pragma once

#include "app/ui/portrait_landscape_panel.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class MenuPanelView : public Zanvo::ZView {
public:
    static void RegisterType();
};

class MenuPanel : public PortraitLandscapePanel<MenuPanelView> {
public:
    MenuPanel();

protected:
    void InitView() override;
    void ReleaseView() override;
    void InitLanguageText(const engine::Ref<MenuPanelView>& view) override;
    void RefreshView(const engine::Ref<MenuPanelView>& from, const engine::Ref<MenuPanelView>& to) override;
};

}  // namespace solitaire
