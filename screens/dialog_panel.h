// DialogPanel: the modal dialog, and its view. The view hooks stay empty until the screen's own behaviour is
// built.
#pragma once

#include "app/ui/portrait_landscape_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class DialogPanelView : public Zanvo::ZView {
public:
    engine::Ref<engine::Text> title_text;
    engine::Ref<engine::Button> close_button;
    engine::Ref<engine::Text> message_text;
    engine::Ref<engine::Button> ok_button;
    engine::Ref<engine::Text> ok_text;
    engine::Ref<engine::Button> cancel_button;
    engine::Ref<engine::Text> cancel_text;

    ENGINE_FIELDS(title_text, close_button, message_text, ok_button, ok_text, cancel_button, cancel_text)

    static void RegisterType();
};

class DialogPanel : public PortraitLandscapePanel<DialogPanelView> {
public:
    DialogPanel();

protected:
    void InitView() override;
    void ReleaseView() override;
    void RefreshView(const engine::Ref<DialogPanelView>& from,
                     const engine::Ref<DialogPanelView>& to) override;
};

}  // namespace solitaire
