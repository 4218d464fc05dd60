// AdapteUI: scales an element to its parent each time it is enabled, once the layout after that has settled
// (two ends of frame later).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace solitaire {

class AdapteUI : public engine::Behaviour {
public:
    // The element takes this share of its parent on each axis.
    static constexpr float kShare = 0.65f;

    // The parent size the element's own layout was made for.
    engine::Vector2 parentSize{0, 0};
    ENGINE_FIELDS(parentSize)

    void OnEnable() override;
    // Sets the scale from the parent's size now.
    void Fit();

    static void RegisterType();
};

}  // namespace solitaire
