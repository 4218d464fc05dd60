#include "features/daily_challenge_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/archive/archive.h"
#include "app/ui/click_binding.h"
#include "app/ui/tools.h"
#include "app/utilities/msg_event_system.h"
#include "app/utilities/my_tools.h"
#include "engine/assets/asset_loader.h"
#include "engine/assets/component_types.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "features/daily_challenge/calendar_grid.h"
#include "features/daily_challenge/daily_challenge_module.h"
#include "features/daily_challenge/day_item.h"
#include "framework/core/z_tools.h"
#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"
#include "screens/click_sound.h"
#include "sdk/game/banner_ads.h"

namespace solitaire {
namespace {

constexpr int kTitleText = 106000;
constexpr int kReminderText = 106029;
// Sunday first.
constexpr std::array<int, 7> kWeekTexts = {106019, 106013, 106014, 106015, 106016, 106017, 106018};
constexpr int kPlayTexts = 112300;
constexpr float kSnapDistance = 50;

bool SameMonth(const engine::DateTime& a, const engine::DateTime& b) {
    return a.Year() == b.Year() && a.Month() == b.Month();
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void SetTextAt(const engine::Ref<engine::GameObject>& parent, const char* path, const std::string& value) {
    auto child = parent ? parent->Find(path) : nullptr;
    if (auto text = child ? child->GetComponent<engine::Text>() : nullptr) text->SetText(value);
}

engine::Ref<engine::GameObject> Child(const engine::Ref<engine::GameObject>& parent, const char* path) {
    return parent ? parent->Find(path) : nullptr;
}

}  // namespace

void DailyChallengePanelView::RegisterType() {
    engine::ComponentTypes::Register<DailyChallengePanelView>("DailyChallengePanelView");
}

DailyChallengePanel::DailyChallengePanel()
    : PortraitLandscapePanel(Tools::GetAddress("dailyChallengePanel", EAsset::Panel)) {}

// --- flags

bool DailyChallengePanel::PlayMedalAnim() const {
    return _challengeData && _challengeData->animFlags.PlayMedalAnim;
}
void DailyChallengePanel::PlayMedalAnim(bool on) {
    if (_challengeData) _challengeData->animFlags.PlayMedalAnim = on;
}
bool DailyChallengePanel::GetGoldMedalAnim() const {
    return _challengeData && _challengeData->animFlags.GetGoldMedalAnim;
}
void DailyChallengePanel::GetGoldMedalAnim(bool on) {
    if (_challengeData) _challengeData->animFlags.GetGoldMedalAnim = on;
}
bool DailyChallengePanel::PlayClaimBtnAnim() const {
    return _challengeData && _challengeData->animFlags.PlayClaimBtnAnim;
}
void DailyChallengePanel::PlayClaimBtnAnim(bool on) {
    if (_challengeData) _challengeData->animFlags.PlayClaimBtnAnim = on;
}
bool DailyChallengePanel::NeedShowWinLevelGift() const {
    return _challengeData && _challengeData->NeedShowWinLevelGift();
}

bool DailyChallengePanel::IsAnyAnimPlaying() const {
    return PlayMedalAnim() || GetGoldMedalAnim() || _playCheckAnim || _playUnlockAnim || PlayClaimBtnAnim();
}

void DailyChallengePanel::InitAnimPlayFlag() {
    PlayMedalAnim(false);
    GetGoldMedalAnim(false);
    PlayClaimBtnAnim(false);
    _playCheckAnim = false;
    _playUnlockAnim = false;
}

// --- start, open, views

void DailyChallengePanel::ZStart() {
    _module = Zanvo::Z::Module<DailyChallengeModule>();
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    _challengeData = archive ? archive->DailyChallengeData() : nullptr;
    if (!mAtlas) {
        _atlasHandle = engine::AssetLoader::Get().LoadAsset<engine::SpriteAtlas>(
            Tools::GetAddress("allUI", EAsset::Atlas));
        mAtlas = _atlasHandle.IsValid() ? _atlasHandle.Result() : nullptr;
    }
    auto root = gameobject() ? gameobject()->GetTransform() : nullptr;
    Weak weak = SharedSelf<DailyChallengePanel>();
    auto onClick = [weak](const std::shared_ptr<DayItem>& item, const engine::DateTime& date,
                          bool refreshDate, bool realClick) {
        if (auto self = weak.lock()) self->OnClickDay(item, date, refreshDate, realClick);
    };
    for (int i = 0; i < kDayCount; ++i) {
        auto item = Zanvo::Make<DayItem>(root, onClick);
        _dayItemList.push_back(item);
        item->onInstanced.Add(SharedSelf<DailyChallengePanel>(), &DailyChallengePanel::OnDayItemLoad);
        AddToDirveList(item);
    }
    PortraitLandscapePanel::ZStart();
    for (const auto& view : {_portrait, _landscape}) {
        if (!view) continue;
        if (view->nextMonth_button) view->nextMonth_button->SetInteractable(false);
        if (view->lastMonth_button) view->lastMonth_button->SetInteractable(true);
    }
    if (whereFrom != E_DailyWhereFrom::WinPanel) InitAnimPlayFlag();
    if (lastPlayDate < engine::DateTime(2000, 1, 1) && _challengeData)
        lastPlayDate = engine::DateTime(_challengeData->LastPlayDateTick()).Date();
}

void DailyChallengePanel::ZDestroy() {
    if (isDestroyed()) return;
    PortraitLandscapePanel::ZDestroy();
    _dayItemList.clear();
    _curSelect = nullptr;
    mAtlas = nullptr;
    if (_atlasHandle.IsValid()) _atlasHandle.Release();
}

void DailyChallengePanel::Open(bool direct, const Zanvo::ZPanelArgs& args) {
    PortraitLandscapePanel::Open(direct, args);
    if (_module) _module->InitDate(0);
    RefreshView(nullptr, nullptr);
    if (_view && _view->dayGroup_gridfix) _view->dayGroup_gridfix->Fix();
    if (_view && _view->notific_toggle && _challengeData)
        _view->notific_toggle->SetIsOn(_challengeData->notific());
    Kuzo::BannerAds::ShowBanner(false);
}

void DailyChallengePanel::OnDayItemLoad(const std::shared_ptr<Zanvo::ZASyncGameObject>& obj) {
    ++_dayitemLoadCount;
    if (auto item = std::dynamic_pointer_cast<DayItem>(obj); item && _view && _view->dayGroup)
        item->SetParent(_view->dayGroup);
    if (_dayitemLoadCount != static_cast<int>(_dayItemList.size())) return;
    _isAllDayitemLoaded = true;
    if (requestOpened() || isOpened()) RefreshView(nullptr, nullptr);
}

void DailyChallengePanel::BindView(bool on) {
    auto self = SharedSelf<DailyChallengePanel>();
    BindClick(_view->lastMonth_button, self, &DailyChallengePanel::OnClickLastMonth, on);
    BindClick(_view->nextMonth_button, self, &DailyChallengePanel::OnClickNextMonth, on);
    BindClick(_view->close_button, self, &DailyChallengePanel::OnClickClose, on);
    for (const auto& btn : _view->playBtnGroup)
        BindClick(btn ? btn->GetComponent<engine::Button>() : nullptr, self,
                  &DailyChallengePanel::OnClickPlay, on);
    BindClick(_view->wood_button, self, &DailyChallengePanel::OnClickWoodClaim, on);
    BindClick(_view->silver_button, self, &DailyChallengePanel::OnClickSilverClaim, on);
    BindClick(_view->gold_button, self, &DailyChallengePanel::OnClickGoldClaim, on);
    if (auto& toggle = _view->notific_toggle) {
        if (on)
            toggle->onValueChanged.AddListener(self, &DailyChallengePanel::OnNotificChanged);
        else
            toggle->onValueChanged.RemoveListener(self, &DailyChallengePanel::OnNotificChanged);
    }
    if (on)
        MsgEventSystem::instance().Register<ActivityEvent>(self, &DailyChallengePanel::RefreshBoxStatus);
    else
        MsgEventSystem::instance().Cancle<ActivityEvent>(self, &DailyChallengePanel::RefreshBoxStatus);
}

void DailyChallengePanel::InitView() {
    BindView(true);
    for (const auto& btn : _view->playBtnGroup)
        GameObjectExtend::ActiveSelf(Child(btn, "Mask/Gou/out_effect"), false);
    for (const auto& box : {_view->medal10_selectable, _view->medal20_selectable, _view->medal30_selectable})
        if (box) GameObjectExtend::ActiveSelf(Child(box->GetGameObject(), "flyBox"), false);
}

void DailyChallengePanel::ReleaseView() {
    BindView(false);
    // Steps raised while the calendar is closed wait for its next opening.
    if (isOpened() || requestOpened()) FinishPendingSteps();
}

void DailyChallengePanel::FinishPendingSteps() {
    InitAnimPlayFlag();
    _claiming = false;
    if (_flyingCup) engine::Destroy(_flyingCup);
    _flyingCup = nullptr;
    for (const auto& item : _dayItemList) {
        if (item->_flying) engine::Destroy(item->_flying);
        item->_flying = nullptr;
    }
    if (_view && _view->newMask) GameObjectExtend::ActiveSelf(_view->newMask->GetGameObject(), false);
}

void DailyChallengePanel::InitLanguageText(const engine::Ref<DailyChallengePanelView>& view) {
    SetText(view->title_text, Zanvo::ZTools::GetLanguageText(kTitleText));
    for (size_t i = 0; i < view->week_texts.size() && i < kWeekTexts.size(); ++i)
        SetText(view->week_texts[i], Zanvo::ZTools::GetLanguageText(kWeekTexts[i]));
    SetText(view->notific_text, Zanvo::ZTools::GetLanguageText(kReminderText));
    if (view->playBtnGroup.size() < 3) {
        Zanvo::Z::LogError("[DailyChallengePanel] playBtnGroup needs three play buttons");
        return;
    }
    for (int n = 1; n <= 3; ++n) {
        const auto& btn = view->playBtnGroup[static_cast<size_t>(n - 1)];
        const std::string first = Zanvo::ZTools::GetLanguageText(kPlayTexts + 2 * (n - 1));
        const std::string second = Zanvo::ZTools::GetLanguageText(kPlayTexts + 1 + 2 * (n - 1));
        SetTextAt(btn, "text1", first);
        SetTextAt(btn, "text2", second);
        SetTextAt(btn, "GreyBtn/text1", first);
        SetTextAt(btn, "GreyBtn/text2", second);
    }
}

void DailyChallengePanel::RefreshView(const engine::Ref<DailyChallengePanelView>& fromView,
                                      const engine::Ref<DailyChallengePanelView>& toView) {
    PortraitLandscapePanel::RefreshView(fromView, toView);
    if (!_view || !_module) return;
    if (fromView && toView) {
        if (fromView->month_text && toView->month_text)
            toView->month_text->SetText(fromView->month_text->GetText());
        if (fromView->close_button && toView->close_button)
            toView->close_button->GetGameObject()->SetActive(
                fromView->close_button->GetGameObject()->ActiveSelf());
        whereFrom = E_DailyWhereFrom::Default;
        RefreshWinCupGift(true);
    }
    if (_view->nextMonth_button)
        _view->nextMonth_button->SetInteractable(SameMonth(_module->curDate(), _module->lastDate()));
    if (_view->lastMonth_button)
        _view->lastMonth_button->SetInteractable(SameMonth(_module->curDate(), _module->today()));
    RefreshMonthData(true);
    fixGroupContentPos();
    if (_view->notific_toggle && _challengeData) _view->notific_toggle->SetIsOn(_challengeData->notific());
}

// --- the month and its days

int DailyChallengePanel::LevelOf(const engine::DateTime& date) const {
    auto day = _challengeData ? _challengeData->GetData(date, false, false) : nullptr;
    return day ? day->ChallengLv() : 0;
}

std::shared_ptr<ChallengeMonth> DailyChallengePanel::ShownMonth() const {
    if (!_challengeData || !_module) return nullptr;
    return _challengeData->GetMonthData(_module->curDate().Year(), _module->curDate().Month());
}

void DailyChallengePanel::RefreshMonthData(bool setParent) {
    if (!_view || !_module) return;
    const engine::DateTime cur = _module->curDate();
    SetText(_view->month_text, Zanvo::ZTools::GetLanguageText(kTitleText + cur.Month()));
    if (!_isAllDayitemLoaded) return;
    const CalendarGrid::Dates dates = _module->GetMonthFullDate(cur);
    const bool fromWin = whereFrom == E_DailyWhereFrom::WinPanel;
    bool medalFlies = false;
    for (size_t j = 0; j < dates.size() && j < _dayItemList.size(); ++j) {
        const auto& item = _dayItemList[j];
        GameObjectExtend::ActiveSelf(item->gameobject(), true);
        if (setParent && _view->dayGroup) item->SetParent(_view->dayGroup);
        item->SetDate(dates[j], cur.Month(), cur);
        const bool played = fromWin && dates[j] == lastPlayDate && SameMonth(dates[j], cur);
        if (played) {
            item->LevelUpAnim();
            medalFlies = true;
        } else {
            item->RefreshLv();
        }
        const engine::DateTime chosen = fromWin ? lastPlayDate : _module->selectDate();
        if (dates[j] == chosen && SameMonth(dates[j], cur))
            OnClickDay(item, dates[j], !fromWin, false);
        else
            item->SetSelect(false);
        if (j % CalendarGrid::kColumns == CalendarGrid::kColumns - 1) {
            const size_t row = j / CalendarGrid::kColumns;
            if (CalendarGrid::IsRowOutside(dates, row, cur))
                for (size_t k = row * CalendarGrid::kColumns; k <= j; ++k)
                    GameObjectExtend::ActiveSelf(_dayItemList[k]->gameobject(), false);
        }
    }
    // The played day is not on this page (the month turned while playing): its mark has nowhere to land.
    if (fromWin && !medalFlies && PlayMedalAnim()) {
        PlayMedalAnim(false);
        _playCheckAnim = true;
    }
    Weak weak = SharedSelf<DailyChallengePanel>();
    if (fromWin) {
        Start(IE_MoveCup(weak, 0.3f));
    } else {
        RefreshWinCupNum();
        RefreshWinCupGift(false);
        ShowPendingGift();
    }
    if (GetGoldMedalAnim())
        Start(IE_DoGetGoldMedal(weak, 0));
    else
        UpdateGoldMedal();
}

void DailyChallengePanel::OnClickDay(const std::shared_ptr<DayItem>& item, const engine::DateTime& date,
                                     bool refreshDate, bool realClick) {
    if (!item) return;
    if (realClick && IsAnyAnimPlaying()) {
        item->SetSelect(false);
        return;
    }
    PlayClickSound();
    for (const auto& cell : _dayItemList)
        cell->SetSelect(false);
    _curSelect = item;
    item->SetSelect(true);
    if (refreshDate && _module) _module->selectDate(date);
    const bool fromWin = whereFrom == E_DailyWhereFrom::WinPanel;
    if (realClick && !fromWin) showRefreshPanelAnim();
    Start(IE_refreshPlayBtnGroup(SharedSelf<DailyChallengePanel>(), date, fromWin ? 0.5f : 0.0f));
}

void DailyChallengePanel::showRefreshPanelAnim() {
    if (!_view || !_view->operatorPanel) return;
    auto trans = _view->operatorPanel->GetTransform();
    auto group = _view->operatorPanel->GetComponent<engine::CanvasGroup>();
    engine::tween::Kill(trans);
    trans->SetLocalScale({0.3f, 0.3f, 1});
    auto seq = engine::tween::NewSequence();
    seq->Insert(0, engine::tween::Scale(trans, {1.2f, 1.2f, 1}, 0.3f))
        .Insert(0.2f, engine::tween::Scale(trans, {1, 1, 1}, 0.2f)->SetEase(engine::Ease::InOutBack));
    if (group) {
        engine::tween::Kill(group);
        group->SetAlpha(0);
        seq->Insert(0, engine::tween::Fade(group, 1.0f, 0.5f)->SetEase(engine::Ease::Linear));
    }
}

void DailyChallengePanel::OnClickNextMonth() {
    PageTo(true);
}

void DailyChallengePanel::OnClickLastMonth() {
    PageTo(false);
}

void DailyChallengePanel::PageTo(bool currentMonth) {
    if (IsAnyAnimPlaying() || !_module) return;
    PlayClickSound();
    showRefreshPanelAnim();
    if (currentMonth)
        _module->CurMonthDate();
    else
        _module->LastMonthDate();
    RefreshMonthData(false);
    if (_view->lastMonth_button) _view->lastMonth_button->SetInteractable(currentMonth);
    if (_view->nextMonth_button) _view->nextMonth_button->SetInteractable(!currentMonth);
}

void DailyChallengePanel::OnClickPlay() {
    if (IsAnyAnimPlaying() || !_module) return;
    PlayClickSound();
    const engine::DateTime day = _module->selectDate();
    _module->StartChallenge(day);
    lastPlayDate = day;
    if (_challengeData) _challengeData->LastPlayDateTick(day.Ticks());
    if (auto ui = Zanvo::Z::UIModule()) ui->ClosePanel<DailyChallengePanel>(false);
}

void DailyChallengePanel::OnClickClose() {
    if (IsAnyAnimPlaying()) return;
    PlayClickSound();
    if (auto ui = Zanvo::Z::UIModule()) ui->ClosePanel<DailyChallengePanel>(false);
}

void DailyChallengePanel::OnNotificChanged(bool ison) {
    if (_module) _module->SetChallengeNotific(ison);
}

// --- the play strip

const std::array<float, 4>& DailyChallengePanel::StripPositions() const {
    return MyTools::GetNowScreenType() == engine::ScreenOrientation::Portrait ? portraitPos : landscapePos;
}

engine::Routine DailyChallengePanel::IE_refreshPlayBtnGroup(Weak weak, engine::DateTime dt, float delayGrey) {
    engine::WaitUntil medal{[weak] {
        auto self = weak.lock();
        return !self || !self->PlayMedalAnim();
    }};
    co_await std::move(medal);
    engine::WaitUntil bar{[weak] {
        auto self = weak.lock();
        return !self || !self->GetGoldMedalAnim();
    }};
    co_await std::move(bar);
    engine::WaitUntil gift{[weak] {
        auto self = weak.lock();
        return !self || !self->NeedShowWinLevelGift();
    }};
    co_await std::move(gift);
    co_await engine::WaitSeconds{delayGrey};
    bool fromWin = false;
    int levelToPlay = 1;
    {
        auto self = weak.lock();
        if (!self || self->isDestroyed() || !self->_view) co_return;
        levelToPlay = self->LevelOf(dt) + 1;
        fromWin = self->whereFrom == E_DailyWhereFrom::WinPanel;
        const auto& buttons = self->_view->playBtnGroup;
        for (int n = 1; n <= 3 && n <= static_cast<int>(buttons.size()); ++n)
            self->RefreshPlayBtnStatus(levelToPlay, n, buttons[static_cast<size_t>(n - 1)], fromWin);
    }
    if (!fromWin) {
        if (auto self = weak.lock()) self->Start(IE_refreshGroupPos(weak, levelToPlay, 0, 0.5f));
        co_return;
    }
    co_await engine::WaitSeconds{1};
    auto self = weak.lock();
    if (!self || self->isDestroyed()) co_return;
    self->whereFrom = E_DailyWhereFrom::Default;
    self->RefreshMonthData(false);
}

void DailyChallengePanel::RefreshPlayBtnStatus(int levelToPlay, int btnIdx,
                                               const engine::Ref<engine::GameObject>& btnObj,
                                               bool playCheckAnim) {
    if (!btnObj) return;
    auto button = btnObj->GetComponent<engine::Button>();
    auto grey = Child(btnObj, "GreyBtn");
    auto mask = Child(btnObj, "Mask");
    auto lock = Child(btnObj, "Img_lock");
    auto check = Child(btnObj, "Mask/Gou");
    auto checkEffect = Child(btnObj, "Mask/Gou/out_effect");
    GameObjectExtend::ActiveSelf(grey, false);
    if (btnIdx < levelToPlay) {
        if (button) button->SetInteractable(false);
        GameObjectExtend::ActiveSelf(mask, true);
        GameObjectExtend::ActiveSelf(lock, false);
        if (playCheckAnim && btnIdx == levelToPlay - 1) {
            GameObjectExtend::ActiveSelf(checkEffect, true);
            Weak weak = SharedSelf<DailyChallengePanel>();
            auto checked = [weak, levelToPlay] {
                auto self = weak.lock();
                if (!self) return;
                self->_playCheckAnim = false;
                if (levelToPlay <= 3) self->_playUnlockAnim = true;
            };
            auto animator = check ? check->GetComponent<engine::Animator>() : nullptr;
            if (animator)
                MyTools::PlayAnimarion(animator, "Gou_An", checked);
            else
                checked();
        } else {
            GameObjectExtend::ActiveSelf(checkEffect, false);
            _playCheckAnim = false;
        }
    } else if (btnIdx == levelToPlay) {
        if (button) button->SetInteractable(true);
        GameObjectExtend::ActiveSelf(mask, false);
        GameObjectExtend::ActiveSelf(lock, false);
        if (_playUnlockAnim && lock) {
            lock->SetActive(true);
            if (auto group = lock->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
        }
    } else {
        if (button) button->SetInteractable(false);
        GameObjectExtend::ActiveSelf(mask, false);
        if (lock) {
            GameObjectExtend::ActiveSelf(lock, true);
            if (auto group = lock->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
        }
    }
}

engine::Routine DailyChallengePanel::IE_refreshGroupPos(Weak weak, int levelToPlay, float delayMove,
                                                        float moveTime) {
    co_await engine::WaitSeconds{delayMove};
    engine::WaitUntil checked{[weak] {
        auto self = weak.lock();
        return !self || !self->_playCheckAnim;
    }};
    co_await std::move(checked);
    auto self = weak.lock();
    if (!self || self->isDestroyed() || !self->_view || !self->_view->btnContent) co_return;
    const auto& positions = self->StripPositions();
    if (levelToPlay < 1 || levelToPlay > 4) co_return;
    const float target = positions[static_cast<size_t>(levelToPlay - 1)];
    auto seq = engine::tween::NewSequence();
    seq->Append(engine::tween::AnchorPosX(self->_view->btnContent, target, moveTime));
    auto lastDay =
        self->_challengeData ? self->_challengeData->GetData(self->lastPlayDate, false, false) : nullptr;
    const bool lastDayFinished = lastDay && lastDay->ChallengLv() == 3;
    if (!lastDayFinished && self->_playUnlockAnim)
        seq->InsertCallback(moveTime, [weak, levelToPlay] {
            if (auto panel = weak.lock()) panel->playUnLockAnim(levelToPlay);
        });
    else
        self->_playUnlockAnim = false;
    self->_lastContentPos = target;
    const int focus = std::clamp(levelToPlay, 1, 3);
    const auto& buttons = self->_view->playBtnGroup;
    for (int n = 1; n <= static_cast<int>(buttons.size()) && n <= 3; ++n) {
        const auto& btn = buttons[static_cast<size_t>(n - 1)];
        if (!btn) continue;
        auto trans = btn->GetTransform();
        if (n == focus)
            engine::tween::Scale(trans, {1.12f, 1.15f, 1}, moveTime)->SetEase(engine::Ease::InOutBack);
        else
            trans->SetLocalScale({1, 1, 1});
    }
}

void DailyChallengePanel::playUnLockAnim(int levelToPlay) {
    if (levelToPlay < 1 || levelToPlay > 3 || !_view ||
        static_cast<int>(_view->playBtnGroup.size()) < levelToPlay)
        return;
    auto lock = Child(_view->playBtnGroup[static_cast<size_t>(levelToPlay - 1)], "Img_lock");
    Weak weak = SharedSelf<DailyChallengePanel>();
    auto unlocked = [weak, lock] {
        if (auto self = weak.lock()) self->_playUnlockAnim = false;
        GameObjectExtend::ActiveSelf(lock, false);
    };
    auto animator = lock ? lock->GetComponent<engine::Animator>() : nullptr;
    if (animator && lock->ActiveInHierarchy())
        MyTools::PlayAnimarion(animator, "Lock_An", unlocked);
    else
        unlocked();
}

void DailyChallengePanel::fixGroupContentPos() {
    if (whereFrom != E_DailyWhereFrom::WinPanel) return;
    auto day = _challengeData ? _challengeData->GetData(lastPlayDate, false, false) : nullptr;
    Start(IE_refreshGroupPos(SharedSelf<DailyChallengePanel>(), day ? day->ChallengLv() : 1, 0, 0.01f));
}

float DailyChallengePanel::getNearestPos(float testPos, const std::array<float, 4>& posList,
                                         int& lastCloseTo) {
    float best = 1000000, found = testPos;
    int index = 0;
    for (size_t i = 0; i < posList.size(); ++i) {
        const float distance = std::fabs(posList[i] - testPos);
        if (distance < best) {
            best = distance;
            found = posList[i];
            index = static_cast<int>(i);
        }
    }
    lastCloseTo = std::clamp(index + 1, 1, 3);
    return found;
}

float DailyChallengePanel::getFocusPos(float oldPosX, float newPosX, int lastCloseTo, int& levelToPlay) {
    const float moved = newPosX - oldPosX;
    if (std::fabs(moved) < kSnapDistance)
        levelToPlay = lastCloseTo;
    else
        levelToPlay = std::clamp(lastCloseTo + (newPosX <= oldPosX ? 1 : -1), 1, 3);
    return moved;
}

void DailyChallengePanel::fixGroupContentPosDragEnd() {
    if (_playUnlockAnim || _playCheckAnim || !_view || !_view->btnContent) return;
    const float newX = _view->btnContent->AnchoredPosition().x;
    int lastCloseTo = 1;
    getNearestPos(_lastContentPos, StripPositions(), lastCloseTo);
    int level = lastCloseTo;
    getFocusPos(_lastContentPos, newX, lastCloseTo, level);
    Start(IE_refreshGroupPos(SharedSelf<DailyChallengePanel>(), level, 0, 0.2f));
}

void DailyChallengePanel::Start(engine::Routine routine) {
    if (auto entry = Zanvo::ZEntry::instance()) entry->StartRoutine(std::move(routine));
}

}  // namespace solitaire
