// Signed-distance shapes in canvas pixels (y grows downward): circles, rounded rectangles, polygons,
// strokes, stars, the four suits, and ways to combine and move them.
#pragma once

#include <vector>

#include "content/tools/paint.h"

namespace content::shape {

struct Pt {
    float x = 0, y = 0;
};

Sdf Circle(float cx, float cy, float r);
Sdf Ellipse(float cx, float cy, float rx, float ry);
Sdf RoundRect(float x, float y, float w, float h, float radius);
Sdf Polygon(std::vector<Pt> points);
// A stroke between two points with round ends.
Sdf Capsule(float ax, float ay, float bx, float by, float width);
Sdf Star(float cx, float cy, float outer, float inner, int points, float rotation = 0);
// Suits centred at (cx, cy), size = their height.
Sdf Heart(float cx, float cy, float size);
Sdf Diamond(float cx, float cy, float size);
Sdf Spade(float cx, float cy, float size);
Sdf Club(float cx, float cy, float size);
// By suit number: 0 spades, 1 hearts, 2 clubs, 3 diamonds.
Sdf Suit(int suit, float cx, float cy, float size);

Sdf Union(Sdf a, Sdf b);
Sdf SmoothUnion(Sdf a, Sdf b, float k);
Sdf Intersect(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
// The outline of a shape, width pixels wide.
Sdf Outline(Sdf a, float width);
// Grown (positive) or shrunk (negative) by r.
Sdf Grow(Sdf a, float r);
// Rotated by angle (radians) and scaled about (cx, cy).
Sdf Turned(Sdf a, float cx, float cy, float angle, float scale = 1.0f);
Sdf Moved(Sdf a, float dx, float dy);

}  // namespace content::shape
