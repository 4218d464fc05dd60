// BindProperty<T>: a saved value with a change event. Its JSON form is {"_value": ...}; every write calls the
// handlers, also when the value is unchanged.
#pragma once

#include <utility>

#include "app/utilities/action_list.h"
#include "engine/json/record.h"

namespace solitaire {

template <class T>
class BindProperty {
public:
    BindProperty() = default;
    explicit BindProperty(T initial) : _value(std::move(initial)) {}

    const T& value() const { return _value; }
    void value(T newValue) {
        _value = std::move(newValue);
        onValueChanged.Invoke("BindProperty onValueChanged", _value);
    }

    T _value{};
    ActionList<T> onValueChanged;

    ENGINE_RECORD(_value)
};

}  // namespace solitaire
