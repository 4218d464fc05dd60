/*
 * Fills the pop-up's texts once at start, then shows it with a given sprite and hides it again on
 * either button, telling its owner through the close callback. The object is reused: Open and
 * OnClickClose only switch it on and off.
 */
#include "features/puzzle/receive_bg_pop_com.h"

#include "app/tables/e_text.h"
#include "app/ui/click_binding.h"
#include "engine/assets/component_types.h"

namespace solitaire {

void ReceiveBgPopView::RegisterType() {
    engine::ComponentTypes::Register<ReceiveBgPopView>("ReceiveBgPopView");
}

ReceiveBgPopCom::ReceiveBgPopCom(const engine::Ref<engine::GameObject>& pop, std::function<void()> onClose)
    : ZGameObject(pop), _closeCallback(std::move(onClose)) {}

void ReceiveBgPopCom::ZStart() {
    ZGameObject::ZStart();
    auto go = gameobject();
    _popView = go ? go->GetComponent<ReceiveBgPopView>() : nullptr;
    if (!_popView) return;
    if (_popView->title_text) _popView->title_text->SetText(LanguageText(EText::GetBGTitle));
    if (_popView->receive_text) _popView->receive_text->SetText(LanguageText(EText::GetBg));
    Bind(true);
}

void ReceiveBgPopCom::ZDestroy() {
    if (_isDestroyed) return;
    // Bind reads the view's buttons, so it has to run before the view is dropped.
    if (_popView) Bind(false);
    _popView = nullptr;
    ZGameObject::ZDestroy();
}

void ReceiveBgPopCom::Bind(bool on) {
    auto self = SharedSelf<ReceiveBgPopCom>();
    BindClick(_popView->close_button, self, &ReceiveBgPopCom::OnClickClose, on);
    BindClick(_popView->receive_button, self, &ReceiveBgPopCom::OnClickClose, on);
}

bool ReceiveBgPopCom::isShown() const {
    auto go = gameobject();
    return go && go->ActiveSelf();
}

void ReceiveBgPopCom::Open(const std::shared_ptr<engine::Sprite>& sprite) {
    // The sprite is set before the object is shown, so the previous picture does not appear first.
    if (_popView && _popView->bg_image) _popView->bg_image->SetSprite(sprite);
    if (auto go = gameobject()) go->SetActive(true);
}

void ReceiveBgPopCom::OnClickClose() {
    // Hidden before the callback runs, because the puzzle panel's callback may call Open again for
    // another finished picture; hiding afterwards would close that one.
    if (auto go = gameobject()) go->SetActive(false);
    if (_closeCallback) _closeCallback();
}

}  // namespace solitaire
