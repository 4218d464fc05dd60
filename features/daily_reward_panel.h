// DailyRewardPanel: the daily login reward, and its view. The view hooks stay empty until the screen's own
// behaviour is built.
#pragma once

#include "app/ui/portrait_landscape_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class DailyRewardPanelView : public Zanvo::ZView {
public:
    engine::Ref<engine::Text> title_text;
    engine::Ref<engine::Button> close_button;

    ENGINE_FIELDS(title_text, close_button)

    static void RegisterType();
};

class DailyRewardPanel : public PortraitLandscapePanel<DailyRewardPanelView> {
public:
    DailyRewardPanel();

protected:
    void InitView() override;
    void ReleaseView() override;
    void InitLanguageText(const engine::Ref<DailyRewardPanelView>& view) override;
    void RefreshView(const engine::Ref<DailyRewardPanelView>& from,
                     const engine::Ref<DailyRewardPanelView>& to) override;
};

}  // namespace solitaire
