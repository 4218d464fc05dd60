// ContentSizeFitter: sizes its own rectangle to the minimum or preferred size the layout reports for it,
// along each axis it is asked to, keeping the anchors.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/layout_utility.h"

namespace engine {

class ContentSizeFitter : public Behaviour, public LayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return fit_[0]; }
    void SetHorizontalFit(FitMode m);
    FitMode VerticalFit() const { return fit_[1]; }
    void SetVerticalFit(FitMode m);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
    DrivenRectTracker tracker_;
};

}  // namespace engine
