/*
 * Paints the calendar sprites from a table that maps a sprite name to a drawing function and a
 * nine-slice border. The table is built on the first lookup and then shared by the four public
 * functions. Painting waits until Sprite calls the stored function, so listing names or reading
 * borders draws nothing.
 */
#include "content/tools/daily_art.h"

#include <cmath>
#include <functional>
#include <map>

#include "content/tools/shapes.h"

namespace content {
namespace {

using namespace shape;
constexpr float kPi = 3.14159265f;

struct Look {
    std::function<Canvas()> draw;
    // Left at zero by the looks that give no border. Where one is set it must reach past the
    // rounded corner so that stretching doesn't distort it: daily_cell starts at 2 with radius 14,
    // so its corner ends at 16, inside the border of 20.
    std::array<float, 4> border{0, 0, 0, 0};
};

// The lambda is called once to fill the static map, and the references handed out stay valid for
// the rest of the run.
const std::map<std::string, Look>& Looks() {
    static const std::map<std::string, Look> looks = [] {
        std::map<std::string, Look> m;
        // White, so the calendar tints it: a rounded tile with a light top edge.
        m["daily_cell"] = {[] {
                               Canvas c(64, 64);
                               Sdf body = RoundRect(2, 2, 60, 60, 14);
                               c.Fill(body, Linear(0, 2, Hex(0xffffff), 0, 62, Hex(0xe6e6e6)));
                               c.Fill(Outline(Grow(body, -2), 2), Solid(Hex(0xffffff, 0.5f)));
                               return c;
                           },
                           {20, 20, 20, 20}};
        m["daily_select"] = {[] {
                                 Canvas c(72, 72);
                                 // The ring's box runs from 5 to 67 on a 72 pixel canvas, which
                                 // leaves a margin of 5 on each side for the glow painted beneath
                                 // it.
                                 Sdf ring = Outline(RoundRect(5, 5, 62, 62, 16), 6);
                                 c.Shadow(ring, 4, 0, 0, Hex(0xffb300, 0.8f));
                                 c.Fill(ring, Linear(0, 5, Hex(0xfff2a8), 0, 67, Hex(0xffa81e)));
                                 return c;
                             },
                             {24, 24, 24, 24}};
        m["daily_glow"] = {[] {
            Canvas c(128, 128);
            // The outer colour has zero alpha, so the disc fades out at its rim instead of ending
            // in a hard edge.
            c.Fill(Circle(64, 64, 63), Radial(64, 64, 63, Hex(0xfff4b0, 0.95f), Hex(0xffc400, 0)));
            return c;
        }};
        m["daily_rays"] = {[] {
            Canvas c(128, 128);
            for (int i = 0; i < 12; ++i) {
                // Twelve rays stand 30 degrees apart, wide and narrow in turn. For i = 3 the angle
                // is a quarter turn, so the ray runs from (64, 86) to (64, 122).
                float a = i * 2 * kPi / 12;
                Sdf ray = Capsule(64 + std::cos(a) * 22, 64 + std::sin(a) * 22, 64 + std::cos(a) * 58,
                                  64 + std::sin(a) * 58, i % 2 ? 5.0f : 8.0f);
                c.Fill(ray, Radial(64, 64, 60, Hex(0xffffff, 0.95f), Hex(0xffd54a, 0.2f)));
            }
            c.Fill(Star(64, 64, 20, 8, 4), Solid(Hex(0xffffff)));
            return c;
        }};
        // The light band of the calendar's lower panel, white to be tinted.
        m["daily_band"] = {[] {
                               Canvas c(96, 96);
                               Sdf body = RoundRect(4, 4, 88, 88, 28);
                               c.Shadow(body, 5, 0, 3, Hex(0x000000, 0.25f));
                               c.Fill(body, Solid(Hex(0xffffff)));
                               return c;
                           },
                           {34, 34, 34, 34}};
        return m;
    }();
    return looks;
}

}  // namespace

// Names come out in alphabetical order, since the map is sorted by key, not in the order the looks
// are defined.
std::vector<std::string> DailyArt::SpriteNames() {
    std::vector<std::string> out;
    for (auto& [name, look] : Looks())
        out.push_back(name);
    return out;
}

bool DailyArt::Has(const std::string& name) {
    return Looks().count(name) > 0;
}

// An unknown name gives the same zeros as a look without a border; Has tells the two apart.
std::array<float, 4> DailyArt::Border(const std::string& name) {
    auto it = Looks().find(name);
    return it == Looks().end() ? std::array<float, 4>{0, 0, 0, 0} : it->second.border;
}

// Paints a new canvas on each call. An unknown name throws std::out_of_range, so check with Has
// first.
Canvas DailyArt::Sprite(const std::string& name) {
    return Looks().at(name).draw();
}

}  // namespace content
