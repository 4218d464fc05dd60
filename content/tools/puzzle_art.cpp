#include "content/tools/puzzle_art.h"

#include <algorithm>

#include "content/tools/shapes.h"

namespace content {
namespace {

using namespace shape;

// Tab of the edge below row r at column c (between rows r and r + 1), and of the edge right of column c
// in row r: +1 when the upper (left) piece carries the tab, -1 when the lower (right) one does.
int DownTab(int r, int c) {
    return (r * 3 + c * 5 + 1) % 2 ? 1 : -1;
}
int RightTab(int r, int c) {
    return (r * 5 + c * 3) % 2 ? 1 : -1;
}

constexpr float kTabRadius = PuzzleArt::kCell * 0.15f;
constexpr float kTabOffset = PuzzleArt::kCell * 0.09f;

// A knob on an edge: centred at the edge's middle (mx, my), pushed out along (nx, ny); out adds it, in
// cuts it.
Sdf Knob(Sdf piece, float mx, float my, float nx, float ny, int sign) {
    Sdf knob = Circle(mx + nx * kTabOffset * sign, my + ny * kTabOffset * sign, kTabRadius);
    return sign > 0 ? SmoothUnion(piece, knob, 4) : Subtract(piece, knob);
}

Sdf LockGlyph(float cx, float cy, float s) {
    Sdf body = Subtract(RoundRect(cx - s * 0.3f, cy - s * 0.05f, s * 0.6f, s * 0.45f, s * 0.08f),
                        Capsule(cx, cy + s * 0.1f, cx, cy + s * 0.22f, s * 0.09f));
    return Union(body, Intersect(Outline(Circle(cx, cy - s * 0.05f, s * 0.19f), s * 0.09f),
                                 RoundRect(cx - s, cy - s, s * 2, s * 0.95f, 0)));
}

}  // namespace

std::vector<std::string> PuzzleArt::SpriteNames() {
    std::vector<std::string> names;
    for (int i = 0; i < kSide * kSide; ++i) {
        names.push_back("puzzle_piece_" + std::to_string(i));
        names.push_back("puzzle_cover_" + std::to_string(i));
    }
    return names;
}

Sdf PuzzleArt::PieceShape(int piece) {
    int r = piece / kSide, c = piece % kSide;
    float x0 = kReach, y0 = kReach, x1 = kReach + kCell, y1 = kReach + kCell, mid = kReach + kCell / 2.0f;
    Sdf shape = RoundRect(x0, y0, kCell, kCell, 3);
    if (r > 0) shape = Knob(shape, mid, y0, 0, -1, -DownTab(r - 1, c));
    if (r < kSide - 1) shape = Knob(shape, mid, y1, 0, 1, DownTab(r, c));
    if (c > 0) shape = Knob(shape, x0, mid, -1, 0, -RightTab(r, c - 1));
    if (c < kSide - 1) shape = Knob(shape, x1, mid, 1, 0, RightTab(r, c));
    return shape;
}

Canvas PuzzleArt::Sprite(const std::string& name) {
    const bool cover = name.rfind("puzzle_cover_", 0) == 0;
    int piece = std::clamp(std::stoi(name.substr(name.rfind('_') + 1)), 0, kSide * kSide - 1);
    const int size = kCell + 2 * kReach;
    Canvas c(size, size);
    Sdf shape = PieceShape(piece);
    if (!cover) {
        // The rim: light, with a darker seam so that neighbouring pieces read apart.
        c.Fill(shape, Solid(Hex(0xffffff)));
        c.Fill(Outline(Grow(shape, -0.8f), 1.6f), Solid(Hex(0xb4b4b4)));
        return c;
    }
    Sdf top = Grow(shape, -5);
    c.Shadow(top, 3, 0, 2, Hex(0x000000, 0.25f));
    c.Fill(top, Linear(0, kReach, Hex(0xffffff), 0, kReach + kCell, Hex(0xcfcfcf)));
    c.Fill(Intersect(Grow(top, -3), RoundRect(0, 0, size, kReach + kCell * 0.3f, 0)),
           Solid(Hex(0xffffff, 0.35f)));
    float mid = kReach + kCell / 2.0f;
    c.Fill(LockGlyph(mid, mid + 2, kCell * 0.42f), Solid(Hex(0x9a9a9a, 0.55f)));
    return c;
}

}  // namespace content
