// HowToPlayPanel: the rules on three pages, each a picture and a text, with previous and next buttons and a
// page indicator; the next button of the last page closes the screen. Every opening starts on the first
// page; a turn of the screen keeps the page.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "app/tables/e_text.h"
#include "app/ui/portrait_landscape_panel.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "framework/ui/z_view.h"

namespace solitaire {

class HowToPlayPanelView : public Zanvo::ZView {
public:
    engine::Ref<engine::Text> title_text;
    engine::Ref<engine::Button> close_button;
    // One child per page, in page order.
    engine::Ref<engine::GameObject> pictures;
    engine::Ref<engine::Text> page_text;
    // One toggle per page, in page order, in one exclusive group.
    engine::Ref<engine::GameObject> toggles;
    engine::Ref<engine::Button> next_button;
    engine::Ref<engine::Text> next_text;
    engine::Ref<engine::Button> last_button;

    ENGINE_FIELDS(title_text, close_button, pictures, page_text, toggles, next_button, next_text, last_button)

    static void RegisterType();
};

class HowToPlayPanel : public PortraitLandscapePanel<HowToPlayPanelView> {
public:
    static constexpr int kPageCount = 3;

    HowToPlayPanel();

    int helpIndex() const { return _helpIndex; }

    void ZStart() override;
    void Open(bool direct, const Zanvo::ZPanelArgs& args) override;

    void OnClickNext();
    void OnClickLast();
    void OnClickClose();

protected:
    void InitView() override;
    void ReleaseView() override;
    void InitLanguageText(const engine::Ref<HowToPlayPanelView>& view) override;
    void RefreshView(const engine::Ref<HowToPlayPanelView>& fromView,
                     const engine::Ref<HowToPlayPanelView>& toView) override;

private:
    // Wires (on) or unwires every button of the current view.
    void BindView(bool on);

    // Shows the current page on the current view.
    void RefreshInfo();

    int _helpIndex = 0;
    // The page indicators of each view.
    std::vector<std::pair<engine::Ref<HowToPlayPanelView>, std::vector<engine::Ref<engine::Toggle>>>>
        _toggleDict;
    static constexpr std::array<EText, kPageCount> msgText = {EText::How2PlayMsg1, EText::How2PlayMsg2,
                                                              EText::How2PlayMsg3};
};

}  // namespace solitaire
