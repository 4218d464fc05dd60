#include "features/daily_reward_panel.h"

#include <cstdio>
#include <string>

#include "app/archive/archive.h"
#include "app/tables/e_text.h"
#include "app/ui/click_binding.h"
#include "app/ui/tools.h"
#include "engine/assets/component_types.h"
#include "engine/core/clock.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "features/daily_reward/daily_reward_module.h"
#include "framework/entry/z.h"
#include "screens/click_sound.h"

namespace solitaire {
namespace {

const std::vector<std::shared_ptr<DailyRewardItem>> kNoSlots;

std::shared_ptr<ItemDataDict> Items() {
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    return archive ? archive->ItemDict() : nullptr;
}

// The slots of one set: slot k shows entry k, the others are hidden.
void FillSet(const std::vector<std::shared_ptr<DailyRewardItem>>& slots,
             const std::shared_ptr<DailyRewardData>& set, const std::shared_ptr<engine::SpriteAtlas>& atlas,
             bool today, bool received, const char* shortError) {
    static const std::vector<DailyRewardItemData> kNone;
    const auto& entries = set ? set->GetRewardDatas() : kNone;
    if (slots.size() < entries.size()) Zanvo::Z::LogError(shortError);
    for (size_t k = 0; k < slots.size(); ++k) {
        slots[k]->SetActive(k < entries.size());
        if (k < entries.size()) slots[k]->SetItem(atlas, entries[k], today, received);
    }
}

}  // namespace

void DailyRewardPanelView::RegisterType() {
    engine::ComponentTypes::Register<DailyRewardPanelView>("DailyRewardPanelView");
    DailyRewardItemView::RegisterType();
}

DailyRewardPanel::DailyRewardPanel()
    : PortraitLandscapePanel(Tools::GetAddress("dailyRewardPanel", EAsset::Panel)) {}

void DailyRewardPanel::ZStart() {
    PortraitLandscapePanel::ZStart();
    _module = Zanvo::Z::Module<DailyRewardModule>();
    _slots.clear();
    for (const auto& v : {_portrait, _landscape}) {
        if (!v) continue;
        auto& slots = _slots.emplace_back();
        slots.owner = v;
        auto wrap = [this](const engine::Ref<engine::GameObject>& content,
                           std::vector<std::shared_ptr<DailyRewardItem>>& list) {
            for (int32_t k = 0; content && k < kSlotCount && k < content->ChildCount(); ++k) {
                auto item = Zanvo::Make<DailyRewardItem>(content->Child(k));
                AddToDirveList(item);
                list.push_back(item);
            }
        };
        wrap(v->today_content, slots.today);
        wrap(v->tomorrow_content, slots.tomorrow);
    }
}

void DailyRewardPanel::ZDestroy() {
    if (isDestroyed()) return;
    Listen(false);
    PortraitLandscapePanel::ZDestroy();
    _slots.clear();
    _module = nullptr;
}

const DailyRewardPanel::ViewSlots* DailyRewardPanel::SlotsOf(
    const engine::Ref<DailyRewardPanelView>& v) const {
    for (const auto& slots : _slots)
        if (slots.owner == v) return &slots;
    return nullptr;
}

const std::vector<std::shared_ptr<DailyRewardItem>>& DailyRewardPanel::TodayItems(
    const engine::Ref<DailyRewardPanelView>& v) const {
    const auto* slots = SlotsOf(v);
    return slots ? slots->today : kNoSlots;
}

const std::vector<std::shared_ptr<DailyRewardItem>>& DailyRewardPanel::TomorrowItems(
    const engine::Ref<DailyRewardPanelView>& v) const {
    const auto* slots = SlotsOf(v);
    return slots ? slots->tomorrow : kNoSlots;
}

void DailyRewardPanel::InitLanguageText(const engine::Ref<DailyRewardPanelView>& view) {
    if (view->title_text) view->title_text->SetText(LanguageText(EText::DailyReward));
    if (view->today_text) view->today_text->SetText(LanguageText(EText::Today));
    if (view->tomorrow_text) view->tomorrow_text->SetText(LanguageText(EText::Tomorrow));
    if (view->receive_text) view->receive_text->SetText(LanguageText(EText::Receive));
}

void DailyRewardPanel::BindView(bool on) {
    auto self = SharedSelf<DailyRewardPanel>();
    BindClick(_view->close_button, self, &DailyRewardPanel::OnClickClose, on);
    BindClick(_view->receive_button, self, &DailyRewardPanel::OnClickReceive, on);
}

void DailyRewardPanel::InitView() {
    BindView(true);
}

void DailyRewardPanel::ReleaseView() {
    BindView(false);
}

void DailyRewardPanel::RefreshView(const engine::Ref<DailyRewardPanelView>& oldView,
                                   const engine::Ref<DailyRewardPanelView>& newView) {
    PortraitLandscapePanel::RefreshView(oldView, newView);
    InitData();
    UpdateTime();
}

void DailyRewardPanel::Listen(bool on) {
    auto self = SharedSelf<DailyRewardPanel>();
    if (auto items = Items()) {
        items->onItemChange.Remove(self, &DailyRewardPanel::OnItemChanged);
        if (on) items->onItemChange.Add(self, &DailyRewardPanel::OnItemChanged);
    }
    if (_module) {
        _module->onDayCross.Remove(self, &DailyRewardPanel::OnDayCross);
        if (on) _module->onDayCross.Add(self, &DailyRewardPanel::OnDayCross);
    }
}

void DailyRewardPanel::Open(bool direct, const Zanvo::ZPanelArgs& args) {
    PortraitLandscapePanel::Open(direct, args);
    InitData();
    if (auto items = Items(); items && _view && _view->coin_text)
        _view->coin_text->SetText(std::to_string(items->GetItemNum(EItem::Coin)));
    Listen(true);
    _autoClose = false;
    _updateTimer = 1;
    _autoCloseCount = kAutoCloseTicks;
    SetInput(true);
    UpdateTime();
}

void DailyRewardPanel::Close(bool direct) {
    PortraitLandscapePanel::Close(direct);
    Listen(false);
}

void DailyRewardPanel::ZUpdate() {
    PortraitLandscapePanel::ZUpdate();
    if (!isOpened() && !requestOpened()) return;
    _updateTimer -= engine::Time::DeltaTime();
    if (_updateTimer > 0) return;
    _updateTimer = 1;
    UpdateTime();
    if (!_autoClose) return;
    if (--_autoCloseCount > 0) return;
    _autoClose = false;
    if (auto ui = Zanvo::Z::UIModule()) ui->ClosePanel<DailyRewardPanel>(false);
}

void DailyRewardPanel::InitData() {
    if (!_module || !_view) return;
    const bool received = _module->isTodayReceive();
    FillSet(TodayItems(_view), _module->todayRewardData(), atlas(), true, received, "今日奖励展示数量不足");
    FillSet(TomorrowItems(_view), _module->tomorrowRewardData(), atlas(), false, received,
            "明日奖励展示数量不足");
    if (_view->receive_button) _view->receive_button->SetInteractable(!received);
}

void DailyRewardPanel::UpdateTime() {
    if (!_module || !_view || !_view->tomorrow_cd_text) return;
    int64_t left = (_module->tomorrow().Ticks() - engine::Clock::Current().Now().Ticks()) /
                   engine::DateTime::kTicksPerSecond;
    if (left < 0) left = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(left / 3600),
                  static_cast<int>(left / 60 % 60), static_cast<int>(left % 60));
    _view->tomorrow_cd_text->SetText(text);
}

void DailyRewardPanel::SetInput(bool on) {
    if (auto group = canvasGroup()) group->SetInteractable(on);
}

void DailyRewardPanel::OnClickReceive() {
    PlayClickSound();
    if (!_module || !_module->Receive()) return;
    if (_view && _view->receive_button) _view->receive_button->SetInteractable(false);
    SetInput(false);
    std::shared_ptr<engine::Sequence> last;
    for (const auto& slot : TodayItems(_view)) {
        if (!slot->active()) break;
        if (auto seq = slot->PlayReceive()) last = seq;
    }
    std::weak_ptr<DailyRewardPanel> weak = SharedSelf<DailyRewardPanel>();
    if (last)
        last->OnComplete([weak] {
            if (auto self = weak.lock()) self->TomorrowUnlock();
        });
    else
        TomorrowUnlock();
    _autoClose = true;
}

void DailyRewardPanel::TomorrowUnlock() {
    for (const auto& slot : TomorrowItems(_view)) {
        if (!slot->active()) break;
        slot->Unlock();
    }
    SetInput(true);
}

void DailyRewardPanel::OnClickClose() {
    PlayClickSound();
    if (auto ui = Zanvo::Z::UIModule()) ui->ClosePanel<DailyRewardPanel>(false);
}

void DailyRewardPanel::OnDayCross() {
    InitData();
}

void DailyRewardPanel::OnItemChanged(EItem item, int32_t, int32_t newCount) {
    if (item != EItem::Coin || !_view || !_view->coin_text) return;
    engine::tween::TypeText(_view->coin_text, std::to_string(newCount), 0.2f, false,
                            engine::tween::Scramble::Numerals);
}

}  // namespace solitaire
