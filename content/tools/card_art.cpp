/*
 * Paints playing cards: fronts, backs and the marks laid on or round a card. Name-keyed tables
 * hold the colours, fonts and patterns; shapes are filled on a canvas in painter's order, later
 * fills covering earlier ones. A front is either put together by Face from paper, rank, suit and
 * court parts, or drawn in one piece by WholeFace when the style names a whole-face look. Names
 * are looked up with at(), which throws on an unknown one, so CheckFront or CheckBack should
 * accept a style or name before it is drawn.
 */
#include "content/tools/card_art.h"

#include <cmath>
#include <map>

#include "content/tools/noise.h"
#include "content/tools/shapes.h"

namespace content {
namespace {

using namespace shape;

constexpr float kPi = 3.14159265f;
// Corner radius of the card body; Shadow and Glow use it as well, so their outlines match the
// card.
constexpr float kCorner = 14;

// frameColor is read only when frame is true, so a frameless look can leave it empty.
struct PaperLook {
    Rgba top, bottom, edge;
    bool frame;
    Rgba frameColor;
};

// condensed is the narrower font, used for the two digits of 10. The panel colours are the court
// figure's background, chosen by the suit's colour.
struct SuitLook {
    Rgba red, black;
    std::string font, condensed;
    Rgba gold, skin;
    Rgba panelRed, panelBlack;
};

const std::map<std::string, PaperLook>& PaperLooks() {
    static const std::map<std::string, PaperLook> looks = {
        {"1", {Hex(0xffffff), Hex(0xf1f3f6), Hex(0xa9afb8), false, {}}},
        {"2", {Hex(0xfffaf0), Hex(0xf4ead6), Hex(0xb9a784), true, Hex(0xc9a96a)}},
    };
    return looks;
}

const std::map<std::string, SuitLook>& SuitLooks() {
    static const std::map<std::string, SuitLook> looks = {
        {"",
         {Hex(0xd32f2f), Hex(0x22252b), "DejaVuSans-Bold.ttf", "DejaVuSansCondensed-Bold.ttf", Hex(0xe0a526),
          Hex(0xf3cfa8), Hex(0xfde8e6), Hex(0xe6eaf2)}},
        {"_b",
         {Hex(0xb3123c), Hex(0x1c2746), "DejaVuSerif-Bold.ttf", "DejaVuSerifCondensed-Bold.ttf",
          Hex(0xc8962e), Hex(0xeec39b), Hex(0xf9e3dc), Hex(0xe2e6ef)}},
    };
    return looks;
}

struct WholeLook {
    std::string font, condensed;
    Rgba red, black;
    bool classic;
    // Key into SuitLooks for the court figures. CheckFront does not test it, so a row that names a
    // missing suffix would throw while a face is drawn.
    std::string courtSuffix;
};

const std::map<std::string, WholeLook>& WholeLooks() {
    static const std::map<std::string, WholeLook> looks = {
        {"large",
         {"DejaVuSans-Bold.ttf", "DejaVuSansCondensed-Bold.ttf", Hex(0xd50000), Hex(0x111318), false, ""}},
        {"classic",
         {"DejaVuSerif-Bold.ttf", "DejaVuSerifCondensed-Bold.ttf", Hex(0xc41e3a), Hex(0x1a1a1a), true, "_b"}},
    };
    return looks;
}

// Each value has a case in BackPattern for the field and one in Back for the middle; a new value
// needs both.
enum class Pattern { Lattice, Dots, Rosette, Stars, Waves, Sunburst };
struct BackLook {
    // The field runs from base in the middle to deep further out; accent is the ink of the pattern
    // and the lines.
    Rgba base, deep, accent;
    Pattern pattern;
};

const std::map<std::string, BackLook>& BackLooks() {
    static const std::map<std::string, BackLook> looks = {
        {"back_blue", {Hex(0x2f66c4), Hex(0x163a7e), Hex(0xffffff), Pattern::Lattice}},
        {"back_red", {Hex(0xc62f2f), Hex(0x7d1316), Hex(0xf6d36b), Pattern::Dots}},
        {"back_green", {Hex(0x2f8a4c), Hex(0x145a2d), Hex(0xf2d27a), Pattern::Rosette}},
        {"back_purple", {Hex(0x7b3db3), Hex(0x3a1666), Hex(0xf6d36b), Pattern::Stars}},
        {"back_teal", {Hex(0x139a92), Hex(0x0a5a5e), Hex(0xd9fff8), Pattern::Waves}},
        {"back_orange", {Hex(0xf08a24), Hex(0xc4540f), Hex(0xfff3d6), Pattern::Sunburst}},
    };
    return looks;
}

// The blank first entry lets the rank index the table directly, 1 being the ace; anything outside
// 1 to 13 gives a question mark.
const char* RankText(int n) {
    static const char* texts[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return n >= 1 && n <= 13 ? texts[n] : "?";
}

// Body origin in a canvas of size w x h (the body is centred).
void BodyOrigin(int w, int h, float& bx, float& by) {
    bx = (w - CardArt::kBodyW) / 2.0f;
    by = (h - CardArt::kBodyH) / 2.0f;
}

// The card body, or a smaller outline inside it. Taking inset off the radius too keeps the gap
// even round the corners: inset 6 gives radius 8, while inset 13 is held at 2.
Sdf BodyShape(float bx, float by, float inset = 0) {
    return RoundRect(bx + inset, by + inset, CardArt::kBodyW - 2 * inset, CardArt::kBodyH - 2 * inset,
                     std::max(2.0f, kCorner - inset));
}

// White card paper with a fine edge, so overlapping cards stay apart.
void Paper(Canvas& c, float bx, float by, const PaperLook& look) {
    // The edge colour fills the whole body and the paper is laid 1.2 inside it, which leaves the
    // edge showing as a ring.
    c.Fill(BodyShape(bx, by), Solid(look.edge));
    c.Fill(BodyShape(bx, by, 1.2f), Linear(0, by, look.top, 0, by + CardArt::kBodyH, look.bottom));
    if (look.frame) {
        c.Fill(Outline(BodyShape(bx, by, 6), 1.6f), Solid(look.frameColor));
        c.Fill(Outline(BodyShape(bx, by, 9), 0.8f), Solid(look.frameColor), 0.7f);
    }
}

// A shape filled with its colour, lighter at the top, with a faint rim.
void Ink(Canvas& c, const Sdf& s, Rgba color, float top, float bottom) {
    // top and bottom are the heights where the gradient starts and ends: the extent of the shape
    // itself, or of a whole group that is to share one gradient.
    c.Fill(s, Linear(0, top, Shade(color, 1.18f), 0, bottom, Shade(color, 0.92f)));
}

void Place(Canvas& dst, const Canvas& src, float cx, float cy, float w, float h) {
    // cx and cy are the centre. A size that rounds to 0 becomes 1 pixel, and the position is
    // worked out from the rounded size.
    Canvas scaled = src.Resized(std::max(1, static_cast<int>(std::lround(w))),
                                std::max(1, static_cast<int>(std::lround(h))));
    dst.Draw(scaled, static_cast<int>(std::lround(cx - scaled.Width() / 2.0f)),
             static_cast<int>(std::lround(cy - scaled.Height() / 2.0f)));
}

void PlaceMask(Canvas& dst, const Mask& m, float cx, float cy, const Paint& paint) {
    dst.FillMask(m, std::round(cx - m.Width() / 2.0f), std::round(cy - m.Height() / 2.0f), paint);
}

// The court figure: a bust in a framed panel. number 11 Jack, 12 Queen, 13 King.
Canvas Court(int number, int suit, const SuitLook& look, float w, float h) {
    Canvas c(static_cast<int>(w), static_cast<int>(h));
    float sx = w / 140.0f, sy = h / 176.0f;
    // The figure is laid out on a 140 x 176 grid and scaled by these two. Circle radii use X
    // alone, so the head and eyes stay round when the proportions differ a little. At w = 104,
    // X(70) is 52, the middle.
    auto X = [&](float v) { return v * sx; };
    auto Y = [&](float v) { return v * sy; };
    bool red = CardArt::IsRed(suit);
    Rgba ink = red ? look.red : look.black;
    Rgba panel = red ? look.panelRed : look.panelBlack;
    Sdf frame = RoundRect(X(2), Y(2), X(136), Y(172), X(10));
    c.Fill(frame, Linear(0, 0, Shade(panel, 1.03f), 0, h, Shade(panel, 0.94f)));
    // Soft rays behind the figure.
    c.Fill(Intersect(frame, Circle(X(70), Y(86), X(62))),
           Radial(X(70), Y(80), X(64), Hex(0xffffff, 0.75f), Hex(0xffffff, 0)));

    Sdf inside = Grow(frame, -X(1));
    Rgba robe = ink, robeDark = Shade(ink, 0.72f);
    Rgba hair = number == 13 ? Hex(0xe8e4dc) : number == 12 ? Hex(0x9c4a1f) : Hex(0x5b3a1e);

    // Hair behind the head (queen: long).
    if (number == 12) c.Fill(Ellipse(X(70), Y(96), X(31), Y(40)), Solid(hair));
    // Robe and shoulders.
    Sdf shoulders = Intersect(inside, RoundRect(X(18), Y(124), X(104), Y(80), X(34)));
    // The shoulder shape reaches from 124 to 204 on a grid 176 high. The cut by inside drops its
    // lower round corners, so the robe runs straight into the bottom of the frame.
    c.Fill(shoulders, Linear(0, Y(124), Shade(robe, 1.15f), 0, h, robeDark));
    // Gold trim down the front and along the neckline.
    c.Fill(Intersect(shoulders, Capsule(X(70), Y(128), X(70), Y(176), X(9))), Solid(look.gold));
    c.Fill(Intersect(shoulders, Outline(Circle(X(70), Y(112), X(26)), X(5))), Solid(look.gold));
    // Neck and head.
    c.Fill(RoundRect(X(62), Y(98), X(16), Y(28), X(6)), Solid(Shade(look.skin, 0.93f)));
    c.Fill(Circle(X(70), Y(84), X(22)),
           Radial(X(64), Y(78), X(26), Shade(look.skin, 1.05f), Shade(look.skin, 0.95f)));
    // Face.
    Rgba eye = Hex(0x2b2320);
    c.Fill(Circle(X(62.5f), Y(82), X(2.4f)), Solid(eye));
    c.Fill(Circle(X(77.5f), Y(82), X(2.4f)), Solid(eye));
    c.Fill(Circle(X(57), Y(91), X(4.5f)), Solid(Hex(0xf28b82, 0.35f)));
    c.Fill(Circle(X(83), Y(91), X(4.5f)), Solid(Hex(0xf28b82, 0.35f)));
    // A ring cut to what lies below y = 90 leaves its lower arc, the smile.
    c.Fill(Intersect(Outline(Circle(X(70), Y(87), X(7)), X(1.8f)), RoundRect(X(60), Y(90), X(20), Y(10), 0)),
           Solid(Hex(0x8a3b2e)));

    if (number == 13) {
        // Beard and a crown with jewels.
        c.Fill(Intersect(Ellipse(X(70), Y(98), X(20), Y(16)), RoundRect(X(40), Y(94), X(60), Y(40), 0)),
               Solid(hair));
        c.Fill(Capsule(X(62), Y(95), X(78), Y(95), X(4)), Solid(Shade(hair, 0.9f)));
        Sdf crown = Polygon({{X(47), Y(66)},
                             {X(46), Y(42)},
                             {X(56), Y(53)},
                             {X(63), Y(36)},
                             {X(70), Y(50)},
                             {X(77), Y(36)},
                             {X(84), Y(53)},
                             {X(94), Y(42)},
                             {X(93), Y(66)}});
        c.Fill(crown, Linear(0, Y(36), Shade(look.gold, 1.25f), 0, Y(66), Shade(look.gold, 0.85f)));
        c.Fill(RoundRect(X(46), Y(60), X(48), Y(7), X(2)), Solid(Shade(look.gold, 0.8f)));
        // The middle jewel is blue for red suits and red for black ones, so it stands out from the
        // robe.
        c.Fill(Circle(X(70), Y(59), X(3.2f)), Solid(red ? Hex(0x2e6fd1) : Hex(0xd13b3b)));
        c.Fill(Circle(X(56), Y(60), X(2.4f)), Solid(Hex(0x39a862)));
        c.Fill(Circle(X(84), Y(60), X(2.4f)), Solid(Hex(0x39a862)));
    } else if (number == 12) {
        // Fringe and a tiara with pearls.
        c.Fill(Intersect(Circle(X(70), Y(80), X(23)), RoundRect(X(40), Y(52), X(60), Y(20), 0)), Solid(hair));
        Sdf tiara = Polygon({{X(50), Y(64)}, {X(56), Y(54)}, {X(70), Y(44)}, {X(84), Y(54)}, {X(90), Y(64)}});
        // Cutting an ellipse out of the polygon's base turns it into an arch.
        c.Fill(Subtract(tiara, Ellipse(X(70), Y(68), X(17), Y(10))), Solid(look.gold));
        for (int i = 0; i < 5; ++i) {
            // Five pearls, evenly spaced from 0.15 pi to 0.85 pi; i = 2 gives half pi, the top of
            // the arc at (70, 48) on the grid.
            float a = kPi * (0.15f + 0.175f * i);
            c.Fill(Circle(X(70 - 19 * std::cos(a)), Y(61 - 13 * std::sin(a)), X(2.3f)), Solid(Hex(0xfdf7ef)));
        }
        c.Fill(Circle(X(70), Y(49), X(3)), Solid(red ? Hex(0x2e6fd1) : Hex(0xd13b3b)));
    } else {
        // Short hair and a cap with a feather.
        c.Fill(Intersect(Circle(X(70), Y(80), X(23)), RoundRect(X(40), Y(56), X(60), Y(14), 0)), Solid(hair));
        Rgba cap = Shade(robe, 0.85f);
        c.Fill(Ellipse(X(68), Y(62), X(30), Y(10)), Solid(cap));
        c.Fill(Ellipse(X(68), Y(56), X(20), Y(9)), Solid(cap));
        Sdf feather = SmoothUnion(Capsule(X(84), Y(56), X(104), Y(30), X(6)),
                                  Capsule(X(104), Y(30), X(110), Y(18), X(3)), X(3));
        c.Fill(feather, Solid(look.gold));
        c.Fill(RoundRect(X(40), Y(62), X(56), Y(4), X(2)), Solid(look.gold));
    }
    // The suit on the robe.
    Ink(c, Suit(suit, X(70), Y(152), X(24)), Hex(0xffffff), Y(140), Y(164));
    c.Fill(Outline(Suit(suit, X(70), Y(152), X(24)), X(1.2f)), Solid(look.gold), 0.8f);
    // Frame lines.
    c.Fill(Outline(frame, X(2.2f)), Solid(ink));
    c.Fill(Outline(Grow(frame, -X(5)), X(1.2f)), Solid(look.gold));
    return c;
}

// Pip positions (fractions of the pip area) for 2 to 10.
std::vector<std::pair<float, float>> Pips(int n) {
    // Each pair is x, y from 0 to 1, with y counted from the top. The 7 has its odd pip at 0.25
    // only, and the 8 adds one at 0.75; in the 10 the centre pips sit midway between rows, at 1/6
    // and 5/6. Other numbers give an empty list: WholeFace draws the ace and the courts in
    // branches of their own.
    const float L = 0.0f, C = 0.5f, R = 1.0f;
    switch (n) {
        case 2:
            return {{C, 0}, {C, 1}};
        case 3:
            return {{C, 0}, {C, 0.5f}, {C, 1}};
        case 4:
            return {{L, 0}, {R, 0}, {L, 1}, {R, 1}};
        case 5:
            return {{L, 0}, {R, 0}, {C, 0.5f}, {L, 1}, {R, 1}};
        case 6:
            return {{L, 0}, {R, 0}, {L, 0.5f}, {R, 0.5f}, {L, 1}, {R, 1}};
        case 7:
            return {{L, 0}, {R, 0}, {C, 0.25f}, {L, 0.5f}, {R, 0.5f}, {L, 1}, {R, 1}};
        case 8:
            return {{L, 0}, {R, 0}, {C, 0.25f}, {L, 0.5f}, {R, 0.5f}, {C, 0.75f}, {L, 1}, {R, 1}};
        case 9:
            return {{L, 0},       {R, 0},       {L, 1 / 3.f}, {R, 1 / 3.f}, {C, 0.5f},
                    {L, 2 / 3.f}, {R, 2 / 3.f}, {L, 1},       {R, 1}};
        case 10:
            return {{L, 0},       {R, 0},       {C, 1 / 6.f}, {L, 1 / 3.f}, {R, 1 / 3.f},
                    {L, 2 / 3.f}, {R, 2 / 3.f}, {C, 5 / 6.f}, {L, 1},       {R, 1}};
        default:
            return {};
    }
}

float Hash01(int a, int b) {
    // Unsigned arithmetic wraps on overflow and also takes the negative numbers that the star
    // pattern can pass. The low 16 bits divided by 65535 give 0 to 1, the same for each pixel of a
    // cell.
    uint32_t h = static_cast<uint32_t>(a) * 374761393u + static_cast<uint32_t>(b) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// The colour of a back's pattern at a point, in body coordinates (0..w, 0..h).
Rgba BackPattern(const BackLook& look, float x, float y, float w, float h) {
    float cx = w / 2, cy = h / 2;
    float dx = x - cx, dy = y - cy, r = std::hypot(dx, dy);
    Rgba base = Mix(look.base, look.deep, std::clamp(r / (h * 0.62f), 0.0f, 1.0f));
    // Coverage of a line at distance d, with a soft edge one pixel wide: for width 1.6 it is full
    // up to 0.3, is 0.3 at distance 1, and is zero from 1.3.
    auto line = [](float d, float width) { return std::clamp(width / 2 + 0.5f - std::fabs(d), 0.0f, 1.0f); };
    float ink = 0;
    switch (look.pattern) {
        case Pattern::Lattice: {
            float s = 13.0f;
            // fmod keeps the sign of its argument and x - y can be negative, so a whole number of
            // periods is added first. At x = 3, y = 10 the second line has 12993, which leaves 6;
            // minus 6.5 that is -0.5, and the line covers 0.8 of the pixel.
            float u = std::fmod(x + y + 1000 * s, s) - s / 2, v = std::fmod(x - y + 1000 * s, s) - s / 2;
            ink = std::max(line(u, 1.6f), line(v, 1.6f)) * 0.28f;
            break;
        }
        case Pattern::Dots: {
            float s = 12.0f;
            float row = std::floor(y / s);
            // Odd rows move by half a period, 6, which staggers the dots.
            float ox = std::fmod(row, 2.0f) * s / 2;
            float u = std::fmod(x + ox + 1000 * s, s) - s / 2, v = std::fmod(y + 1000 * s, s) - s / 2;
            ink = std::clamp(3.2f - std::hypot(u, v) + 0.5f, 0.0f, 1.0f) * 0.35f;
            break;
        }
        case Pattern::Rosette: {
            float a = std::atan2(dy, dx);
            // The absolute cosine of 6a peaks twelve times in a turn, so the outline is a flower
            // of twelve petals between radius 26 and 36.
            float petals = std::fabs(std::cos(a * 6)) * 10 + 26;
            ink = std::max({line(r - petals, 1.6f), line(r - 48, 1.4f), line(r - 60, 1.0f)}) * 0.75f;
            float s = 16.0f;
            float u = std::fmod(x + 1000 * s, s) - s / 2, v = std::fmod(y + 1000 * s, s) - s / 2;
            if (r > 66) ink = std::max(ink, line(std::fabs(u) + std::fabs(v) - 5, 1.2f) * 0.35f);
            break;
        }
        case Pattern::Stars: {
            float s = 22.0f;
            // One star per 22-unit cell, set 4.4 to 17.6 in from the cell's corner. Only the
            // pixel's own cell is tested, so a star's arms stop at its border.
            int gx = static_cast<int>(std::floor(x / s)), gy = static_cast<int>(std::floor(y / s));
            float px = (gx + 0.2f + 0.6f * Hash01(gx, gy)) * s,
                  py = (gy + 0.2f + 0.6f * Hash01(gy, gx + 7)) * s;
            float size = 1.5f + 2.5f * Hash01(gx + 3, gy - 5);
            float ddx = std::fabs(x - px), ddy = std::fabs(y - py);
            // The smaller of two stretched distances gives four arms along the axes. Straight out
            // the value grows by 0.35 per unit, so an arm is about 2.9 times size long; on the
            // diagonal it grows by about 0.95, which pinches the star between its arms.
            float star = std::min(ddx * 0.35f + ddy, ddy * 0.35f + ddx);
            ink = std::clamp(size - star + 0.5f, 0.0f, 1.0f) * 0.9f;
            break;
        }
        case Pattern::Waves: {
            float s = 11.0f;
            float v = y + std::sin(x * 0.11f) * 3.5f;
            float u = std::fmod(v + 1000 * s, s) - s / 2;
            ink = line(u, 1.6f) * 0.3f;
            break;
        }
        case Pattern::Sunburst: {
            float a = std::atan2(dy, dx);
            // cos(16a) is positive on sixteen slices of the turn; these are lightened, and the
            // sixteen between them keep the base.
            float ray = std::cos(a * 16);
            base = Mix(base, Shade(look.base, 1.12f), ray > 0 ? 0.5f : 0.0f);
            ink = line(r - 44, 2.0f) * 0.7f;
            break;
        }
    }
    return Mix(base, look.accent, ink);
}

}  // namespace

// Tests the names that Face will look up. A whole-face name decides alone and the suffixes are
// then ignored, just as in Face. error is written only on failure.
bool CardArt::CheckFront(const FrontStyle& s, std::string& error) {
    if (!s.spriteName.empty()) {
        if (!WholeLooks().count(s.spriteName)) {
            error =
                "card front " + std::to_string(s.key) + ": no whole-face look named \"" + s.spriteName + "\"";
            return false;
        }
        return true;
    }
    if (!PaperLooks().count(s.bgSuffix)) {
        error = "card front " + std::to_string(s.key) + ": no face background \"" + s.bgSuffix + "\"";
        return false;
    }
    if (!SuitLooks().count(s.suitSuffix)) {
        error = "card front " + std::to_string(s.key) + ": no suit look \"" + s.suitSuffix + "\"";
        return false;
    }
    return true;
}

bool CardArt::CheckBack(const std::string& name, std::string& error) {
    if (BackLooks().count(name)) return true;
    error = "no card back look named \"" + name + "\"";
    return false;
}

// The names come in the map's sorted order, not in the order of the table's rows.
std::vector<std::string> CardArt::BackNames() {
    std::vector<std::string> out;
    for (auto& [name, look] : BackLooks())
        out.push_back(name);
    return out;
}

const char* CardArt::SuitName(int suit) {
    // The mask keeps the index in range: 4 gives Spades again.
    static const char* names[] = {"Spades", "Hearts", "Clubs", "Diamonds"};
    return names[suit & 3];
}

Canvas CardArt::FaceBackground(const std::string& bgSuffix) const {
    Canvas c(kComposedW, kComposedH);
    float bx, by;
    BodyOrigin(kComposedW, kComposedH, bx, by);
    Paper(c, bx, by, PaperLooks().at(bgSuffix));
    return c;
}

Canvas CardArt::SuitPicture(int suit, const std::string& suitSuffix) const {
    const SuitLook& look = SuitLooks().at(suitSuffix);
    Canvas c(kSuitCanvas, kSuitCanvas);
    float m = kSuitCanvas / 2.0f, size = kSuitCanvas * 0.9f;
    Ink(c, Suit(suit, m, m, size), IsRed(suit) ? look.red : look.black, m - size / 2, m + size / 2);
    return c;
}

Canvas CardArt::RankPicture(int number, bool red, const std::string& suitSuffix) const {
    const SuitLook& look = SuitLooks().at(suitSuffix);
    Canvas c(kRankCanvas, kRankCanvas);
    bool wide = number == 10;
    Mask m = fonts_.Fit(wide ? look.condensed : look.font, RankText(number), 48, 60);
    Rgba ink = red ? look.red : look.black;
    PlaceMask(c, m, kRankCanvas / 2.0f, kRankCanvas / 2.0f,
              Linear(0, 8, Shade(ink, 1.12f), 0, 56, Shade(ink, 0.94f)));
    return c;
}

Canvas CardArt::CourtPicture(int number, int suit, const std::string& suitSuffix) const {
    return Court(number, suit, SuitLooks().at(suitSuffix), kCourtW, kCourtH);
}

Canvas CardArt::Face(const FrontStyle& style, int suit, int number) const {
    if (!style.spriteName.empty()) return WholeFace(style.spriteName, suit, number);
    Canvas big(kComposedW, kComposedH);
    big.Draw(FaceBackground(style.bgSuffix), 0, 0);
    float bx, by;
    BodyOrigin(kComposedW, kComposedH, bx, by);
    using L = ComposedLayout;
    Place(big, RankPicture(number, IsRed(suit), style.suitSuffix), bx + L::kRankX, by + L::kRankY,
          L::kRankSize, L::kRankSize);
    Canvas suitPic = SuitPicture(suit, style.suitSuffix);
    Place(big, suitPic, bx + L::kSmallSuitX, by + L::kSmallSuitY, L::kSmallSuitSize, L::kSmallSuitSize);
    // Only the courts get a figure; the ace and the numbers show one large suit instead of pips.
    if (number >= 11)
        Place(big, CourtPicture(number, suit, style.suitSuffix), bx + L::kCentreX, by + L::kCentreY,
              L::kCourtW, L::kCourtH);
    else
        Place(big, suitPic, bx + L::kCentreX, by + L::kCentreY, L::kBigSuitSize, L::kBigSuitSize);
    // The parts were placed by their centres, measured from the body's corner, on the larger
    // composed canvas. The middle is now cut out at face size; as the body is centred in both
    // sizes, it stays centred.
    return big.Cropped((kComposedW - kFaceW) / 2, (kComposedH - kFaceH) / 2, kFaceW, kFaceH);
}

Canvas CardArt::WholeFace(const std::string& spriteName, int suit, int number) const {
    const WholeLook& look = WholeLooks().at(spriteName);
    Canvas c(kFaceW, kFaceH);
    float bx, by;
    BodyOrigin(kFaceW, kFaceH, bx, by);
    Paper(c, bx, by,
          look.classic ? PaperLook{Hex(0xfffdf8), Hex(0xf5f1e8), Hex(0xa8a196), false, {}}
                       : PaperLook{Hex(0xffffff), Hex(0xf3f4f6), Hex(0xa9afb8), false, {}});
    bool red = IsRed(suit);
    Rgba ink = red ? look.red : look.black;
    Paint inkPaint = Solid(ink);
    const std::string& font = number == 10 ? look.condensed : look.font;
    const SuitLook& courtLook = SuitLooks().at(look.courtSuffix);

    if (!look.classic) {
        // Large: a big index, the suit beside it, and one big suit picture.
        Mask rank = fonts_.Fit(font, RankText(number), 62, 84);
        // A narrow rank is centred at 40, in line with the suit; a wide one starts 10 from the
        // body's edge. Width 50 gives max(40, 35) and a left edge at 15; width 70 gives 45 and a
        // left edge at 10.
        c.FillMask(rank, bx + std::max(40.0f, 10 + rank.Width() / 2.0f) - rank.Width() / 2.0f, by + 10,
                   inkPaint);
        Ink(c, Suit(suit, bx + 40, by + 106, 50), ink, by + 81, by + 131);
        if (number >= 11) {
            Canvas court = Court(number, suit, courtLook, 104, 131);
            c.Draw(court, static_cast<int>(bx + 64), static_cast<int>(by + 110));
        } else {
            Ink(c, Suit(suit, bx + 118, by + 186, 90), ink, by + 141, by + 231);
        }
        return c;
    }
    // Classic: corner indices at both ends, pips laid out as on a traditional card.
    Canvas corner(34, 62);
    Mask index = fonts_.Fit(font, RankText(number), 26, 32);
    corner.FillMask(index, 17 - index.Width() / 2.0f, 4, inkPaint);
    Ink(corner, Suit(suit, 17, 46, 18), ink, 37, 55);
    c.Draw(corner, static_cast<int>(bx + 4), static_cast<int>(by + 6));
    // 38 is the corner's width 34 plus the left margin 4, and 68 is its height 62 plus the top
    // margin 6, so each index is the other one turned about the middle of the card.
    c.Draw(corner.Turned180(), static_cast<int>(bx + kBodyW - 38), static_cast<int>(by + kBodyH - 68));
    // Equal margins on opposite sides, 58 and 40, put the fraction 0.5 at the middle of the body.
    float ax = bx + 58, aw = kBodyW - 116, ay = by + 40, ah = kBodyH - 80;
    if (number == 1) {
        // Suit 0 is spades: its ace is larger and gets an outline round it.
        float size = suit == 0 ? 96 : 80;
        Ink(c, Suit(suit, bx + 87.5f, by + 125, size), ink, by + 125 - size / 2, by + 125 + size / 2);
        if (suit == 0) c.Fill(Outline(Suit(suit, bx + 87.5f, by + 125, size + 14), 1.5f), inkPaint);
    } else if (number <= 10) {
        float size = 28;
        for (auto [px, py] : Pips(number)) {
            float x = ax + px * aw, y = ay + py * ah;
            Sdf pip = Suit(suit, x, y, size);
            // Pips in the lower half stand upside down; those at exactly 0.5 stay upright. The
            // turn is about the pip's own centre, so its place does not change.
            if (py > 0.5f) pip = Turned(pip, x, y, kPi);
            Ink(c, pip, ink, y - size / 2, y + size / 2);
        }
    } else {
        // A double-ended court: the upper part of the figure, and the same turned.
        Canvas court = Court(number, suit, courtLook, 140, 176).Cropped(0, 0, 140, 124);
        // The 124 rows kept from the figure stop where the shoulders begin, so the suit on the
        // robe is left out. 124 * 107 / 140 is about 95, which keeps the proportions.
        Canvas half = court.Resized(107, 95);
        float fx = bx + 34, fy = by + 30;
        // One pixel larger on each side than the two halves together, 107 x 190, so it shows round
        // them as a thin frame.
        c.Fill(RoundRect(fx - 1, fy - 1, 109, 192, 4), Solid(ink));
        c.Draw(half, static_cast<int>(fx), static_cast<int>(fy));
        c.Draw(half.Turned180(), static_cast<int>(fx), static_cast<int>(fy + 95));
        c.Fill(Capsule(fx + 2, fy + 95, fx + 105, fy + 95, 1.5f), Solid(courtLook.gold));
    }
    return c;
}

Canvas CardArt::Back(const std::string& spriteName) const {
    const BackLook& look = BackLooks().at(spriteName);
    Canvas c(kFaceW, kFaceH);
    float bx, by;
    BodyOrigin(kFaceW, kFaceH, bx, by);
    Paper(c, bx, by, {Hex(0xffffff), Hex(0xf2f2f2), Hex(0x9aa0a8), false, {}});
    Sdf field = BodyShape(bx, by, 8);
    // The paint is called with canvas coordinates, while the pattern counts from the body's
    // corner.
    c.Fill(field, [&](float x, float y) { return BackPattern(look, x - bx, y - by, kBodyW, kBodyH); });
    c.Fill(Outline(BodyShape(bx, by, 13), 1.4f), Solid(look.accent), 0.8f);
    // A centre medallion.
    float cx = bx + kBodyW / 2.0f, cy = by + kBodyH / 2.0f;
    switch (look.pattern) {
        case Pattern::Lattice:
        case Pattern::Dots:
        case Pattern::Waves:
            c.Fill(Circle(cx, cy, 30), Radial(cx, cy - 8, 34, Shade(look.base, 1.2f), look.deep));
            c.Fill(Outline(Circle(cx, cy, 30), 2.0f), Solid(look.accent));
            c.Fill(Star(cx, cy, 19, 8, look.pattern == Pattern::Dots ? 8 : 4), Solid(look.accent), 0.9f);
            break;
        case Pattern::Rosette:
            c.Fill(Star(cx, cy, 18, 7, 8), Solid(look.accent));
            break;
        case Pattern::Stars: {
            // The cutting circle is moved right and up, so the crescent is thickest at the lower
            // left.
            Sdf moon = Subtract(Circle(cx, cy, 24), Circle(cx + 11, cy - 7, 21));
            c.Fill(moon, Solid(look.accent));
            break;
        }
        case Pattern::Sunburst:
            c.Fill(Circle(cx, cy, 36), Radial(cx, cy, 36, look.accent, Shade(look.accent, 0.9f)));
            for (int s = 0; s < 4; ++s) {
                // Quarter turns from -45 degrees put the four suits at the corners of a square,
                // starting at the upper right; the odd numbers are hearts and diamonds.
                float a = s * kPi / 2 - kPi / 4;
                Ink(c, Suit(s, cx + std::cos(a) * 16, cy + std::sin(a) * 16, 15),
                    s % 2 ? Hex(0xd84315) : Hex(0x5d3a1a), cy - 30, cy + 30);
            }
            break;
    }
    return c;
}

Canvas CardArt::SiteEmpty(bool ban) const {
    Canvas c(kFaceW, kFaceH);
    float bx, by;
    BodyOrigin(kFaceW, kFaceH, bx, by);
    c.Fill(BodyShape(bx, by), Solid(Hex(0x000000, 0.16f)));
    c.Fill(Outline(BodyShape(bx, by, 2), 2.4f), Solid(Hex(0xffffff, 0.5f)));
    float cx = bx + kBodyW / 2.0f, cy = by + kBodyH / 2.0f;
    if (ban) {
        c.Fill(Outline(Circle(cx, cy, 34), 7), Solid(Hex(0xffffff, 0.55f)));
        // The bar's half length of 30 stays short of the ring's radius of 34, so its ends run into
        // the ring and not past it.
        c.Fill(Turned(Capsule(cx - 30, cy, cx + 30, cy, 7), cx, cy, kPi / 4), Solid(Hex(0xffffff, 0.55f)));
    }
    return c;
}

Canvas CardArt::Shadow() const {
    constexpr int kMargin = 18;
    Canvas c(kBodyW + 2 * kMargin, kBodyH + 2 * kMargin);
    // The picture holds only the blurred shape of the body, not a card. The margin of 18 leaves
    // room for the soft edge.
    Mask body = Mask::FromSdf(kBodyW, kBodyH, RoundRect(0, 0, kBodyW, kBodyH, kCorner));
    c.ShadowMask(body, kMargin, kMargin, 9, Hex(0x000000, 0.5f));
    return c;
}

Canvas CardArt::Tip() const {
    Canvas c(kFaceW, kFaceH);
    float bx, by;
    BodyOrigin(kFaceW, kFaceH, bx, by);
    c.Fill(BodyShape(bx, by), Solid(Hex(0xfff3b0, 0.28f)));
    Mask ring = Mask::FromSdf(kFaceW, kFaceH, Outline(BodyShape(bx, by, 1), 4));
    c.ShadowMask(ring, 0, 0, 5, Hex(0xffd54f, 0.9f));
    c.Fill(Outline(BodyShape(bx, by, 1), 2.5f), Solid(Hex(0xffe082)));
    return c;
}

Canvas CardArt::Glow() const {
    constexpr int kMargin = 24;
    Canvas c(kBodyW + 2 * kMargin, kBodyH + 2 * kMargin);
    Mask body = Mask::FromSdf(kBodyW, kBodyH, Outline(RoundRect(3, 3, kBodyW - 6, kBodyH - 6, kCorner), 6));
    // A wide yellow halo first, then a tighter white one over it for a bright core.
    c.ShadowMask(body, kMargin, kMargin, 12, Hex(0xfff2a8, 1.0f));
    c.ShadowMask(body, kMargin, kMargin, 4, Hex(0xffffff, 0.8f));
    return c;
}

Canvas CardArt::WaterMark(bool daily) const {
    Canvas c(256, 256);
    Rgba white = Hex(0xffffff);
    // The inner cut leaves sides and bottom 16 thick and a band 48 high on top; the crown fits in
    // the opening.
    if (daily) {
        // A calendar page with a crown.
        c.Fill(Subtract(RoundRect(28, 48, 200, 180, 22), RoundRect(44, 96, 168, 116, 12)), Solid(white));
        c.Fill(Capsule(80, 30, 80, 66, 16), Solid(white));
        c.Fill(Capsule(176, 30, 176, 66, 16), Solid(white));
        Sdf crown =
            Polygon({{84, 192}, {78, 124}, {106, 152}, {128, 112}, {150, 152}, {178, 124}, {172, 192}});
        c.Fill(crown, Solid(white));
    } else {
        // A puzzle piece.
        Sdf piece = RoundRect(48, 64, 148, 148, 14);
        // Knobs are added at the top and right, then sockets are cut at the bottom and left. 122
        // and 138 are the middles of the body's sides, 48 + 74 and 64 + 74.
        piece = SmoothUnion(piece, Circle(122, 46, 28), 6);
        piece = SmoothUnion(piece, Circle(214, 138, 28), 6);
        piece = Subtract(piece, Circle(122, 226, 26));
        piece = Subtract(piece, Circle(36, 138, 26));
        c.Fill(piece, Solid(white));
    }
    return c;
}

Canvas CardArt::Arrow() const {
    constexpr int kW = 112, kH = 150;
    Canvas c(kW, kH);
    Sdf shaft = RoundRect(38, 10, 36, 74, 10);
    Sdf head = Polygon({{10, 70}, {102, 70}, {56, 138}});
    Sdf arrow = SmoothUnion(shaft, Grow(head, -3), 4);
    Mask mask = Mask::FromSdf(kW, kH, Grow(arrow, 3));
    c.ShadowMask(mask, 2, 4, 5, Hex(0x000000, 0.45f));
    // The white shape reaches 5 beyond the arrow and the gradient goes on top of it, which leaves
    // a white rim; in the other order the white would hide the arrow.
    c.Fill(Grow(arrow, 5), Solid(Hex(0xffffff)));
    c.Fill(arrow, Linear(0, 10, Hex(0xffe27a), 0, 138, Hex(0xff9f1c)));
    return c;
}

}  // namespace content
