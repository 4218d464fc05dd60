/*
 * Fills one reward slot and builds its two animations, with everything reached through the view
 * component that ZStart takes from the slot's object. SetItem sets the resting look from two
 * flags, while PlayReceive and Unlock return sequences that move the same mask, mark and icon.
 * Those sequences leave alpha and scale changed, which is why SetItem writes the mask's alpha
 * again. ZStart has to run first, since without a view these methods do nothing or return null.
 */
#include "features/daily_reward/daily_reward_item.h"

#include "engine/assets/component_types.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "framework/objects/z_extends.h"

namespace solitaire {

void DailyRewardItemView::RegisterType() {
    engine::ComponentTypes::Register<DailyRewardItemView>("DailyRewardItemView");
}

DailyRewardItem::DailyRewardItem(const engine::Ref<engine::GameObject>& slot) : ZGameObject(slot) {}

void DailyRewardItem::ZStart() {
    ZGameObject::ZStart();
    auto go = gameobject();
    _itemView = go ? go->GetComponent<DailyRewardItemView>() : nullptr;
    if (!_itemView) return;
    if (_itemView->mask) _itemView->mask->SetActive(false);
    if (_itemView->received_mark) _itemView->received_mark->SetActive(false);
}

// Kills tweens by the targets that PlayReceive and Unlock animate: mask image, icon transform and
// mark transform. A new animated target needs its own Kill here, before the view is dropped.
void DailyRewardItem::ZDestroy() {
    if (_isDestroyed) return;
    if (_itemView) {
        if (_itemView->mask_image) engine::tween::Kill(_itemView->mask_image);
        if (_itemView->icon_image) engine::tween::Kill(_itemView->icon_image->GetTransform());
        if (_itemView->received_mark) engine::tween::Kill(_itemView->received_mark->GetTransform());
    }
    _itemView = nullptr;
    ZGameObject::ZDestroy();
}

bool DailyRewardItem::active() const {
    auto go = gameobject();
    return go && go->ActiveSelf();
}

void DailyRewardItem::SetActive(bool on) {
    if (auto go = gameobject(); go && go->ActiveSelf() != on) go->SetActive(on);
}

void DailyRewardItem::SetItem(const std::shared_ptr<engine::SpriteAtlas>& atlas,
                              const DailyRewardItemData& data, bool today, bool received) {
    if (!_itemView) return;
    if (auto& icon = _itemView->icon_image) {
        icon->SetSprite(Zanvo::ZExtends::GetSpriteOptimize(atlas, data.GetIconString()));
        icon->SetNativeSize();
        // Must follow SetNativeSize, which gives the new sprite's own proportions for the scaling
        // to keep.
        FixIconSize();
    }
    if (_itemView->caption_text) _itemView->caption_text->SetText(data.GetInfoString());
    if (auto& maskImage = _itemView->mask_image) {
        engine::Color c = maskImage->GetColor();
        c.a = kMaskAlpha;
        maskImage->SetColor(c);
    }
    // Equal flags show the mask: today and received (true, true), or tomorrow before today's
    // receipt (false, false). Today's open reward and tomorrow's after the receipt differ, so they
    // stay clear.
    if (_itemView->mask) _itemView->mask->SetActive(today == received);
    if (_itemView->received_mark) _itemView->received_mark->SetActive(today && received);
}

void DailyRewardItem::FixIconSize() {
    auto rect = _itemView && _itemView->icon_image ? _itemView->icon_image->GetRectTransform() : nullptr;
    auto parent = rect ? rect->GetGameObject()->Parent() : nullptr;
    auto parentRect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !parentRect) return;
    const float width = rect->GetRect().width;
    if (width <= 0) return;
    // Both sides take the same factor: a 200 by 100 icon in a parent 150 wide gets 0.75 and
    // becomes 150 by 75.
    rect->SetSizeDelta(rect->SizeDelta() * (parentRect->GetRect().width / width));
}

std::shared_ptr<engine::Sequence> DailyRewardItem::PlayReceive() {
    if (!active() || !_itemView || !_itemView->received_mark || !_itemView->mask_image || !_itemView->mask)
        return nullptr;
    auto mark = _itemView->received_mark->GetTransform();
    // Scale and alpha go to zero before the objects are shown, so neither appears at full strength
    // ahead of the first tween step.
    mark->SetLocalScale({0, 0, 0});
    _itemView->received_mark->SetActive(true);
    engine::Color c = _itemView->mask_image->GetColor();
    c.a = 0;
    _itemView->mask_image->SetColor(c);
    _itemView->mask->SetActive(true);
    auto seq = engine::tween::NewSequence();
    seq->Append(engine::tween::Scale(mark, 1.0f, 0.3f));
    seq->Join(engine::tween::Fade(_itemView->mask_image, kMaskAlpha, 0.3f));
    return seq;
}

std::shared_ptr<engine::Sequence> DailyRewardItem::Unlock() {
    if (!_itemView) return nullptr;
    auto go = gameobject();
    auto seq = engine::tween::NewSequence();
    if (_itemView->mask_image) seq->Insert(0, engine::tween::Fade(_itemView->mask_image, 0.0f, 0.2f));
    if (auto& icon = _itemView->icon_image) {
        auto pulse = engine::tween::Scale(icon->GetTransform(), 1.3f, 0.25f);
        // Two yoyo loops are one swell to 1.3 and one return, 0.5 seconds in all.
        pulse->SetLoops(2, engine::LoopType::Yoyo).SetEase(engine::Ease::Linear);
        seq->Insert(0, pulse);
    }
    // Slots start one after another: sibling index 2 waits 0.5 seconds.
    seq->SetDelay(0.25f * static_cast<float>(go ? go->SiblingIndex() : 0));
    return seq;
}

}  // namespace solitaire
