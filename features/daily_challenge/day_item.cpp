/*
 * Paints a calendar cell from its date and the archive's level for that day, and runs the
 * animation that brings in a newly won mark. The calendar targets a cell with SetDate, then uses
 * SetSelect and RefreshLv for the parts SetDate leaves alone. LevelUpAnim starts a chain:
 * IE_MedalMove flies a copy of the mark to the cell, playMedalAnim reveals the real one, and
 * OnMedalLanded hands control back to the calendar. The chain's routines run on ZEntry and hold
 * the cell weakly, so each stage checks that it still exists.
 */
#include "features/daily_challenge/day_item.h"

#include <algorithm>
#include <string>

#include "app/archive/archive.h"
#include "app/ui/tools.h"
#include "app/utilities/my_tools.h"
#include "engine/anim/animation.h"
#include "engine/assets/component_types.h"
#include "engine/fx/particle_system.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "features/daily_challenge_panel.h"
#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"
#include "framework/objects/z_extends.h"

namespace solitaire {
namespace {

std::shared_ptr<DailyChallengeData> Record() {
    auto archive = Zanvo::Z::ArchiveModule<Archive>();
    return archive ? archive->DailyChallengeData() : nullptr;
}

std::shared_ptr<DailyChallengePanel> Calendar() {
    auto ui = Zanvo::Z::UIModule();
    return ui ? ui->GetPanel<DailyChallengePanel>() : nullptr;
}

bool Landscape() {
    return MyTools::GetNowScreenType() != engine::ScreenOrientation::Portrait;
}

}  // namespace

void DailyItemView::RegisterType() {
    engine::ComponentTypes::Register<DailyItemView>("DailyItemView");
}

DayItem::DayItem(const engine::Ref<engine::Transform>& parent, ClickCallback onClick)
    : ZASyncGameObject(Tools::GetAddress("dayItem", EAsset::Prefab), parent), _onClick(std::move(onClick)) {}

void DayItem::ZStart() {
    ZASyncGameObject::ZStart();
    auto go = gameobject();
    if (!go) return;
    _view = go->GetComponent<DailyItemView>();
    if (!_view) {
        Zanvo::Z::LogError("dayItem has no DailyItemView");
        return;
    }
    if (_view->day_button) _view->day_button->onClick.AddListener(SharedSelf<DayItem>(), &DayItem::OnClick);
    _canvasGroup = go->GetComponent<engine::CanvasGroup>();
}

// Comparing day numbers is enough because _today lies in the shown month: with _today on the 15th,
// the 15th can be chosen and the 16th cannot.
bool DayItem::IsChoosable() const {
    return InShownMonth() && _date.Day() <= _today.Day();
}

bool DayItem::IsSelected() const {
    return _selected;
}

void DayItem::OnClick() {
    if (_view) {
        GameObjectExtend::ActiveSelf(_view->select_image, true);
        if (_view->day_button) _view->day_button->SetInteractable(false);
    }
    // Set before the callback, so a calendar that calls SetSelect(false) from inside it has the
    // last word.
    _selected = true;
    if (_onClick) _onClick(SharedSelf<DayItem>(), _date, true, true);
}

// The date fields are stored even when there is no view to paint. The selection and the level mark
// still belong to the previous date afterwards, until SetSelect and RefreshLv are called.
void DayItem::SetDate(const engine::DateTime& date, int month, const engine::DateTime& today) {
    _date = date.Date();
    _month = month;
    _today = today.Date();
    // Cells of neighbouring months turn transparent instead of inactive, and IsChoosable keeps
    // them from taking taps.
    if (_canvasGroup) _canvasGroup->SetAlpha(InShownMonth() ? 1.0f : 0.0f);
    if (!_view) return;
    if (_view->day_text) _view->day_text->SetText(std::to_string(_date.Day()));
    if (_view->day_button) _view->day_button->SetInteractable(IsChoosable());
    SetImgColor();
}

void DayItem::SetSelect(bool isSelect) {
    _selected = isSelect;
    if (!_view) return;
    GameObjectExtend::ActiveSelf(_view->select_image, isSelect);
    SetImgColor();
    // A selected cell takes no taps, and deselecting gives them back only to a day that can be
    // chosen.
    if (_view->day_button) _view->day_button->SetInteractable(!isSelect && IsChoosable());
}

void DayItem::SetImgColor() {
    if (!_view) return;
    if (InShownMonth()) {
        if (_view->day_text) _view->day_text->SetColor(engine::Color::White());
        const bool later = _date.Day() > _today.Day();
        if (later) {
            if (_view->day_image) _view->day_image->SetColor(unActiveColor);
            if (_view->day_text) _view->day_text->SetColor(unActiveFrontColor);
        } else if (_view->day_image) {
            _view->day_image->SetColor(normalColor);
        }
        return;
    }
    if (_view->day_text) _view->day_text->SetColor(unActiveFrontColor);
    if (_view->day_image) _view->day_image->SetColor(unActiveColor);
}

// A missing archive or day record counts as level 0, which RefreshLv shows as the plain day
// number.
int DayItem::DayLevel() const {
    auto record = Record();
    auto day = record ? record->GetData(_date, false, false) : nullptr;
    return day ? day->ChallengLv() : 0;
}

void DayItem::RefreshLv() {
    if (!_view) return;
    const int level = DayLevel();
    if (_view->day_text) {
        GameObjectExtend::ActiveSelf(_view->day_text->GetGameObject(), level == 0);
        _view->day_text->SetFontSize(Landscape() ? 60 : 44);
    }
    if (!_view->challengeLv_image) return;
    if (level >= 1) {
        GameObjectExtend::ActiveSelf(_view->challengeLv_image->GetGameObject(), true);
        ChangeCurLvImg(_view->challengeLv_image);
        // Has to follow the sprite change, since the native size is that of the current sprite.
        _view->challengeLv_image->SetNativeSize();
    } else {
        GameObjectExtend::ActiveSelf(_view->challengeLv_image->GetGameObject(), false);
    }
}

void DayItem::ChangeCurLvImg(const engine::Ref<engine::Image>& img) {
    if (!img) return;
    // The clamp keeps the sprite name within daily_lv_1 to daily_lv_3, so level 0 still yields the
    // first mark.
    const int level = std::clamp(DayLevel(), 1, 3);
    img->SetSprite(Zanvo::ZExtends::GetSpriteOptimize(atlas(), "daily_lv_" + std::to_string(level)));
}

void DayItem::SetParent(const engine::Ref<engine::Transform>& parent) {
    auto go = gameobject();
    if (go && parent && go->Parent() != parent->GetGameObject())
        go->SetParent(parent->GetGameObject(), false);
}

void DayItem::LevelUpAnim() {
    if (auto entry = Zanvo::ZEntry::instance())
        entry->StartRoutine(IE_MedalMove(std::static_pointer_cast<DayItem>(SharedSelf<DayItem>()), 0.3f));
}

// The weak pointer is taken by value, so the suspended routine owns its copy and does not keep the
// cell alive during the delay.
engine::Routine DayItem::IE_MedalMove(std::weak_ptr<DayItem> weak, float delay) {
    co_await engine::WaitSeconds{delay};
    auto self = weak.lock();
    auto calendar = Calendar();
    if (!self || self->isDestroyed() || !self->_view || !self->_view->challengeLv_image || !calendar) {
        // The calendar waits for this report, so a flight that cannot start still counts as
        // landed.
        if (self) self->OnMedalLanded();
        co_return;
    }
    auto mark = self->_view->challengeLv_image;
    auto cell = self->gameobject();
    auto grid = cell ? cell->Parent() : nullptr;
    auto above = grid ? grid->Parent() : nullptr;
    // The copy hangs beside the grid rather than in it, so it is not one of the grid's cells; the
    // cell itself is the fallback parent.
    auto copy = engine::GameObject::Instantiate(mark->GetGameObject(), above ? above : cell);
    self->_flying = copy;
    MyTools::addCanvasOrder(copy, 12);
    auto image = copy->GetComponent<engine::Image>();
    // The copy takes its sprite from the current record, while the cell's own mark waits for
    // RefreshLv after the landing.
    self->ChangeCurLvImg(image);
    auto rect = copy->GetComponent<engine::RectTransform>();
    auto markRect = mark->GetGameObject()->GetComponent<engine::RectTransform>();
    if (rect && markRect) rect->SetSizeDelta(markRect->SizeDelta());
    engine::Vector3 start = copy->GetTransform()->Position();
    if (auto camera = calendar->camera())
        start = camera->ViewportToWorldPoint({0.65f, 0.55f, mark->GetTransform()->Position().z});
    copy->GetTransform()->SetPosition(start);
    copy->GetTransform()->SetLocalScale({0.1f, 0.1f, 1});
    // Made transparent before it is activated, so it does not flash at full strength ahead of the
    // fade. Activation is needed because a day that was at level 0 has an inactive mark, and the
    // copy inherits that.
    if (image) image->SetColor({image->GetColor().r, image->GetColor().g, image->GetColor().b, 0});
    copy->SetActive(true);

    auto seq = engine::tween::NewSequence();
    auto trans = copy->GetTransform();
    seq->Insert(0, engine::tween::Scale(trans, {1.6f, 1.6f, 1}, 0.1f))
        .Append(engine::tween::Scale(trans, {1.2f, 1.2f, 1}, 0.1f))
        .Append(engine::tween::Scale(trans, {1.4f, 1.4f, 1}, 0.1f));
    if (image) seq->Insert(0, engine::tween::Fade(image, 1.0f, 0.1f));
    // Three scale steps of 0.1 s and this pause put the callback at 0.6 s; the fade inserted at 0
    // runs alongside the first step and adds no time.
    seq->AppendInterval(0.3f);
    seq->AppendCallback([weak, copy, target = mark->GetTransform()] {
        auto entry = Zanvo::ZEntry::instance();
        if (!entry || !copy) {
            if (auto item = weak.lock()) item->OnMedalLanded();
            return;
        }
        entry->StartRoutine(MyTools::IE_Move(
            0.4f, copy->GetTransform(), target,
            [weak, copy] {
                // Destroyed before the cell is checked, so the copy does not stay on screen when
                // the cell is gone.
                if (copy) engine::Destroy(copy);
                auto item = weak.lock();
                if (!item) return;
                item->_flying = nullptr;
                if (auto entryNow = Zanvo::ZEntry::instance()) entryNow->StartRoutine(playMedalAnim(weak, 0));
            },
            0.65f));
    });
}

engine::Routine DayItem::playMedalAnim(std::weak_ptr<DayItem> weak, float delay) {
    co_await engine::WaitSeconds{delay};
    auto self = weak.lock();
    if (!self || self->isDestroyed() || !self->_view) {
        if (self) self->OnMedalLanded();
        co_return;
    }
    // Swaps the day number or the old mark for the new level just as the burst begins.
    self->RefreshLv();
    if (self->_view->challengeLv_image)
        GameObjectExtend::ActiveSelf(self->_view->challengeLv_image->GetGameObject(), true);
    if (auto burst = self->_view->IconPs) {
        burst->SetActive(true);
        if (auto particles = burst->GetComponent<engine::ParticleSystem>()) particles->Play();
        if (auto clip = burst->GetComponent<engine::Animation>()) clip->Play();
    }
    // Without an animator there is no end callback to wait for, so the landing is reported at
    // once.
    if (!self->_view->IconAC) {
        self->OnMedalLanded();
        co_return;
    }
    MyTools::PlayAnimarion(self->_view->IconAC, Landscape() ? "challengeLvIcon_In_2" : "challengeLvIcon_In",
                           [weak] {
                               if (auto item = weak.lock()) item->OnMedalLanded();
                           });
}

void DayItem::OnMedalLanded() {
    auto calendar = Calendar();
    // Reports can come from several exits of the chain. Only one that finds the medal flag set
    // goes on, and the flag is cleared before the check animation starts.
    if (!calendar || !calendar->PlayMedalAnim()) return;
    calendar->PlayMedalAnim(false);
    calendar->PlayCheckAnim(true);
}

}  // namespace solitaire
