/*
 * Computes a scale factor from the screen size and the chosen mode. A changed setting only marks
 * the layout dirty; the factor is returned, not applied here.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_system.h"

namespace engine {

void CanvasScaler::Changed() {
    UISystem::MarkLayoutDirty();
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    switch (mode_) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor_;
        case ScaleMode::ConstantPhysicalSize:
            return 1;  // a desktop screen is taken at the reference density
        case ScaleMode::ScaleWithScreenSize:
            break;
    }
    // Written as !(x > 0) so that NaN is caught along with zero and negative sizes, which the
    // logarithms below cannot take.
    if (!(reference_.x > 0) || !(reference_.y > 0) || !(screen.x > 0) || !(screen.y > 0)) return 1;
    // For an 800x600 reference and a 1600x900 screen, kw is 2 and kh 1.5: Expand gives 1.5, Shrink
    // 2.
    float kw = screen.x / reference_.x, kh = screen.y / reference_.y;
    switch (match_) {
        case ScreenMatchMode::Expand:
            return std::min(kw, kh);
        case ScreenMatchMode::Shrink:
            return std::max(kw, kh);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    float t = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
    // Blending logarithms treats doubling and halving evenly: ratios 2 and 0.5 at t = 0.5 give 1,
    // not 1.25.
    return std::exp2(Lerp(std::log2(kw), std::log2(kh), t));
}

const char* CanvasScaler::ScaleModeName(ScaleMode mode) {
    switch (mode) {
        case ScaleMode::ConstantPixelSize:
            return "ConstantPixelSize";
        case ScaleMode::ScaleWithScreenSize:
            return "ScaleWithScreenSize";
        case ScaleMode::ConstantPhysicalSize:
            return "ConstantPhysicalSize";
    }
    return "?";
}

}  // namespace engine
