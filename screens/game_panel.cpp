/*
 * Runs the in-game screen around the card table: counters, menu bar, toast, pop-ups and the
 * auto-win prompt. It holds a portrait and a landscape view, and the handlers work on _view, the
 * current one, while RefreshView carries the state across when the screen turns. News from the
 * game arrives as events in OnGamePlayEvent, clicks arrive through the listeners of BindView, and
 * actions on the cards go to the play controller. Open adds the outside listeners and keeps their
 * tokens, and Close must remove them. Whatever covers the table calls LimitOperate, and BackGame
 * gives the cards back once nothing covers it.
 */
#include "screens/game_panel.h"

#include <cstdio>
#include <string>

#include "app/archive/archive.h"
#include "app/records/game_play_data.h"
#include "app/records/play_guide_data.h"
#include "app/records/player_data.h"
#include "app/records/puzzle_activity_data.h"
#include "app/tables/e_text.h"
#include "app/ui/click_binding.h"
#include "app/ui/tools.h"
#include "app/utilities/msg_event_system.h"
#include "app/utilities/my_tools.h"
#include "engine/assets/component_types.h"
#include "engine/tween/tweens.h"
#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"
#include "framework/ui/z_ui_module.h"
#include "screens/click_sound.h"
#include "screens/feature_links.h"
#include "screens/how_to_play_panel.h"
#include "screens/magic_wand_video_panel.h"
#include "screens/option_panel.h"
#include "screens/play_controller.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/game/banner_ads.h"
#include "sdk/game/resource_event.h"

namespace solitaire {
namespace {

// Name of the child object that ShowRedDot looks for under an icon button.
constexpr const char* kRedDot = "ImageRedDot";

void ShowObject(const engine::Ref<engine::GameObject>& object, bool show) {
    GameObjectExtend::ActiveSelf(object, show);
}
// Lets view fields of any component type be passed directly; a field that is not set is skipped.
// For a Ref to a GameObject the plain overload above is the better match, so the two never
// compete.
template <class C>
void ShowObject(const engine::Ref<C>& component, bool show) {
    if (component) GameObjectExtend::ActiveSelf(component->GetGameObject(), show);
}
// A component that is not set counts as not shown, so callers can ask about optional parts of a
// view without a check of their own.
template <class C>
bool IsShown(const engine::Ref<C>& component) {
    return component && component->GetGameObject()->ActiveSelf();
}
bool IsShown(const engine::Ref<engine::GameObject>& object) {
    return object && object->ActiveSelf();
}
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}
// Event values travel as floats; the cast drops the fraction toward zero, so 12.9 reads "12", and
// no decimals reach the labels.
std::string Number(float value) {
    return std::to_string(static_cast<int64_t>(value));
}
// The dot is found by name at each call, not kept as a view field. An icon without such a child is
// left as it is.
void ShowRedDot(const engine::Ref<engine::Button>& icon, bool show) {
    if (!icon) return;
    if (auto dot = icon->GetGameObject()->Find(kRedDot)) GameObjectExtend::ActiveSelf(dot, show);
}
// Null when there is no archive, so each caller tests the result before using it.
std::shared_ptr<ItemDataDict> Items() {
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    return archive ? archive->ItemDict() : nullptr;
}

}  // namespace

// Pairs each listed member with the name the component registry knows it by. A member added to the
// view needs its own line here to be known to the registry.
void GamePanelView::RegisterType() {
    engine::ComponentTypes::Register<GamePanelView>("GamePanelView")
        .Field("score_label", &GamePanelView::score_label)
        .Field("score_text", &GamePanelView::score_text)
        .Field("time_label", &GamePanelView::time_label)
        .Field("time_text", &GamePanelView::time_text)
        .Field("move_label", &GamePanelView::move_label)
        .Field("move_text", &GamePanelView::move_text)
        .Field("deckNum_text", &GamePanelView::deckNum_text)
        .Field("undo_exbutton", &GamePanelView::undo_exbutton)
        .Field("undo_text", &GamePanelView::undo_text)
        .Field("tip_exbutton", &GamePanelView::tip_exbutton)
        .Field("tip_text", &GamePanelView::tip_text)
        .Field("magicWand_button", &GamePanelView::magicWand_button)
        .Field("magicWandNum", &GamePanelView::magicWandNum)
        .Field("magicWandNum_text", &GamePanelView::magicWandNum_text)
        .Field("magicWandBuy", &GamePanelView::magicWandBuy)
        .Field("magicWandPrice", &GamePanelView::magicWandPrice)
        .Field("help_button", &GamePanelView::help_button)
        .Field("auto_button", &GamePanelView::auto_button)
        .Field("auto_text", &GamePanelView::auto_text)
        .Field("autoWin", &GamePanelView::autoWin)
        .Field("autoWinText", &GamePanelView::autoWinText)
        .Field("skipWin", &GamePanelView::skipWin)
        .Field("skipWin_button", &GamePanelView::skipWin_button)
        .Field("skipWin_text", &GamePanelView::skipWin_text)
        .Field("menuBar", &GamePanelView::menuBar)
        .Field("menu_switchbutton", &GamePanelView::menu_switchbutton)
        .Field("menuLock_extoggle", &GamePanelView::menuLock_extoggle)
        .Field("menuButtons", &GamePanelView::menuButtons)
        .Field("gameMenu_button", &GamePanelView::gameMenu_button)
        .Field("gameMenu_text", &GamePanelView::gameMenu_text)
        .Field("theme_button", &GamePanelView::theme_button)
        .Field("theme_text", &GamePanelView::theme_text)
        .Field("option_button", &GamePanelView::option_button)
        .Field("option_text", &GamePanelView::option_text)
        .Field("menuGroup", &GamePanelView::menuGroup)
        .Field("dailyIconBtn", &GamePanelView::dailyIconBtn)
        .Field("puzzleIconBtn", &GamePanelView::puzzleIconBtn)
        .Field("iconLayout", &GamePanelView::iconLayout)
        .Field("msg", &GamePanelView::msg)
        .Field("msgGroup", &GamePanelView::msgGroup)
        .Field("msg_text", &GamePanelView::msg_text)
        .Field("gameMenu", &GamePanelView::gameMenu)
        .Field("pausePop", &GamePanelView::pausePop)
        .Field("gameFail", &GamePanelView::gameFail)
        .Field("magicEffect", &GamePanelView::magicEffect)
        .Field("autoWinConfirm", &GamePanelView::autoWinConfirm)
        .Field("confirmTitle_text", &GamePanelView::confirmTitle_text)
        .Field("confirmMsg_text", &GamePanelView::confirmMsg_text)
        .Field("confirmYes_button", &GamePanelView::confirmYes_button)
        .Field("confirmYes_text", &GamePanelView::confirmYes_text)
        .Field("confirmNo_button", &GamePanelView::confirmNo_button)
        .Field("confirmNo_text", &GamePanelView::confirmNo_text)
        .Field("noMoreTip_button", &GamePanelView::noMoreTip_button)
        .Field("noMoreTip_mark", &GamePanelView::noMoreTip_mark)
        .Field("noMoreTip_text", &GamePanelView::noMoreTip_text);
}

// Hours appear only from 3600 seconds on: 65 gives "01:05", while 3725 gives 3725 / 3600 = 1, 62 %
// 60 = 2 and 3725 % 60 = 5, so "1:02:05". A negative time reads "00:00".
std::string GamePanel::FormatTime(int seconds) {
    if (seconds < 0) seconds = 0;
    // Large enough for any int: the longest result, for 2147483647 seconds, is "596523:14:07", 12
    // characters and the terminator.
    char buffer[32];
    if (seconds >= 3600)
        std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(buffer, sizeof buffer, "%02d:%02d", seconds / 60, seconds % 60);
    return buffer;
}

// Without an archive the three records are not set, which is why the methods below test them
// before each use.
GamePanel::GamePanel() : PortraitLandscapePanel(Tools::GetAddress("gamePanel", EAsset::Panel)) {
    if (auto archive = Zanvo::Z::ArchiveModule<Archive>()) {
        _playerData = archive->playerData();
        _playGuideData = archive->NewGuideData();
        _mainPlayData = archive->mainGamePlayData();
    }
}

// The pop-ups are stored as pairs of view and component, one per orientation, so looking them up
// by _view gives the one on screen even after a turn. The result can be null and is tested by
// callers.
std::shared_ptr<GameMenuCom> GamePanel::gameMenuCom() const {
    return Of(_gameMenuCom, _view);
}
std::shared_ptr<GameFailPopCom> GamePanel::gameFailCom() const {
    return Of(_gameFailCom, _view);
}
std::shared_ptr<PausePopPanelCom> GamePanel::pausePanelCom() const {
    return Of(_pausePanelDict, _view);
}

// With no guide record the guide counts as passed, so the counters and the tap on the empty table
// are not held back.
bool GamePanel::HasPassGuide() const {
    return !_playGuideData || _playGuideData->HasPassGuide().value();
}

// Asks for the screen type, not for the current view. SetMenu uses this for the banner but
// compares _view with _landscape for the place of the switch.
bool GamePanel::IsLandscapeScreen() const {
    return MyTools::GetNowScreenType() == engine::ScreenOrientation::LandscapeLeft;
}

// Switches input for the whole panel at once. Code that turns it off, as the win animation,
// auto-win and the magic effect do, relies on a later event, delay or callback to turn it on
// again.
void GamePanel::SetInteractable(bool on) {
    if (auto group = canvasGroup()) group->SetInteractable(on);
}

// --- start-up, open and close

void GamePanel::ZStart() {
    PortraitLandscapePanel::ZStart();
    // Both views are prepared, not just the current one, so a later turn does not bring up a
    // prompt or pop-up that was left visible in the other.
    for (const auto& view : {_portrait, _landscape}) {
        if (!view) continue;
        ShowObject(view->autoWinConfirm, false);
        ShowObject(view->autoWin, false);
        ShowObject(view->msg, false);
        ShowObject(view->gameMenu, false);
        ShowObject(view->skipWin, false);
        ShowObject(view->auto_button, false);
    }
    if (_view && _view->menu_switchbutton) _view->menu_switchbutton->InitValue(true, true);
    _menuTimer = std::make_unique<TickTimer>();
    // The panel owns the timer, and the timer owns this callback. A strong pointer in it would
    // make the panel keep itself alive, so the callback locks a weak one and does nothing once the
    // panel is gone.
    std::weak_ptr<GamePanel> weak = SharedSelf<GamePanel>();
    _menuTimer->Add(
        kMenuHideSeconds,
        [weak] {
            if (auto self = weak.lock()) self->AutoHideMenu();
        },
        true);
    // Handed to the game menu of either view as its close callback, so both end in
    // OnGameMenuClose.
    auto close = [weak] {
        if (auto self = weak.lock()) self->OnGameMenuClose();
    };
    const engine::ScreenOrientation orientations[] = {engine::ScreenOrientation::Portrait,
                                                      engine::ScreenOrientation::LandscapeLeft};
    int i = 0;
    for (const auto& view : {_portrait, _landscape}) {
        // The index moves on before the null test, so orientation and view stay in step: with no
        // portrait view, the landscape one still gets LandscapeLeft.
        const auto orientation = orientations[i++];
        if (!view) continue;
        if (view->pausePop)
            _pausePanelDict.emplace_back(
                view, Zanvo::Make<PausePopPanelCom>(view->pausePop, canvas(), orientation));
        if (view->gameMenu) _gameMenuCom.emplace_back(view, Zanvo::Make<GameMenuCom>(view->gameMenu, close));
        if (view->gameFail) _gameFailCom.emplace_back(view, Zanvo::Make<GameFailPopCom>(view->gameFail));
    }
    InitPuzzleIcon();
}

void GamePanel::ZDestroy() {
    // A second call returns here, so the pop-ups and the base are torn down once.
    if (isDestroyed()) return;
    for (auto& [view, com] : _pausePanelDict)
        com->ZDestroy();
    for (auto& [view, com] : _gameMenuCom)
        com->ZDestroy();
    for (auto& [view, com] : _gameFailCom)
        com->ZDestroy();
    _pausePanelDict.clear();
    _gameMenuCom.clear();
    _gameFailCom.clear();
    // The toast's fades work on the view's group, so the sequence is stopped before the base tears
    // the panel down.
    if (_msgSeq) _msgSeq->Kill();
    _msgSeq = nullptr;
    PortraitLandscapePanel::ZDestroy();
}

// Puts the panel into its starting look and then subscribes to the outside sources. A token of 0
// means "not subscribed", so a repeated Open does not add a second listener where a token is kept.
void GamePanel::Open(bool direct, const Zanvo::ZPanelArgs& args) {
    PortraitLandscapePanel::Open(direct, args);
    if (_view) SetText(_view->deckNum_text, "");
    auto self = SharedSelf<GamePanel>();
    MsgEventSystem::instance().Register<GamePlayUIEvent>(self, &GamePanel::OnGamePlayEvent);
    if (_view && _view->menu_switchbutton) _view->menu_switchbutton->InitValue(true, true);
    if (_view && _view->menuLock_extoggle && _playerData)
        _view->menuLock_extoggle->SetIsOn(_playerData->LockGameMenu());
    // Without animation: the bar stands in place from the first frame. This matches the switch,
    // which was set to on just above.
    SetMenu(true, false);
    auto ui = Zanvo::Z::UIModule();
    if (ui && !_panelStateToken)
        _panelStateToken = ui->onPanelStateChange.Add(self, &GamePanel::OnPanelStateChange);
    // The subscriptions below report only later changes, so the present score and time settings
    // are applied here first.
    InitGameInfo();
    if (_playerData) {
        if (!_scoreToken)
            _scoreToken =
                _playerData->ShowGameScore().onValueChanged.Add(self, &GamePanel::OnShowGameScoreChanged);
        if (!_timeMoveToken)
            _timeMoveToken = _playerData->ShowGameTimeMove().onValueChanged.Add(
                self, &GamePanel::OnShowGameTimeMoveChanged);
    }
    if (_menuTimer) _menuTimer->Reset();
    if (_view) ShowObject(_view->gameMenu, false);
    RefreshMagicWand();
    if (auto items = Items(); items && !_itemToken)
        _itemToken = items->onItemChange.Add(self, &GamePanel::OnItemChanged);
    // The link may be unset, and it may return null; in either case there is no activity event to
    // listen to.
    auto* activity = FeatureLinks::ActivityStateChanged ? FeatureLinks::ActivityStateChanged() : nullptr;
    if (activity && !_activityToken) _activityToken = activity->Add(self, &GamePanel::OnActiviyStateChanged);
    InitGuideGameUI();
}

// Mirrors Open: each listener added there is removed here and its token set back to 0, without
// which the next Open would take it for still subscribed and not add it again. A new subscription
// in Open needs its counterpart here.
void GamePanel::Close(bool direct) {
    PortraitLandscapePanel::Close(direct);
    if (_playerData) {
        _playerData->ShowGameScore().onValueChanged.Remove(_scoreToken);
        _playerData->ShowGameTimeMove().onValueChanged.Remove(_timeMoveToken);
    }
    _scoreToken = _timeMoveToken = 0;
    MsgEventSystem::instance().Cancle<GamePlayUIEvent>(SharedSelf<GamePanel>(), &GamePanel::OnGamePlayEvent);
    if (auto ui = Zanvo::Z::UIModule()) ui->onPanelStateChange.Remove(_panelStateToken);
    _panelStateToken = 0;
    if (auto items = Items()) items->onItemChange.Remove(_itemToken);
    _itemToken = 0;
    auto* activity = FeatureLinks::ActivityStateChanged ? FeatureLinks::ActivityStateChanged() : nullptr;
    if (activity) activity->Remove(_activityToken);
    _activityToken = 0;
    ReleaseGuide();
    Kuzo::BannerAds::ShowBanner(false);
}

// The hide timer advances only in the landscape view and only while the game menu is not active,
// so in portrait the bar never hides by itself.
void GamePanel::ZUpdate() {
    PortraitLandscapePanel::ZUpdate();
    if (_menuTimer && _view && _view == _landscape && !(_view->gameMenu && _view->gameMenu->ActiveSelf()))
        _menuTimer->Update();
}

// --- game events

void GamePanel::OnGamePlayEvent(const GamePlayUIEvent& e) {
    // Every event is dropped while there is no view, so the cases below test only the single parts
    // of it.
    if (!_view) return;
    const auto& values = e.ValueArgs();
    // Missing values read as 0. A ToAutoWin event without values therefore gives a = 0, fails the
    // test for 1 and opens nothing.
    const float a = values && !values->empty() ? (*values)[0] : 0.0f;
    const float b = values && values->size() > 1 ? (*values)[1] : 0.0f;
    switch (e.Type()) {
        case EGPEventType::ReadyPlay:
            // Clears what the end of the last deal may have left: blocked input, open prompts and
            // a visible skip button. The undo button returns in place of the auto button, which
            // CloseAutoWin had swapped in.
            SetInteractable(true);
            // A refused auto-win prompt stays away for one deal only; from here on it may be
            // offered again.
            _autoWinClose = false;
            ShowObject(_view->autoWinConfirm, false);
            ShowObject(_view->autoWin, false);
            ShowObject(_view->msg, false);
            ShowObject(_view->skipWin, false);
            SetText(_view->deckNum_text, "");
            ShowObject(_view->undo_exbutton, true);
            ShowObject(_view->auto_button, false);
            InitMagicAndHelpBtn();
            // In landscape an open menu goes with a hidden banner, as set in SetMenu, so that
            // state must not be overridden here.
            if (!(IsLandscapeScreen() && _view->menu_switchbutton && _view->menu_switchbutton->isOn()))
                Kuzo::BannerAds::ShowBanner(false);
            break;
        case EGPEventType::Time: {
            // Whole hours are not dropped: a time of an hour or more reads h:mm:ss.
            SetText(_view->time_text, FormatTime(static_cast<int>(a)));
            break;
        }
        case EGPEventType::ScoreStep:
            // The first value is the score and the second the number of moves; both are drawn even
            // when their labels are hidden by a setting.
            SetText(_view->score_text, Number(a));
            SetText(_view->move_text, Number(b));
            break;
        case EGPEventType::ToAutoWin:
            // The prompt needs all of these: the player has not switched it off, has not refused
            // it in this deal, and the event carries exactly 1.
            if (_playerData && _playerData->autoWinTip() && !_autoWinClose && a == 1) OpenAutoWin();
            break;
        case EGPEventType::Lose:
            ShowFail();
            break;
        case EGPEventType::Win:
            HideMsg();
            // Gives input back after auto-win, which turned it off when it started.
            SetInteractable(true);
            SetText(_view->deckNum_text, "");
            ShowObject(_view->autoWinConfirm, false);
            ShowObject(_view->autoWin, false);
            ShowObject(_view->skipWin, false);
            break;
        case EGPEventType::WinAnim: {
            HideMsg();
            // An unlocked menu slides away for the animation. The switch is set as well as the
            // bar, so the two agree when the player next uses it.
            if (_playerData && !_playerData->LockGameMenu()) {
                if (_view->menu_switchbutton) _view->menu_switchbutton->InitValue(false, true);
                SetMenu(false, true);
            }
            // Input stays off for kWinAnimInputDelay and comes back together with the skip button,
            // so an early tap cannot reach any button of the panel.
            SetInteractable(false);
            // The routine runs on the entry object and can outlast this panel, so it holds only a
            // weak pointer.
            std::weak_ptr<GamePanel> weak = SharedSelf<GamePanel>();
            if (auto entry = Zanvo::ZEntry::instance())
                entry->StartRoutine(MyTools::IE_DelayTimeFunc(kWinAnimInputDelay, [weak] {
                    auto self = weak.lock();
                    // The view is read when the delay ends, not when it starts, so after a turn in
                    // between the skip button appears in the view on screen.
                    if (!self || !self->_view) return;
                    self->SetInteractable(true);
                    ShowObject(self->_view->skipWin, true);
                    ShowObject(self->_view->autoWin, false);
                }));
            break;
        }
        case EGPEventType::UndoState:
            // Undo accepts any positive value, such as 3, while the hint below is enabled by
            // exactly 1.
            if (_view->undo_exbutton) _view->undo_exbutton->SetInteractable(a > 0);
            break;
        case EGPEventType::TipState:
            if (_view->tip_exbutton) _view->tip_exbutton->SetInteractable(a == 1);
            break;
        case EGPEventType::ViewRefresh:
            // The values are a viewport position, which the camera turns into the world position
            // for the deck's number.
            if (auto cam = camera(); cam && _view->deckNum_text) {
                auto t = _view->deckNum_text->GetGameObject()->GetTransform();
                t->SetPosition(cam->ViewportToWorldPoint({a, b, 0}));
                auto local = t->LocalPosition();
                // The conversion also sets a depth taken from the camera. Setting the local z to 0
                // brings the label back to its parent's plane and keeps the new x and y.
                local.z = 0;
                t->SetLocalPosition(local);
            }
            break;
        case EGPEventType::DeckNum:
            if (!_view->deckNum_text) break;
            if (a > 0) {
                // The earlier fade is ended before the alpha is set to 0; otherwise, on quick
                // changes, two fades would drive the same alpha.
                engine::tween::Kill(_view->deckNum_text, true);
                auto color = _view->deckNum_text->GetColor();
                color.a = 0;
                _view->deckNum_text->SetColor(color);
                engine::tween::Fade(_view->deckNum_text, 1.0f, 0.1f)->SetEase(engine::Ease::Linear);
                _view->deckNum_text->SetText(Number(a));
            } else {
                // A count of 0 or less leaves the label blank instead of showing "0".
                _view->deckNum_text->SetText("");
            }
            break;
        case EGPEventType::AutoPause:
            if (auto pause = pausePanelCom()) pause->PopPanel();
            break;
        case EGPEventType::TapEmpty:
            // A tap beside the cards toggles the bar only when it is not locked and the guide is
            // passed. Setting the switch is enough, as its listener, OnMenuSwitchChanged, moves
            // the bar.
            if (_playerData && !_playerData->LockGameMenu() && HasPassGuide() && _view->menu_switchbutton)
                _view->menu_switchbutton->isOn(!_view->menu_switchbutton->isOn());
            HideMsg();
            break;
        case EGPEventType::DoOperated:
            HideMsg();
            break;
        case EGPEventType::NewGuideTipRefresh:
            RefreshGuideTipText(static_cast<int>(a), _guide);
            break;
        case EGPEventType::NewGuideFinish:
            initGuidePopWindow(true);
            break;
        case EGPEventType::Msg:
            // An event without a string shows an empty toast; it hides by itself after
            // kMsgLiveTime.
            ShowMsg(e.StringArg().value_or(""), true, kMsgLiveTime);
            break;
        case EGPEventType::MagicEffect:
            PlayMagicEffect(e);
            break;
        case EGPEventType::RefreshDailyIconRedDot:
            refreshDailyIconRedDot();
            break;
        case EGPEventType::RefreshPuzzleIconRedDot:
            refreshPuzzleIconRedDot();
            break;
        default:
            break;
    }
}

// The event's action must run in either case: at once when the camera, the effect or the wand
// button is missing, otherwise at the end of the flight from the button to the event's position.
void GamePanel::PlayMagicEffect(const GamePlayUIEvent& e) {
    auto cam = camera();
    if (!cam || !_view->magicEffect || !_view->magicWand_button) {
        if (e.Action()) e.Action()();
        return;
    }
    const engine::Vector3 world = cam->ScreenToWorldPoint(e.Pos());
    const engine::Vector3 start = _view->magicWand_button->GetGameObject()->GetTransform()->Position();
    SetInteractable(false);
    Kuzo::KuzoSDK::AdNgsShow("n_magicWand");
    std::weak_ptr<GamePanel> weak = SharedSelf<GamePanel>();
    // Copied out of the event, which is only a reference here and need not live until the effect
    // ends.
    auto action = e.Action();
    // The target takes x and y from the event but z from the start, so the effect flies in the
    // button's plane.
    _view->magicEffect->Play(start, {world.x, world.y, start.z}, [weak, action] {
        // The action runs even if the panel is gone by then; only giving input back needs the
        // panel.
        if (action) action();
        if (auto self = weak.lock()) self->SetInteractable(true);
    });
}

// --- menu bar

void GamePanel::SetMenu(bool show, bool anim) {
    if (!_view || !_view->menuBar) return;
    const float height = _view->menuBar->GetRect().height;
    const float x = _view->menuBar->AnchoredPosition().x;
    const engine::Vector2 barTarget{x, show ? 0.0f : -height};
    // With a height of 120, the shown bar sits at y = 0 and the hidden one at -120. The switch
    // sits at 120 when the bar is shown, and also when hidden in landscape; hidden in portrait it
    // drops to 60.
    const engine::Vector2 switchTarget{0, show || _view == _landscape ? height : height * 0.5f};
    engine::Ref<engine::RectTransform> switchRect =
        _view->menu_switchbutton
            ? _view->menu_switchbutton->GetGameObject()->GetComponent<engine::RectTransform>()
            : nullptr;
    // A slide still running from the last call would go on pulling toward the old target, even
    // after a position is set directly.
    engine::tween::Kill(_view->menuBar);
    if (switchRect) engine::tween::Kill(switchRect);
    if (anim) {
        engine::tween::AnchorPos(_view->menuBar, barTarget, kMenuSlideTime);
        if (switchRect) engine::tween::AnchorPos(switchRect, switchTarget, kMenuSlideTime);
    } else {
        _view->menuBar->SetAnchoredPosition(barTarget);
        if (switchRect) switchRect->SetAnchoredPosition(switchTarget);
    }
    ShowObject(_view->menuLock_extoggle, show);
    ShowObject(_view->menuButtons, show);
    ShowObject(_view->dailyIconBtn, show);
    ShowRedDot(_view->dailyIconBtn, FeatureLinks::Ask(FeatureLinks::DailyHasRedDotTip));
    if (show) {
        // A shown bar does not by itself mean a shown puzzle icon: that depends on the event being
        // open, so InitPuzzleIcon decides.
        InitPuzzleIcon();
    } else {
        ShowObject(_view->puzzleIconBtn, false);
        // The game menu does not stay up without the bar, and is put away with it.
        if (auto menu = gameMenuCom()) menu->SetActive(false);
    }
    if (IsLandscapeScreen() && show)
        Kuzo::BannerAds::HideBanner();
    else
        Kuzo::BannerAds::ShowBanner(false);
    // Any change of the bar starts the idle count anew, so a bar just opened gets its full time.
    if (_menuTimer) _menuTimer->Reset();
}

// Called by the menu timer. A locked menu stays as it is, and so does the portrait one; otherwise
// turning the switch off lets its listener slide the bar out.
void GamePanel::AutoHideMenu() {
    if (!_view || _view != _landscape || !_playerData || _playerData->LockGameMenu()) return;
    if (_view->menu_switchbutton) _view->menu_switchbutton->isOn(false);
}

// Undoes the three steps of OnClickPlayMenu: the switch is shown again, the cards take input again
// and the paused hide timer is started again.
void GamePanel::OnGameMenuClose() {
    if (_view) ShowObject(_view->menu_switchbutton, true);
    if (auto controller = PlayController()) controller->BackGame();
    if (_menuTimer) _menuTimer->ReStart(true);
}

void GamePanel::OnMenuSwitchChanged(bool isOn) {
    SetMenu(isOn, true);
}

void GamePanel::OnLockMenuChanged(bool isOn) {
    PlayClickSound();
    ApplyMenuLock(isOn);
}

// Stores the setting and updates the look of the current view only, which is why RefreshView calls
// it again after a turn.
void GamePanel::ApplyMenuLock(bool isOn) {
    if (_playerData) _playerData->LockGameMenu(isOn);
    if (_view && _view->menuGroup) {
        _view->menuGroup->SetAlpha(isOn ? 0.0f : 1.0f);
        _view->menuGroup->SetInteractable(!isOn);
        // An alpha of 0 alone would leave an invisible group that still catches taps meant for
        // what lies beneath it.
        _view->menuGroup->SetBlocksRaycasts(!isOn);
    }
}

// --- toast

void GamePanel::ShowMsg(const std::string& text, bool autoHide, float liveSec) {
    if (!_view || !_view->msg) return;
    // The old sequence is dropped before the new text is set; its closing HideMsg would otherwise
    // put the new message away too early.
    if (_msgSeq) _msgSeq->Kill(false);
    _msgSeq = nullptr;
    ShowObject(_view->msg, true);
    SetText(_view->msg_text, text);
    // Without a group to fade, the text simply appears and stays until something calls HideMsg.
    if (!_view->msgGroup) return;
    _view->msgGroup->SetAlpha(0);
    _msgSeq = engine::tween::NewSequence();
    _msgSeq->Append(engine::tween::Fade(_view->msgGroup, 1.0f, kMsgFadeTime));
    if (autoHide) {
        std::weak_ptr<GamePanel> weak = SharedSelf<GamePanel>();
        // The toast fades in, rests for liveSec and fades out, so with liveSec = 2 it is put away
        // 2 seconds plus twice kMsgFadeTime after the start. Without autoHide it stays at full
        // alpha until HideMsg.
        _msgSeq->AppendInterval(liveSec)
            .Append(engine::tween::Fade(_view->msgGroup, 0.0f, kMsgFadeTime))
            .AppendCallback([weak] {
                if (auto self = weak.lock()) self->HideMsg();
            });
    }
}

void GamePanel::HideMsg() {
    // The member is cleared before the kill, because ending the sequence may run its closing
    // callback, which calls HideMsg again. That inner call then finds no sequence and only hides
    // the object.
    if (auto seq = std::exchange(_msgSeq, nullptr); seq && seq->IsActive()) seq->Kill(true);
    if (_view) ShowObject(_view->msg, false);
}

// --- counters and buttons

void GamePanel::InitGameInfo() {
    if (!_playerData) return;
    ShowGameScore(_playerData->ShowGameScore().value());
    ShowGameTimeMove(_playerData->ShowGameTimeMove().value());
}

// The setting alone is not enough: until the guide is passed the score stays hidden.
// ShowGameTimeMove follows the same rule for time and moves.
void GamePanel::ShowGameScore(bool show) {
    if (!_view) return;
    const bool shown = show && HasPassGuide();
    ShowObject(_view->score_label, shown);
    ShowObject(_view->score_text, shown);
}

void GamePanel::ShowGameTimeMove(bool show) {
    if (!_view) return;
    const bool shown = show && HasPassGuide();
    ShowObject(_view->time_label, shown);
    ShowObject(_view->time_text, shown);
    ShowObject(_view->move_label, shown);
    ShowObject(_view->move_text, shown);
}

// Shows either the count or the offer to buy, never both: with 3 wands the badge reads "3", with 0
// the price appears. A missing archive counts as 0.
void GamePanel::RefreshMagicWand() {
    if (!_view) return;
    auto items = Items();
    const int32_t count = items ? items->GetItemNum(EItem::MagicWand) : 0;
    SetText(_view->magicWandNum_text, std::to_string(count));
    SetText(_view->magicWandPrice, std::to_string(kWandPrice));
    ShowObject(_view->magicWandNum, count > 0);
    ShowObject(_view->magicWandBuy, count <= 0);
}

void GamePanel::OnItemChanged(EItem item, int32_t, int32_t) {
    // The price is fixed and the offer depends on the number of wands alone, so a change in coins
    // needs no redraw.
    if (item == EItem::MagicWand) RefreshMagicWand();
}

// With a wand in stock it is used at once. With none, the player either buys one for coins and
// uses it in the same click, or is sent to the video panel when the coins fall short.
void GamePanel::OnClickMagicWand() {
    auto items = Items();
    if (!items) return;
    if (items->GetItemNum(EItem::MagicWand) <= 0) {
        // Having exactly kWandPrice is enough: the purchase then leaves 0 coins.
        if (items->GetItemNum(EItem::Coin) < kWandPrice) {
            if (auto ui = Zanvo::Z::UIModule()) ui->OpenPanel<MagicWandVideoPanel>();
            return;
        }
        // The coins are taken before the wand is added, and the value returned here goes into the
        // spending report.
        const int32_t coins = items->ModifyItemNum(EItem::Coin, -kWandPrice);
        auto module = Zanvo::Z::Module<GamePlayModule>();
        Kuzo::ResourceEvent::CommonResUse(Kuzo::KZCResType::coin,
                                          module ? module->GetCurrentUseTo() : Kuzo::KZCResUseTo{},
                                          kWandPrice, coins);
        items->ModifyItemNum(EItem::MagicWand, 1);
        Kuzo::ResourceEvent::CommonResGet(Kuzo::KZCResType::magicWand, Kuzo::KZCResGetFrom::coinBuy, 1, 1);
    }
    UseMagicWand();
}

// This method itself does not lower the count; it hands the work to the controller and then
// redraws whatever count is left.
void GamePanel::UseMagicWand() {
    if (auto controller = PlayController()) controller->MagicCollectCard();
    RefreshMagicWand();
}

// Help and magic wand exclude each other: a new player's layout shows help, any other the wand.
// Without the play module the wand is shown.
void GamePanel::InitMagicAndHelpBtn() {
    if (!_view) return;
    auto module = Zanvo::Z::Module<GamePlayModule>();
    const bool newPlayer = module && module->IsInNewPlayerLayout();
    ShowObject(_view->help_button, newPlayer);
    ShowObject(_view->magicWand_button, !newPlayer);
}

void GamePanel::OpenAutoWin() {
    if (_view) ShowObject(_view->autoWin, true);
    if (_playGuideData) _playGuideData->_lockOperate = false;
}

// Shared by accepting and refusing. It gives the cards back, and from then until the next
// ReadyPlay the auto button stands in for undo, so auto-win can still be started by hand.
void GamePanel::CloseAutoWin() {
    if (_view) {
        ShowObject(_view->autoWinConfirm, false);
        ShowObject(_view->autoWin, false);
    }
    if (auto controller = PlayController()) controller->BackGame();
    if (_view) {
        ShowObject(_view->auto_button, true);
        ShowObject(_view->undo_exbutton, false);
    }
}

void GamePanel::ShowFail() {
    // The cards are blocked before the pop-up is shown, so no move can be made beneath it.
    if (auto controller = PlayController()) controller->LimitOperate();
    if (auto fail = gameFailCom()) fail->Show();
}

// These pop-ups are parts of this panel, not panels of their own, so the panel stack still reports
// this one as on top. Code that gives the cards back therefore has to ask here too.
bool GamePanel::CheckHasPopComShow() const {
    if (auto fail = gameFailCom(); fail && fail->isShow()) return true;
    if (auto menu = gameMenuCom(); menu && menu->isShow()) return true;
    if (!_view) return false;
    return IsShown(_view->pausePop) || IsShown(_view->autoWinConfirm);
}

void GamePanel::OnClickPlayMenu() {
    PlayClickSound();
    // Blocks the cards, hides the switch and stops the hide timer before the menu opens;
    // OnGameMenuClose reverses all three.
    if (auto controller = PlayController()) controller->LimitOperate();
    if (_view) ShowObject(_view->menu_switchbutton, false);
    if (_menuTimer) _menuTimer->Pause();
    if (auto menu = gameMenuCom()) menu->Open();
}

void GamePanel::OnClickTheme() {
    PlayClickSound();
    FeatureLinks::Open(FeatureLinks::themePanel);
}

void GamePanel::OnClickOption() {
    PlayClickSound();
    Kuzo::KuzoSDK::AdNgsShow("n_settingClick");
    if (auto ui = Zanvo::Z::UIModule()) ui->OpenPanel<OptionPanel>();
}

void GamePanel::OnClickTip() {
    if (auto controller = PlayController()) controller->Hint();
    // Using hint or undo counts as activity, so the bar does not hide right after the player
    // pressed a button on it.
    if (_menuTimer) _menuTimer->Reset();
}

void GamePanel::OnClickUndo() {
    if (auto controller = PlayController()) controller->Undo();
    if (_menuTimer) _menuTimer->Reset();
}

void GamePanel::OnClickAutoWin() {
    PlayClickSound();
    // The prompt is closed first, since closing it calls BackGame; auto-win then starts from a
    // table that takes input.
    CloseAutoWin();
    auto controller = PlayController();
    // Input is turned off only when auto-win really starts. If the controller declines, the player
    // can go on.
    if (controller && controller->ToAutoWin()) SetInteractable(false);
}

void GamePanel::OnClickCloseAutoWin() {
    // Keeps later ToAutoWin events from opening the prompt again before the next deal.
    _autoWinClose = true;
    CloseAutoWin();
}

void GamePanel::OnClickSkipWinAnim() {
    PlayClickSound();
    Kuzo::KuzoSDK::AdNgsShow("n_beforeWin");
    if (auto controller = PlayController()) controller->SkipWinAnim();
    if (_view) ShowObject(_view->skipWin, false);
}

void GamePanel::OnClickHelp() {
    PlayClickSound();
    if (auto ui = Zanvo::Z::UIModule()) ui->OpenPanel<HowToPlayPanel>();
}

void GamePanel::OnClickAutoBtn() {
    PlayClickSound();
    auto controller = PlayController();
    if (controller && controller->ToAutoWin()) SetInteractable(false);
}

// The mark means "do not show again", so the stored setting is its opposite. If the mark was
// shown, it is removed and autoWinTip becomes true; if it was hidden, it appears and autoWinTip
// becomes false.
void GamePanel::OnClickNoMoreTip() {
    if (!_view || !_view->noMoreTip_mark) return;
    const bool wasShown = IsShown(_view->noMoreTip_mark);
    ShowObject(_view->noMoreTip_mark, !wasShown);
    if (_playerData) _playerData->autoWinTip(wasShown);
}

void GamePanel::OnClickDailyIcon() {
    FeatureLinks::Open(FeatureLinks::dailyChallengePanel);
}

void GamePanel::OnClickPuzzleIcon() {
    // The event may have ended since the icon was drawn. In that case the click only refreshes the
    // icon, which hides it once the record says closed.
    if (!FeatureLinks::Ask(FeatureLinks::PuzzleModuleOpen))
        InitPuzzleIcon();
    else
        FeatureLinks::Open(FeatureLinks::puzzlePanel);
}

// --- icons

void GamePanel::InitPuzzleIcon() {
    if (!_view) return;
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    auto data = archive ? archive->PuzzleActivityData() : nullptr;
    const bool open = data && data->_isOpen;
    ShowObject(_view->puzzleIconBtn, open);
    if (open) refreshPuzzleIconRedDot();
    if (_view->iconLayout) _view->iconLayout->SetSpacing(open ? 0.0f : -100.0f);
}

void GamePanel::refreshDailyIconRedDot() {
    if (_view) ShowRedDot(_view->dailyIconBtn, FeatureLinks::Ask(FeatureLinks::DailyHasRedDotTip));
}

void GamePanel::refreshPuzzleIconRedDot() {
    if (_view) ShowRedDot(_view->puzzleIconBtn, FeatureLinks::Ask(FeatureLinks::PuzzleHasRedDotTip));
}

// The argument is ignored, as InitPuzzleIcon reads the stored state itself. With the bar hidden
// nothing is drawn here, because the icon must stay hidden too; the next SetMenu(true, ...)
// catches up.
void GamePanel::OnActiviyStateChanged(bool) {
    if (_view && IsShown(_view->dailyIconBtn)) InitPuzzleIcon();
}

// --- panel stack

void GamePanel::OnPanelStateChange(const Zanvo::ZPanel::Ptr&, Zanvo::EPanelState state) {
    auto ui = Zanvo::Z::UIModule();
    if (!ui) return;
    auto self = SharedSelf<Zanvo::ZPanel>();
    if (state == Zanvo::EPanelState::Closed) {
        // Being on top is not enough: if the fail pop-up or the pause is still showing, the cards
        // stay blocked until that closes.
        if (ui->IsPanelOnTop(self, false, false) && !CheckHasPopComShow()) {
            if (auto controller = PlayController()) controller->BackGame();
            if (_menuTimer) _menuTimer->ReStart(true);
        }
    } else if (state == Zanvo::EPanelState::Opening) {
        if (!ui->IsPanelOnTop(self, false, false)) {
            if (auto controller = PlayController()) controller->LimitOperate();
            if (_menuTimer) _menuTimer->Pause();
        }
    }
}

// --- views

void GamePanel::BindView(bool on) {
    if (!_view) return;
    auto self = SharedSelf<GamePanel>();
    BindClick(_view->gameMenu_button, self, &GamePanel::OnClickPlayMenu, on);
    BindClick(_view->theme_button, self, &GamePanel::OnClickTheme, on);
    BindClick(_view->option_button, self, &GamePanel::OnClickOption, on);
    BindClick(_view->tip_exbutton, self, &GamePanel::OnClickTip, on);
    BindClick(_view->undo_exbutton, self, &GamePanel::OnClickUndo, on);
    BindClick(_view->autoWin, self, &GamePanel::OnClickAutoWin, on);
    // The prompt button and the "yes" of the confirm window do the same, so they share a handler.
    BindClick(_view->confirmYes_button, self, &GamePanel::OnClickAutoWin, on);
    BindClick(_view->confirmNo_button, self, &GamePanel::OnClickCloseAutoWin, on);
    BindClick(_view->skipWin_button, self, &GamePanel::OnClickSkipWinAnim, on);
    BindClick(_view->help_button, self, &GamePanel::OnClickHelp, on);
    BindClick(_view->auto_button, self, &GamePanel::OnClickAutoBtn, on);
    BindClick(_view->magicWand_button, self, &GamePanel::OnClickMagicWand, on);
    BindClick(_view->noMoreTip_button, self, &GamePanel::OnClickNoMoreTip, on);
    BindClick(_view->dailyIconBtn, self, &GamePanel::OnClickDailyIcon, on);
    BindClick(_view->puzzleIconBtn, self, &GamePanel::OnClickPuzzleIcon, on);
    // The lock and the menu switch report a changed value instead of a click, so they are bound to
    // onValueChanged by hand, again with one branch for each direction.
    if (_view->menuLock_extoggle) {
        if (on)
            _view->menuLock_extoggle->onValueChanged.AddListener(self, &GamePanel::OnLockMenuChanged);
        else
            _view->menuLock_extoggle->onValueChanged.RemoveListener(self, &GamePanel::OnLockMenuChanged);
    }
    if (_view->menu_switchbutton) {
        if (on)
            _view->menu_switchbutton->onValueChanged.AddListener(self, &GamePanel::OnMenuSwitchChanged);
        else
            _view->menu_switchbutton->onValueChanged.RemoveListener(self, &GamePanel::OnMenuSwitchChanged);
    }
}

void GamePanel::InitView() {
    BindView(true);
    // The guide part is looked up on the new view's own object and may be missing. It has to be
    // set before its buttons are bound.
    _guide = _view ? _view->GetGameObject()->GetComponent<GameGuideView>() : nullptr;
    BindGuideButtons(true);
}

void GamePanel::ReleaseView() {
    BindView(false);
    BindGuideButtons(false);
    if (!_view) return;
    // Clears whatever else was attached to the two icons, beyond the handler that BindView has
    // already removed.
    if (_view->dailyIconBtn) _view->dailyIconBtn->onClick.RemoveAllListeners();
    if (_view->puzzleIconBtn) _view->puzzleIconBtn->onClick.RemoveAllListeners();
}

// Works on the view passed in, not on _view, so a view can be given its texts without being the
// one on screen. The time is shown without a caption.
void GamePanel::InitLanguageText(const engine::Ref<GamePanelView>& view) {
    SetText(view->score_label, LanguageText(EText::Score));
    SetText(view->time_label, "");
    SetText(view->move_label, LanguageText(EText::Moves));
    SetText(view->gameMenu_text, LanguageText(EText::Game));
    SetText(view->tip_text, LanguageText(EText::Hint));
    SetText(view->undo_text, LanguageText(EText::Undo));
    SetText(view->theme_text, LanguageText(EText::Theme));
    SetText(view->option_text, LanguageText(EText::Setting));
    SetText(view->auto_text, LanguageText(EText::AutoWin));
    SetText(view->skipWin_text, "<u>" + LanguageText(EText::SkipWinAnim));
    SetText(view->autoWinText, LanguageText(EText::AutoCompleteTitle));
    SetText(view->confirmTitle_text, LanguageText(EText::AutoCompleteTitle));
    SetText(view->confirmMsg_text, LanguageText(EText::AutoCompleteMsg));
    SetText(view->confirmYes_text, LanguageText(EText::YES));
    SetText(view->confirmNo_text, LanguageText(EText::No));
    SetText(view->noMoreTip_text, LanguageText(EText::FailNoShow));
    if (auto guide = view->GetGameObject()->GetComponent<GameGuideView>()) InitGuideTexts(guide);
}

// Makes the new view look as the old one did. Some state is copied, some drawn again from the
// records, and the game menu is put away rather than carried over. Helpers such as InitGameInfo
// and SetMenu work on _view, so they count on it being toView by now.
void GamePanel::RefreshView(const engine::Ref<GamePanelView>& fromView,
                            const engine::Ref<GamePanelView>& toView) {
    if (!fromView || !toView) return;
    auto fromFail = Of(_gameFailCom, fromView);
    auto toFail = Of(_gameFailCom, toView);
    if (toFail) {
        ShowObject(toView->gameFail, IsShown(fromView->gameFail));
        // A pop-up that was not shown is only put away: hiding it would free card input under a panel that
        // still covers the table.
        if (fromFail && fromFail->isShow())
            toFail->Show();
        else
            toFail->PutAway();
    }
    auto fromMenu = Of(_gameMenuCom, fromView);
    // Read before the menus are put away, since the last step needs to know whether one had
    // blocked the cards.
    const bool menuWasShown = fromMenu && fromMenu->isShow();
    if (fromMenu) fromMenu->SetActive(false);
    if (auto menu = Of(_gameMenuCom, toView)) menu->SetActive(false);
    ShowObject(toView->autoWinConfirm, IsShown(fromView->autoWinConfirm));
    if (fromView->deckNum_text && toView->deckNum_text)
        toView->deckNum_text->SetText(fromView->deckNum_text->GetText());
    ShowObject(toView->skipWin, IsShown(fromView->skipWin));
    ShowObject(toView->auto_button, IsShown(fromView->auto_button));
    ShowObject(toView->undo_exbutton, IsShown(fromView->undo_exbutton));
    // An open game menu had hidden the switch. As the menu does not survive the turn, the switch
    // must come back here.
    ShowObject(toView->menu_switchbutton, true);
    // A turn during the win animation ends it as if the player had pressed skip, which also hides
    // the skip button just copied over.
    if (IsShown(toView->skipWin)) OnClickSkipWinAnim();
    // Counters are written only when an event arrives, and only to the view current at that time.
    // Without this copy the new view would show old values until the next event.
    auto copyText = [](const engine::Ref<engine::Text>& a, const engine::Ref<engine::Text>& b) {
        if (a && b) b->SetText(a->GetText());
    };
    copyText(fromView->time_text, toView->time_text);
    copyText(fromView->score_text, toView->score_text);
    copyText(fromView->move_text, toView->move_text);
    if (fromView->tip_exbutton && toView->tip_exbutton)
        toView->tip_exbutton->SetInteractable(fromView->tip_exbutton->Interactable());
    if (fromView->undo_exbutton && toView->undo_exbutton)
        toView->undo_exbutton->SetInteractable(fromView->undo_exbutton->Interactable());
    auto fromPause = Of(_pausePanelDict, fromView);
    // The pause must follow the player to the new view; if it was not open, the new view's copy is
    // hidden in case an earlier turn left it up.
    if (auto toPause = Of(_pausePanelDict, toView)) {
        if (fromPause && fromPause->IsPop())
            toPause->PopPanel();
        else
            toPause->Hide();
    }
    // A flight still running in the old view is finished now, as that view is being left.
    if (fromView->magicEffect && fromView->magicEffect->isPlaying()) fromView->magicEffect->Done();
    InitGameInfo();
    HideMsg();
    const bool locked = _playerData && _playerData->LockGameMenu();
    if (toView->menuLock_extoggle) toView->menuLock_extoggle->SetIsOnWithoutNotify(locked);
    // The lock's look, without the click of a player's change.
    ApplyMenuLock(locked);
    InitMagicAndHelpBtn();
    RefreshMagicWand();
    // Portrait, or a locked menu, keeps the bar as it was. An unlocked landscape view always
    // starts with it hidden: an open bar in portrait slides away after the turn, while a bar
    // hidden in landscape stays hidden in portrait.
    const bool wasOn = fromView->menu_switchbutton && fromView->menu_switchbutton->isOn();
    if (toView == _portrait || locked) {
        if (toView->menu_switchbutton) toView->menu_switchbutton->InitValue(wasOn, true);
        SetMenu(wasOn, false);
    } else {
        if (toView->menu_switchbutton) toView->menu_switchbutton->InitValue(false, true);
        SetMenu(false, true);
    }
    RefreshGuideAfterTurn();
    // The game menu was put away without its close: the table is given back once nothing covers it.
    auto ui = Zanvo::Z::UIModule();
    if (menuWasShown && ui && ui->IsPanelOnTop(SharedSelf<Zanvo::ZPanel>(), false, false) &&
        !CheckHasPopComShow()) {
        if (auto controller = PlayController()) controller->BackGame();
        if (_menuTimer) _menuTimer->ReStart(true);
    }
}

}  // namespace solitaire
