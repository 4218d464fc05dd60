/*
 * Turns page numbers into scroll positions and a drag's end position into the next page.
 */
#include "features/puzzle/puzzle_paging.h"

#include <algorithm>

namespace solitaire {

float PuzzlePaging::PagePosition(int32_t page, int32_t count) {
    return count > 1 ? static_cast<float>(page) / static_cast<float>(count - 1) : 0.0f;
}

int32_t PuzzlePaging::DragTarget(float p, int32_t shown, int32_t count) {
    const int32_t last = count - 1;
    if (last <= 0) return 0;
    const float at = PagePosition(shown, count);
    // With 5 pages a step is 0.25 and the threshold 0.0125: from page 2 at 0.5, a drag to 0.52
    // gives page 3, one to 0.51 stays.
    const float threshold = 1.0f / static_cast<float>(last) * 0.05f;
    int32_t target = shown;
    if (at - p > threshold)
        target = shown - 1;
    else if (p - at > threshold)
        target = shown + 1;
    return std::clamp(target, 0, last);
}

}  // namespace solitaire
