// CommonRewardPanel: the reward display, and its view. The view hooks stay empty until the screen's own
// behaviour is built.
#pragma once

#include "app/ui/portrait_landscape_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class CommonRewardPanelView : public Zanvo::ZView {
public:
    engine::Ref<engine::Text> title_text;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> getBtn;
    engine::Ref<engine::Text> getBtnText;

    ENGINE_FIELDS(title_text, closeBtn, getBtn, getBtnText)

    static void RegisterType();
};

class CommonRewardPanel : public PortraitLandscapePanel<CommonRewardPanelView> {
public:
    CommonRewardPanel();

protected:
    void InitView() override;
    void ReleaseView() override;
    void InitLanguageText(const engine::Ref<CommonRewardPanelView>& view) override;
    void RefreshView(const engine::Ref<CommonRewardPanelView>& from,
                     const engine::Ref<CommonRewardPanelView>& to) override;
};

}  // namespace solitaire
