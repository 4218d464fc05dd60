// Graphic: the base of everything a canvas draws (Image, Text). It has a colour, a transition tint that
// selectables cross-fade (drawn colour = colour x tint x the canvas groups' alpha), and a raycast-target flag
// for pointer hits. A graphic lives on a RectTransform (added when the object has a plain one).
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_item.h"

namespace engine {

class Canvas;
class Camera;
class RectTransform;

class Graphic : public Behaviour {
public:
    Graphic() = default;
    Graphic(const Graphic& other) : Behaviour(other) { CopyListedFields(*this, other); }

    Color GetColor() const { return color_; }
    void SetColor(Color color);
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    Ref<RectTransform> GetRectTransform() const;
    // The nearest enabled canvas above (or on) this object.
    Ref<Canvas> GetCanvas() const;

    Color Tint() const { return tint_; }
    // Moves the tint to `target` over `duration` seconds (at once when duration <= 0). Channels not asked for
    // keep their value.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool Fading() const { return fade_.active; }

    virtual void SetNativeSize() {}
    // Records the graphic; alpha is what the canvas groups above leave.
    virtual void DrawGraphic(DrawContext& ctx, float alpha, const Canvas& canvas) = 0;
    // Whether a screen point falls on the graphic, seen through the camera (null: screen overlay). The local
    // point is given back on a hit.
    bool HitTest(Vector2 screen, const Camera* camera, Vector2* local = nullptr) const;
    // A further test of a local point inside the rectangle; all of it by default.
    virtual bool RaycastLocal(Vector2) const { return true; }

    uint64_t Version() const { return version_; }
    // What the UI system watches to know that the graphic looks different; the version by default.
    virtual uint64_t WatchKey() const { return version_; }
    // Advances a running cross-fade; the UI system calls it every frame.
    void StepFade(float scaledDelta, float unscaledDelta);

    // Template fields and the state a copy takes over (engine/core/component_fields.h).
    template <class Self_, class Visit_>
    static void EngineVisitFieldPointers(Visit_&& visit) {
        visit("color", &Graphic::color_, &Graphic::SetColor);
        visit("raycastTarget", &Graphic::raycastTarget_, &Graphic::SetRaycastTarget);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void MarkChanged();
    // Sizes the layout reads changed (text, sprite).
    void MarkLayoutChanged();
    Color DrawColor(float alpha) const;

private:
    friend class UISystem;
    struct Fade {
        Color from, to;
        float duration = 0, elapsed = 0;
        bool ignoreTimeScale = true;
        bool active = false;
    };
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
    Fade fade_;
    uint64_t version_ = 0;
    bool listed_ = false;
};

// A plane hit shared by graphics, masks and the harness: where the camera ray through a screen point meets
// the x-y plane of localToWorld, in its local coordinates. False for a degenerate placement.
bool ScreenToLocalPoint(const Matrix4x4& localToWorld, Vector2 screen, const Camera* camera, Vector2& local);

}  // namespace engine
