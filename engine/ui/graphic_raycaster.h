// GraphicRaycaster: lets pointer events hit the graphics of the canvas on its object (and of nested canvases
// without a raycaster of their own). A canvas without an enabled raycaster is not hit.
#pragma once

#include "engine/core/component.h"

namespace engine {

class GraphicRaycaster : public Behaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
