/*
 * Presents a won deal: it credits the coins, shows the result, animates the experience bar, hands
 * out level gifts and then lets an ad through. Open stores the result and starts timed routines,
 * which run on the application entry and reach the panel through a weak pointer and the number of
 * the opening. The steps meet in shared flags: _giftsPending marks gifts not yet queued,
 * _bShowGiftPanel a gift panel on show, and _canShowNgsAd opens the gate for the ad. Texts and bar
 * are written to whichever view is current, so the screen may turn at any step.
 */
#include "screens/win_panel.h"

#include <algorithm>
#include <any>

#include "app/archive/archive.h"
#include "app/records/card_style_data_dict.h"
#include "app/records/item_data.h"
#include "app/records/level_exp_data.h"
#include "app/tables/e_text.h"
#include "app/ui/click_binding.h"
#include "app/ui/tools.h"
#include "app/utilities/i_resource_event.h"
#include "app/utilities/my_tools.h"
#include "engine/assets/component_types.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/audio/z_audio_module.h"
#include "framework/core/z_tools.h"
#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"
#include "game/data/game_mode_extend.h"
#include "game/data/game_play_module.h"
#include "game/flow/game_play_manager.h"
#include "screens/click_sound.h"
#include "screens/common_reward_panel.h"
#include "screens/record_panel.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/game/iap_product.h"
#include "sdk/operations/kzc_ops_node.h"

namespace solitaire {
namespace {

std::string NodeName(Kuzo::KZCOPSNode node) {
    return std::string(Kuzo::NameOf(node));
}

// Passes over a missing text, so callers can hand in view fields and ChildText results unchecked.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

// The path is looked up below the row; a missing row, child or text component gives null.
engine::Ref<engine::Text> ChildText(const engine::Ref<engine::GameObject>& row, const char* path) {
    auto child = row ? row->Find(path) : nullptr;
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

std::shared_ptr<GamePlayManager> PlayManager() {
    auto module = Zanvo::Z::Module<GamePlayModule>();
    return module ? module->PlayManager() : nullptr;
}

}  // namespace

void WinPanelView::RegisterType() {
    engine::ComponentTypes::Register<WinPanelView>("WinPanelView");
}

WinPanel::WinPanel() : PortraitLandscapePanel(Tools::GetAddress("winPanel", EAsset::Panel)) {}

// 30 of 100 reads "30/100"; at the top level the gap is left out and it reads "30/Max".
std::string WinPanel::ExpText(int32_t exp, int32_t gap, bool topLevel) {
    return std::to_string(exp) + (topLevel ? std::string("/Max") : "/" + std::to_string(gap));
}

// 30 of 120 gives 0.25. The top level and a gap of 0 or less give a full bar, which also avoids
// dividing by zero; the clamp keeps experience beyond the gap at 1.
float WinPanel::ExpFraction(int32_t exp, int32_t gap, bool topLevel) {
    if (topLevel || gap <= 0) return 1.0f;
    return std::clamp(static_cast<float>(exp) / static_cast<float>(gap), 0.0f, 1.0f);
}

// The panel keeps only a weak reference to the level data: while the object lives it is reused,
// and once it has gone it is fetched from the archive again. The result may be null, so callers
// check it.
std::shared_ptr<LevelExpData> WinPanel::levelExpData() {
    if (auto kept = _levelExpData.lock()) return kept;
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    auto fetched = archive ? archive->GameLevelData() : nullptr;
    _levelExpData = fetched;
    return fetched;
}

// Routines run on the application entry, not on the panel, so they can go on after the panel has
// closed. That is why they take a weak pointer and check it after each wait. Without an entry the
// routine is dropped.
void WinPanel::Start(engine::Routine routine) {
    if (auto entry = Zanvo::ZEntry::instance()) entry->StartRoutine(std::move(routine));
}

// --- opening and closing

void WinPanel::Open(bool direct, const Zanvo::ZPanelArgs& args) {
    PortraitLandscapePanel::Open(direct, args);
    const auto* arg = args.empty() ? nullptr : std::any_cast<WinArgStruct>(&args[0]);
    if (!arg) {
        Zanvo::Z::LogError("请传入胜利面板参数");
        return;
    }
    // Delayed steps capture this number and check it through Current before they act, so a step
    // left over from an earlier victory does not touch this one.
    ++_generation;
    _canShowNgsAd = false;
    _continueReady = false;
    _data = *arg;
    auto exp = levelExpData();
    // Set when this win raised the level. It stays set until showGiftPanel runs, from the end of
    // the level-up clip or from Close, whichever comes first.
    _giftsPending = exp && exp->OldLevel() < exp->Level();
    // Needs _data, and must come before the refresh, which reads the coin total from the archive
    // and would otherwise show it without this win.
    CreditWinCoins();
    RefreshView(nullptr, nullptr);

    std::weak_ptr<WinPanel> weak = SharedSelf<WinPanel>();
    if (_view) {
        // The animator itself is captured, so the idle clip starts on the one that played the
        // entrance, even if the view has changed since.
        engine::Ref<engine::Animator> main = _view->mainAC;
        MyTools::PlayAnimarion(main, "winPannel_In", [main] {
            if (!main) return;
            main->SetEnabled(true);
            main->Play("winPanel_idle", 0, 0);
        });
        if (_view->caiDai) _view->caiDai->Play();
        if (_view->continue_button) _view->continue_button->SetEnabled(false);
    }
    const uint32_t generation = _generation;
    // Sets the flag as well as the button: a view brought in later takes its button state from the
    // flag in InitView.
    Start(IE_DelayFunc(kContinueDelay, [weak, generation] {
        auto self = weak.lock();
        if (!self || !self->Current(generation)) return;
        self->_continueReady = true;
        if (self->_view && self->_view->continue_button) self->_view->continue_button->SetEnabled(true);
    }));
}

void WinPanel::Opened() {
    PortraitLandscapePanel::Opened();
    // The canvas has its size by now, also at the first opening.
    if (_view) AdapteBG();
    if (auto audio = Zanvo::Z::AudioModule()) audio->Play(kOpenSound);
    if (CheckDailyRewardPop) CheckDailyRewardPop();
}

void WinPanel::Close(bool direct) {
    PortraitLandscapePanel::Close(direct);
    // The level-up clip has not reached its end: its gifts go out now, so that none is lost.
    if (_giftsPending) showGiftPanel();
    // From here on the result is blank, so a handler that needs the game mode has to read it
    // before it closes the panel.
    _data = WinArgStruct{};
}

void WinPanel::CreditWinCoins() {
    // Puzzle activity wins get no coins here, and a result of 0 or fewer coins changes and reports
    // nothing.
    if (GameModeExtend::IsPuzzleActivity(_data.gameMode) || _data.coin <= 0) return;
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    if (!archive || !archive->ItemDict()) return;
    const int32_t total = archive->ItemDict()->ModifyItemNum(EItem::Coin, _data.coin);
    auto reporter = IResourceEvent::Current();
    // The coins are already booked at this point; a negative total or a missing reporter only
    // skips the report.
    if (total < 0 || !reporter) return;
    reporter->CommonResGet(Kuzo::KZCResType::coin,
                           GameModeExtend::IsDailyChallenge(_data.gameMode)
                               ? Kuzo::KZCResGetFrom::dailyChallenge
                               : Kuzo::KZCResGetFrom::mainGame,
                           _data.coin, total, {});
}

// --- the views

void WinPanel::BindView(bool on) {
    auto self = SharedSelf<WinPanel>();
    BindClick(_view->continue_button, self, &WinPanel::OnClickContinue, on);
    BindClick(_view->close_button, self, &WinPanel::OnClickClose, on);
    BindClick(_view->noads_button, self, &WinPanel::OnClickNoAds, on);
    BindClick(_view->coinAds_button, self, &WinPanel::OnClickVideoCoin, on);
}

void WinPanel::InitView() {
    BindView(true);
    if (_view->noads_button) _view->noads_button->GetGameObject()->SetActive(false);
    // The view may be created before or after the continue delay has run out, so the button
    // follows the flag.
    if (_view->continue_button) _view->continue_button->SetEnabled(_continueReady);
}

void WinPanel::ReleaseView() {
    BindView(false);
}

void WinPanel::InitLanguageText(const engine::Ref<WinPanelView>& view) {
    SetText(view->title_text, LanguageText(EText::Victory));
    SetText(view->time_caption, LanguageText(EText::Time));
    SetText(view->step_caption, LanguageText(EText::Moves));
    SetText(view->score_caption, LanguageText(EText::Score));
    SetText(view->reward_caption, LanguageText(EText::Reward));
    SetText(view->continue_text, LanguageText(EText::Continue));
}

void WinPanel::RefreshView(const engine::Ref<WinPanelView>& left, const engine::Ref<WinPanelView>& entered) {
    if (!_view) return;
    SetText(_view->time_text, RecordPanel::FormatTime(_data.time));
    SetText(_view->step_text, std::to_string(_data.step));
    SetText(_view->score_text, std::to_string(_data.score));
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    SetText(
        _view->coin_text,
        std::to_string(archive && archive->ItemDict() ? archive->ItemDict()->GetItemNum(EItem::Coin) : 0));
    SetText(_view->reward_coin_text, "+" + std::to_string(_data.coin));
    refreshDescription();
    // Open passes two nulls: the bar and gift start from the state before the win and the
    // animation is launched. On a change of view the reached state is shown at once, so that the
    // animation is not launched a second time.
    if (!left && !entered) {
        initExpProgress();
        initLevelGift();
    } else {
        updateExpProgress();
        refreshLevelGift();
    }
    LoadBg();
    AdapteBG();
}

// The index ties this list to the rows of desList and to the amounts below: 0 the win itself, 1
// time, 2 moves, 3 first win. Only rows 1 and 2 have a number put into their text.
void WinPanel::refreshDescription() {
    static constexpr EText kNames[] = {EText::winDes, EText::completeInTime, EText::completeInStep,
                                       EText::firstWin};
    const auto& rows = _view->desList;
    for (size_t i = 0; i < rows.size() && i < std::size(kNames); ++i) {
        const int id = static_cast<int>(kNames[i]);
        SetText(ChildText(rows[i], "name"), i == 1   ? Zanvo::ZTools::GetLanguageText(id, _data.time)
                                            : i == 2 ? Zanvo::ZTools::GetLanguageText(id, _data.step)
                                                     : Zanvo::ZTools::GetLanguageText(id));
    }
    // The optional rows are hidden first, since the view may still show those of an earlier
    // victory; each part of the new experience then brings back its own row.
    Show(_view->timeDes, false);
    Show(_view->stepDes, false);
    Show(_view->firstWinDes, false);
    auto exp = levelExpData();
    if (!exp) return;
    // A view with fewer rows simply leaves out the amounts it has no place for.
    auto amount = [&](size_t row, int32_t value) {
        if (row < rows.size()) SetText(ChildText(rows[row], "img_crown/exp_num"), std::to_string(value));
    };
    for (const auto& part : exp->NewExpList()) {
        switch (part.eCondition) {
            case ELevelExpCondition::NON:
                amount(0, part.eExpNum);
                break;
            case ELevelExpCondition::TIME:
                Show(_view->timeDes, true);
                amount(1, part.eExpNum);
                break;
            case ELevelExpCondition::STEP:
                Show(_view->stepDes, true);
                amount(2, part.eExpNum);
                break;
            case ELevelExpCondition::FIRSTWIN:
                Show(_view->firstWinDes, true);
                amount(3, part.eExpNum);
                break;
        }
    }
}

// --- the experience bar

void WinPanel::updateExpText(bool now) {
    auto exp = levelExpData();
    if (!exp || !_view) return;
    const bool top = exp->Level() >= exp->MaxLevel();
    SetText(_view->levelExp, now ? ExpText(exp->CurExp(), exp->NextLevelGap(), top)
                                 : ExpText(exp->OldExp(), exp->OldLevelGap(), top));
}

// Writes experience text, level number and bar together for one of two states: the one before the
// win (now is false) or the one reached by it (now is true). Taking all three from the same state
// keeps the bar in step with the level beside it.
void WinPanel::ShowLevel(bool now) {
    auto exp = levelExpData();
    if (!exp || !_view) return;
    updateExpText(now);
    const int32_t level = now ? exp->Level() : exp->OldLevel();
    SetText(_view->levelNum, Zanvo::ZTools::GetLanguageText(static_cast<int>(EText::levelDes), level));
    if (_view->expSlider)
        _view->expSlider->SetValue(
            now ? ExpFraction(exp->CurExp(), exp->NextLevelGap(), level >= exp->MaxLevel())
                : ExpFraction(exp->OldExp(), exp->OldLevelGap(), level >= exp->MaxLevel()));
}

// Shows the state before the win and lets the bar start moving kBarDelay seconds later.
void WinPanel::initExpProgress() {
    ShowLevel(false);
    Start(refreshExpProgress(SharedSelf<WinPanel>(), _generation, kBarDelay));
}

void WinPanel::updateExpProgress() {
    ShowLevel(true);
}

// The weak pointer is locked only after the wait, so the delay does not keep the panel alive. A
// panel that is gone or has been opened for another victory gets no animation.
engine::Routine WinPanel::refreshExpProgress(std::weak_ptr<WinPanel> weak, uint32_t generation, float delay) {
    co_await engine::WaitSeconds{delay};
    auto self = weak.lock();
    if (self && self->Current(generation)) self->StartBarAnimation();
}

void WinPanel::StartBarAnimation() {
    auto exp = levelExpData();
    if (!exp) return;
    // The fraction the bar ends at, measured against the gap of the level reached, not of the one
    // left.
    const float target = ExpFraction(exp->CurExp(), exp->NextLevelGap(), exp->Level() >= exp->MaxLevel());
    std::weak_ptr<WinPanel> weak = SharedSelf<WinPanel>();
    const uint32_t generation = _generation;
    // The bar of whichever view is current when the tween steps.
    auto bar = [weak]() -> engine::Ref<engine::Slider> {
        auto self = weak.lock();
        return self && self->_view ? self->_view->expSlider : nullptr;
    };
    auto barTo = [bar](float value, float duration) {
        return engine::tween::To(
            [bar] {
                auto slider = bar();
                return slider ? slider->Value() : 0.0f;
            },
            [bar](float v) {
                if (auto slider = bar()) slider->SetValue(v);
            },
            value, duration);
    };
    // Starts the routine that waits for the ad gate; the ad itself may come much later, after the
    // gifts.
    auto afterWin = [weak, generation] {
        auto self = weak.lock();
        if (self && self->Current(generation)) self->Start(IE_OpenNgsAdAfterWin(weak, generation));
    };
    auto sequence = engine::tween::NewSequence();
    // With a level-up the bar fills to 1 in 0.3 s, OnLevelUpStep runs at 0.3 s, and the second
    // tween takes it to the target from 1.5 s to 1.8 s. There is one fill however many levels were
    // gained. The ad gate is not opened here, because that is up to the gift steps.
    if (exp->OldLevel() < exp->Level()) {
        sequence->Insert(0, barTo(1, 0.3f));
        sequence->InsertCallback(0.3f, [weak, generation] {
            auto self = weak.lock();
            if (self && self->Current(generation)) self->OnLevelUpStep();
        });
        sequence->Insert(1.5f, barTo(target, 0.3f));
        sequence->InsertCallback(1.8f, afterWin);
        return;
    }
    // Within one level a single tween is enough: from 30/120 to 60/120 the bar moves from 0.25 to
    // 0.5 in half a second. No gifts are due, so the callback opens the ad gate itself.
    sequence->Append(barTo(target, 0.5f));
    sequence->AppendCallback([weak, generation, afterWin] {
        auto self = weak.lock();
        if (!self || !self->Current(generation)) return;
        self->updateExpProgress();
        self->refreshLevelGift();
        self->_canShowNgsAd = true;
        afterWin();
    });
}

// Switches the texts and the gift to the level reached while the level-up clip plays, and queues
// the gifts when it ends. Without a view it does nothing; the gifts then stay pending and go out
// in Close.
void WinPanel::OnLevelUpStep() {
    if (!_view) return;
    std::weak_ptr<WinPanel> weak = SharedSelf<WinPanel>();
    const uint32_t generation = _generation;
    // The pending flag is tested at the end of the clip because Close may have handed the gifts
    // out by then; without the test they would be queued twice.
    MyTools::PlayAnimarion(_view->levelAC, "level_up", [weak, generation] {
        auto self = weak.lock();
        if (self && self->Current(generation) && self->_giftsPending) self->showGiftPanel();
    });
    if (_view->expSlider) _view->expSlider->SetValue(0);
    updateExpProgress();
    refreshLevelGift();
}

// --- level gifts

bool WinPanel::showGiftPanel() {
    // Clearing the flag first makes this the only hand-out for the victory.
    _giftsPending = false;
    _canShowNgsAd = true;
    _bShowGiftPanel = false;
    auto exp = levelExpData();
    if (!exp) return false;
    bool queued = false;
    // Covers every level gained, not only the last. From level 4 to 6 with awards for 6 alone,
    // level 5 is skipped, 6 is queued and the ad gate is shut.
    for (int32_t level = exp->OldLevel() + 1; level <= exp->Level(); ++level) {
        if (exp->GetLevelAward(level).empty()) continue;
        _giftLevels.push_back(level);
        _canShowNgsAd = false;
        queued = true;
    }
    // Started even with nothing queued; the routine then finds no panel to wait for and leaves the
    // gate open.
    Start(IE_ShowLevelGiftPanel(SharedSelf<WinPanel>(), _generation));
    return queued;
}

// Works off the queued levels one panel at a time: it opens the next one only while
// _bShowGiftPanel is false and otherwise looks again in the next frame. When the last panel has
// closed, it opens the ad gate.
engine::Routine WinPanel::IE_ShowLevelGiftPanel(std::weak_ptr<WinPanel> weak, uint32_t generation) {
    {
        auto self = weak.lock();
        if (!self) co_return;
        if (!self->_giftLevels.empty()) co_await engine::NextFrame{};
    }
    // The gifts belong to the player: the queue is worked off whatever victory follows.
    while (true) {
        auto self = weak.lock();
        if (!self || self->_giftLevels.empty()) break;
        if (!self->_bShowGiftPanel) {
            const int32_t level = self->_giftLevels.front();
            self->_giftLevels.pop_front();
            self->OpenLevelGiftPanel(level);
        }
        if (self->_giftLevels.empty()) break;
        // Releases the panel before the wait, so that this loop does not keep it alive from frame
        // to frame.
        self.reset();
        co_await engine::NextFrame{};
    }
    // The loop ends as soon as the last gift is opened, so its closing is awaited separately. A
    // panel that no longer exists ends the wait too.
    engine::WaitUntil lastClosed{[weak] {
        auto self = weak.lock();
        return !self || !self->_bShowGiftPanel;
    }};
    co_await std::move(lastClosed);
    auto self = weak.lock();
    // The gifts are handed out whatever the generation, but the gate belongs to one victory and
    // must not be opened for a later one.
    if (self && self->Current(generation)) self->_canShowNgsAd = true;
}

void WinPanel::OpenLevelGiftPanel(int32_t level) {
    auto exp = levelExpData();
    auto ui = Zanvo::Z::UIModule();
    if (!exp || !ui) return;
    // Both flags are set before the panel opens, so the queue and the ad already wait when it
    // appears.
    _bShowGiftPanel = true;
    _canShowNgsAd = false;
    std::vector<RewardDataUnit> rewards;
    for (const auto& award : exp->GetLevelAward(level))
        rewards.push_back(RewardDataUnit::FromTriple(award));
    // Captures nothing and looks the win panel up when it is called, so the reward panel does not
    // hold on to it.
    auto endCall = [] {
        auto registry = Zanvo::Z::UIModule();
        if (auto panel = registry ? registry->GetPanel<WinPanel>() : nullptr) panel->bShowGiftPanel(false);
    };
    auto args = std::make_shared<CommonRewardArgs>(EGetRewardFrom::LevelUpdate, std::move(rewards), endCall,
                                                   level, std::string());
    ui->OpenPanel<CommonRewardPanel>(false, nullptr, {args});
    exp->DoClaimLevelAward(level, false);
}

// Waits until the gate opens, the panel is gone or another victory has replaced this one. The wait
// ends in all three cases, so the state is checked again below and the ad is shown only in the
// first.
engine::Routine WinPanel::IE_OpenNgsAdAfterWin(std::weak_ptr<WinPanel> weak, uint32_t generation) {
    engine::WaitUntil gate{[weak, generation] {
        auto self = weak.lock();
        return !self || !self->Current(generation) || self->_canShowNgsAd;
    }};
    co_await std::move(gate);
    auto self = weak.lock();
    if (self && self->Current(generation)) Kuzo::KuzoSDK::AdNgsShow(NodeName(Kuzo::KZCOPSNode::n_afterWin));
}

// The action is taken by value, so it lives in the routine until the delay is over; an empty one
// is passed over.
engine::Routine WinPanel::IE_DelayFunc(float delay, std::function<void()> action) {
    co_await engine::WaitSeconds{delay};
    if (action) action();
}

// --- the next level's gift

void WinPanel::initLevelGift() {
    // Before the animation the gift is that of the level after the old one: at old level 4 it
    // shows the award for 5. refreshLevelGift counts from the level reached instead.
    if (auto exp = levelExpData()) ShowLevelGift(exp->OldLevel() + 1);
}

void WinPanel::refreshLevelGift() {
    if (auto exp = levelExpData()) ShowLevelGift(exp->Level() + 1);
}

// Hides the gift when the level lies beyond the highest or has no award. Otherwise it shows the
// gift, closes its tip and fills the tip's slots with the award pictures.
void WinPanel::ShowLevelGift(int32_t level) {
    auto exp = levelExpData();
    if (!_view || !_view->gift || !exp) return;
    const auto& gift = _view->gift;
    if (level > exp->MaxLevel()) {
        gift->SetActive(false);
        return;
    }
    const auto awards = exp->GetLevelAward(level);
    if (awards.empty()) {
        gift->SetActive(false);
        return;
    }
    gift->SetActive(true);
    auto tip = gift->Find("tip");
    if (!tip) return;
    tip->SetActive(false);
    const auto slots = tip->Children();
    // With three slots and two awards the third slot is hidden; awards beyond the number of slots
    // are not shown.
    for (size_t i = 0; i < slots.size(); ++i) {
        const auto& slot = slots[i];
        if (!slot) continue;
        slot->SetActive(i < awards.size());
        if (i < awards.size()) setAwardImg(slot->GetComponent<engine::Image>(), awards[i]);
    }
}

void WinPanel::setAwardImg(const engine::Ref<engine::Image>& image, const engine::Vector3& award) {
    const auto unit = RewardDataUnit::FromTriple(award);
    const int type = static_cast<int>(unit.RewardType);
    auto sprite = _icons.Sprite(MyTools::getIconPath(type, unit.ItemID, unit.num));
    // Items and themes have different target widths, so the kind of reward picks the width.
    RewardIcons::Fit(image, sprite, unit.RewardType == ERewardType::Item ? kItemIconWidth : kThemeIconWidth);
}

void WinPanel::onClickGiftButton() {
    // The tip is looked up on the current view at each call, so this also works after a change of
    // view.
    if (auto tip = _view && _view->gift ? _view->gift->Find("tip") : nullptr) tip->SetActive(true);
}

void WinPanel::onCancleClickGiftButton() {
    if (auto tip = _view && _view->gift ? _view->gift->Find("tip") : nullptr) tip->SetActive(false);
}

// --- the background

void WinPanel::LoadBg() {
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    auto row = archive && archive->GameBgDataDict() ? archive->GameBgDataDict()->curStyleRowData() : nullptr;
    if (!row) return;
    std::weak_ptr<WinPanel> weak = SharedSelf<WinPanel>();
    // The target is passed as a lookup instead of an image, so that it gives the current view's
    // image, or null once the panel is gone.
    _bgPicture.Load(row->sprite, [weak]() -> engine::Ref<engine::Image> {
        auto self = weak.lock();
        return self && self->_view ? self->_view->_bg : nullptr;
    });
}

void WinPanel::AdapteBG() {
    // Callers must have checked _view. The background becomes a square on the canvas's longer
    // side: 1080 x 1920 gives 1920 x 1920, which covers the canvas in both directions.
    auto bg = _view->_bg;
    auto canvasRect = canvas() ? canvas()->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    auto rect = bg ? bg->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!canvasRect || !rect) return;
    const auto area = canvasRect->GetRect();
    const float side = std::max(area.width, area.height);
    rect->SetSizeDelta({side, side});
}

// --- buttons

void WinPanel::OnClickContinue() {
    PlayClickSound();
    Kuzo::KuzoSDK::AdNgsShow(NodeName(Kuzo::KZCOPSNode::n_lvContinue));
    // A main mode deals again in the same mode, the guide goes on to Main_Winning, and other modes
    // leave the game. The panel is closed last because Close clears the game mode read here.
    if (GameModeExtend::IsMain(_data.gameMode)) {
        if (auto manager = PlayManager()) manager->NewLayout(_data.gameMode);
    } else if (_data.gameMode == EGameMode::NewGuide) {
        if (auto manager = PlayManager()) manager->NewLayout(EGameMode::Main_Winning);
    } else if (auto module = Zanvo::Z::Module<GamePlayModule>()) {
        module->QuitGame();
    }
    if (auto ui = Zanvo::Z::UIModule()) ui->ClosePanel<WinPanel>(false);
}

void WinPanel::OnClickClose() {
    PlayClickSound();
    if (auto module = Zanvo::Z::Module<GamePlayModule>()) module->QuitGame();
    if (auto ui = Zanvo::Z::UIModule()) ui->ClosePanel<WinPanel>(false);
}

void WinPanel::OnClickVideoCoin() {
    std::weak_ptr<WinPanel> weak = SharedSelf<WinPanel>();
    Kuzo::KuzoSDK::AdVideoShow(NodeName(Kuzo::KZCOPSNode::v_getCoin_win), [weak](bool isComplete) {
        if (auto self = weak.lock()) self->OnGetCoin(isComplete);
    });
}

void WinPanel::OnGetCoin(bool isComplete) {
    // A video that was not completed pays nothing.
    if (!isComplete) return;
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    if (!archive || !archive->ItemDict()) return;
    const int32_t total = archive->ItemDict()->ModifyItemNum(EItem::Coin, kVideoCoins);
    // The counter rolls to the new total in 0.2 s; the coins are already in the archive, so a
    // missing text loses only the effect.
    if (_view && _view->coin_text)
        engine::tween::TypeText(_view->coin_text, std::to_string(total), 0.2f, true,
                                engine::tween::Scramble::Numerals);
}

void WinPanel::OnClickNoAds() {
    // Keeps a player who already has ads removed from starting another purchase.
    if (Kuzo::KuzoSDK::UserHasRemoveAds()) return;
    std::weak_ptr<WinPanel> weak = SharedSelf<WinPanel>();
    Kuzo::IapProduct::RemoveAds.Buy([weak](bool bought) {
        if (auto self = weak.lock()) self->RefreshNoAdsBtn(bought);
    });
}

// The purchase result is not read: the button follows the SDK's own answer on whether ads are
// removed.
void WinPanel::RefreshNoAdsBtn(bool) {
    if (_view && _view->noads_button)
        _view->noads_button->GetGameObject()->SetActive(!Kuzo::KuzoSDK::UserHasRemoveAds());
}

}  // namespace solitaire
