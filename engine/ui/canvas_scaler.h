// CanvasScaler: decides the scale factor of the canvas on its object from the screen size.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Behaviour {
public:
    ScaleMode UiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode mode) { Set(mode_, mode); }
    Vector2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 r) { Set(reference_, r); }
    ScreenMatchMode GetScreenMatchMode() const { return match_; }
    void SetScreenMatchMode(ScreenMatchMode m) { Set(match_, m); }
    // 0 matches the width, 1 the height; in between, a blend of both (on a logarithmic scale).
    float MatchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float v) { Set(matchWidthOrHeight_, v); }
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float v) { Set(referencePixelsPerUnit_, v); }
    // The factor of the constant-pixel-size mode.
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float v) { Set(scaleFactor_, v); }

    float ComputeScaleFactor(Vector2 screen) const;
    // "ConstantPixelSize", "ScaleWithScreenSize", "ConstantPhysicalSize".
    static const char* ScaleModeName(ScaleMode mode);

private:
    template <class T>
    void Set(T& field, const T& v) {
        if (field == v) return;
        field = v;
        Changed();
    }
    void Changed();

    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    Vector2 reference_{800, 600};
    ScreenMatchMode match_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0;
    float referencePixelsPerUnit_ = 100;
    float scaleFactor_ = 1;
};

}  // namespace engine
