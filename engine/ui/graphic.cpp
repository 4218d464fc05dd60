/*
 * Keeps the look of a drawn element and reports changes: a new look raises the version and
 * invalidates the render system, while a new size also marks the layout dirty. A cross-fade leaves
 * the base colour alone; it stores its end points, hands the graphic to the UI system and then
 * moves the tint on each StepFade(). Hit tests first bring the screen point into the rectangle's
 * own coordinates.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

bool ScreenToLocalPoint(const Matrix4x4& m, Vector2 screen, const Camera* camera, Vector2& local) {
    if (!IsFinite(screen)) return false;
    // Without a camera, screen pixels serve directly as world x and y, and the ray runs straight
    // along z.
    Ray ray = camera ? camera->ScreenPointToRay({screen.x, screen.y, 0})
                     : Ray{{screen.x, screen.y, -1e4f}, {0, 0, 1}};
    Vector3 o = m.MultiplyPoint({0, 0, 0});
    Vector3 ex = m.MultiplyVector({1, 0, 0}), ey = m.MultiplyVector({0, 1, 0});
    // origin + t * dir = o + u * ex + v * ey (the z axis of the matrix is not used, so a zero z scale is
    // fine).
    Vector3 rhs = o - ray.origin, b = -ex, c = -ey;
    // Cramer's rule with the columns direction, b and c. The determinant vanishes when the ray
    // runs along the plane or an axis has zero scale. Example: an overlay matrix with scale 2 at
    // (100, 50) and screen point (120, 70) give det = 4 and u = v = 40 / 4 = 10.
    float det = Vector3::Dot(ray.direction, Vector3::Cross(b, c));
    if (!std::isfinite(det) || std::fabs(det) < 1e-20f) return false;
    float u = Vector3::Dot(ray.direction, Vector3::Cross(rhs, c)) / det;
    float v = Vector3::Dot(ray.direction, Vector3::Cross(b, rhs)) / det;
    if (!std::isfinite(u) || !std::isfinite(v)) return false;
    local = {u, v};
    return true;
}

void Graphic::Awake() {
    auto go = GetGameObject();
    if (go && !go->GetTransform().As<RectTransform>()) go->AddComponent<RectTransform>();
}

void Graphic::OnEnable() {
    UISystem::Register(SelfRef<Graphic>());
    UISystem::MarkLayoutDirty();
}

void Graphic::OnDisable() {
    RenderSystem::Invalidate();
    UISystem::MarkLayoutDirty();
}

Ref<RectTransform> Graphic::GetRectTransform() const {
    return GetTransform().As<RectTransform>();
}

Ref<Canvas> Graphic::GetCanvas() const {
    auto go = GetGameObject();
    for (auto p = go; p; p = p->Parent())
        if (auto c = p->GetComponent<Canvas>(); c && c->Enabled()) return c;
    return {};
}

void Graphic::SetColor(Color color) {
    if (color_ == color) return;
    color_ = color;
    MarkChanged();
}

void Graphic::MarkChanged() {
    ++version_;
    RenderSystem::Invalidate();
}

void Graphic::MarkLayoutChanged() {
    MarkChanged();
    UISystem::MarkLayoutDirty();
}

Color Graphic::DrawColor(float alpha) const {
    Color c = color_ * tint_;
    c.a *= alpha;
    return c;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    if (!useRGB && !useAlpha) return;
    // Starting from the current tint lets a fade that interrupts another go on from the colour
    // shown now.
    Color to = tint_;
    if (useRGB) to.r = target.r, to.g = target.g, to.b = target.b;
    if (useAlpha) to.a = target.a;
    // The negated test also sends a NaN duration here. A running fade has to be stopped, or the
    // next StepFade() would overwrite the tint set below.
    if (!(duration > 0) || !std::isfinite(duration)) {
        fade_.active = false;
        if (tint_ != to) {
            tint_ = to;
            MarkChanged();
        }
        return;
    }
    fade_ = {tint_, to, duration, 0, ignoreTimeScale, true};
    UISystem::StartFade(SelfRef<Graphic>());
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor({1, 1, 1, alpha}, duration, ignoreTimeScale, true, false);
}

void Graphic::StepFade(float scaledDelta, float unscaledDelta) {
    if (!fade_.active) return;
    fade_.elapsed += fade_.ignoreTimeScale ? unscaledDelta : scaledDelta;
    // Clamping keeps a long frame from overshooting: 0.3 s elapsed of a 0.2 s fade gives t = 1,
    // which also ends the fade.
    float t = std::clamp(fade_.elapsed / fade_.duration, 0.0f, 1.0f);
    tint_ = Color::Lerp(fade_.from, fade_.to, t);
    if (t >= 1) fade_.active = false;
    MarkChanged();
}

bool Graphic::HitTest(Vector2 screen, const Camera* camera, Vector2* localOut) const {
    auto rt = GetRectTransform();
    if (!rt) return false;
    Rect r = rt->GetRect();
    // Empty and NaN sizes never count as hit. The caller's local point is written on success
    // alone.
    if (!(r.width > 0) || !(r.height > 0)) return false;
    Vector2 local;
    if (!ScreenToLocalPoint(rt->LocalToWorld(), screen, camera, local)) return false;
    if (!r.Contains(local) || !RaycastLocal(local)) return false;
    if (localOut) *localOut = local;
    return true;
}

}  // namespace engine
