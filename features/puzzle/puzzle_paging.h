// PuzzlePaging: where the puzzle screen's horizontal pages sit (0 to 1 over n pages) and the page a drag
// ends on: at most one page in the drag's direction, and back to the shown page for a drag of 5 % of a page
// or less. A single page sits at 0 and never divides by zero.
#pragma once

#include <cstdint>

namespace solitaire {

struct PuzzlePaging {
    // The normalized horizontal position of page i of n.
    static float PagePosition(int32_t page, int32_t count);
    // The page to tween to after a drag that left the view at position p while page shown was shown.
    static int32_t DragTarget(float p, int32_t shown, int32_t count);
};

}  // namespace solitaire
