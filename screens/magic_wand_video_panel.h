// MagicWandVideoPanel: the offer of a magic wand for a video, and its view. The view hooks stay empty until
// the screen's own behaviour is built.
#pragma once

#include "app/ui/portrait_landscape_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class MagicWandVideoPanelView : public Zanvo::ZView {
public:
    engine::Ref<engine::Text> title_text;
    engine::Ref<engine::Button> close_button;
    engine::Ref<engine::Text> message_text;
    engine::Ref<engine::Button> ok_button;
    engine::Ref<engine::Text> ok_text;

    ENGINE_FIELDS(title_text, close_button, message_text, ok_button, ok_text)

    static void RegisterType();
};

class MagicWandVideoPanel : public PortraitLandscapePanel<MagicWandVideoPanelView> {
public:
    MagicWandVideoPanel();

protected:
    void InitView() override;
    void ReleaseView() override;
    void InitLanguageText(const engine::Ref<MagicWandVideoPanelView>& view) override;
};

}  // namespace solitaire
