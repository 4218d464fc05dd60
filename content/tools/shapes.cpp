/*
 * Builds closures that map a point to its signed distance from an edge: negative inside, zero on
 * the edge, positive outside. Basic shapes capture their numbers by value, and the combining
 * functions take over the closures they are given and call them for each point, so a finished
 * shape is a self-contained tree without shared state. Distances have to stay in pixels near the
 * edge, because Outline, Grow and SmoothUnion treat them as widths; shapes that work in scaled
 * space therefore scale their result back.
 */
#include "content/tools/shapes.h"

#include <algorithm>
#include <cmath>

namespace content::shape {
namespace {

float Dot2(float x, float y) {
    return x * x + y * y;
}

// The heart with its tip at the origin and its lobes upward (y up), about 1.1 tall.
float UnitHeart(float x, float y) {
    // The heart is symmetric, so only its right half is worked out.
    x = std::fabs(x);
    // Above the line x + y = 1 the nearest edge is the lobe, an arc of radius 0.354 about (0.25,
    // 0.75). Its top is at 0.75 + 0.354, which gives kHeartHeight.
    if (y + x > 1.0f) return std::sqrt(Dot2(x - 0.25f, y - 0.75f)) - std::sqrt(2.0f) / 4.0f;
    float m = 0.5f * std::max(x + y, 0.0f);
    // Elsewhere the nearest edge is either the notch at (0, 1) or the straight side along x = y.
    // Squared distances are compared so that one root is enough.
    float d = std::sqrt(std::min(Dot2(x, y - 1.0f), Dot2(x - m, y - m)));
    return x > y ? d : -d;
}

constexpr float kHeartHeight = 1.1036f;  // tip to the top of the lobes

}  // namespace

Sdf Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Sdf Ellipse(float cx, float cy, float rx, float ry) {
    // Approximation good near the edge, which is all the coverage needs.
    return [=](float x, float y) {
        // Dividing by the gradient turns the scaled distance back into pixels. With radii 10 and
        // 5, a point 12 right of the centre has k0 = 1.2 and k1 = 0.12, giving 1.2 * 0.2 / 0.12 =
        // 2. At the exact centre k1 is 0, so a fixed inside value avoids the division.
        float px = (x - cx) / rx, py = (y - cy) / ry;
        float k0 = std::hypot(px, py);
        float k1 = std::hypot(px / rx, py / ry);
        return k1 > 0 ? k0 * (k0 - 1.0f) / k1 : -std::min(rx, ry);
    };
}

Sdf RoundRect(float x, float y, float w, float h, float radius) {
    // hx and hy are the half sizes of the inner box left after taking off the corner radius, so
    // the radius should not exceed half the shorter side.
    float cx = x + w / 2, cy = y + h / 2, hx = w / 2 - radius, hy = h / 2 - radius;
    return [=](float px, float py) {
        float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
        // The first term measures outside the inner box, the second inside it; one of them is
        // always zero.
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

// The points form a closed ring in either direction, and there must be at least one because v[0]
// is read at once.
Sdf Polygon(std::vector<Pt> v) {
    return [v = std::move(v)](float px, float py) {
        size_t n = v.size();
        float d = Dot2(px - v[0].x, py - v[0].y);
        float s = 1.0f;
        for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
            float wx = px - v[i].x, wy = py - v[i].y;
            // The clamp keeps the nearest point on the edge segment, and the tiny floor avoids
            // dividing by zero when two neighbouring points coincide.
            float t = std::clamp((wx * ex + wy * ey) / std::max(Dot2(ex, ey), 1e-9f), 0.0f, 1.0f);
            d = std::min(d, Dot2(wx - ex * t, wy - ey * t));
            bool c1 = py >= v[i].y, c2 = py<v[j].y, c3 = ex * wy> ey * wx;
            // Each edge that crosses the point's horizontal ray flips the sign, so an odd number
            // of crossings means inside. The half-open test on y counts a corner shared by two
            // edges once.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Sdf Capsule(float ax, float ay, float bx, float by, float width) {
    return [=](float px, float py) {
        float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
        // If both ends coincide, h is 0 and the stroke becomes a circle of diameter width.
        float h = std::clamp((pax * bax + pay * bay) / std::max(Dot2(bax, bay), 1e-9f), 0.0f, 1.0f);
        return std::hypot(pax - bax * h, pay - bay * h) - width / 2;
    };
}

Sdf Star(float cx, float cy, float outer, float inner, int points, float rotation) {
    std::vector<Pt> v;
    for (int i = 0; i < points * 2; ++i) {
        // The quarter turn back puts the first outer point straight up, since y grows downward.
        // Five points give ten corners 36 degrees apart, outer and inner in turn.
        float a = rotation - 3.14159265f / 2 + i * 3.14159265f / points;
        float r = i % 2 ? inner : outer;
        v.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    return Polygon(std::move(v));
}

Sdf Heart(float cx, float cy, float size) {
    // k turns pixels into unit-heart lengths. The y axis is flipped from the tip at the bottom, so
    // y = cy - size / 2 maps to the top of the lobes.
    float k = kHeartHeight / size;
    float tipY = cy + size / 2;
    return [=](float x, float y) { return UnitHeart((x - cx) * k, (tipY - y) * k) / k; };
}

Sdf Diamond(float cx, float cy, float size) {
    float hx = size * 0.40f, hy = size * 0.5f;
    // Sides bowed in a little, as a diamond pip usually is: quadratic curves from tip to tip.
    Pt tips[4] = {{cx, cy - hy}, {cx + hx, cy}, {cx, cy + hy}, {cx - hx, cy}};
    std::vector<Pt> v;
    constexpr int kSteps = 12;
    for (int side = 0; side < 4; ++side) {
        Pt a = tips[side], b = tips[(side + 1) % 4];
        Pt mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
        // Pulling the control point 16% toward the centre moves the middle of the curve by half of
        // that, 8%.
        Pt ctrl{mid.x + (cx - mid.x) * 0.16f, mid.y + (cy - mid.y) * 0.16f};
        // Stops short of t = 1, because the next side adds that tip as its own first point.
        for (int i = 0; i < kSteps; ++i) {
            float t = static_cast<float>(i) / kSteps, u = 1 - t;
            v.push_back({u * u * a.x + 2 * u * t * ctrl.x + t * t * b.x,
                         u * u * a.y + 2 * u * t * ctrl.y + t * t * b.y});
        }
    }
    return Polygon(std::move(v));
}

Sdf Spade(float cx, float cy, float size) {
    float bodyH = size * 0.80f;
    float k = kHeartHeight / bodyH;
    float top = cy - size / 2;
    // Measuring y down from the top, without Heart's flip, stands the heart on its lobes with the
    // tip up.
    Sdf body = [=](float x, float y) { return UnitHeart((x - cx) * k, (y - top) * k) / k; };
    float stemTop = top + bodyH * 0.62f, bottom = cy + size / 2;
    Sdf stem = Polygon({{cx - size * 0.035f, stemTop},
                        {cx + size * 0.035f, stemTop},
                        {cx + size * 0.19f, bottom},
                        {cx - size * 0.19f, bottom}});
    return SmoothUnion(body, stem, size * 0.04f);
}

Sdf Club(float cx, float cy, float size) {
    float r = size * 0.235f;
    float top = cy - size / 2;
    Sdf leaves = Union(Union(Circle(cx, top + r, r), Circle(cx - size * 0.25f, top + size * 0.50f, r)),
                       Circle(cx + size * 0.25f, top + size * 0.50f, r));
    // The two lower leaves are 0.5 * size apart but only 0.47 * size wide, so this small circle
    // closes the gap between them and gives the stem something to join.
    leaves = SmoothUnion(leaves, Circle(cx, top + size * 0.46f, r * 0.7f), size * 0.05f);
    float stemTop = top + size * 0.48f, bottom = cy + size / 2;
    Sdf stem = Polygon({{cx - size * 0.035f, stemTop},
                        {cx + size * 0.035f, stemTop},
                        {cx + size * 0.18f, bottom},
                        {cx - size * 0.18f, bottom}});
    return SmoothUnion(leaves, stem, size * 0.04f);
}

Sdf Suit(int suit, float cx, float cy, float size) {
    switch (suit) {
        case 0:
            return Spade(cx, cy, size);
        case 1:
            return Heart(cx, cy, size);
        case 2:
            return Club(cx, cy, size);
        default:
            return Diamond(cx, cy, size);
    }
}

Sdf Union(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Sdf SmoothUnion(Sdf a, Sdf b, float k) {
    return [a = std::move(a), b = std::move(b), k](float x, float y) {
        float da = a(x, y), db = b(x, y);
        // h runs from 0 where b is nearer by k or more to 1 where a is. Where both distances are
        // equal the result drops by k / 4: with k = 4 and both at 1, the point lands on the edge,
        // which fills the corner. k must be above 0.
        float h = std::clamp(0.5f + 0.5f * (db - da) / k, 0.0f, 1.0f);
        return db + (da - db) * h - k * h * (1.0f - h);
    };
}

Sdf Intersect(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Sdf Subtract(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Sdf Outline(Sdf a, float width) {
    return [a = std::move(a), width](float x, float y) { return std::fabs(a(x, y)) - width / 2; };
}

Sdf Grow(Sdf a, float r) {
    return [a = std::move(a), r](float x, float y) { return a(x, y) - r; };
}

Sdf Turned(Sdf a, float cx, float cy, float angle, float scale) {
    float c = std::cos(-angle), s = std::sin(-angle);
    return [=, a = std::move(a)](float x, float y) {
        // The sample point is turned and scaled backwards into the shape's own space, and the
        // distance is multiplied by scale to return to canvas pixels. A positive angle turns the
        // shape clockwise on screen; scale must not be 0.
        float dx = (x - cx) / scale, dy = (y - cy) / scale;
        return a(cx + dx * c - dy * s, cy + dx * s + dy * c) * scale;
    };
}

Sdf Moved(Sdf a, float dx, float dy) {
    return [a = std::move(a), dx, dy](float x, float y) { return a(x - dx, y - dy); };
}

}  // namespace content::shape
