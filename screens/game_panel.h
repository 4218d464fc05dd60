// GamePanel: the in-game screen (counters, play buttons, menu bar) and its view. The view hooks stay
// empty until the screen's own behaviour is built.
//
// While the tutorial deal has not been passed, the screen swaps its top bar and menu for the tutorial
// layout of each view's GameGuideView: the tutorial top bar with its skip, the message line in which each
// stage's tip is typed, and the pop-up that opens the tutorial (start or skip) and closes it (continue).
// The layout follows the tutorial record's pass flag while the screen is open (game_panel_guide.cpp).
#pragma once

#include "app/ui/portrait_landscape_panel.h"
#include "framework/ui/z_view.h"
#include "game/flow/game_play_ui_event.h"
#include "screens/game_guide_view.h"

namespace solitaire {

class GamePanelView : public Zanvo::ZView {
public:
    static void RegisterType();
};

class GamePanel : public PortraitLandscapePanel<GamePanelView> {
public:
    GamePanel();

    void Open(bool direct, const Zanvo::ZPanelArgs& args) override;
    void Close(bool direct) override;

    // --- the tutorial layout
    static constexpr float kGuideTipTypeTime = 3;
    // The tutorial elements of the current view.
    const engine::Ref<GameGuideView>& guideView() const { return _guide; }
    // Normal layout (true) or tutorial layout with the start pop-up (false).
    void ShowGuideGameUI(bool havePassGuide);
    void initGuidePopWindow(bool directToEnd);
    void closeGuidePopWindow();
    // Types the tip of a stage (1 to 6) into the view's message line; another status changes nothing.
    void RefreshGuideTipText(int status, const engine::Ref<GameGuideView>& view);
    void OnClickStartGuide();
    void OnClickSkipGuide();
    void OnClickTopSkipGuide();
    void OnClickFinishGuide();

protected:
    void InitView() override;
    void ReleaseView() override;
    void InitLanguageText(const engine::Ref<GamePanelView>& view) override;
    void RefreshView(const engine::Ref<GamePanelView>& left,
                     const engine::Ref<GamePanelView>& entered) override;

private:
    // At the opening: follows the pass flag and the tutorial events, and shows the layout of the flag.
    void InitGuideGameUI();
    // Stops following them.
    void ReleaseGuide();
    void InitGuideTexts(const engine::Ref<GameGuideView>& view);
    void BindGuideButtons(bool on);
    // A turn keeps the layout of the pass flag, the pop-up as it was and the tip shown.
    void RefreshGuideAfterTurn();
    void OnGuidePassChanged(bool passed);
    void OnGuideEvent(const GamePlayUIEvent& e);
    // The tutorial layout on the current view without the start pop-up (after a turn).
    void ShowGuideLayout();
    void ShowGuidePop();

    engine::Ref<GameGuideView> _guide;
    bool _guidePopOpen = false;
    bool _guidePopEnd = false;
    int _guideStatus = 0;
    int _passToken = 0;
    bool _followingGuide = false;
};

}  // namespace solitaire
