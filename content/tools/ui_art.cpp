/*
 * Draws the interface's sprites in code, from distance shapes that are combined and then filled in
 * layers. Looks holds one entry per sprite name, with a function that draws it and its border
 * widths; the helpers above it supply shared shapes and painted parts. Sprite, Border and HasIcon
 * serve names from this table and from DailyArt, and the first two ask DailyArt first, so a name
 * in both is DailyArt's. The remaining methods build preview pictures from CardArt and
 * BackgroundArt instead of the table. Painting order matters throughout, since later fills cover
 * earlier ones.
 */
#include "content/tools/ui_art.h"

#include <cmath>
#include <functional>
#include <map>

#include "content/tools/background_art.h"
#include "content/tools/daily_art.h"
#include "content/tools/shapes.h"

namespace content {
namespace {

using namespace shape;
constexpr float kPi = 3.14159265f;

// Looks that give no border keep the four zeros, which is also what UiArt::Border returns for an
// unknown name.
struct Look {
    std::function<Canvas(const UiArt&, FontPainter&)> draw;
    std::array<float, 4> border{0, 0, 0, 0};
};

// Laid out for a 120 by 120 canvas. The darker copy of the body sits 5 lower and is painted first,
// so only a lip from y 108 to 113 stays visible under the main face.
void Button(Canvas& c, Rgba color) {
    Sdf body = RoundRect(6, 4, 108, 104, 30);
    c.Shadow(body, 5, 0, 5, Hex(0x000000, 0.30f));
    c.Fill(Moved(body, 0, 5), Solid(Shade(color, 0.62f)));
    c.Fill(body, Linear(0, 4, Shade(color, 1.22f), 0, 108, color));
    // The gloss is the body shrunk by 5 and cut off at y 48, so it keeps the rounded upper corners
    // but ends in a straight edge.
    c.Fill(Intersect(Grow(body, -5), RoundRect(0, 0, 120, 48, 0)), Solid(Hex(0xffffff, 0.16f)));
    c.Fill(Outline(Grow(body, -1.5f), 1.6f), Solid(Shade(color, 1.35f)), 0.6f);
}

// A white symbol with a soft shadow, to sit on a coloured button.
void Glyph(Canvas& c, const Sdf& s, Rgba color = Hex(0xffffff)) {
    c.Shadow(s, 3, 0, 2.5f, Hex(0x000000, 0.35f));
    c.Fill(s, Solid(color));
}

Canvas Icon(const std::function<void(Canvas&)>& draw, int w = 96, int h = 96) {
    Canvas c(w, h);
    draw(c);
    return c;
}

// Eight teeth from 64 points. cos(8a) steps by 45 degrees per point, so in each group of eight,
// three points (1 and twice 0.71) pass 0.2 and get the full radius, while five drop to 0.78 of it.
// The threshold lies above 0 so that points where the cosine is about 0 fall clearly on the low
// side whatever the rounding.
Sdf Gear(float cx, float cy, float r) {
    std::vector<Pt> v;
    for (int i = 0; i < 64; ++i) {
        float a = i * 2 * kPi / 64;
        float tooth = std::cos(a * 8) > 0.2f ? 1.0f : 0.78f;
        v.push_back({cx + std::cos(a) * r * tooth, cy + std::sin(a) * r * tooth});
    }
    return Subtract(Polygon(v), Circle(cx, cy, r * 0.34f));
}

// from must lie between -pi and pi, while to may run past pi by up to a full turn from the start.
// The returned shape copies its inputs, so it can outlive the call.
Sdf Arc(float cx, float cy, float r, float width, float from, float to) {
    // The ring between two angles (radians, clockwise from +x with y down).
    Sdf ring = Outline(Circle(cx, cy, r), width);
    return [=](float x, float y) {
        float a = std::atan2(y - cy, x - cx);
        // atan2 gives -pi to pi, so angles before the start are moved on one turn. With from 0.8
        // pi and to 1.75 pi, a point at -0.5 pi becomes 1.5 pi and counts as inside.
        if (a < from) a += 2 * kPi;
        bool inside = a >= from && a <= to;
        if (inside) return ring(x, y);
        float ax = cx + std::cos(from) * r, ay = cy + std::sin(from) * r;
        float bx = cx + std::cos(to) * r, by = cy + std::sin(to) * r;
        // Beyond the ends the distance is taken to the nearer end point of the centre line, less
        // half the width, which closes the arc with round caps.
        return std::min(std::hypot(x - ax, y - ay), std::hypot(x - bx, y - by)) - width / 2;
    };
}

// Two strokes that share the tip; d mirrors them. For a right chevron of size 60 at (48, 48) they
// run from (33, 24) to the tip (60, 48) and back to (33, 72).
Sdf Chevron(float cx, float cy, float size, bool right) {
    float d = right ? 1.0f : -1.0f;
    return Union(Capsule(cx - d * size * 0.25f, cy - size * 0.4f, cx + d * size * 0.2f, cy, size * 0.18f),
                 Capsule(cx + d * size * 0.2f, cy, cx - d * size * 0.25f, cy + size * 0.4f, size * 0.18f));
}

// x and y are the top left of a cell of side s. The square covers 0.16 to 0.74 across and 0.22 to
// 0.80 down, so 0.45 and 0.51 are its middles, where the knobs (top, right) and the notches
// (bottom, left) sit. The knobs are blended in with a small radius, while the notches are cut
// sharp.
Sdf PuzzlePiece(float x, float y, float s) {
    Sdf piece = RoundRect(x + s * 0.16f, y + s * 0.22f, s * 0.58f, s * 0.58f, s * 0.06f);
    piece = SmoothUnion(piece, Circle(x + s * 0.45f, y + s * 0.16f, s * 0.11f), s * 0.03f);
    piece = SmoothUnion(piece, Circle(x + s * 0.80f, y + s * 0.51f, s * 0.11f), s * 0.03f);
    piece = Subtract(piece, Circle(x + s * 0.45f, y + s * 0.86f, s * 0.10f));
    return Subtract(piece, Circle(x + s * 0.10f, y + s * 0.51f, s * 0.10f));
}

void Coin(Canvas& c, float cx, float cy, float r) {
    c.Shadow(Circle(cx, cy, r), 3, 0, 3, Hex(0x000000, 0.3f));
    c.Fill(Circle(cx, cy, r), Solid(Hex(0xb9770e)));
    // Shrunk to 0.96 and raised by 0.04 of the radius, the light disc touches the dark one at the
    // top and leaves 0.08 of it showing below. With r 40 that is a rim of 3.2 pixels. The two
    // stars further down use the same trick.
    c.Fill(Circle(cx, cy - r * 0.04f, r * 0.96f), Linear(0, cy - r, Hex(0xffe38a), 0, cy + r, Hex(0xe8a317)));
    c.Fill(Outline(Circle(cx, cy, r * 0.74f), r * 0.07f), Solid(Hex(0xc98a12)));
    c.Fill(Star(cx, cy, r * 0.46f, r * 0.2f, 5), Solid(Hex(0xcf8f10)));
    c.Fill(Star(cx, cy - r * 0.04f, r * 0.44f, r * 0.19f, 5), Solid(Hex(0xfff3bf)));
}

// s scales the whole crown around (cx, cy), which lets the badge use it at 44 and the crown icon
// at 72.
void CrownShape(Canvas& c, float cx, float cy, float s, Rgba top, Rgba bottom) {
    Sdf crown = Polygon({{cx - s * 0.46f, cy + s * 0.32f},
                         {cx - s * 0.5f, cy - s * 0.26f},
                         {cx - s * 0.22f, cy + s * 0.02f},
                         {cx, cy - s * 0.38f},
                         {cx + s * 0.22f, cy + s * 0.02f},
                         {cx + s * 0.5f, cy - s * 0.26f},
                         {cx + s * 0.46f, cy + s * 0.32f}});
    c.Shadow(crown, 3, 0, 2.5f, Hex(0x000000, 0.3f));
    c.Fill(crown, Linear(0, cy - s * 0.4f, top, 0, cy + s * 0.32f, bottom));
    // The balls sit 0.04 s above the three tips: -0.42 against -0.38 in the middle, -0.3 against
    // -0.26 at the sides. Comparing with 0 is exact here because dx comes straight from the
    // literals.
    for (float dx : {-0.5f, 0.0f, 0.5f})
        c.Fill(Circle(cx + dx * s, cy + (dx == 0 ? -0.42f : -0.3f) * s, s * 0.07f), Solid(top));
    c.Fill(RoundRect(cx - s * 0.46f, cy + s * 0.2f, s * 0.92f, s * 0.12f, s * 0.04f),
           Solid(Shade(bottom, 0.85f)));
}

void Badge(Canvas& c, Rgba light, Rgba dark) {
    c.Shadow(Circle(48, 48, 42), 4, 0, 3, Hex(0x000000, 0.3f));
    c.Fill(Circle(48, 48, 42), Linear(0, 6, light, 0, 90, dark));
    c.Fill(Outline(Circle(48, 48, 35), 3), Solid(Hex(0xffffff, 0.55f)));
    CrownShape(c, 48, 50, 44, Hex(0xffffff), Hex(0xf2f2f2));
}

// Drawn for the 96 pixel icon, centred on x 48. The base starts at y 42 and the lid reaches down
// to 46, so the lid has to be painted after it to hide the overlap. The band then crosses both,
// and the bow comes last.
void Box(Canvas& c, Rgba body, Rgba band) {
    Sdf lid = RoundRect(12, 26, 72, 20, 5), base = RoundRect(17, 42, 62, 44, 5);
    c.Shadow(Union(lid, base), 4, 0, 3, Hex(0x000000, 0.3f));
    c.Fill(base, Linear(0, 42, Shade(body, 1.1f), 0, 86, Shade(body, 0.8f)));
    c.Fill(lid, Linear(0, 26, Shade(body, 1.25f), 0, 46, body));
    c.Fill(RoundRect(42, 26, 12, 60, 2), Solid(band));
    c.Fill(Union(Ellipse(38, 20, 10, 7), Ellipse(58, 20, 10, 7)), Solid(band));
}

// round chooses the radio look, a disc with a dot, over the square box with a tick. The tick's two
// strokes share the point (28, 42), which makes them join without a gap.
Canvas Toggle(bool on, bool round) {
    Canvas c(64, 64);
    Sdf s = round ? Circle(32, 31, 26) : RoundRect(6, 5, 52, 52, 12);
    c.Shadow(s, 3, 0, 2, Hex(0x000000, 0.25f));
    if (on) {
        c.Fill(s, Linear(0, 5, Hex(0x5fd37e), 0, 57, Hex(0x2e9e50)));
        if (round)
            c.Fill(Circle(32, 31, 11), Solid(Hex(0xffffff)));
        else
            c.Fill(Union(Capsule(18, 32, 28, 42, 7), Capsule(28, 42, 46, 21, 7)), Solid(Hex(0xffffff)));
    } else {
        c.Fill(s, Solid(Hex(0xffffff)));
        c.Fill(Outline(Grow(s, -1.5f), 3), Solid(Hex(0xb8c0cc)));
    }
    return c;
}

Canvas Switch(bool on) {
    Canvas c(120, 64);
    Sdf track = RoundRect(6, 8, 108, 48, 24);
    c.Fill(track, Solid(on ? Hex(0x34b45a) : Hex(0xb5bdc8)));
    c.Fill(Outline(Grow(track, -1), 2), Solid(Hex(0x000000, 0.12f)));
    // The knob has radius 20 and the track spans 6 to 114, so both positions leave a gap of 4: the
    // knob covers 70 to 110 when on and 10 to 50 when off.
    float kx = on ? 90 : 30;
    c.Shadow(Circle(kx, 32, 20), 3, 0, 2, Hex(0x000000, 0.3f));
    c.Fill(Circle(kx, 32, 20), Linear(0, 12, Hex(0xffffff), 0, 52, Hex(0xe9edf2)));
    return c;
}

// A corner radius of 13 is half the height of 26, so the ends are half circles. They finish 14
// pixels in from the edge, which is the side border the two slider looks use.
Canvas Bar(Rgba top, Rgba bottom, bool inset) {
    Canvas c(64, 28);
    Sdf s = RoundRect(1, 1, 62, 26, 13);
    c.Fill(s, Linear(0, 1, top, 0, 27, bottom));
    // The track gets a dark edge and looks sunken; the fill gets a light stripe and looks raised.
    if (inset)
        c.Fill(Outline(Grow(s, -1), 2), Solid(Hex(0x000000, 0.15f)));
    else
        c.Fill(RoundRect(6, 4, 52, 8, 4), Solid(Hex(0xffffff, 0.3f)));
    return c;
}

// The table is built once, on the first call, and shared afterwards. Building it only stores
// functions; nothing is painted until Sprite calls draw. Being a std::map, it hands its names out
// in sorted order.
const std::map<std::string, Look>& Looks() {
    static const std::map<std::string, Look> looks = [] {
        std::map<std::string, Look> m;
        auto button = [&](const char* name, uint32_t rgb) {
            // The colour is captured by value because the stored function outlives this helper
            // call; name is needed only as the key.
            m[name] = {[rgb](const UiArt&, FontPainter&) {
                           Canvas c(120, 120);
                           Button(c, Hex(rgb));
                           return c;
                       },
                       {40, 40, 40, 40}};
        };
        button("btn_green", 0x3fae5a);
        button("btn_blue", 0x2f80d1);
        button("btn_orange", 0xf09a26);
        button("btn_red", 0xd9473b);
        button("btn_grey", 0x9aa3ad);
        button("btn_purple", 0x8a55c7);
        // The border of 56 takes in the margins and rounded corners: 12 of margin and 32 of radius
        // end at 44 on the left, and 16 and 32 at 48 along the bottom. Change the body's place or
        // radius and the border has to be checked with it.
        m["panel_bg"] = {[](const UiArt&, FontPainter&) {
                             Canvas c(160, 160);
                             Sdf body = RoundRect(12, 8, 136, 136, 32);
                             c.Shadow(body, 8, 0, 5, Hex(0x000000, 0.35f));
                             c.Fill(body, Linear(0, 8, Hex(0xffffff), 0, 144, Hex(0xf1f4f8)));
                             c.Fill(Outline(Grow(body, -1), 2), Solid(Hex(0xd5dbe4)));
                             return c;
                         },
                         {56, 56, 56, 56}};
        // The gloss stops at y 36, within the top border, and the corners end at 30 from the top
        // and 34 from the bottom, so both fit into the borders of 40 and 44.
        m["panel_header"] = {[](const UiArt&, FontPainter&) {
                                 Canvas c(160, 88);
                                 Sdf body = RoundRect(4, 4, 152, 76, 26);
                                 c.Shadow(body, 4, 0, 4, Hex(0x000000, 0.3f));
                                 c.Fill(body, Linear(0, 4, Hex(0x5aa2ea), 0, 80, Hex(0x2a6fc0)));
                                 c.Fill(Intersect(Grow(body, -4), RoundRect(0, 0, 160, 36, 0)),
                                        Solid(Hex(0xffffff, 0.15f)));
                                 return c;
                             },
                             {44, 40, 44, 40}};
        m["panel_inner"] = {[](const UiArt&, FontPainter&) {
                                Canvas c(96, 96);
                                Sdf body = RoundRect(2, 2, 92, 92, 22);
                                c.Fill(body, Solid(Hex(0xe9edf3)));
                                c.Fill(Outline(body, 3), Solid(Hex(0xd2d9e3)));
                                return c;
                            },
                            {30, 30, 30, 30}};
        m["white"] = {[](const UiArt&, FontPainter&) {
            Canvas c(8, 8);
            c.Clear(Hex(0xffffff));
            return c;
        }};
        m["circle"] = {[](const UiArt&, FontPainter&) {
            Canvas c(64, 64);
            c.Fill(Circle(32, 32, 31), Solid(Hex(0xffffff)));
            return c;
        }};
        m["toggle_on"] = {[](const UiArt&, FontPainter&) { return Toggle(true, false); }};
        m["toggle_off"] = {[](const UiArt&, FontPainter&) { return Toggle(false, false); }};
        m["radio_on"] = {[](const UiArt&, FontPainter&) { return Toggle(true, true); }};
        m["radio_off"] = {[](const UiArt&, FontPainter&) { return Toggle(false, true); }};
        m["switch_on"] = {[](const UiArt&, FontPainter&) { return Switch(true); }};
        m["switch_off"] = {[](const UiArt&, FontPainter&) { return Switch(false); }};
        m["slider_bg"] = {[](const UiArt&, FontPainter&) { return Bar(Hex(0xc9d0da), Hex(0xdfe4ea), true); },
                          {14, 13, 14, 13}};
        m["slider_fill"] = {
            [](const UiArt&, FontPainter&) { return Bar(Hex(0xffc54a), Hex(0xf08a1c), false); },
            {14, 13, 14, 13}};
        m["slider_handle"] = {[](const UiArt&, FontPainter&) {
            Canvas c(56, 56);
            c.Shadow(Circle(28, 27, 22), 3, 0, 2, Hex(0x000000, 0.35f));
            c.Fill(Circle(28, 27, 22), Linear(0, 5, Hex(0xffffff), 0, 49, Hex(0xe4e8ee)));
            c.Fill(Circle(28, 27, 8), Solid(Hex(0xf0a02a)));
            return c;
        }};
        m["red_dot"] = {[](const UiArt&, FontPainter&) {
            Canvas c(32, 32);
            // The white disc of radius 14 under the coloured one of 11 leaves a white ring 3
            // pixels wide.
            c.Fill(Circle(16, 16, 14), Solid(Hex(0xffffff)));
            c.Fill(Circle(16, 16, 11), Linear(0, 5, Hex(0xff6b5b), 0, 27, Hex(0xd92d20)));
            return c;
        }};
        // Registers a one-colour icon. The shape function is copied into the entry, since it is
        // called later, on each draw; the inner function may use references because Icon runs it
        // at once.
        auto glyph = [&](const char* name, std::function<Sdf()> shape) {
            m[name] = {
                [shape](const UiArt&, FontPainter&) { return Icon([&](Canvas& c) { Glyph(c, shape()); }); }};
        };
        glyph("icon_close", [] { return Union(Capsule(28, 28, 68, 68, 13), Capsule(68, 28, 28, 68, 13)); });
        glyph("icon_settings", [] { return Gear(48, 48, 36); });
        // The arc leaves a gap of 0.3 pi at the lower left. It starts at about (26, 48), just
        // under the arrowhead, whose base is centred on (24, 46).
        glyph("icon_undo", [] {
            return Union(Arc(50, 52, 24, 11, -kPi * 0.95f, kPi * 0.75f),
                         Polygon({{10, 46}, {38, 46}, {24, 26}}));
        });
        glyph("icon_hint", [] {
            Sdf bulb = SmoothUnion(Circle(48, 40, 24), RoundRect(37, 50, 22, 20, 5), 6);
            return Union(Union(bulb, RoundRect(37, 72, 22, 6, 3)), RoundRect(40, 80, 16, 6, 3));
        });
        glyph("icon_play", [] { return Grow(Polygon({{34, 22}, {74, 48}, {34, 74}}), 3); });
        glyph("icon_theme", [] {
            Sdf pal = Subtract(Ellipse(48, 50, 38, 32), Circle(60, 66, 8));
            // Each pass cuts a paint hole out of the result so far, so the holes add up.
            for (auto [x, y] : std::vector<std::pair<float, float>>{{30, 40}, {44, 30}, {62, 32}, {30, 58}})
                pal = Subtract(pal, Circle(x, y, 6));
            return pal;
        });
        glyph("icon_daily", [] {
            Sdf page = Subtract(RoundRect(16, 20, 64, 62, 10), RoundRect(24, 40, 48, 34, 4));
            page = Union(page, Union(Capsule(34, 14, 34, 28, 8), Capsule(62, 14, 62, 28, 8)));
            // The star is joined after the window was cut; added earlier, it would be cut away
            // with it. The window is 24 to 72 by 40 to 74, so (48, 57) is its centre.
            return Union(page, Star(48, 57, 13, 6, 5));
        });
        glyph("icon_puzzle", [] { return PuzzlePiece(6, 6, 84); });
        // The three bars share a foot at y 80 (50 + 30, 30 + 50, 16 + 64); a change in height
        // needs the top moved as well.
        glyph("icon_stats", [] {
            return Union(Union(RoundRect(18, 50, 16, 30, 4), RoundRect(40, 30, 16, 50, 4)),
                         RoundRect(62, 16, 16, 64, 4));
        });
        glyph("icon_home", [] {
            Sdf house = Union(Polygon({{48, 14}, {86, 46}, {10, 46}}), RoundRect(20, 42, 56, 38, 4));
            // The door runs from y 56 to 80, the lower edge of the walls, so it opens at the
            // bottom. It is cut from the finished union, not from the walls alone.
            return Subtract(house, RoundRect(41, 56, 14, 24, 3));
        });
        glyph("icon_menu", [] {
            return Union(Union(Capsule(22, 28, 74, 28, 11), Capsule(22, 48, 74, 48, 11)),
                         Capsule(22, 68, 74, 68, 11));
        });
        // Shared by the two sound icons, which copy it because their functions run after this
        // local is gone.
        auto speaker = [] { return Polygon({{14, 38}, {30, 38}, {50, 20}, {50, 76}, {30, 58}, {14, 58}}); };
        glyph("icon_sound_on", [speaker] {
            return Union(Union(speaker(), Arc(52, 48, 14, 6, -kPi / 3, kPi / 3)),
                         Arc(52, 48, 28, 6, -kPi / 3, kPi / 3));
        });
        glyph("icon_sound_off", [speaker] {
            return Union(speaker(), Union(Capsule(60, 36, 82, 60, 8), Capsule(82, 36, 60, 60, 8)));
        });
        glyph("icon_lock", [] {
            Sdf body = Subtract(RoundRect(20, 42, 56, 42, 8), Capsule(48, 56, 48, 68, 7));
            // With y down, -pi to 0 is the upper half of the ring. Its centre lies on the body's
            // top edge at y 42, so the shackle's ends meet the body at x 31 and 65.
            return Union(body, Arc(48, 42, 17, 9, -kPi, 0));
        });
        glyph("icon_check", [] { return Union(Capsule(22, 50, 40, 68, 13), Capsule(40, 68, 74, 30, 13)); });
        glyph("icon_arrow_left", [] { return Chevron(48, 48, 60, false); });
        glyph("icon_arrow_right", [] { return Chevron(48, 48, 60, true); });
        glyph("icon_language", [] {
            Sdf globe = Outline(Circle(48, 48, 32), 6);
            globe = Union(globe, Outline(Ellipse(48, 48, 14, 32), 5));
            globe = Union(globe, Capsule(16, 48, 80, 48, 5));
            // The two cross lines are drawn wider than the globe, 10 to 86, and clipped by the
            // disc, so their ends follow its curve.
            return Union(globe, Intersect(Circle(48, 48, 32),
                                          Union(Capsule(10, 32, 86, 32, 4), Capsule(10, 64, 86, 64, 4))));
        });
        glyph("icon_auto", [] {
            return Grow(Polygon({{54, 10}, {24, 54}, {44, 54}, {38, 86}, {72, 38}, {52, 38}}), 1.5f);
        });
        glyph("icon_restore", [] {
            // Two arcs of 0.95 pi each, with gaps of 0.05 pi between them. The second runs past pi
            // and relies on the turn that Arc adds.
            return Union(
                Union(Arc(48, 48, 28, 10, -kPi * 0.2f, kPi * 0.75f),
                      Arc(48, 48, 28, 10, kPi * 0.8f, kPi * 1.75f)),
                Union(Polygon({{82, 36}, {62, 44}, {80, 58}}), Polygon({{14, 60}, {34, 52}, {16, 38}})));
        });
        glyph("icon_mail", [] {
            Sdf env = RoundRect(12, 24, 72, 50, 8);
            // The flap is a line cut out of the envelope, so the background shows through it
            // instead of a second colour.
            return Subtract(env, Outline(Polygon({{12, 24}, {84, 24}, {48, 54}}), 4));
        });
        glyph("icon_trash", [] {
            return Union(Subtract(Polygon({{22, 30}, {74, 30}, {68, 84}, {28, 84}}),
                                  Union(Capsule(40, 42, 40, 72, 5), Capsule(56, 42, 56, 72, 5))),
                         Union(RoundRect(16, 20, 64, 8, 4), RoundRect(38, 12, 20, 10, 4)));
        });
        glyph("icon_video", [] {
            return Union(RoundRect(10, 26, 54, 44, 9), Polygon({{60, 48}, {86, 30}, {86, 66}}));
        });
        // Icons with lettering are entered directly, as the glyph helper does not pass the font
        // painter on. Half the mask's size is taken from 48 to centre the letter, and the shadow
        // drops by 2.5 as in Glyph.
        m["icon_help"] = {[](const UiArt&, FontPainter& fonts) {
            return Icon([&](Canvas& c) {
                Mask q = fonts.Fit("DejaVuSans-Bold.ttf", "?", 62);
                float x = 48 - q.Width() / 2.0f, y = 48 - q.Height() / 2.0f;
                c.ShadowMask(q, x, y + 2.5f, 3, Hex(0x000000, 0.35f));
                c.FillMask(q, x, y, Solid(Hex(0xffffff)));
            });
        }};
        m["icon_noads"] = {[](const UiArt&, FontPainter& fonts) {
            return Icon([&](Canvas& c) {
                Mask ad = fonts.Fit("DejaVuSans-Bold.ttf", "AD", 34);
                c.FillMask(ad, 48 - ad.Width() / 2.0f, 48 - ad.Height() / 2.0f, Solid(Hex(0xffffff)));
                // Painted after the letters, so that the ring and the slash cross over them.
                Glyph(c, Union(Outline(Circle(48, 48, 36), 8), Capsule(24, 24, 72, 72, 8)), Hex(0xffffff));
            });
        }};
        m["icon_star"] = {[](const UiArt&, FontPainter&) {
            return Icon([](Canvas& c) {
                Sdf s = Grow(Star(48, 50, 40, 18, 5), 2);
                c.Shadow(s, 3, 0, 3, Hex(0x000000, 0.3f));
                c.Fill(s, Linear(0, 10, Hex(0xffe27a), 0, 90, Hex(0xf5a300)));
            });
        }};
        m["icon_rate"] = {[](const UiArt&, FontPainter&) {
            return Icon([](Canvas& c) {
                Sdf h = Heart(48, 50, 66);
                c.Shadow(h, 3, 0, 3, Hex(0x000000, 0.3f));
                c.Fill(h, Linear(0, 16, Hex(0xff7a8a), 0, 84, Hex(0xe0344e)));
            });
        }};
        m["icon_crown"] = {[](const UiArt&, FontPainter&) {
            return Icon([](Canvas& c) { CrownShape(c, 48, 52, 72, Hex(0xffe070), Hex(0xe59a0c)); });
        }};
        m["icon_gift"] = {[](const UiArt&, FontPainter&) {
            return Icon([](Canvas& c) { Box(c, Hex(0xe0483e), Hex(0xffd24a)); });
        }};
        m["icon_level"] = {[](const UiArt&, FontPainter&) {
            return Icon([](Canvas& c) {
                Sdf shield =
                    SmoothUnion(RoundRect(18, 12, 60, 40, 10), Polygon({{18, 40}, {78, 40}, {48, 86}}), 8);
                c.Shadow(shield, 3, 0, 3, Hex(0x000000, 0.3f));
                c.Fill(shield, Linear(0, 12, Hex(0x6fb2ff), 0, 86, Hex(0x2a63c6)));
                c.Fill(Star(48, 44, 20, 9, 5), Solid(Hex(0xffe070)));
            });
        }};
        m["coin"] = {[](const UiArt&, FontPainter&) { return Icon([](Canvas& c) { Coin(c, 48, 46, 40); }); }};
        m["wand"] = {[](const UiArt&, FontPainter&) {
            return Icon([](Canvas& c) {
                Sdf stick = Capsule(22, 76, 62, 36, 11);
                c.Shadow(stick, 3, 0, 3, Hex(0x000000, 0.35f));
                c.Fill(stick, Solid(Hex(0x2a2540)));
                // The white tip lies on the stick's own line, 33 along and 33 up from its lower
                // end, and has the same width and end point, so it covers the end of the stick
                // exactly.
                c.Fill(Capsule(55, 43, 62, 36, 11), Solid(Hex(0xffffff)));
                Sdf sparkle = Star(72, 26, 18, 5, 4);
                // The same star grown by 2 goes underneath and shows as an orange edge around the
                // light one.
                c.Fill(Grow(sparkle, 2), Solid(Hex(0xf5a300)));
                c.Fill(sparkle, Solid(Hex(0xfff3a0)));
                c.Fill(Star(40, 22, 8, 2.5f, 4), Solid(Hex(0xffe070)));
                c.Fill(Star(82, 56, 7, 2.2f, 4), Solid(Hex(0xffe070)));
            });
        }};
        m["cup"] = {[](const UiArt&, FontPainter&) {
            return Icon([](Canvas& c) {
                // The circle reaches from y -12 to 56; the box keeps the part from 14 down, which
                // gives a flat rim and a round bottom. The stem starts at 50 to overlap it.
                Sdf bowl = Intersect(Circle(48, 22, 34), RoundRect(14, 14, 68, 42, 0));
                Sdf cup = Union(Union(bowl, RoundRect(42, 50, 12, 18, 3)), RoundRect(28, 68, 40, 12, 4));
                // The handles join the shape before it is painted, so the whole cup gets one
                // shadow and one gradient without seams.
                cup = Union(cup, Union(Outline(Circle(18, 34, 10), 6), Outline(Circle(78, 34, 10), 6)));
                c.Shadow(cup, 3, 0, 3, Hex(0x000000, 0.3f));
                c.Fill(cup, Linear(0, 14, Hex(0xffe27a), 0, 80, Hex(0xe08e00)));
                c.Fill(Star(48, 32, 11, 5, 5), Solid(Hex(0xfff7d0)));
            });
        }};
        m["daily_lv_1"] = {[](const UiArt&, FontPainter&) {
            return Icon([](Canvas& c) { Badge(c, Hex(0xe0a070), Hex(0xa2582a)); });
        }};
        m["daily_lv_2"] = {[](const UiArt&, FontPainter&) {
            return Icon([](Canvas& c) { Badge(c, Hex(0xe6ebf0), Hex(0x98a4b2)); });
        }};
        m["daily_lv_3"] = {[](const UiArt&, FontPainter&) {
            return Icon([](Canvas& c) { Badge(c, Hex(0xffe27a), Hex(0xe08e00)); });
        }};
        m["box_wood"] = {[](const UiArt&, FontPainter&) {
            return Icon([](Canvas& c) { Box(c, Hex(0xb07a46), Hex(0x6e4520)); });
        }};
        m["box_silver"] = {[](const UiArt&, FontPainter&) {
            return Icon([](Canvas& c) { Box(c, Hex(0xc8d0da), Hex(0x7a8796)); });
        }};
        m["box_gold"] = {[](const UiArt&, FontPainter&) {
            return Icon([](Canvas& c) { Box(c, Hex(0xffcf4a), Hex(0xd9480f)); });
        }};
        return m;
    }();
    return looks;
}

// The shadow is sized from the picture and painted first, so only its offset and soft edge show
// around the card.
void Framed(Canvas& c, const Canvas& picture, int x, int y) {
    c.Shadow(RoundRect(x, y, picture.Width(), picture.Height(), 6), 3, 0, 3, Hex(0x000000, 0.35f));
    c.Draw(picture, x, y);
}

}  // namespace

std::vector<std::string> UiArt::SpriteNames() {
    std::vector<std::string> out;
    for (auto& [name, look] : Looks())
        out.push_back(name);
    // The daily challenge calendar's own sprites.
    for (auto& name : DailyArt::SpriteNames())
        out.push_back(name);
    return out;
}

bool UiArt::HasIcon(const std::string& name) {
    return Looks().count(name) > 0 || DailyArt::Has(name);
}

std::array<float, 4> UiArt::Border(const std::string& name) {
    if (DailyArt::Has(name)) return DailyArt::Border(name);
    auto it = Looks().find(name);
    return it == Looks().end() ? std::array<float, 4>{0, 0, 0, 0} : it->second.border;
}

// A name found in neither table makes at() throw std::out_of_range, unlike Border, which falls
// back to zeros; HasIcon tells beforehand.
Canvas UiArt::Sprite(const std::string& name) const {
    if (DailyArt::Has(name)) return DailyArt::Sprite(name);
    return Looks().at(name).draw(*this, fonts_);
}

Canvas UiArt::FrontIcon(const CardArt& cards, const FrontStyle& style, bool small) const {
    // Crops equal margins off the face to keep only the card's body, then scales it to width w.
    // The height follows from the body's proportions, rounded down by the whole-number division.
    auto card = [&](int suit, int n, int w) {
        Canvas body = cards.Face(style, suit, n)
                          .Cropped((CardArt::kFaceW - CardArt::kBodyW) / 2,
                                   (CardArt::kFaceH - CardArt::kBodyH) / 2, CardArt::kBodyW, CardArt::kBodyH);
        return body.Resized(w, w * CardArt::kBodyH / CardArt::kBodyW);
    };
    if (small) {
        Canvas c(84, 112);
        Framed(c, card(1, 13, 76), 4, 2);
        return c;
    }
    Canvas c(200, 150);
    // The cards are 96 wide and 48 apart, so each one covers half of the card before it, and the
    // last ends at 196 of 200. The calls must stay in this order for the fan to overlap to the
    // right.
    Framed(c, card(0, 1, 96), 4, 6);
    Framed(c, card(1, 13, 96), 52, 6);
    Framed(c, card(3, 10, 96), 100, 6);
    return c;
}

Canvas UiArt::BackIcon(const CardArt& cards, const std::string& back) const {
    Canvas c(112, 150);
    Canvas pic = cards.Back(back)
                     .Cropped((CardArt::kFaceW - CardArt::kBodyW) / 2,
                              (CardArt::kFaceH - CardArt::kBodyH) / 2, CardArt::kBodyW, CardArt::kBodyH)
                     .Resized(100, 143);
    // The picture spans 6 to 106 across and 1 to 144 down, which leaves 6 pixels below it for the
    // shadow.
    Framed(c, pic, 6, 1);
    return c;
}

Canvas UiArt::AppIcon(const CardArt& cards) const {
    Canvas c(128, 128);
    Sdf tile = RoundRect(4, 4, 120, 120, 24);
    c.Shadow(tile, 3, 0, 2, Hex(0x000000, 0.35f));
    c.Fill(tile, Radial(64, 56, 92, Hex(0x23904f), Hex(0x0c5530)));
    Canvas back = cards.Back("back_blue").Resized(54, 78);
    Canvas ace = cards.WholeFace("classic", 0, 1).Resized(62, 90);
    // The back goes first: it spans x 16 to 70 and the ace starts at 48, so the ace covers its
    // right part.
    c.Draw(back, 16, 28);
    c.Draw(ace, 48, 20);
    return c;
}

Canvas UiArt::BackgroundIcon(const std::string& look) const {
    Canvas pic = BackgroundArt::Draw(look, 160);
    Canvas c(172, 172);
    Sdf frame = RoundRect(6, 4, 160, 160, 18);
    c.Shadow(frame, 4, 0, 3, Hex(0x000000, 0.35f));
    // The picture is used as the paint of the rounded frame, which trims its corners. Subtracting
    // the frame's origin (6, 4) turns canvas positions into picture ones: (86, 84) reads (80, 80).
    c.Fill(frame,
           [&](float x, float y) { return pic.Get(static_cast<int>(x) - 6, static_cast<int>(y) - 4); });
    c.Fill(Outline(Grow(frame, -1), 2.5f), Solid(Hex(0xffffff, 0.85f)));
    return c;
}

}  // namespace content
