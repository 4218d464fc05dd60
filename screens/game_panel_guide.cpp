// GamePanel: the tutorial layout.
#include <string>

#include "app/archive/archive.h"
#include "app/records/game_play_data.h"
#include "app/records/play_guide_data.h"
#include "app/records/player_data.h"
#include "app/tables/e_text.h"
#include "app/ui/click_binding.h"
#include "engine/core/log.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "framework/entry/z.h"
#include "game/data/game_play_module.h"
#include "game/flow/game_play_manager.h"
#include "screens/game_panel.h"
#include "sdk/events/kzc_string.h"
#include "sdk/events/kzd_event.h"

namespace solitaire {
namespace {

std::shared_ptr<PlayGuideData> GuideData() {
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    return archive ? archive->NewGuideData() : nullptr;
}

bool PassedGuide() {
    // Missing data counts as passed, so the panel then shows the normal layout and InitGuideTexts
    // types no tip.
    auto guide = GuideData();
    return !guide || guide->HasPassGuide().value();
}

// The stage of the current step (the step divided by 10).
int CurrentStatus() {
    // Integer division drops the step's last digit: step 37 gives stage 3. A step below 10 gives
    // 0, for which StageTip has no text. Without data the answer is 1.
    auto guide = GuideData();
    return guide ? static_cast<int>(guide->CurrentStep()) / 10 : 1;
}

// The tip text of a stage 1 to 6; empty for another status.
std::string StageTip(int status) {
    if (status < 1 || status > 6) return {};
    // Needs NewGuideTip1 to NewGuideTip6 to be consecutive in EText: status 3 reads NewGuideTip1 +
    // 2. Another entry between them would shift the later tips.
    return LanguageText(static_cast<EText>(static_cast<int>(EText::NewGuideTip1) + status - 1));
}

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}
template <class C>
void Show(const engine::Ref<C>& component, bool on) {
    if (component) component->GetGameObject()->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// Every two-character sequence backslash and n becomes a line break.
std::string WithLineBreaks(std::string text) {
    // The search resumes just past the inserted break, because two characters have become one: a
    // match at 1 is replaced and the next search starts at 2.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

void Report(Kuzo::KZCString node) {
    Kuzo::KZDEvent::Instance().processOn(node);
}

}  // namespace

void GamePanel::InitGuideTexts(const engine::Ref<GameGuideView>& view) {
    SetText(view->topTitleText, LanguageText(EText::NewGuideTiTleHow));
    SetText(view->topSkipText, LanguageText(EText::NewGuideBtnSkip));
    SetText(view->guideTitle, LanguageText(EText::NewGuideTitleBegin));
    SetText(view->intro, LanguageText(EText::NewGuideBeginText));
    SetText(view->end, WithLineBreaks(LanguageText(EText::NewGuideEndText1)));
    SetText(view->end2, LanguageText(EText::NewGuideEndText2));
    SetText(view->startBtnText, LanguageText(EText::NewGuideTitleBegin));
    SetText(view->skipBtnText, LanguageText(EText::NewGuideBtnSkip));
    SetText(view->finishBtnText, LanguageText(EText::Continue));
    // Types into the given view only while the tutorial is unfinished, and sets _guideStatus,
    // which RefreshGuideAfterTurn reads.
    if (!PassedGuide()) RefreshGuideTipText(CurrentStatus(), view);
}

void GamePanel::BindGuideButtons(bool on) {
    if (!_guide) return;
    auto self = SharedSelf<GamePanel>();
    BindClick(_guide->startBtn, self, &GamePanel::OnClickStartGuide, on);
    BindClick(_guide->skipBtn, self, &GamePanel::OnClickSkipGuide, on);
    BindClick(_guide->topSkipBtn, self, &GamePanel::OnClickTopSkipGuide, on);
    BindClick(_guide->finishBtn, self, &GamePanel::OnClickFinishGuide, on);
}

void GamePanel::InitGuideGameUI() {
    auto guide = GuideData();
    // A non-zero token means the listener is already in place, so a second call adds no duplicate;
    // the layout is shown either way.
    if (guide && !_passToken)
        _passToken =
            guide->HasPassGuide().onValueChanged.Add(SharedSelf<GamePanel>(), &GamePanel::OnGuidePassChanged);
    ShowGuideGameUI(PassedGuide());
}

void GamePanel::ReleaseGuide() {
    if (auto guide = GuideData()) guide->HasPassGuide().onValueChanged.Remove(_passToken);
    _passToken = 0;
}

void GamePanel::ShowGuideGameUI(bool havePassGuide) {
    if (!_guide) return;
    if (havePassGuide) {
        engine::Log::Info("切回正常游戏UI");
        auto archive = Zanvo::Z::ArchiveModule<Archive>();
        const bool locked = archive && archive->playerData() && archive->playerData()->LockGameMenu();
        if (_guide->menuGroup && !locked) {
            _guide->menuGroup->SetAlpha(1);
            _guide->menuGroup->SetInteractable(true);
            _guide->menuGroup->SetBlocksRaycasts(true);
        }
        // The tutorial put the menu bar down; nothing else brings it back in portrait.
        if (_guideLayout) {
            // Cleared so that later calls, for instance after a turn of the screen, leave the menu
            // bar as the player set it.
            _guideLayout = false;
            SetMenu(true, false);
            if (_view && _view->menu_switchbutton) _view->menu_switchbutton->InitValue(true, true);
        }
        Show(_guide->Top, true);
        Show(_guide->Top_guide, false);
        Show(_guide->guideTip, false);
        InitGameInfo();
        closeGuidePopWindow();
        return;
    }
    engine::Log::Info("展示教程UI");
    ShowGuideLayout();
    initGuidePopWindow(false);
}

// Needs a current _guide, which both callers check. Leaves the pop-up's state alone, so a turn can
// rebuild the layout without reopening the start pop-up.
void GamePanel::ShowGuideLayout() {
    _guideLayout = true;
    SetMenu(false, false);
    if (_guide->menuGroup) {
        _guide->menuGroup->SetAlpha(0);
        _guide->menuGroup->SetInteractable(false);
        _guide->menuGroup->SetBlocksRaycasts(false);
    }
    Show(_guide->Top, false);
    Show(_guide->Top_guide, true);
    Show(_guide->guideTip, true);
}

// Stores both flags even without a view, so that a later ShowGuidePop can work from them; true
// picks the end page.
void GamePanel::initGuidePopWindow(bool directToEnd) {
    _guidePopOpen = true;
    _guidePopEnd = directToEnd;
    ShowGuidePop();
}

// Rebuilds the pop-up purely from _guidePopOpen and _guidePopEnd. The root is switched last, when
// its contents already match the chosen page.
void GamePanel::ShowGuidePop() {
    if (!_guide) return;
    Show(_guide->startBtn, !_guidePopEnd);
    Show(_guide->skipBtn, !_guidePopEnd);
    Show(_guide->intro, !_guidePopEnd);
    Show(_guide->finishBtn, _guidePopEnd);
    Show(_guide->end, _guidePopEnd);
    Show(_guide->end2, _guidePopEnd);
    SetText(_guide->guideTitle,
            LanguageText(_guidePopEnd ? EText::NewGuideTitleEnd : EText::NewGuideTitleBegin));
    Show(_guide->guidePop, _guidePopOpen);
}

void GamePanel::closeGuidePopWindow() {
    // Cleared even without a view, or the next turn would open the pop-up again.
    _guidePopOpen = false;
    if (_guide) Show(_guide->guidePop, false);
}

void GamePanel::RefreshGuideTipText(int status, const engine::Ref<GameGuideView>& view) {
    engine::Log::Info("RefreshGuideTipText ENewGuideStatus == Status_" + std::to_string(status));
    const std::string tip = StageTip(status);
    // Leaves before _guideStatus is written, so a status outside 1 to 6 keeps the last valid stage
    // for a later turn.
    if (tip.empty() || !view || !view->guideTipText) return;
    _guideStatus = status;
    // A tip still being typed must stop first, or two tweens would write to the same text.
    engine::tween::Kill(view->guideTipText, false);
    view->guideTipText->SetText(" ");
    engine::tween::TypeText(view->guideTipText, tip, kGuideTipTypeTime, true)->SetEase(engine::Ease::Linear);
}

void GamePanel::RefreshGuideAfterTurn() {
    if (!_guide) return;
    if (PassedGuide()) {
        ShowGuideGameUI(true);
        return;
    }
    // ShowGuideGameUI(false) would not do here: it calls initGuidePopWindow, which reopens the
    // start pop-up even if the player has closed it.
    ShowGuideLayout();
    ShowGuidePop();
    // Puts the whole tip in at once instead of typing it again; 0 means no tip has been set so
    // far.
    if (_guide->guideTipText && _guideStatus > 0) {
        engine::tween::Kill(_guide->guideTipText, false);
        _guide->guideTipText->SetText(StageTip(_guideStatus));
    }
}

void GamePanel::OnClickStartGuide() {
    closeGuidePopWindow();
    Report(Kuzo::KZCString::process_novice_tutorial);
}

void GamePanel::OnClickSkipGuide() {
    // The change of the flag reaches OnGuidePassChanged, which brings the normal layout back;
    // OnClickFinishGuide below then starts the new deal.
    if (auto guide = GuideData()) guide->HasPassGuide().value(true);
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    if (archive && archive->playerData()) archive->playerData()->FirstPlayer(false);
    OnClickFinishGuide();
    Report(Kuzo::KZCString::process_novice_pass1);
}

void GamePanel::OnClickTopSkipGuide() {
    if (auto guide = GuideData()) guide->HasPassGuide().value(true);
    OnClickFinishGuide();
    Report(Kuzo::KZCString::process_novice_pass2);
}

// Does not set the pass flag itself; both skip handlers do so before calling it. Without the
// module or its manager the pop-up still closes but no deal starts.
void GamePanel::OnClickFinishGuide() {
    closeGuidePopWindow();
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    if (archive && archive->mainGamePlayData()) archive->mainGamePlayData()->ResetGameModeToMain();
    auto module = Zanvo::Z::Module<GamePlayModule>();
    if (auto manager = module ? module->PlayManager() : nullptr) manager->NewLayout(EGameMode::Main_Winning);
}

}  // namespace solitaire
