// LoopItem: the component on every cell object of a LoopScrollRect: the cell's index in the list, and the
// event raised each time the list moves the cell object to another index.
#pragma once

#include <cstdint>

#include "app/utilities/action_list.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace solitaire {

class LoopItem : public engine::Behaviour {
public:
    ActionList<int32_t> OnIndexChanged;

    int32_t index() const { return _index; }
    const engine::Ref<engine::RectTransform>& rectTransform() const { return _rectTransform; }

    // Takes the index, moves the cell to its anchored position and raises OnIndexChanged.
    void SetIndex(int32_t i, engine::Vector2 position);

    void Awake() override;

    static void RegisterType();

private:
    int32_t _index = 0;
    engine::Ref<engine::RectTransform> _rectTransform;
};

}  // namespace solitaire
