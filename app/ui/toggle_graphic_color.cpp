/*
 * Paints the listed graphics once on waking and again at each toggle change, through a listener
 * removed on destroy.
 */
#include "app/ui/toggle_graphic_color.h"

#include "engine/assets/component_types.h"

namespace solitaire {

void ToggleGraphicColor::Awake() {
    if (!toggle) return;
    OnValueChanged(toggle->IsOn());
    engine::Ref<ToggleGraphicColor> self = SelfRef<ToggleGraphicColor>();
    // The public toggle field may be reassigned later, and listener_ is an id that belongs to this
    // toggle.
    listened_ = toggle;
    listener_ = toggle->onValueChanged.AddListener([self](bool on) {
        if (self) self->OnValueChanged(on);
    });
}

void ToggleGraphicColor::OnDestroy() {
    if (listened_) listened_->onValueChanged.RemoveListener(listener_);
    listened_ = nullptr;
}

void ToggleGraphicColor::OnValueChanged(bool isOn) {
    for (auto& graphic : list)
        if (graphic) graphic->SetColor(isOn ? OnColor : OffColor);
}

// A copied id would let the clone's OnDestroy remove the source's listener.
void ToggleGraphicColor::OnCloned(const engine::CloneMap&) {
    listened_ = nullptr;
    listener_ = 0;
}

void ToggleGraphicColor::RegisterType() {
    engine::ComponentTypes::Register<ToggleGraphicColor>("ToggleGraphicColor");
}

}  // namespace solitaire
