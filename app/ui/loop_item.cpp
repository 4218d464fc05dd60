/*
 * Records which list index a cell object stands for, places it and tells its listeners.
 */
#include "app/ui/loop_item.h"

#include "engine/assets/component_types.h"

namespace solitaire {

void LoopItem::Awake() {
    _rectTransform = GetTransform().As<engine::RectTransform>();
}

void LoopItem::SetIndex(int32_t i, engine::Vector2 position) {
    _index = i;
    // SetIndex does not rely on Awake having run, so it fetches the rectangle itself when needed.
    if (!_rectTransform) _rectTransform = GetTransform().As<engine::RectTransform>();
    if (_rectTransform) _rectTransform->SetAnchoredPosition(position);
    // Raised last, so a handler already reads the new index and position.
    OnIndexChanged.Invoke("LoopItem.OnIndexChanged", i);
}

void LoopItem::RegisterType() {
    engine::ComponentTypes::Register<LoopItem>("LoopItem");
}

}  // namespace solitaire
