// Ray tests against 2D colliders, and the layer collision switches of 2D and 3D physics. Nothing is
// simulated: the switches are only stored.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"

namespace engine {

struct RaycastHit2D {
    Ref<BoxCollider2D> collider;
    Vector3 point;
    float distance = 0;  // along the ray
    explicit operator bool() const { return static_cast<bool>(collider); }
};

// 32 x 32 symmetric switches; every pair collides at first.
class LayerCollisionMatrix {
public:
    void SetIgnore(int a, int b, bool ignore);
    bool Ignored(int a, int b) const;

private:
    std::array<uint32_t, 32> ignored_{};
};

class Physics2D {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    // The nearest enabled collider along the ray (by distance from its origin) whose object's layer is in the
    // mask; an empty hit when none is met within maxDistance. Degenerate colliders (zero or non-finite size,
    // scale or position) are never hit.
    static RaycastHit2D GetRayIntersection(const Ray& ray,
                                           float maxDistance = std::numeric_limits<float>::infinity(),
                                           uint32_t layerMask = kAllLayers);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
};

class Physics {
public:
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace engine
