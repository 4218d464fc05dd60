// PuzzlePanel: the picture-puzzle event, and its view. The view hooks stay empty until the screen's own
// behaviour is built.
#pragma once

#include "app/ui/portrait_landscape_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class PuzzlePanelView : public Zanvo::ZView {
public:
    engine::Ref<engine::Text> title_text;
    engine::Ref<engine::Button> close_button;

    ENGINE_FIELDS(title_text, close_button)

    static void RegisterType();
};

class PuzzlePanel : public PortraitLandscapePanel<PuzzlePanelView> {
public:
    PuzzlePanel();

protected:
    void InitView() override;
    void ReleaseView() override;
    void InitLanguageText(const engine::Ref<PuzzlePanelView>& view) override;
    void RefreshView(const engine::Ref<PuzzlePanelView>& from,
                     const engine::Ref<PuzzlePanelView>& to) override;
};

}  // namespace solitaire
