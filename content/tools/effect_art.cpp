/*
 * Paints white glows by evaluating a falloff on each pixel's distance from the centre; the twinkle
 * then gets a solid star and disc on top.
 */
#include "content/tools/effect_art.h"

#include <cmath>

#include "content/tools/shapes.h"

namespace content {
namespace {

// White with alpha falling off from the centre as falloff(distance / radius).
template <class F>
Canvas RadialWhite(int size, F falloff) {
    Canvas c(size, size);
    const float centre = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from pixel centres: at size 64, columns 31 and 32 both lie 0.5 from the
            // middle, which keeps the glow symmetric.
            const float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre) / centre;
            const float a = d >= 1 ? 0.0f : falloff(d);
            c.Set(x, y, {a, a, a, a});
        }
    return c;
}

}  // namespace

Canvas EffectArt::Spark() {
    return RadialWhite(64, [](float d) {
        const float core = std::exp(-d * d * 40);
        const float glow = (1 - d) * (1 - d) * 0.6f;
        // At the centre the sum is 1 + 0.6, hence the cap.
        return std::fmin(1.0f, core + glow);
    });
}

Canvas EffectArt::Twinkle() {
    Canvas c = RadialWhite(64, [](float d) { return (1 - d) * (1 - d) * (1 - d) * 0.5f; });
    c.Fill(shape::Star(32, 32, 31, 4.5f, 4), Solid(Hex(0xffffff)));
    c.Fill(shape::Circle(32, 32, 5), Solid(Hex(0xffffff)));
    return c;
}

Canvas EffectArt::Halo() {
    // exp alone would still be about 0.02 at the rim; the factor 1 - d brings it to 0 there.
    return RadialWhite(128, [](float d) { return std::exp(-d * d * 4) * (1 - d) * 0.9f; });
}

}  // namespace content
