// BoxCollider2D: a rectangle in its object's local x-y plane (centre `offset`, `size`), hit by 2D ray tests.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class BoxCollider2D : public Behaviour {
public:
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }
    Vector2 Offset() const { return offset_; }
    void SetOffset(Vector2 offset) { offset_ = offset; }

    // The enabled colliders on active objects.
    static std::vector<Ref<BoxCollider2D>> Active();

protected:
    void OnEnable() override;

private:
    Vector2 size_{1, 1};
    Vector2 offset_{0, 0};
    bool listed_ = false;
};

}  // namespace engine
