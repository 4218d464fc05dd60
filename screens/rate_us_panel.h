// RateUsPanel: the rating prompt, and its view. The view hooks stay empty until the screen's own behaviour is
// built.
#pragma once

#include "app/ui/portrait_landscape_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class RateUsPanelView : public Zanvo::ZView {
public:
    engine::Ref<engine::Text> title_text;
    engine::Ref<engine::Button> close_button;
    engine::Ref<engine::Text> message_text;
    engine::Ref<engine::Button> ok_button;
    engine::Ref<engine::Button> cancle_button;

    ENGINE_FIELDS(title_text, close_button, message_text, ok_button, cancle_button)

    static void RegisterType();
};

class RateUsPanel : public PortraitLandscapePanel<RateUsPanelView> {
public:
    RateUsPanel();

protected:
    void InitView() override;
    void ReleaseView() override;
    void RefreshView(const engine::Ref<RateUsPanelView>& from,
                     const engine::Ref<RateUsPanelView>& to) override;
};

}  // namespace solitaire
