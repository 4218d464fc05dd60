// GridFix: spreads the seven columns of a week's day grid across the width of the rectangle it follows,
// leaving 20 units, once the layout of the frame has settled (two ends of frame after Fix).
#pragma once

#include "engine/core/component.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"

namespace solitaire {

class GridFix : public engine::Behaviour {
public:
    static constexpr int kColumns = 7;
    static constexpr float kMargin = 20;

    // Set on the template.
    engine::Ref<engine::RectTransform> follow;

    void Fix();
    // The horizontal spacing that spreads the columns over the followed width.
    static float Spacing(float followWidth, float cellWidth);

    void OnCloned(const engine::CloneMap& map) override;
    ENGINE_FIELDS(follow)

    static void RegisterType();

private:
    void Apply();

    engine::Ref<engine::GridLayoutGroup> _grid;
};

}  // namespace solitaire
