// RectMask: clips the drawing and the pointer hits of everything below its object to its rectangle.
#pragma once

#include "engine/core/component.h"

namespace engine {

class RectMask : public Behaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
