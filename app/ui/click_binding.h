// BindClick: adds or removes one listener of a button's click, so that a view's set-up and its release
// name each button once (the panels' InitView and ReleaseView must undo each other). A missing button is
// passed over.
#pragma once

#include <memory>

#include "engine/ui/button.h"

namespace solitaire {

template <class T>
void BindClick(const engine::Ref<engine::Button>& button, const std::shared_ptr<T>& owner,
               void (T::*method)(), bool on) {
    if (!button) return;
    if (on)
        button->onClick.AddListener(owner, method);
    else
        button->onClick.RemoveListener(owner, method);
}

}  // namespace solitaire
