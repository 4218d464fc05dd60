/*
 * Paints square background pictures pixel by pixel from noise and gradients. LookOf turns a file
 * name into a look name, and Draw runs that look's function for each pixel, passing u and v
 * between 0 and 1, with v growing downward, so the composition does not depend on the size. The
 * look functions share nothing but the noise object, which they only read, and each pixel is
 * worked out by itself, so rows can be painted in any order. Each look ends by darkening the
 * picture towards its corners.
 */
#include "content/tools/background_art.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "content/tools/noise.h"
#include "content/tools/parallel.h"

namespace content {
namespace {

// 0 at a and 1 at b, with an eased ramp between and flat outside; a quarter of the way gives
// 0.156. The edges may come in falling order, which reverses the ramp: with a = 0.075 and b =
// 0.070 the result is 1 below 0.070. They must differ, as their difference is the divisor.
float Smooth(float a, float b, float x) {
    float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Rgba Scale(Rgba c, float f) {
    return Shade(c, f);
}

// Stops each channel at 1 and makes the result opaque. There is no lower bound, so amount is
// expected to be zero or more.
Rgba Add(Rgba c, Rgba light, float amount) {
    return {std::min(1.0f, c.r + light.r * amount), std::min(1.0f, c.g + light.g * amount),
            std::min(1.0f, c.b + light.b * amount), 1};
}

// Falls with the squared distance from the middle. In a corner that is 0.5 * 2.2 = 1.1, held at 1,
// so the factor there is just 1 - strength: 0.55 for the felts.
float Vignette(float u, float v, float strength) {
    float dx = u - 0.5f, dy = v - 0.5f;
    return 1.0f - strength * std::clamp((dx * dx + dy * dy) * 2.2f, 0.0f, 1.0f);
}

Rgba Felt(const Noise& n, float u, float v, Rgba base) {
    float fibre = n.Fractal(u * 260, v * 260, 2) * 0.035f;
    float cloud = n.Fractal(u * 5, v * 5, 4) * 0.06f;
    float light = 1.0f + 0.18f * (1.0f - Smooth(0.0f, 0.75f, std::hypot(u - 0.5f, v - 0.35f)));
    return Scale(base, (1 + fibre + cloud) * light * Vignette(u, v, 0.45f));
}

Rgba Wood(const Noise& n, float u, float v) {
    float boards = 7;
    float b = v * boards;
    int board = static_cast<int>(b);
    float within = b - board;
    // The hash gives each board its own noise offset, so the grain does not run on across a seam.
    float shift = n.Hash(board, 3) * 10;
    float warp = n.Fractal(u * 2.5f + shift, v * 22, 4) * 2.5f;
    float grain = 0.5f + 0.5f * std::sin((v * 90 + warp * 3 + u * 0.7f) * 3.14159f);
    float fine = n.Fractal(u * 120 + shift, v * 900, 2) * 0.05f;
    Rgba light = Hex(0xb57a45), dark = Hex(0x7a4a24);
    Rgba c = Mix(dark, light, 0.35f + 0.45f * grain * (0.8f + 0.2f * n.Hash(board, 9)));
    c = Scale(c, 1 + fine);
    // within runs from 0 to 1 across a board, and the product drops to 0 at both edges, where the
    // next line leaves 55 % of the brightness.
    float seam = Smooth(0.0f, 0.012f, within) * Smooth(0.0f, 0.012f, 1 - within);
    c = Scale(c, 0.55f + 0.45f * seam);
    return Scale(c, Vignette(u, v, 0.5f));
}

Rgba Velvet(const Noise& n, float u, float v) {
    float folds = n.Fractal(u * 2.2f, v * 3.0f, 4);
    float sheen = 0.5f + 0.5f * std::sin(folds * 6.0f + u * 4);
    Rgba c = Mix(Hex(0x4a0d18), Hex(0x9c1f33), sheen * 0.8f);
    c = Scale(c, 1 + n.Fractal(u * 300, v * 300, 2) * 0.04f);
    return Scale(c, Vignette(u, v, 0.55f));
}

// At most one star per cell of a 140 x 140 grid: the cell's hash against density decides whether
// it has one, and further hashes give its place, size and brightness. The pixels of a cell all
// derive the same star, so nothing is stored. Only the pixel's own cell is looked at, so a glow
// ends at the cell's border.
Rgba Stars(const Noise& n, float u, float v, Rgba c, float density) {
    float cells = 140;
    int gx = static_cast<int>(u * cells), gy = static_cast<int>(v * cells);
    if (n.Hash(gx, gy) < density) {
        float sx = (gx + 0.2f + 0.6f * n.Hash(gy, gx)) / cells,
              sy = (gy + 0.2f + 0.6f * n.Hash(gx + 5, gy)) / cells;
        float d = std::hypot(u - sx, v - sy) * cells;
        float size = 0.06f + 0.14f * n.Hash(gx + 11, gy + 3);
        float glow = std::exp(-d * d / (size * size * 2));
        c = Add(c, Hex(0xffffff), glow * (0.5f + 0.5f * n.Hash(gx - 3, gy + 8)));
    }
    return c;
}

Rgba Night(const Noise& n, float u, float v) {
    Rgba c = Mix(Hex(0x0b1030), Hex(0x24164a), Smooth(0, 1, v));
    // The floor at zero lets the noise add light but never take it away.
    float nebula = std::max(0.0f, n.Fractal(u * 2.5f + 3, v * 2.5f, 5) + 0.1f);
    c = Add(c, Hex(0x7a3fb0), nebula * 0.35f);
    c = Add(c, Hex(0x2f6fb0), std::max(0.0f, n.Fractal(u * 3 - 7, v * 3, 4)) * 0.25f);
    c = Stars(n, u, v, c, 0.35f);
    return Scale(c, Vignette(u, v, 0.4f));
}

Rgba Pattern(const Noise& n, float u, float v) {
    Rgba c = Mix(Hex(0x0f5e63), Hex(0x0a3f4a), Smooth(0, 1.2f, std::hypot(u - 0.5f, v - 0.4f)));
    // Hexagons, drawn by the distance to the nearest hexagon edge.
    float s = 18;
    // 18 cells across; the factor 1.1547 makes a row 0.866 of a cell's width high, and odd rows
    // are shifted by half a cell.
    float x = u * s, y = v * s * 1.1547f;
    float r = std::fmod(y, 1.0f), row = std::floor(y);
    float q = std::fmod(x + (static_cast<int>(row) % 2) * 0.5f, 1.0f);
    float dx = std::fabs(q - 0.5f), dy = std::fabs(r - 0.5f);
    float edge = std::max(dx * 1.732f + dy, dy * 2);
    float line = Smooth(0.93f, 1.0f, edge);
    c = Add(c, Hex(0x7fe0d0), line * 0.10f);
    c = Scale(c, 1 + n.Fractal(u * 200, v * 200, 2) * 0.03f);
    return Scale(c, Vignette(u, v, 0.4f));
}

// Landscape helpers: a skyline height at u for a layer.
float Ridge(const Noise& n, float u, float base, float amp, float freq, float seed) {
    // v grows downward, so subtracting raises the skyline: noise of -1 gives base, and +1 gives
    // base - amp. seed picks another stretch of noise for each layer.
    return base - amp * (0.5f + 0.5f * n.Fractal(u * freq + seed, seed * 0.37f, 5));
}

Rgba Sunset(const Noise& n, float u, float v) {
    Rgba c = Mix(Hex(0x3b2a6b), Hex(0xf08a4b), Smooth(0.05f, 0.62f, v));
    c = Mix(c, Hex(0xffd37a), Smooth(0.45f, 0.62f, v) * 0.6f);
    float sd = std::hypot(u - 0.5f, (v - 0.52f) * 1.0f);
    c = Add(c, Hex(0xffe8b0), std::exp(-sd * sd * 40) * 0.55f);
    if (sd < 0.075f) c = Mix(c, Hex(0xfff4d6), Smooth(0.075f, 0.070f, sd));
    float clouds = n.Fractal(u * 4, v * 14, 5);
    if (v < 0.5f) c = Mix(c, Hex(0xf7b08a), std::max(0.0f, clouds - 0.15f) * 0.5f * (1 - v));
    Rgba layers[] = {Hex(0xb86a7a), Hex(0x8a4a6e), Hex(0x5a2f58), Hex(0x2e1a38)};
    // Far to near, each ridge painting over the ones behind. The furthest takes up to 25 % of the
    // horizon's orange at its crest, the next two about 17 % and 8 %, the nearest none.
    for (int i = 0; i < 4; ++i) {
        float h = Ridge(n, u, 0.60f + i * 0.11f, 0.10f + i * 0.02f, 2.0f + i * 1.3f, 11.0f * (i + 1));
        if (v > h) c = Mix(layers[i], Hex(0xf08a4b), 0.25f * (3 - i) / 3.0f * (1 - Smooth(h, h + 0.2f, v)));
    }
    return Scale(c, Vignette(u, v, 0.3f));
}

// A row of pines standing on the line ground; null colour (r < 0) where there is no tree.
Rgba Pines(const Noise& n, float u, float v, float ground, float cell, float tallest, Rgba color) {
    int k = static_cast<int>(std::floor(u / cell));
    // A pine can reach out of its cell, so the neighbours are tried too: with a hash of 1 its
    // centre moves by 0.25 cell and its half width comes to 0.42, together more than half a cell.
    for (int j = k - 1; j <= k + 1; ++j) {
        float cx = (j + 0.5f) * cell + (n.Hash(j, 21) - 0.5f) * cell * 0.5f;
        float height = tallest * (0.55f + 0.45f * n.Hash(j, 4));
        float top = ground - height;
        if (v < top || v > ground) continue;
        float t = (v - top) / height;  // 0 at the tip, 1 at the foot
        float tier = std::fmod(t * 4.0f, 1.0f);
        // Four tiers: the width grows within each and jumps back at the next. Halfway down, the
        // half width drops from about 0.28 of a cell to 0.21.
        float half = cell * 0.42f * (0.35f + 0.65f * t) * (0.75f + 0.25f * tier);
        if (std::fabs(u - cx) < half) return color;
        if (t > 0.92f && std::fabs(u - cx) < cell * 0.05f) return Scale(color, 0.7f);
    }
    return Rgba{-1, 0, 0, 0};
}

Rgba Mountains(const Noise& n, float u, float v, float horizon) {
    auto ridgeAt = [&](float x) {
        // Folding the noise with fabs makes sharp crests where it crosses zero, and squaring
        // narrows them. The skyline is at horizon - 0.28 for r = 1 and at horizon - 0.04 for r =
        // 0.
        float r = 1.0f - std::fabs(n.Fractal(x * 2.4f + 2, 1.3f, 6));
        return horizon - 0.04f - 0.24f * r * r;
    };
    float peak = ridgeAt(u);
    if (v < peak) return Rgba{-1, 0, 0, 0};
    // Snow on the upper slopes, ragged.
    float cap = 0.035f + 0.03f * n.Fractal(u * 18, v * 18, 3);
    // The first factor keeps the snow above the line peak + cap, the second keeps it off low
    // mountains: with the horizon at 0.6, a peak at 0.4 can be fully white and one at 0.48 gets
    // none.
    float snow =
        Smooth(peak + cap + 0.01f, peak + cap - 0.01f, v) * Smooth(horizon - 0.12f, horizon - 0.2f, peak);
    float lit = 1 + 0.14f * n.Fractal(u * 9, v * 7, 5);
    Rgba rock = Mix(Hex(0x8593ab), Hex(0x56637c), Smooth(horizon - 0.28f, horizon, v));
    Rgba c = Mix(Scale(rock, lit), Scale(Hex(0xf2f6fb), lit), snow);
    // Nearer wooded hills in front of the range.
    float hill = horizon - 0.012f - 0.06f * (0.5f + 0.5f * n.Fractal(u * 4 + 9, 0.7f, 5));
    if (v > hill)
        c = Scale(Mix(Hex(0x2c4a37), Hex(0x1b2f24), Smooth(hill, horizon, v)),
                  1 + 0.1f * n.Fractal(u * 60, v * 60, 2));
    return Mix(c, Hex(0xaec6dc), Smooth(horizon - 0.1f, horizon, v) * 0.35f);
}

Rgba Lake(const Noise& n, float u, float v) {
    float horizon = 0.6f;
    // What stands above the water at a point, tested from near to far, so the first hit hides the
    // rest. Trees are kept to the sides, which leaves the middle open. The lake calls it again for
    // the reflection.
    auto scene = [&](float uu, float vv) {
        Rgba tree = Pines(n, uu, vv, horizon, 0.035f, 0.11f, Hex(0x1d3a2b));
        if (tree.r >= 0 && (uu < 0.3f || uu > 0.74f)) return tree;
        Rgba m = Mountains(n, uu, vv, horizon);
        if (m.r >= 0) return m;
        Rgba s = Mix(Hex(0x5f9ad6), Hex(0xe3f0fa), Smooth(0.0f, horizon, vv));
        float cloud = std::max(0.0f, n.Fractal(uu * 3, vv * 9, 5));
        return Mix(s, Hex(0xffffff), cloud * 0.55f);
    };
    Rgba c;
    if (v < horizon) {
        c = scene(u, v);
    } else {
        float depth = v - horizon;
        float ripple = n.Fractal(u * 8, depth * 120, 3) * 0.004f * (1 + depth * 8);
        // The reflection is the scene at a mirrored height, pressed by 1.1: v = 0.7 has depth 0.1
        // and shows v = 0.49. The lowest row shows about 0.16, so the height stays within the
        // picture.
        Rgba mirrored = scene(u + ripple, horizon - depth * 1.1f);
        c = Mix(Scale(mirrored, 0.8f), Hex(0x24506e), Smooth(0.0f, 0.4f, depth) * 0.75f);
        float glint = std::max(0.0f, n.Fractal(u * 40, depth * 400, 2) - 0.55f);
        c = Add(c, Hex(0xffffff), glint * 0.4f * (1 - depth * 2));
    }
    return Scale(c, Vignette(u, v, 0.3f));
}

Rgba Dunes(const Noise& n, float u, float v) {
    Rgba c = Mix(Hex(0x8ec5e8), Hex(0xf6e7c8), Smooth(0.0f, 0.55f, v));
    float sd = std::hypot(u - 0.75f, v - 0.22f);
    c = Add(c, Hex(0xfff2cc), std::exp(-sd * sd * 60) * 0.7f);
    for (int i = 0; i < 4; ++i) {
        float base = 0.52f + i * 0.12f;
        float crest = base - 0.07f * (0.6f + 0.4f * std::sin(u * (5 + i * 2) + i * 1.7f)) -
                      0.03f * n.Fractal(u * 3 + i, i * 0.5f, 3);
        if (v > crest) {
            // The cosine of the crest's own phase tells its slope. Where it is positive the dune
            // climbs to the right, facing away from a sun on that side, and gets shadow.
            float slope = std::cos(u * (5 + i * 2) + i * 1.7f);
            Rgba sand = Mix(Hex(0xe0a35e), Hex(0xb8743a), i / 4.0f);
            Rgba shadow = Scale(sand, 0.72f);
            c = Mix(sand, shadow, Smooth(-0.2f, 0.6f, slope));
            c = Scale(c, 1 + 0.05f * n.Fractal(u * 90, v * 20, 2));
        }
    }
    return Scale(c, Vignette(u, v, 0.3f));
}

Rgba Aurora(const Noise& n, float u, float v) {
    Rgba c = Mix(Hex(0x061427), Hex(0x0e2d3f), Smooth(0, 0.8f, v));
    c = Stars(n, u, v, c, 0.12f);
    for (int i = 0; i < 2; ++i) {
        // Curtains: a sharp lower hem that wanders, fading slowly upward.
        float hem = 0.36f + i * 0.14f + 0.07f * n.Fractal(u * 1.8f + i * 5, 0.3f * i, 4);
        float above = hem - v;
        // Below the hem the light is gone within a few hundredths; above it, it falls to 37 % over
        // 0.10 for the first curtain and 0.15 for the second.
        float band = above < 0 ? std::exp(-above * above / 0.0004f) : std::exp(-above / (0.10f + 0.05f * i));
        float rays = 0.55f + 0.45f * std::sin(u * 90 + n.Fractal(u * 5, i * 3.0f, 3) * 9);
        c = Add(c, i ? Hex(0x3fc9c0) : Hex(0x5ce38e), band * rays * 0.6f);
    }
    float ground = 0.8f;
    if (v > ground) c = Mix(Hex(0xcfe3ef), Hex(0x8fb3c9), Smooth(ground, 1.0f, v));
    Rgba tree = Pines(n, u, v, ground + 0.015f, 0.045f, 0.17f, Hex(0x0b1f1a));
    if (tree.r >= 0) c = tree;
    return Scale(c, Vignette(u, v, 0.35f));
}

const std::map<std::string, std::string>& Looks() {
    static const std::map<std::string, std::string> looks = {
        {"bg_01.jpg", "felt_green"}, {"bg_02.jpg", "felt_blue"}, {"bg_03.jpg", "wood"},
        {"bg_04.jpg", "velvet"},     {"bg_05.jpg", "night"},     {"bg_06.jpg", "pattern"},
        {"bg_07.jpg", "sunset"},     {"bg_08.jpg", "lake"},      {"bg_09.jpg", "dunes"},
        {"bg_10.jpg", "aurora"},
    };
    return looks;
}

}  // namespace

std::string BackgroundArt::LookOf(const std::string& sprite) {
    auto it = Looks().find(sprite);
    return it == Looks().end() ? std::string() : it->second;
}

Canvas BackgroundArt::Draw(const std::string& look, int size) {
    // FNV-1a over the name seeds the noise, so the two felts differ in grain as well as in colour.
    uint32_t seed = 2166136261u;
    for (unsigned char ch : look)
        seed = (seed ^ ch) * 16777619u;
    Noise n(seed);
    Canvas c(size, size);
    ParallelFor(static_cast<size_t>(size), [&](size_t row) {
        float v = (row + 0.5f) / size;
        for (int x = 0; x < size; ++x) {
            float u = (x + 0.5f) / size;
            // A look that none of the tests below matches, an empty one included, is painted as
            // the aurora.
            Rgba p;
            if (look == "felt_green")
                p = Felt(n, u, v, Hex(0x1f7a45));
            else if (look == "felt_blue")
                p = Felt(n, u, v, Hex(0x1f5d8f));
            else if (look == "wood")
                p = Wood(n, u, v);
            else if (look == "velvet")
                p = Velvet(n, u, v);
            else if (look == "night")
                p = Night(n, u, v);
            else if (look == "pattern")
                p = Pattern(n, u, v);
            else if (look == "sunset")
                p = Sunset(n, u, v);
            else if (look == "lake")
                p = Lake(n, u, v);
            else if (look == "dunes")
                p = Dunes(n, u, v);
            else
                p = Aurora(n, u, v);
            p.a = 1;
            c.Set(x, static_cast<int>(row), p);
        }
    });
    return c;
}

}  // namespace content
