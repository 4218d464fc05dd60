// Canvas: the root of a UI tree. A root canvas in screen-space-camera mode is placed by its camera,
// `planeDistance` in front of it and scaled so that its rectangle covers the screen; its size in canvas units
// is the screen size divided by the scale factor (from a CanvasScaler on the same object, when there is one).
// Without a camera, or in overlay mode, it is drawn over every camera in screen pixels. A world-space canvas
// is placed by its own transform and drawn by the cameras that see its layer.
//
// A nested canvas with overrideSorting is drawn as a unit of its own, ordered by its own sorting order; other
// nested canvases are drawn as part of their parent. A disabled canvas draws nothing below it.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/render/camera.h"
#include "engine/render/draw_item.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class RectTransform;

class Canvas : public Behaviour, public DrawItem {
public:
    Canvas() = default;
    Canvas(const Canvas& other) : Behaviour(other) { CopyListedFields(*this, other); }

    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    const Ref<Camera>& WorldCamera() const { return worldCamera_; }
    void SetWorldCamera(const Ref<Camera>& camera);
    float PlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d);
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on);
    bool PixelPerfect() const { return pixelPerfect_; }  // stored only
    void SetPixelPerfect(bool on) { pixelPerfect_ = on; }
    // Canvas units to screen pixels; set by the canvas scaler.
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float s);
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

    bool IsRootCanvas() const;
    // The outermost enabled canvas above (or this one).
    Ref<Canvas> RootCanvas() const;
    // The camera that draws this canvas; null for the screen overlay pass.
    Camera* DrawingCamera() const;
    Ref<RectTransform> GetRectTransform() const;

    void Draw(DrawContext& ctx) override;
    std::string DrawName() const override;

    // Points the listed references into a cloned tree at their copies; here rather than by the list alone,
    // so that a subclass with a field list of its own keeps it.
    void OnCloned(const CloneMap& map) override { RemapListedFields<Canvas>(*this, map); }

    // Template fields and the state a copy takes over (engine/core/component_fields.h).
    template <class Self_, class Visit_>
    static void EngineVisitFieldPointers(Visit_&& visit) {
        visit(kCopyOnly, &Canvas::renderMode_);  // an enumeration: registered by name
        visit("worldCamera", &Canvas::worldCamera_, &Canvas::SetWorldCamera);
        visit("planeDistance", &Canvas::planeDistance_, &Canvas::SetPlaneDistance);
        visit("overrideSorting", &Canvas::overrideSorting_, &Canvas::SetOverrideSorting);
        visit("sortingOrder", &Canvas::sortingOrder_, &Canvas::SetSortingOrder);
        visit("pixelPerfect", &Canvas::pixelPerfect_, &Canvas::SetPixelPerfect);
        visit(kCopyOnly, &Canvas::scaleFactor_);  // the scaler sets it
        visit("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit_, &Canvas::SetReferencePixelsPerUnit);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;
    RenderMode renderMode_ = RenderMode::ScreenSpaceCamera;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    bool pixelPerfect_ = false;
    float scaleFactor_ = 1;
    float referencePixelsPerUnit_ = 100;
    bool listed_ = false;
};

}  // namespace engine
