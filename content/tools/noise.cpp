/*
 * Computes gradient noise from an integer hash instead of a stored table, so equal seeds give
 * equal fields. Fractal sums At over ever finer points, and At gets one gradient angle per lattice
 * corner from Hash.
 */
#include "content/tools/noise.h"

#include <cmath>

namespace content {
namespace {

uint32_t Mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

float Fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

}  // namespace

float Noise::Hash(int x, int y) const {
    return (Mix(static_cast<uint32_t>(x) * 0x9E3779B1U ^ Mix(static_cast<uint32_t>(y) + seed_)) & 0xffffff) /
           float(0xffffff);
}

// Zero at integer points, where the corner's own offset is zero. Unit gradients in two dimensions
// peak near 0.707, so the last factor stretches the range to about one.
float Noise::At(float x, float y) const {
    int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    float xf = x - xi, yf = y - yi;
    auto grad = [&](int gx, int gy, float dx, float dy) {
        float a = Hash(gx, gy) * 6.2831853f;
        return std::cos(a) * dx + std::sin(a) * dy;
    };
    float n00 = grad(xi, yi, xf, yf), n10 = grad(xi + 1, yi, xf - 1, yf);
    float n01 = grad(xi, yi + 1, xf, yf - 1), n11 = grad(xi + 1, yi + 1, xf - 1, yf - 1);
    float u = Fade(xf), v = Fade(yf);
    float nx0 = n00 + (n10 - n00) * u, nx1 = n01 + (n11 - n01) * u;
    return (nx0 + (nx1 - nx0) * v) * 1.41421356f;
}

float Noise::Fractal(float x, float y, int octaves, float gain) const {
    float sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += At(x, y) * amp;
        norm += amp;
        amp *= gain;
        x = x * 2.03f + 17.1f;
        y = y * 2.03f - 9.7f;
    }
    // Three octaves at gain 0.5 weigh 1 + 0.5 + 0.25, so the sum is divided by 1.75.
    return sum / norm;
}

}  // namespace content
