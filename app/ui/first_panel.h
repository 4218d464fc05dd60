// FirstPanel: a start screen that offers the classic game or the new player's deals, and its view. It is
// registered, but nothing opens it, and its two buttons do nothing.
#pragma once

#include "app/ui/portrait_landscape_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class FirstPanelView : public Zanvo::ZView {
public:
    engine::Ref<engine::Button> oldPlay_button;
    engine::Ref<engine::Text> oldPlay_text;
    engine::Ref<engine::Button> newPlay_button;
    engine::Ref<engine::Text> newPlay_text;

    ENGINE_FIELDS(oldPlay_button, oldPlay_text, newPlay_button, newPlay_text)

    static void RegisterType();
};

class FirstPanel : public PortraitLandscapePanel<FirstPanelView> {
public:
    FirstPanel();

    void OnClickOldPlay() {}
    void OnClickNewPlay() {}

protected:
    void InitView() override;
    void ReleaseView() override;
    void InitLanguageText(const engine::Ref<FirstPanelView>& view) override;
};

}  // namespace solitaire
