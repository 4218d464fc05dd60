// LimitContentSizeFitter: a content size fitter whose width and height can be held within a minimum and a
// maximum: the rectangle takes the layout's minimum or preferred size along each fitted axis, clamped when
// that axis is limited, keeping its anchors.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace solitaire {

class LimitContentSizeFitter : public engine::Behaviour, public engine::LayoutSelfController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    // Set on the template: (minimum, maximum).
    bool limitWidth = false;
    bool limitHeight = false;
    engine::Vector2 minMaxWidth{0, 0};
    engine::Vector2 minMaxHeight{0, 0};

    FitMode horizontalFit() const { return m_HorizontalFit; }
    void horizontalFit(FitMode mode);
    FitMode verticalFit() const { return m_VerticalFit; }
    void verticalFit(FitMode mode);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetDirty();
    void HandleSelfFittingAlongAxis(int axis);

    FitMode m_HorizontalFit = FitMode::Unconstrained;
    FitMode m_VerticalFit = FitMode::Unconstrained;
    engine::Ref<engine::RectTransform> m_Rect;
    engine::DrivenRectTracker m_Tracker;
};

}  // namespace solitaire
