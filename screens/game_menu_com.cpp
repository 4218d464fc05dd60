/*
 * Runs the in-game menu, which slides in over the table with the level bar. Open refreshes the red
 * dots, plays the entry animations, raises the background mask, listens for puzzle event changes
 * and fills in the level display. The click handlers do nothing while hasAnimationPlay is true;
 * otherwise they act and close the menu through ClickClose, which reports to the owner, plays the
 * exit animations and stops listening. The puzzle button follows the saved event record, while the
 * red dots and the feature panels are reached through FeatureLinks.
 */
#include "screens/game_menu_com.h"

#include <string>
#include <utility>

#include "app/archive/archive.h"
#include "app/records/activity_data_dict.h"
#include "app/records/level_exp_data.h"
#include "app/records/puzzle_activity_data.h"
#include "app/tables/e_text.h"
#include "app/ui/click_binding.h"
#include "app/utilities/my_tools.h"
#include "engine/assets/component_types.h"
#include "framework/core/z_tools.h"
#include "framework/entry/z.h"
#include "screens/click_sound.h"
#include "screens/feature_links.h"
#include "screens/play_controller.h"

namespace solitaire {
namespace {

// These names are passed on as the animator states to play, so renaming one here means renaming
// the state too.
const char* NameOf(EPanelAnimation a) {
    switch (a) {
        case EPanelAnimation::playMenu_Hide:
            return "playMenu_Hide";
        case EPanelAnimation::playMenu_In:
            return "playMenu_In";
        case EPanelAnimation::playMenu_Idle:
            return "playMenu_Idle";
        case EPanelAnimation::playMenu_Out:
            return "playMenu_Out";
    }
    return "";
}

const char* NameOf(ETopAnimation a) {
    switch (a) {
        case ETopAnimation::topLevel_In:
            return "topLevel_In";
        case ETopAnimation::topLevel_Idle:
            return "topLevel_Idle";
        case ETopAnimation::topLevel_Out:
            return "topLevel_Out";
    }
    return "";
}

// Reads the saved record, and counts a missing archive or record as closed.
bool PuzzleRecordOpen() {
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    auto data = archive ? archive->PuzzleActivityData() : nullptr;
    return data && data->_isOpen;
}

}  // namespace

void GameMenuView::RegisterType() {
    engine::ComponentTypes::Register<GameMenuView>("GameMenuView")
        .Field("bg_close_button", &GameMenuView::bg_close_button)
        .Field("newGame_button", &GameMenuView::newGame_button)
        .Field("newGame_text", &GameMenuView::newGame_text)
        .Field("replay_button", &GameMenuView::replay_button)
        .Field("replay_text", &GameMenuView::replay_text)
        .Field("daily_button", &GameMenuView::daily_button)
        .Field("daily_text", &GameMenuView::daily_text)
        .Field("daily_redDot", &GameMenuView::daily_redDot)
        .Field("puzzleActivity_button", &GameMenuView::puzzleActivity_button)
        .Field("puzzleActivity_text", &GameMenuView::puzzleActivity_text)
        .Field("puzzle_redDot", &GameMenuView::puzzle_redDot)
        .Field("close_button", &GameMenuView::close_button)
        .Field("close_text", &GameMenuView::close_text)
        .Field("panelAC", &GameMenuView::panelAC)
        .Field("topAC", &GameMenuView::topAC)
        .Field("lines", &GameMenuView::lines)
        .Field("levelTrans", &GameMenuView::levelTrans);
}

GameMenuCom::GameMenuCom(const engine::Ref<engine::GameObject>& instance, std::function<void()> onClose)
    : ZGameObject(instance), _onClose(std::move(onClose)) {}

void GameMenuCom::ZStart() {
    ZGameObject::ZStart();
    _view = _gameobject ? _gameobject->GetComponent<GameMenuView>() : nullptr;
    // Without a view nothing is wired, and the methods that use the view return early or test it
    // first.
    if (!_view) {
        Zanvo::Z::LogError("GameMenuCom: the game menu has no view");
        return;
    }
    auto set = [](const engine::Ref<engine::Text>& text, EText id) {
        if (text) text->SetText(LanguageText(id));
    };
    set(_view->newGame_text, EText::FailDeal);
    set(_view->replay_text, EText::Replay);
    set(_view->daily_text, EText::DailyChallenge);
    set(_view->puzzleActivity_text, EText::LimitActivity);
    set(_view->close_text, EText::Cancel);
    BindView(true);
}

void GameMenuCom::BindView(bool on) {
    auto self = SharedSelf<GameMenuCom>();
    // The full background acts as a second close button; setMaskEnable switches this same object
    // on and off.
    BindClick(_view->bg_close_button, self, &GameMenuCom::ClickClose, on);
    BindClick(_view->close_button, self, &GameMenuCom::ClickClose, on);
    BindClick(_view->newGame_button, self, &GameMenuCom::OnClickNewGame, on);
    BindClick(_view->replay_button, self, &GameMenuCom::OnClickReplay, on);
    BindClick(_view->daily_button, self, &GameMenuCom::OnClickDaily, on);
    BindClick(_view->puzzleActivity_button, self, &GameMenuCom::OnClickPuzzle, on);
}

void GameMenuCom::ZDestroy() {
    if (isDestroyed()) return;
    // Drops the event subscription, which would otherwise still be in place if the menu is
    // destroyed while open.
    ListenActivity(false);
    ZGameObject::ZDestroy();
    if (_view) BindView(false);
}

void GameMenuCom::ListenActivity(bool on) {
    auto* changed = FeatureLinks::ActivityStateChanged ? FeatureLinks::ActivityStateChanged() : nullptr;
    if (!changed) return;
    // The old subscription goes first, so opening twice in a row still leaves one listener. A
    // token of 0 means not listening.
    if (_activityToken) changed->Remove(_activityToken);
    _activityToken = on ? changed->Add(SharedSelf<GameMenuCom>(), &GameMenuCom::OnActiviyStateChanged) : 0;
}

void GameMenuCom::Play(const engine::Ref<engine::Animator>& animator, const char* state,
                       std::function<void()> done) {
    // Without an animator nothing plays and done is not called.
    if (animator) MyTools::PlayAnimarion(animator, state, std::move(done));
}

void GameMenuCom::Open() {
    if (!_view) return;
    _isShow = true;
    RefreshRedDots();
    if (!_gameobject->ActiveSelf()) _gameobject->SetActive(true);
    Play(_view->panelAC, NameOf(EPanelAnimation::playMenu_In), nullptr);
    Play(_view->topAC, NameOf(ETopAnimation::topLevel_In), nullptr);
    setMaskEnable(true);
    ListenActivity(true);
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    // Asked before RefreshBtn, so that a change it makes to the record straight away is already
    // seen when the button is shown or hidden.
    if (auto activities = archive ? archive->ActivityDataDict() : nullptr)
        activities->GetActivityOpenByOPG(EActivity::Puzzle);
    RefreshBtn();
    refreshLevelInfo();
}

void GameMenuCom::RefreshRedDots() {
    if (!_view) return;
    if (_view->daily_redDot)
        _view->daily_redDot->SetActive(FeatureLinks::Ask(FeatureLinks::DailyHasRedDotTip));
    if (_view->puzzle_redDot)
        _view->puzzle_redDot->SetActive(FeatureLinks::Ask(FeatureLinks::PuzzleHasRedDotTip));
}

void GameMenuCom::RefreshBtn() {
    if (!_view) return;
    const bool open = PuzzleRecordOpen();
    if (_view->puzzleActivity_button) _view->puzzleActivity_button->GetGameObject()->SetActive(open);
    // The third line belongs to the puzzle button and comes and goes with it; a view with fewer
    // than three lines is left as it is.
    if (_view->lines.size() > 2 && _view->lines[2]) _view->lines[2]->SetActive(open);
}

void GameMenuCom::refreshLevelInfo() {
    if (!_view || !_view->levelTrans) return;
    auto level = _view->levelTrans->GetGameObject();
    // The slider and texts are looked up again on each call, while the level record is fetched
    // once and then kept.
    expSlider = level->GetComponent<engine::Slider>();
    auto num = level->Find(kLevelNum);
    auto exp = level->Find(kExpText);
    levelNum = num ? num->GetComponent<engine::Text>() : nullptr;
    expNum = exp ? exp->GetComponent<engine::Text>() : nullptr;
    if (!levelExpData)
        if (auto archive = Zanvo::Z::ArchiveModule<Archive>()) levelExpData = archive->GameLevelData();
    if (!levelExpData) return;
    const float gap = static_cast<float>(levelExpData->NextLevelGap());
    // Both numbers are floats here, so 30 points of a gap of 120 give 0.25, where whole numbers
    // would give 0. A gap of 0 shows a full bar and avoids the division.
    if (expSlider) expSlider->SetValue(gap > 0 ? static_cast<float>(levelExpData->CurExp()) / gap : 1.0f);
    if (levelNum)
        levelNum->SetText(
            Zanvo::ZTools::GetLanguageText(static_cast<int>(EText::levelDes), levelExpData->Level()));
    updateExpText(true);
    fixSliderSize();
}

// Writes the points as "30/120", or as "30/Max" once the top level is reached. With now false it
// takes the old points and the old gap, but the test for the top level uses the current level
// either way.
void GameMenuCom::updateExpText(bool now) {
    if (!expNum || !levelExpData) return;
    const int32_t exp = now ? levelExpData->CurExp() : levelExpData->OldExp();
    const int32_t gap = now ? levelExpData->NextLevelGap() : levelExpData->OldLevelGap();
    if (levelExpData->Level() < levelExpData->MaxLevel())
        expNum->SetText(std::to_string(exp) + "/" + std::to_string(gap));
    else
        expNum->SetText(std::to_string(exp) + "/Max");
}

void GameMenuCom::fixSliderSize() {
    if (!_view || !_view->levelTrans) return;
    // Only LandscapeLeft counts as landscape; any other orientation gets the narrower bar.
    const bool landscape = MyTools::GetNowScreenType() == engine::ScreenOrientation::LandscapeLeft;
    _view->levelTrans->SetSizeDelta({landscape ? 1600.0f : 900.0f, 87.0f});
}

void GameMenuCom::setMaskEnable(bool value) {
    if (_view && _view->bg_close_button) _view->bg_close_button->GetGameObject()->SetActive(value);
}

// An animator that is active and enabled counts as still playing. Only the panel's animator is
// looked at, not the one of the level bar.
bool GameMenuCom::hasAnimationPlay() const {
    if (!_view || !_view->panelAC) return false;
    return _view->panelAC->GetGameObject()->ActiveInHierarchy() && _view->panelAC->Enabled();
}

void GameMenuCom::ClickClose() {
    if (hasAnimationPlay()) return;
    PlayClickSound();
    // The owner is told as soon as closing starts, before the exit animation has finished.
    if (_onClose) _onClose();
    // The animation's callback holds only a weak reference, so it neither keeps the menu alive nor
    // touches one that is gone. The mask stays up until the panel has slid out, whereas _isShow
    // turns false at once.
    std::weak_ptr<GameMenuCom> weak = SharedSelf<GameMenuCom>();
    Play(_view->panelAC, NameOf(EPanelAnimation::playMenu_Out), [weak] {
        if (auto self = weak.lock()) self->setMaskEnable(false);
    });
    Play(_view->topAC, NameOf(ETopAnimation::topLevel_Out), nullptr);
    _isShow = false;
    ListenActivity(false);
}

void GameMenuCom::OnClickNewGame() {
    if (hasAnimationPlay()) return;
    // The deal is made before the menu closes, and ClickClose supplies the click sound for this
    // handler, as it does for the other menu entries.
    if (auto controller = PlayController()) controller->NewLayout(EGameMode::Main_Winning);
    ClickClose();
}

void GameMenuCom::OnClickReplay() {
    if (hasAnimationPlay()) return;
    if (auto controller = PlayController()) controller->Replay();
    ClickClose();
}

void GameMenuCom::OnClickDaily() {
    if (hasAnimationPlay()) return;
    FeatureLinks::Open(FeatureLinks::dailyChallengePanel);
    ClickClose();
}

void GameMenuCom::OnClickPuzzle() {
    if (hasAnimationPlay()) return;
    ClickClose();
    // Checked again at the click, because the event may have ended since the button was shown. In
    // that case the button and its line are hidden instead of the panel being opened.
    if (!PuzzleRecordOpen())
        RefreshBtn();
    else
        FeatureLinks::Open(FeatureLinks::puzzlePanel);
}

void GameMenuCom::OnActiviyStateChanged(bool) {
    // The value sent with the event is ignored; the button is set from the saved record.
    RefreshBtn();
}

// A bare switch of the menu's look: unlike Open and ClickClose it neither refreshes the contents,
// changes the event subscription nor calls _onClose. Hiding plays playMenu_Hide rather than the
// exit animation, leaves the level bar's animator alone and drops the mask immediately.
void GameMenuCom::SetActive(bool b) {
    if (!_view) return;
    if (b) {
        Play(_view->panelAC, NameOf(EPanelAnimation::playMenu_In), nullptr);
        Play(_view->topAC, NameOf(ETopAnimation::topLevel_In), nullptr);
    } else {
        Play(_view->panelAC, NameOf(EPanelAnimation::playMenu_Hide), nullptr);
    }
    _isShow = b;
    setMaskEnable(b);
}

}  // namespace solitaire
