/*
 * Maps a progress t to an eased progress, one formula per ease. Values outside the open interval
 * (0, 1) are answered first, so the formulas only have to be right in between. Most in-out eases
 * are not written out: InOut builds them from an in curve, which must reach 1 at 1 for the halves
 * to join.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace engine {
namespace {

constexpr float kBack = 1.70158f;
// InOut halves its curve and with it the dip below 0, so the in-out variant starts from a larger
// constant.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2 * kPi / 3;
constexpr float kElasticInOut = 2 * kPi / 4.5f;

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In-out built from an in curve: the first half runs it, the second half mirrors it.
template <class In>
float InOut(float t, In in) {
    // With a quadratic in curve, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 =
    // 0.875. Both halves meet at 0.5.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // Makes the ends exact: the OutExpo formula alone would stop at 1 - 1/1024 for t = 1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    auto power = [](float n) { return [n](float x) { return std::pow(x, n); }; };
    auto sine = [](float x) { return 1 - std::cos(x * kPi / 2); };
    auto expo = [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * x - 10); };
    auto circ = [](float x) { return 1 - std::sqrt(std::max(0.0f, 1 - x * x)); };
    auto back = [](float x) { return (kBack + 1) * x * x * x - kBack * x * x; };
    // The out curve turned around in both time and value; InOut takes it as its in curve as well.
    auto inBounce = [](float x) { return 1 - OutBounce(1 - x); };
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return sine(t);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return InOut(t, power(2));
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return InOut(t, power(3));
        case Ease::InQuart:
            return std::pow(t, 4.0f);
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return InOut(t, power(4));
        case Ease::InQuint:
            return std::pow(t, 5.0f);
        case Ease::OutQuint:
            return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint:
            return InOut(t, power(5));
        case Ease::InExpo:
            return expo(t);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return InOut(t, expo);
        case Ease::InCirc:
            return circ(t);
        case Ease::OutCirc:
            return std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1)));
        case Ease::InOutCirc:
            return InOut(t, circ);
        case Ease::InBack:
            return back(t);
        case Ease::OutBack:
            // This is 1 - back(1 - t) multiplied out. At t = 0.5 it is already about 1.088, past
            // the target.
            return 1 + (kBack + 1) * std::pow(t - 1, 3.0f) + kBack * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return InOut(t, [](float x) { return (kBackInOut + 1) * x * x * x - kBackInOut * x * x; });
        case Ease::InElastic:
            // The power grows the swing from 1/1024 to 1 while the sine oscillates. The offset
            // 10.75 puts the sine at -1 for t = 1, so the curve lands on 1; 11.125 does the same
            // for the in-out period.
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kElastic);
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * kElastic) + 1;
        case Ease::InOutElastic:
            return InOut(t, [](float x) {
                return -std::pow(2.0f, 10 * x - 10) * std::sin((x * 10 - 11.125f) * kElasticInOut);
            });
        case Ease::InBounce:
            return inBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, inBounce);
    }
    // Reached only by a value that is no enumerator; it then eases linearly.
    return t;
}

}  // namespace engine
