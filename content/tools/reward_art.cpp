/*
 * Paints two sprites back to front from signed-distance shapes, so each later fill covers the
 * earlier ones. Sprite chooses the painter by name, and each painter works in fixed pixel
 * coordinates for its own canvas size, so a resize means moving the coordinates too.
 */
#include "content/tools/reward_art.h"

#include <cmath>

#include "content/tools/shapes.h"

namespace content {
namespace {

using namespace shape;

// A red banner with folded tails and a gold rim, 600 x 150.
Canvas Ribbon() {
    Canvas c(600, 150);
    const Rgba red = Hex(0xd9473b), dark = Hex(0x8e2119);
    Sdf leftTail = Polygon({{8, 46}, {120, 46}, {120, 128}, {8, 128}, {44, 87}});
    Sdf rightTail = Polygon({{592, 46}, {480, 46}, {480, 128}, {592, 128}, {556, 87}});
    c.Shadow(Union(leftTail, rightTail), 5, 0, 5, Hex(0x000000, 0.3f));
    c.Fill(leftTail, Linear(0, 46, Shade(red, 0.85f), 0, 128, Shade(red, 0.65f)));
    c.Fill(rightTail, Linear(0, 46, Shade(red, 0.85f), 0, 128, Shade(red, 0.65f)));
    // The dark triangle joins the body's lower edge to the tail's lower corner, so the tail seems
    // to fold behind. It starts at y 112, 2 px above the body's bottom at 114, and the body
    // painted later hides the seam.
    c.Fill(Polygon({{92, 112}, {120, 128}, {120, 112}}), Solid(dark));
    c.Fill(Polygon({{508, 112}, {480, 128}, {480, 112}}), Solid(dark));
    Sdf body = RoundRect(92, 14, 416, 100, 14);
    c.Shadow(body, 6, 0, 6, Hex(0x000000, 0.35f));
    c.Fill(body, Linear(0, 14, Shade(red, 1.2f), 0, 114, Shade(red, 0.9f)));
    c.Fill(Intersect(Grow(body, -6), RoundRect(92, 14, 416, 40, 0)), Solid(Hex(0xffffff, 0.14f)));
    // Outline straddles the edge it is given, so shrinking by 7 first puts the 4 px rim between 5
    // and 9 px inside the body.
    c.Fill(Outline(Grow(body, -7), 4), Solid(Hex(0xffd24a)));
    for (float x : {150.0f, 450.0f})
        c.Fill(Star(x, 64, 13, 5.5f, 5), Solid(Hex(0xffe27a)));
    return c;
}

// Soft golden rays around a bright centre, 256 square.
Canvas Rays() {
    Canvas c(256, 256);
    const float cx = 128, cy = 128;
    c.Fill([=](float x, float y) { return std::hypot(x - cx, y - cy) - 124; },
           [=](float x, float y) {
               float d = std::hypot(x - cx, y - cy) / 124;
               float a = std::atan2(y - cy, x - cx);
               // Twelve rays, 30 degrees apart. The factor must stay a whole number, or a seam
               // shows on the left where atan2 jumps from pi to -pi.
               float ray = 0.5f + 0.5f * std::cos(a * 12);
               float fade = std::max(0.0f, 1 - d);
               // The inner glow ends at d = 0.625, well before the rays fade out at the disc's
               // edge.
               float glow = std::max(0.0f, 1 - d * 1.6f);
               float alpha = std::min(1.0f, fade * fade * (0.25f + 0.55f * ray * ray) + glow * glow * 0.6f);
               return Hex(0xffffff, alpha);
           });
    return c;
}

}  // namespace

std::vector<std::string> RewardArt::SpriteNames() {
    return {"win_ribbon", "reward_rays"};
}

Canvas RewardArt::Sprite(const std::string& name) {
    // Any name but win_ribbon gives the rays, so a new name in SpriteNames needs its own branch
    // here.
    return name == "win_ribbon" ? Ribbon() : Rays();
}

}  // namespace content
