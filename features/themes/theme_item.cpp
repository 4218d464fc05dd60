/*
 * Draws one theme into a recycled cell and passes its touches on with the position it currently
 * shows. The owner creates the item, ties it to a list cell with SetLoopItem and supplies the
 * callbacks; an index change then reaches the owner, which answers with RefreshData for the new
 * position. The item never looks up a theme itself, so its picture is only as current as the last
 * refresh.
 */
#include "features/themes/theme_item.h"

#include <utility>

#include "app/records/card_style_data_dict.h"
#include "app/ui/click_binding.h"
#include "app/ui/tools.h"
#include "engine/assets/component_types.h"
#include "framework/entry/z.h"
#include "framework/objects/z_extends.h"

namespace solitaire {
namespace {

// Null references are ignored, so a template may lack an element, and SetActive is called only on
// a real change.
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go && go->ActiveSelf() != shown) go->SetActive(shown);
}
// A Ref to a GameObject picks the plain overload above, so this one forwards components without
// calling itself.
template <class T>
void Show(const engine::Ref<T>& component, bool shown) {
    if (component) Show(component->GetGameObject(), shown);
}

}  // namespace

void ThemeItemView::RegisterType() {
    engine::ComponentTypes::Register<ThemeItemView>("ThemeItemView");
}

std::string ThemeItem::TemplateAddress(EThemeType type) {
    switch (type) {
        case EThemeType::GameBG:
            return Tools::GetAddress("gameBgThemeItem", EAsset::Prefab);
        case EThemeType::CardFront:
            return Tools::GetAddress("cardFrontThemeItem", EAsset::Prefab);
        case EThemeType::CardBack:
            return Tools::GetAddress("cardBackThemeItem", EAsset::Prefab);
    }
    // Reached only by a value outside the three kinds; CreateItem takes the empty address as its
    // signal to log and return null.
    return {};
}

std::shared_ptr<ThemeItem> ThemeItem::CreateItem(EThemeType type,
                                                 const engine::Ref<engine::Transform>& parent) {
    auto address = TemplateAddress(type);
    if (address.empty()) {
        Zanvo::Z::LogError("未知的类型：" + std::to_string(static_cast<int32_t>(type)));
        return nullptr;
    }
    return Zanvo::Make<ThemeItem>(type, std::move(address), parent);
}

ThemeItem::ThemeItem(EThemeType type, std::string address, const engine::Ref<engine::Transform>& parent)
    : ZGameObject(std::move(address), parent), _themeType(type) {}

// Without a view the item stays alive but unbound: RefreshData then only stores the data, and
// ZDestroy skips the unbinding.
void ThemeItem::ZStart() {
    ZGameObject::ZStart();
    if (_gameobject) _view = _gameobject->GetComponent<ThemeItemView>();
    if (!_view) {
        Zanvo::Z::LogError("ThemeItem: the cell has no ThemeItemView");
        return;
    }
    BindView(true);
}

void ThemeItem::BindView(bool on) {
    auto self = SharedSelf<ThemeItem>();
    BindClick(_view->lock_button, self, &ThemeItem::OnClickUnlock, on);
    BindClick(_view->icon_button, self, &ThemeItem::OnSelect, on);
}

void ThemeItem::ZDestroy() {
    if (isDestroyed()) return;
    // The index listener is removed before the callbacks are cleared, so the list cell no longer
    // reports to a destroyed item.
    if (_loopItem && _loopToken) _loopItem->OnIndexChanged.Remove(_loopToken);
    _loopToken = 0;
    if (_view) BindView(false);
    onClickUnlock = onClickUse = onIdxChanged = nullptr;
    ZGameObject::ZDestroy();
}

// Can be called again with another cell, or with null to detach. The index is copied at once
// because the event reports later changes only.
void ThemeItem::SetLoopItem(const engine::Ref<LoopItem>& loopItem) {
    if (_loopItem && _loopToken) _loopItem->OnIndexChanged.Remove(_loopToken);
    _loopItem = loopItem;
    _loopToken = 0;
    if (!loopItem) return;
    _index = loopItem->index();
    _loopToken = loopItem->OnIndexChanged.Add(SharedSelf<ThemeItem>(), &ThemeItem::IdxChanged);
}

// The index is stored before the callback runs, so loopIndex() and the next touch already agree
// with the new position.
void ThemeItem::IdxChanged(int32_t idx) {
    _index = idx;
    if (onIdxChanged) onIdxChanged(*this, idx);
}

void ThemeItem::OnClickUnlock() {
    if (onClickUnlock) onClickUnlock(*this, _index);
}

void ThemeItem::OnSelect() {
    if (onClickUse) onClickUse(*this, _index);
}

void ThemeItem::RefreshData(std::shared_ptr<IThemeData> data, bool use) {
    _data = std::move(data);
    if (!_view) return;
    // With null data the icon, lock and mark are all hidden and the rest is skipped; otherwise the
    // lock and the mark get their final state further down.
    Show(_view->icon_button, _data != nullptr);
    Show(_view->lock_button, _data != nullptr);
    Show(_view->use_obj, _data != nullptr);
    if (!_data) return;
    const bool owned = _data->unlock();
    if (_view->icon_image)
        _view->icon_image->SetSprite(Zanvo::ZExtends::GetSpriteOptimize(atlas(), _data->icon()));
    // Owned and not in use: the icon takes touches. Owned and in use: it does not. Locked: the
    // icon is inactive and the lock button is shown to take them.
    if (_view->icon_button) _view->icon_button->SetInteractable(owned && !use);
    Show(_view->lock_button, !owned);
    const auto obtain = _data->obtain();
    Show(_view->coin_obj, obtain == EThemeObtain::Price);
    Show(_view->video_obj, obtain == EThemeObtain::Video);
    Show(_view->level_obj, obtain == EThemeObtain::Level);
    // Price and Level themes both show the number from price(); a Video theme shows none.
    Show(_view->price_text, obtain != EThemeObtain::Video);
    if (_view->price_text) _view->price_text->SetText(std::to_string(_data->price()));
    Show(_view->use_obj, use);
    auto background =
        _themeType == EThemeType::GameBG ? std::dynamic_pointer_cast<GameBgData>(_data) : nullptr;
    Show(_view->hd_obj, background && background->isHD() == 1);
}

// Changes just what depends on use, so the group can clear the previous cell without loading its
// sprite again.
void ThemeItem::SetUse(bool use) {
    if (!_data || !_view) return;
    Show(_view->use_obj, use);
    if (_view->icon_button) _view->icon_button->SetInteractable(_data->unlock() && !use);
}

}  // namespace solitaire
