// GamePanel: the head-up display over the card table for as long as the game runs: score, time, moves and
// the stock count; undo, hint and the magic wand (with its coin price when the player has none, the help
// button in its place during the new player's deals); the auto-win offer and the auto-complete button; the
// skip link of the win animation and a one-line toast; the bottom menu bar with its slide switch and lock,
// which hides itself in landscape after 15 idle seconds; and the three pop-ups that live inside it (the game
// menu, the no-moves and the pause pop-up), one of each per view.
//
// The game core drives it through GamePlayUIEvent broadcasts; it answers only through the controller's
// public operations. While another panel or one of its pop-ups covers the table, card input is blocked.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "app/records/item_data.h"
#include "app/ui/ex_button.h"
#include "app/ui/ex_toggle.h"
#include "app/ui/portrait_landscape_panel.h"
#include "app/ui/switch_button.h"
#include "app/utilities/tick_timer.h"
#include "engine/tween/sequence.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "framework/ui/z_view.h"
#include "game/flow/game_play_ui_event.h"
#include "screens/game_fail_pop_com.h"
#include "screens/game_guide_view.h"
#include "screens/game_menu_com.h"
#include "screens/magic_anim_effect.h"
#include "screens/pause_pop_panel_com.h"

namespace solitaire {

class GamePlayData;
class PlayGuideData;
class PlayerData;

class GamePanelView : public Zanvo::ZView {
public:
    // Counters.
    engine::Ref<engine::Text> score_label;
    engine::Ref<engine::Text> score_text;
    engine::Ref<engine::Text> time_label;
    engine::Ref<engine::Text> time_text;
    engine::Ref<engine::Text> move_label;
    engine::Ref<engine::Text> move_text;
    engine::Ref<engine::Text> deckNum_text;
    // Play buttons.
    engine::Ref<ExButton> undo_exbutton;
    engine::Ref<engine::Text> undo_text;
    engine::Ref<ExButton> tip_exbutton;
    engine::Ref<engine::Text> tip_text;
    engine::Ref<engine::Button> magicWand_button;
    engine::Ref<engine::GameObject> magicWandNum;
    engine::Ref<engine::Text> magicWandNum_text;
    engine::Ref<engine::GameObject> magicWandBuy;
    engine::Ref<engine::Text> magicWandPrice;
    engine::Ref<engine::Button> help_button;
    engine::Ref<engine::Button> auto_button;
    engine::Ref<engine::Text> auto_text;
    engine::Ref<engine::Button> autoWin;
    engine::Ref<engine::Text> autoWinText;
    engine::Ref<engine::GameObject> skipWin;
    engine::Ref<engine::Button> skipWin_button;
    engine::Ref<engine::Text> skipWin_text;
    // Menu bar.
    engine::Ref<engine::RectTransform> menuBar;
    engine::Ref<SwitchButton> menu_switchbutton;
    engine::Ref<ExToggle> menuLock_extoggle;
    engine::Ref<engine::GameObject> menuButtons;
    engine::Ref<engine::Button> gameMenu_button;
    engine::Ref<engine::Text> gameMenu_text;
    engine::Ref<engine::Button> theme_button;
    engine::Ref<engine::Text> theme_text;
    engine::Ref<engine::Button> option_button;
    engine::Ref<engine::Text> option_text;
    engine::Ref<engine::CanvasGroup> menuGroup;
    engine::Ref<engine::Button> dailyIconBtn;
    engine::Ref<engine::Button> puzzleIconBtn;
    engine::Ref<engine::HorizontalLayoutGroup> iconLayout;
    // Toast.
    engine::Ref<engine::GameObject> msg;
    engine::Ref<engine::CanvasGroup> msgGroup;
    engine::Ref<engine::Text> msg_text;
    // Pop-up roots.
    engine::Ref<engine::GameObject> gameMenu;
    engine::Ref<engine::GameObject> pausePop;
    engine::Ref<engine::GameObject> gameFail;
    engine::Ref<MagicAnimEffect> magicEffect;
    // The auto-win confirmation, kept hidden.
    engine::Ref<engine::GameObject> autoWinConfirm;
    engine::Ref<engine::Text> confirmTitle_text;
    engine::Ref<engine::Text> confirmMsg_text;
    engine::Ref<engine::Button> confirmYes_button;
    engine::Ref<engine::Text> confirmYes_text;
    engine::Ref<engine::Button> confirmNo_button;
    engine::Ref<engine::Text> confirmNo_text;
    engine::Ref<engine::Button> noMoreTip_button;
    engine::Ref<engine::Image> noMoreTip_mark;
    engine::Ref<engine::Text> noMoreTip_text;

    static void RegisterType();
};

class GamePanel : public PortraitLandscapePanel<GamePanelView> {
public:
    static constexpr int kMenuHideSeconds = 15;
    static constexpr int kWandPrice = 50;
    static constexpr float kMenuSlideTime = 0.2f;
    static constexpr float kMsgFadeTime = 0.25f;
    static constexpr float kMsgLiveTime = 3;
    static constexpr float kWinAnimInputDelay = 0.5f;
    // A time in seconds as "mm:ss", from an hour on as "h:mm:ss".
    static std::string FormatTime(int seconds);

    GamePanel();

    // The components of the current view.
    std::shared_ptr<GameMenuCom> gameMenuCom() const;
    std::shared_ptr<GameFailPopCom> gameFailCom() const;
    std::shared_ptr<PausePopPanelCom> pausePanelCom() const;
    const std::unique_ptr<TickTimer>& menuTimer() const { return _menuTimer; }
    bool autoWinClose() const { return _autoWinClose; }

    void ZStart() override;
    void ZUpdate() override;
    void ZDestroy() override;
    void Open(bool direct, const Zanvo::ZPanelArgs& args) override;
    void Close(bool direct) override;

    void OnGamePlayEvent(const GamePlayUIEvent& e);
    void OnPanelStateChange(const Zanvo::ZPanel::Ptr& panel, Zanvo::EPanelState state);

    void SetMenu(bool show, bool anim);
    void ShowMsg(const std::string& text, bool autoHide, float liveSec);
    void HideMsg();
    void InitGameInfo();
    void ShowGameScore(bool show);
    void ShowGameTimeMove(bool show);
    void RefreshMagicWand();
    void UseMagicWand();
    void OpenAutoWin();
    void CloseAutoWin();
    void ShowFail();
    void InitPuzzleIcon();
    void refreshDailyIconRedDot();
    void refreshPuzzleIconRedDot();
    bool CheckHasPopComShow() const;
    void InitMagicAndHelpBtn();
    void AutoHideMenu();
    void OnGameMenuClose();

    // Button handlers.
    void OnClickPlayMenu();
    void OnClickTheme();
    void OnClickOption();
    void OnClickTip();
    void OnClickUndo();
    void OnClickAutoWin();
    void OnClickCloseAutoWin();
    void OnClickSkipWinAnim();
    void OnLockMenuChanged(bool isOn);
    void OnClickHelp();
    void OnClickAutoBtn();
    void OnClickMagicWand();
    void OnMenuSwitchChanged(bool isOn);
    void OnClickNoMoreTip();
    void OnClickDailyIcon();
    void OnClickPuzzleIcon();

    // --- the tutorial layout of each view's GameGuideView (game_panel_guide.cpp)
    static constexpr float kGuideTipTypeTime = 3;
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
    void RefreshView(const engine::Ref<GamePanelView>& fromView,
                     const engine::Ref<GamePanelView>& toView) override;

private:
    void BindView(bool on);
    void SetInteractable(bool on);
    void ApplyMenuLock(bool isOn);
    void PlayMagicEffect(const GamePlayUIEvent& e);
    void OnItemChanged(EItem item, int32_t oldNum, int32_t newNum);
    void OnActiviyStateChanged(bool open);
    void OnShowGameScoreChanged(bool show) { ShowGameScore(show); }
    void OnShowGameTimeMoveChanged(bool show) { ShowGameTimeMove(show); }
    bool HasPassGuide() const;
    bool IsLandscapeScreen() const;
    // At the opening: follows the pass flag and shows the layout it gives.
    void InitGuideGameUI();
    // Stops following it.
    void ReleaseGuide();
    void InitGuideTexts(const engine::Ref<GameGuideView>& view);
    void BindGuideButtons(bool on);
    // A turn keeps the layout of the pass flag, the pop-up as it was and the tip shown.
    void RefreshGuideAfterTurn();
    void OnGuidePassChanged(bool passed) { ShowGuideGameUI(passed); }
    // The tutorial layout on the current view without the start pop-up.
    void ShowGuideLayout();
    void ShowGuidePop();

    template <class C>
    static std::shared_ptr<C> Of(
        const std::vector<std::pair<engine::Ref<GamePanelView>, std::shared_ptr<C>>>& dict,
        const engine::Ref<GamePanelView>& view) {
        for (const auto& [key, com] : dict)
            if (key == view) return com;
        return nullptr;
    }

    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<PlayGuideData> _playGuideData;
    std::shared_ptr<GamePlayData> _mainPlayData;
    std::unique_ptr<TickTimer> _menuTimer;
    bool _autoWinClose = false;
    std::vector<std::pair<engine::Ref<GamePanelView>, std::shared_ptr<PausePopPanelCom>>> _pausePanelDict;
    std::vector<std::pair<engine::Ref<GamePanelView>, std::shared_ptr<GameMenuCom>>> _gameMenuCom;
    std::vector<std::pair<engine::Ref<GamePanelView>, std::shared_ptr<GameFailPopCom>>> _gameFailCom;
    std::shared_ptr<engine::Sequence> _msgSeq;
    // Listener tokens of Open, removed by Close.
    int _scoreToken = 0;
    int _timeMoveToken = 0;
    int _panelStateToken = 0;
    int _itemToken = 0;
    int _activityToken = 0;
    // The tutorial layout.
    engine::Ref<GameGuideView> _guide;
    bool _guidePopOpen = false;
    bool _guidePopEnd = false;
    // The tutorial layout is shown (the menu bar is down).
    bool _guideLayout = false;
    int _guideStatus = 0;
    int _passToken = 0;
};

}  // namespace solitaire
