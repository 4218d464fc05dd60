/*
 * Keeps each stretch ordered within 0 to 1 whatever is passed in, so its length is never negative.
 */
#include "framework/launch/z_progress_state.h"

#include <algorithm>
#include <cmath>

namespace Zanvo {
namespace {

float Clamp01(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

ZProgressState::ZProgressState(Callback onComplete, float progressStart, float progressEnd)
    : ZGameState(std::move(onComplete)), _progressStart(Clamp01(progressStart)) {
    // A start of 0.6 with an end of 0.4 gives 0.6 to 0.6, a total of 0.
    _progressEnd = std::isnan(progressEnd) ? _progressStart : std::clamp(progressEnd, _progressStart, 1.0f);
}

float ZProgressState::progressTotal() const {
    return Clamp01(_progressEnd - _progressStart);
}

}  // namespace Zanvo
