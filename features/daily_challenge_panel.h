// DailyChallengePanel: the daily challenge calendar with its crowns, medals and boxes, and its view. The view
// hooks stay empty until the screen's own behaviour is built.
#pragma once

#include "app/ui/portrait_landscape_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class DailyChallengePanelView : public Zanvo::ZView {
public:
    engine::Ref<engine::Text> title_text;
    engine::Ref<engine::Button> close_button;

    ENGINE_FIELDS(title_text, close_button)

    static void RegisterType();
};

class DailyChallengePanel : public PortraitLandscapePanel<DailyChallengePanelView> {
public:
    DailyChallengePanel();

protected:
    void InitView() override;
    void ReleaseView() override;
    void InitLanguageText(const engine::Ref<DailyChallengePanelView>& view) override;
    void RefreshView(const engine::Ref<DailyChallengePanelView>& from,
                     const engine::Ref<DailyChallengePanelView>& to) override;
};

}  // namespace solitaire
