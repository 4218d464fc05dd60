// BindValue: adds or removes one listener of a control's value change (a toggle or a switch), so that a
// view's set-up and its release name each control once. A missing control is passed over.
#pragma once

#include <memory>

#include "engine/core/ref.h"

namespace solitaire {

template <class C, class T>
void BindValue(const engine::Ref<C>& control, const std::shared_ptr<T>& owner, void (T::*method)(bool),
               bool on) {
    if (!control) return;
    if (on)
        control->onValueChanged.AddListener(owner, method);
    else
        control->onValueChanged.RemoveListener(owner, method);
}

}  // namespace solitaire
