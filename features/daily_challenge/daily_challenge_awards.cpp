// The award parts of the daily challenge calendar: the month's crown bar and its three boxes with their
// claims, the win cup with its next gift, and the steps they play after a daily game.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/utilities/msg_event_system.h"
#include "app/utilities/my_tools.h"
#include "engine/anim/animation.h"
#include "engine/fx/particle_system.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "features/daily_challenge/daily_challenge_module.h"
#include "features/daily_challenge/day_item.h"
#include "features/daily_challenge_panel.h"
#include "framework/entry/z.h"
#include "framework/objects/z_extends.h"
#include "screens/click_sound.h"
#include "screens/common_reward_args.h"
#include "screens/common_reward_panel.h"

namespace solitaire {
namespace {

constexpr int kCoinItem = 10001;
constexpr int kCanvasOrder = 12;

// A share for a bar: 0 when there is nothing to divide by.
float Ratio(int part, int whole) {
    // The cast comes before the division, since whole numbers would give 0 for a partial share: 12
    // of 30 gives 0.4. Nothing caps the result, so 33 of 30 gives 1.1.
    return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0.0f;
}

// A null parent gives null, so callers can pass the result of an earlier lookup without checking
// it first.
engine::Ref<engine::GameObject> Child(const engine::Ref<engine::GameObject>& parent, const char* path) {
    return parent ? parent->Find(path) : nullptr;
}

// Switches the object on before starting its particles and clip; StopEffect goes the other way
// round, particles first and then the object. Either component may be absent.
void PlayEffect(const engine::Ref<engine::GameObject>& effect) {
    if (!effect) return;
    GameObjectExtend::ActiveSelf(effect, true);
    if (auto particles = effect->GetComponent<engine::ParticleSystem>()) particles->Play();
    if (auto clip = effect->GetComponent<engine::Animation>()) clip->Play();
}

void StopEffect(const engine::Ref<engine::GameObject>& effect) {
    if (!effect) return;
    if (auto particles = effect->GetComponent<engine::ParticleSystem>()) particles->Stop();
    GameObjectExtend::ActiveSelf(effect, false);
}

// Works on a copy of the colour so that red, green and blue keep their values.
void SetAlpha(const engine::Ref<engine::Image>& image, float alpha) {
    if (!image) return;
    auto color = image->GetColor();
    color.a = alpha;
    image->SetColor(color);
}

// Busy means the reward panel is not closed or still waits in the UI module's open list. With no
// module or no such panel yet it counts as free, so the routines that wait on this can go on.
bool RewardDisplayBusy() {
    auto ui = Zanvo::Z::UIModule();
    auto panel = ui ? ui->GetPanel<CommonRewardPanel>() : nullptr;
    if (!panel) return false;
    const auto& queued = ui->waitOpenList();
    return !panel->isClosed() || std::find(queued.begin(), queued.end(), panel) != queued.end();
}

}  // namespace

// --- crown bar and boxes

void DailyChallengePanel::UpdateGoldMedal() {
    auto month = ShownMonth();
    if (!month || !_view) return;
    // With 12 crowns and a gold threshold of 30, the label reads "12/30" and the bar stands at
    // 0.4.
    const int crowns = month->monthCrowns();
    const int gold = month->getMonthMedalsByLevel(EMonthMedalLevel::gold);
    if (_view->crown_text) _view->crown_text->SetText(std::to_string(crowns) + "/" + std::to_string(gold));
    if (_view->medal_slider) _view->medal_slider->SetValue(Ratio(crowns, gold));
    // Writes a level's threshold into the "num_text" child of its box. The label is found by that
    // child name, and a box without it is skipped. Gold has a label of its own in the view.
    auto threshold = [&](const engine::Ref<engine::Selectable>& box, EMonthMedalLevel level) {
        auto text = box ? Child(box->GetGameObject(), "num_text") : nullptr;
        if (auto label = text ? text->GetComponent<engine::Text>() : nullptr)
            label->SetText(std::to_string(month->getMonthMedalsByLevel(level)));
    };
    threshold(_view->medal10_selectable, EMonthMedalLevel::wood);
    threshold(_view->medal20_selectable, EMonthMedalLevel::silver);
    if (_view->goldMedal_text) _view->goldMedal_text->SetText(std::to_string(gold));
    // While the claim button animation is due, the button is brought in by PlayBoxToClaim and no
    // refresh is broadcast from here. Otherwise the event makes RefreshBoxStatus set all three
    // boxes.
    if (PlayClaimBtnAnim())
        PlayBoxToClaim();
    else
        MsgEventSystem::instance().Broadcast(ActivityEvent(ActivityEventType::RefreshMedalBoxStatus));
}

// Fills the crown bar by the newest crown once the medal animation is over. It holds the panel
// weakly across both waits and locks it afterwards, so a sleeping routine does not keep the panel
// alive.
engine::Routine DailyChallengePanel::IE_DoGetGoldMedal(Weak weak, float delaySlider) {
    // A panel that is gone also ends the wait; without that test the condition could never come
    // true for it.
    engine::WaitUntil landed{[weak] {
        auto self = weak.lock();
        return !self || !self->PlayMedalAnim();
    }};
    co_await std::move(landed);
    co_await engine::WaitSeconds{delaySlider};
    auto self = weak.lock();
    auto month = self ? self->ShownMonth() : nullptr;
    // Giving up still resets the gold medal flag when the panel exists, as the tween that would
    // have reset it is never started.
    if (!self || self->isDestroyed() || !month || !self->_view || !self->_view->medal_slider) {
        if (self) self->GetGoldMedalAnim(false);
        co_return;
    }
    const int crowns = month->monthCrowns();
    const int gold = month->getMonthMedalsByLevel(EMonthMedalLevel::gold);
    // The bar stands where the day before the win left it, then fills.
    if (self->_view->crown_text)
        self->_view->crown_text->SetText(std::to_string(crowns - 1) + "/" + std::to_string(gold));
    // With 12 crowns of 30 the bar is set to 11/30, about 0.37, and the tween then takes it to
    // 0.4. The label shows 11 until UpdateGoldMedal writes the real count at the end.
    self->_view->medal_slider->SetValue(Ratio(crowns - 1, gold));
    engine::tween::Value(self->_view->medal_slider, Ratio(crowns, gold), 0.3f)->OnComplete([weak] {
        auto panel = weak.lock();
        if (!panel) return;
        panel->UpdateGoldMedal();
        panel->GetGoldMedalAnim(false);
    });
}

// Handles the broadcast that UpdateGoldMedal sends. Other event types are ignored, and each box is
// paired here with its claim button and its medal level.
void DailyChallengePanel::RefreshBoxStatus(const ActivityEvent& obj) {
    if (obj.mEventType != ActivityEventType::RefreshMedalBoxStatus || !_view) return;
    auto month = ShownMonth();
    if (!month) return;
    refreshABoxStatus(_view->medal10_selectable, _view->wood_button,
                      month->CheckMedalAwardStatus(EMonthMedalLevel::wood));
    refreshABoxStatus(_view->medal20_selectable, _view->silver_button,
                      month->CheckMedalAwardStatus(EMonthMedalLevel::silver));
    refreshABoxStatus(_view->medal30_selectable, _view->gold_button,
                      month->CheckMedalAwardStatus(EMonthMedalLevel::gold));
}

// Sets one box from its status. UnLock shows the claim button and the ready effect; Claimed shows
// the tick and makes the box unresponsive; other known statuses show neither. Unknow returns early
// and leaves the box as it was.
void DailyChallengePanel::refreshABoxStatus(const engine::Ref<engine::Selectable>& box,
                                            const engine::Ref<engine::Button>& claimBtn,
                                            EMonthMedalStatus status) {
    if (!box || status == EMonthMedalStatus::Unknow) return;
    auto boxObj = box->GetGameObject();
    auto ready = Child(boxObj, "readyEffect");
    auto check = Child(boxObj, "ImageGou");
    auto claim = claimBtn ? claimBtn->GetGameObject() : nullptr;
    box->SetInteractable(status != EMonthMedalStatus::Claimed);
    GameObjectExtend::ActiveSelf(claim, status == EMonthMedalStatus::UnLock);
    // OnClickClaimBtn disables the button on a tap, so a box that is still ready needs it enabled
    // again here.
    if (claimBtn && status == EMonthMedalStatus::UnLock) claimBtn->SetInteractable(true);
    if (status == EMonthMedalStatus::UnLock)
        PlayEffect(ready);
    else
        StopEffect(ready);
    GameObjectExtend::ActiveSelf(check, status == EMonthMedalStatus::Claimed);
}

// Brings in the claim button of the month's current medal level. Each way out leads to
// PlayClaimBtnAnim(false), directly or through the animation's callback, because a flag left set
// would send later UpdateGoldMedal calls here instead of to the broadcast.
void DailyChallengePanel::PlayBoxToClaim() {
    auto month = ShownMonth();
    if (!month || !_view) {
        PlayClaimBtnAnim(false);
        return;
    }
    // Any level other than gold or silver, none included, falls to the wood button.
    const auto& button = month->medals() == EMonthMedalLevel::gold     ? _view->gold_button
                         : month->medals() == EMonthMedalLevel::silver ? _view->silver_button
                                                                       : _view->wood_button;
    auto claim = button ? button->GetGameObject() : nullptr;
    if (!claim) {
        PlayClaimBtnAnim(false);
        return;
    }
    GameObjectExtend::ActiveSelf(claim, true);
    button->SetInteractable(true);
    Weak weak = SharedSelf<DailyChallengePanel>();
    auto shown = [weak] {
        if (auto self = weak.lock()) self->PlayClaimBtnAnim(false);
    };
    auto animator = claim->GetComponent<engine::Animator>();
    // With no animator, or with the button hidden by a parent, the callback is run at once, so
    // resetting the flag does not depend on an animation.
    if (animator && claim->ActiveInHierarchy())
        MyTools::PlayAnimarion(animator, "claimBtn_In", shown);
    else
        shown();
}

void DailyChallengePanel::OnClickWoodClaim() {
    if (_view && _view->wood_button) OnClickClaimBtn(_view->wood_button->GetGameObject());
}

void DailyChallengePanel::OnClickSilverClaim() {
    if (_view && _view->silver_button) OnClickClaimBtn(_view->silver_button->GetGameObject());
}

void DailyChallengePanel::OnClickGoldClaim() {
    if (_view && _view->gold_button) OnClickClaimBtn(_view->gold_button->GetGameObject());
}

// Shared by the three claim handlers. The level is taken from the name of the button's object, so
// renaming that object makes its tap do nothing beyond the click sound.
void DailyChallengePanel::OnClickClaimBtn(const engine::Ref<engine::GameObject>& eventObj) {
    PlayClickSound();
    if (!eventObj || !_view) return;
    EMonthMedalLevel level = EMonthMedalLevel::none;
    engine::Ref<engine::Selectable> box;
    if (eventObj->Name() == "goldClaimBtn") {
        level = EMonthMedalLevel::gold;
        box = _view->medal30_selectable;
    } else if (eventObj->Name() == "silverClaimBtn") {
        level = EMonthMedalLevel::silver;
        box = _view->medal20_selectable;
    } else if (eventObj->Name() == "woodClaimBtn") {
        level = EMonthMedalLevel::wood;
        box = _view->medal10_selectable;
    } else {
        return;
    }
    // One claim at a time, and only of a box that is ready: a second tap before the claim is recorded does
    // nothing.
    auto month = ShownMonth();
    if (_claiming || !month || month->CheckMedalAwardStatus(level) != EMonthMedalStatus::UnLock) return;
    // Disabling the button is not enough on its own: a status refresh during the animation finds
    // the box still UnLock and enables it again. This flag holds until IE_showMedalReward clears
    // it.
    _claiming = true;
    if (auto button = eventObj->GetComponent<engine::Button>()) button->SetInteractable(false);
    Weak weak = SharedSelf<DailyChallengePanel>();
    auto flyBox = box ? Child(box->GetGameObject(), "flyBox") : nullptr;
    // Runs after the fly animation, or at once when it cannot play. The flying box is hidden even
    // if the panel has gone; the reward routine needs the panel.
    auto flown = [weak, flyBox, level] {
        GameObjectExtend::ActiveSelf(flyBox, false);
        if (auto self = weak.lock()) self->Start(IE_showMedalReward(weak, level, 0));
    };
    GameObjectExtend::ActiveSelf(flyBox, true);
    auto animator = box ? box->GetGameObject()->GetComponent<engine::Animator>() : nullptr;
    if (animator && box->GetGameObject()->ActiveInHierarchy())
        MyTools::PlayAnimarion(animator, "fly_box", flown);
    else
        flown();
}

// Second half of a claim: waits for the reward display to be free, checks the box again, opens the
// display and then takes the award from the month.
engine::Routine DailyChallengePanel::IE_showMedalReward(Weak weak, EMonthMedalLevel level, float delay) {
    co_await engine::WaitSeconds{delay};
    // Another reward display first closes: a request while it shows would be dropped, and its rewards lost.
    engine::WaitUntil free{[] { return !RewardDisplayBusy(); }};
    co_await std::move(free);
    auto self = weak.lock();
    auto month = self ? self->ShownMonth() : nullptr;
    if (!self || self->isDestroyed() || !month) co_return;
    // Cleared before the status check, so a box that is no longer ready does not block later
    // claims. There is no wait between here and DoGetMedalAward, so no tap gets in between.
    self->_claiming = false;
    if (month->CheckMedalAwardStatus(level) != EMonthMedalStatus::UnLock) co_return;
    auto rewards = month->GetMonthRewardData(level);
    auto ended = [weak] {
        if (auto panel = weak.lock()) panel->GetGoldMedalAnim(false);
    };
    // An empty box opens no display, so the end callback is called by hand to reset the gold medal
    // flag. The award below is still taken.
    if (rewards.empty()) {
        Zanvo::Z::LogWarning("[DailyChallengePanel] the month's box " +
                             std::to_string(static_cast<int>(level)) + " holds no reward");
        ended();
    } else {
        self->OpenRewardDisplay(static_cast<int>(EGetRewardFrom::MonthlyMedal), rewards, ended,
                                static_cast<int>(level));
    }
    month->DoGetMedalAward(level);
}

// --- the win cup

void DailyChallengePanel::RefreshWinCupNum() {
    if (!_view || !_challengeData) return;
    const int wins = _challengeData->ShowChallengeWin();
    const int gap = _challengeData->ChallengeWinsGap();
    if (_view->vicProgress) _view->vicProgress->SetText(std::to_string(wins) + "/" + std::to_string(gap));
    if (_view->vic_slider) _view->vic_slider->SetValue(Ratio(wins, gap));
}

void DailyChallengePanel::RefreshWinCupGift(bool forceUpdate) {
    // While a gift is waiting to be shown, the picture stays as it is unless the caller forces the
    // update, as IE_DoGetWinCup does once its bar has filled.
    if (NeedShowWinLevelGift() && !forceUpdate) return;
    if (!_view || !_view->propGiftImage || !_challengeData) return;
    // The vector carries three whole numbers: type in x, id in y and count in z.
    const engine::Vector3 gift = _challengeData->UpdateWinlevelGift();
    const int type = static_cast<int>(gift.x), id = static_cast<int>(gift.y),
              count = static_cast<int>(gift.z);
    auto image = _view->propGiftImage;
    auto sprite = Zanvo::ZExtends::GetSpriteOptimize(mAtlas, MyTools::getIconPath(type, id, count));
    // A level without a gift shows none.
    GameObjectExtend::ActiveSelf(image->GetGameObject(),
                                 sprite != nullptr && (type != 0 || id != 0 || count != 0));
    // Without a sprite the image has just been hidden, and its old picture, size and count are
    // left alone.
    if (!sprite) return;
    image->SetSprite(sprite);
    image->SetNativeSize();
    if (auto rect = image->GetGameObject()->GetComponent<engine::RectTransform>()) {
        const engine::Vector2 size = rect->SizeDelta();
        // The native size set above gives the sprite's proportions. Width becomes kGiftWidth and
        // height shrinks or grows alike: a sprite twice that width gets half its height. A zero
        // width keeps the height and avoids dividing by zero.
        const float scale = size.x > 0 ? kGiftWidth / size.x : 1.0f;
        rect->SetSizeDelta({kGiftWidth, size.y * scale});
    }
    auto num = Child(image->GetGameObject(), "num");
    // A count of 50 reads "+50" for the coin item and "x50" for any other id.
    if (auto text = num ? num->GetComponent<engine::Text>() : nullptr)
        text->SetText((id == kCoinItem ? "+" : "x") + std::to_string(count));
}

// Makes a copy of the cup under the panel, pops it up over a dimmed screen and then sends it
// towards cupsiteTrans. The original cup stays in place throughout.
engine::Routine DailyChallengePanel::IE_MoveCup(Weak weak, float delay) {
    co_await engine::WaitSeconds{delay};
    auto self = weak.lock();
    if (!self || self->isDestroyed() || !self->_view || !self->_view->cupImage || !self->gameobject())
        co_return;
    auto cup = self->_view->cupImage;
    auto copy = engine::GameObject::Instantiate(cup->GetGameObject(), self->gameobject());
    self->_flyingCup = copy;
    MyTools::addCanvasOrder(copy, kCanvasOrder);
    auto rect = copy->GetComponent<engine::RectTransform>();
    auto cupRect = cup->GetGameObject()->GetComponent<engine::RectTransform>();
    if (rect && cupRect) rect->SetSizeDelta(cupRect->SizeDelta());
    if (auto camera = self->camera())
        copy->GetTransform()->SetPosition(
            camera->ViewportToWorldPoint({0.35f, 0.55f, cup->GetTransform()->Position().z}));
    // Zero scale and zero alpha are set before the copy is activated, so it does not appear at
    // full size before the sequence starts.
    copy->GetTransform()->SetLocalScale({0, 0, 1});
    auto image = copy->GetComponent<engine::Image>();
    SetAlpha(image, 0);
    copy->SetActive(true);
    self->showMask();

    auto trans = copy->GetTransform();
    // The scale goes to 1.4, back to 1 and up to 1.2 in steps of 0.1 seconds, with the fade-in
    // beside the first step. After a pause of 0.3 seconds the flight starts, about 0.6 seconds in.
    auto seq = engine::tween::NewSequence();
    seq->Insert(0, engine::tween::Scale(trans, {1.4f, 1.4f, 1}, 0.1f))
        .Append(engine::tween::Scale(trans, {1, 1, 1}, 0.1f))
        .Append(engine::tween::Scale(trans, {1.2f, 1.2f, 1}, 0.1f));
    if (image) seq->Insert(0, engine::tween::Fade(image, 1.0f, 0.1f));
    seq->AppendInterval(0.3f);
    auto site = self->_view->cupsiteTrans;
    // The panel, the copy and the target are tested again because any of them may have gone while
    // the sequence ran.
    seq->AppendCallback([weak, copy, site] {
        auto panel = weak.lock();
        if (!panel || !copy || !site) return;
        panel->Start(MyTools::IE_Move(
            0.4f, copy->GetTransform(), site,
            [weak, copy] {
                if (copy) engine::Destroy(copy);
                auto landed = weak.lock();
                if (!landed || !landed->_view || !copy) return;
                landed->_flyingCup = nullptr;
                if (auto cupImage = landed->_view->cupImage) {
                    auto animator = cupImage->GetGameObject()->GetComponent<engine::Animator>();
                    if (animator) MyTools::PlayAnimarion(animator, "Cup_In", nullptr);
                    PlayEffect(Child(cupImage->GetGameObject(), "out_effect"));
                }
                landed->Start(IE_DoGetWinCup(weak, 0));
            },
            1.0f));
    });
}

// Plays the win bar from the count before the latest win to the present one, then refreshes the
// cup and starts the gift display if one is due.
engine::Routine DailyChallengePanel::IE_DoGetWinCup(Weak weak, float delay) {
    co_await engine::WaitSeconds{delay};
    auto self = weak.lock();
    if (!self || self->isDestroyed() || !self->_view || !self->_challengeData) co_return;
    const int gap = self->_challengeData->ChallengeWinsGap();
    const int last = self->_challengeData->ShowChallengeLastWin();
    if (self->_view->vicProgress)
        self->_view->vicProgress->SetText(std::to_string(last) + "/" + std::to_string(gap));
    // Shared by the tween's end and the case without a slider. The gift picture update is forced,
    // since a pending gift would otherwise block it.
    auto done = [weak] {
        auto panel = weak.lock();
        if (!panel) return;
        panel->RefreshWinCupNum();
        panel->RefreshWinCupGift(true);
        if (panel->NeedShowWinLevelGift()) panel->Start(IE_showWinLevelReward(weak, 0));
    };
    if (!self->_view->vic_slider) {
        done();
        co_return;
    }
    self->_view->vic_slider->SetValue(Ratio(last, gap));
    // A due gift fills the bar completely, whatever the present count says. With a last count of 4
    // and a gap of 5 it runs from 0.8 to 1, and RefreshWinCupNum then sets the real share.
    const float target =
        self->NeedShowWinLevelGift() ? 1.0f : Ratio(self->_challengeData->ShowChallengeWin(), gap);
    engine::tween::Value(self->_view->vic_slider, target, 0.3f)->OnComplete(done);
}

// Shows one pending win gift. The _giftShowing flag is raised before the wait for the display, so
// a second start during that wait leaves at once and the same gift is not shown twice.
engine::Routine DailyChallengePanel::IE_showWinLevelReward(Weak weak, float delay) {
    co_await engine::WaitSeconds{delay};
    {
        auto self = weak.lock();
        if (!self || self->_giftShowing) co_return;
        self->_giftShowing = true;
    }
    engine::WaitUntil free{[] { return !RewardDisplayBusy(); }};
    co_await std::move(free);
    auto self = weak.lock();
    if (!self || self->isDestroyed() || !self->_challengeData) co_return;
    // The gift may have been cleared during the wait. The flag has to drop here, or
    // ShowPendingGift would refuse later gifts.
    if (!self->NeedShowWinLevelGift()) {
        self->_giftShowing = false;
        co_return;
    }
    // The order matters: the pending gift is cleared first, so that the unforced picture refresh
    // is not blocked by it, and the flag drops before ShowPendingGift, which does nothing while it
    // is set.
    auto ended = [weak] {
        auto panel = weak.lock();
        if (!panel || !panel->_challengeData) return;
        panel->_challengeData->ClearPendingWinLevelGift();
        panel->_giftShowing = false;
        panel->RefreshWinCupGift(false);
        // A gift left over from an earlier run comes next.
        panel->ShowPendingGift();
    };
    self->OpenRewardDisplay(static_cast<int>(EGetRewardFrom::WinDailyChallenges),
                            {self->_challengeData->PendingWinLevelGift()}, ended, 0);
}

// Starts the display when a gift is due, none is being shown and the panel is open or asked to
// open. Since it tests all this itself, it can be called repeatedly.
void DailyChallengePanel::ShowPendingGift() {
    if (NeedShowWinLevelGift() && !_giftShowing && (isOpened() || requestOpened()))
        Start(IE_showWinLevelReward(SharedSelf<DailyChallengePanel>(), 0));
}

// Turns the reward triples into units and opens the reward panel with them. If it cannot open,
// endCall is run here and the result is false, so the flags that callers reset in endCall do not
// stay set.
bool DailyChallengePanel::OpenRewardDisplay(int source, const std::vector<engine::Vector3>& rewards,
                                            std::function<void()> endCall, int intArg) {
    std::vector<RewardDataUnit> units;
    for (const auto& reward : rewards)
        units.push_back(RewardDataUnit::FromTriple(reward));
    auto ui = Zanvo::Z::UIModule();
    // The units are moved, but endCall is copied because the failure path below still needs it.
    CommonRewardArgs args(static_cast<EGetRewardFrom>(source), std::move(units), endCall, intArg, "");
    if (ui && ui->OpenPanel<CommonRewardPanel>(false, nullptr, {args})) return true;
    Zanvo::Z::LogError("[DailyChallengePanel] the reward display could not open");
    if (endCall) endCall();
    return false;
}

void DailyChallengePanel::showMask() {
    if (!_view || !_view->newMask) return;
    auto mask = _view->newMask;
    // Made transparent before it is switched on, so the mask does not flash at an earlier alpha.
    SetAlpha(mask, 0);
    mask->GetGameObject()->SetActive(true);
    auto seq = engine::tween::NewSequence();
    // Darkens to 0.8 alpha over 0.4 seconds, holds until 0.5, clears by 0.8 seconds and then
    // switches the mask object off.
    seq->Insert(0, engine::tween::Fade(mask, 0.8f, 0.4f))
        .AppendInterval(0.1f)
        .Insert(0.5f, engine::tween::Fade(mask, 0.0f, 0.3f))
        .AppendCallback([mask] { GameObjectExtend::ActiveSelf(mask->GetGameObject(), false); });
}

}  // namespace solitaire
