/*
 * Finds the nearest box a ray crosses and keeps two separate layer matrices, one for 2D and one
 * for 3D, per app. GetRayIntersection filters the active colliders by layer, and Hit then solves
 * for the crossing in each collider's own plane. The matrices play no part in ray tests; there
 * only the layer mask counts.
 */
#include "engine/physics/physics_2d.h"

#include <cmath>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// The layer collision switches of one app (an app service).
struct Switches {
    LayerCollisionMatrix twoD, threeD;
};

// Without an app the switches are checked and then forgotten.
void SetIgnore(LayerCollisionMatrix Switches::*matrix, int a, int b, bool ignore) {
    LayerCollisionMatrix none;
    auto* switches = App::CurrentService<Switches>();
    (switches ? switches->*matrix : none).SetIgnore(a, b, ignore);
}
bool Ignored(LayerCollisionMatrix Switches::*matrix, int a, int b) {
    auto* switches = App::CurrentService<Switches>();
    return switches && (switches->*matrix).Ignored(a, b);
}

bool ValidLayer(int layer) {
    // Guards the array index and the shifts: shifting a 32-bit value by 32 or more is undefined.
    return layer >= 0 && layer < 32;
}

// Where the ray meets the collider's plane, in the collider's local x-y coordinates. Solves
// origin + t * dir = o + u * ex + v * ey, so a zero z scale does not matter.
bool Hit(const BoxCollider2D& c, const Ray& ray, float& t, Vector3& point) {
    auto tr = c.GetTransform();
    if (!tr) return false;
    const Matrix4x4& m = tr->LocalToWorld();
    Vector3 o = m.MultiplyPoint({0, 0, 0});
    Vector3 ex = m.MultiplyVector({1, 0, 0}), ey = m.MultiplyVector({0, 1, 0});
    Vector3 d = ray.direction;
    // [d, -ex, -ey] * (t, u, v) = o - origin, by Cramer's rule.
    Vector3 rhs = o - ray.origin;
    Vector3 a = d, b = -ex, cc = -ey;
    // The cross product is the plane's normal, scaled by the lengths of ex and ey. The determinant
    // is thus near zero when the ray runs parallel to the plane or the x or y scale vanishes.
    // Example: an unscaled box at the origin and a ray from (0.25, 0, -10) along +z give det 1, t
    // 10, u 0.25 and v 0.
    float det = Vector3::Dot(a, Vector3::Cross(b, cc));
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return false;
    t = Vector3::Dot(rhs, Vector3::Cross(b, cc)) / det;
    float u = Vector3::Dot(a, Vector3::Cross(rhs, cc)) / det;
    float v = Vector3::Dot(a, Vector3::Cross(b, rhs)) / det;
    Vector2 size = c.Size(), off = c.Offset();
    if (!std::isfinite(t) || !std::isfinite(u) || !std::isfinite(v) || !IsFinite(size) || !IsFinite(off))
        return false;
    if (!(size.x > 0) || !(size.y > 0)) return false;
    // u and v are in local units, so size and offset follow the object's scale without further
    // work. Points exactly on an edge count as hits.
    if (std::fabs(u - off.x) > size.x / 2 || std::fabs(v - off.y) > size.y / 2) return false;
    point = ray.GetPoint(t);
    return true;
}

}  // namespace

void LayerCollisionMatrix::SetIgnore(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error("IgnoreLayerCollision(" + std::to_string(a) + ", " + std::to_string(b) +
                   "): layers are 0 to 31");
        return;
    }
    if (ignore) {
        // Both rows are written to keep the matrix symmetric, which lets Ignored read just one.
        // For layers 3 and 5, row 3 gets bit 5 and row 5 gets bit 3.
        ignored_[a] |= 1u << b;
        ignored_[b] |= 1u << a;
    } else {
        ignored_[a] &= ~(1u << b);
        ignored_[b] &= ~(1u << a);
    }
}

bool LayerCollisionMatrix::Ignored(int a, int b) const {
    return ValidLayer(a) && ValidLayer(b) && (ignored_[a] >> b & 1u);
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float maxDistance, uint32_t layerMask) {
    RaycastHit2D best;
    if (!IsFinite(ray.origin) || !IsFinite(ray.direction)) return best;
    for (auto& ref : BoxCollider2D::Active()) {
        BoxCollider2D* c = ref.Get();
        auto go = c ? c->GetGameObject() : nullptr;
        if (!go || !(layerMask >> go->Layer() & 1u)) continue;
        float t;
        Vector3 p;
        // Hit comes first because t is not set on all its failure paths. A negative t lies behind
        // the origin.
        if (!Hit(*c, ray, t, p) || t < 0 || t > maxDistance) continue;
        // The strict comparison keeps the collider listed earlier when two are equally far.
        if (!best || t < best.distance) best = {ref, p, t};
    }
    return best;
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    SetIgnore(&Switches::twoD, a, b, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    return Ignored(&Switches::twoD, a, b);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    SetIgnore(&Switches::threeD, a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return Ignored(&Switches::threeD, a, b);
}

}  // namespace engine
