// splash_builder: draws the frames of the splash clip into the asset folder: four aces that fly up from the
// bottom and fan out on the felt, then the game's name fading in below them.
//   splash_builder --fonts DIR --out DIR --fragment FILE [--reads FILE]
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/tools/catalog_fragment.h"
#include "content/tools/font_painter.h"
#include "content/tools/paint.h"
#include "content/tools/shapes.h"

using namespace content;

namespace {

constexpr int kWidth = 360, kHeight = 640;
constexpr int kFrames = 15;
// The last card starts 3 frames after the first and each flight takes 10 - 3 = 7 frames, so all
// four have landed at frame 10, where the title begins to show.
constexpr int kFlightFrames = 10;

float EaseOutCubic(float t) {
    // The clamp holds a card at its start while its frame number is still negative and at its end
    // after landing. Halfway through the time, the card has covered 0.875 of the way.
    t = std::clamp(t, 0.0f, 1.0f);
    return 1 - (1 - t) * (1 - t) * (1 - t);
}

void Card(Canvas& canvas, int suit, float cx, float cy, float angle) {
    const float w = 96, h = 136;
    // Every part is laid out upright and then turned about the card's centre, not its own, so the
    // body and pips move as one.
    auto body = shape::Turned(shape::RoundRect(cx - w / 2, cy - h / 2, w, h, 9), cx, cy, angle);
    canvas.Shadow(body, 6, 3, 5, Hex(0x000000, 0.35f));
    canvas.Fill(body, Solid(Hex(0xfbfaf5)));
    canvas.Fill(shape::Outline(body, 1.5f), Solid(Hex(0xb9b4a6)));
    // Suits 1 and 3, hearts and diamonds, are the odd ones and get red ink.
    Rgba ink = suit % 2 ? Hex(0xc8202c) : Hex(0x1d1d24);
    canvas.Fill(shape::Turned(shape::Suit(suit, cx, cy + 4, 46), cx, cy, angle), Solid(ink));
    canvas.Fill(shape::Turned(shape::Suit(suit, cx - w / 2 + 15, cy - h / 2 + 18, 16), cx, cy, angle),
                Solid(ink));
}

Canvas Frame(int index, FontPainter& fonts) {
    Canvas canvas(kWidth, kHeight);
    canvas.Clear(Hex(0x0b4a2c));
    // A distance of -1 everywhere counts as inside, so the gradient fills the whole canvas.
    canvas.Fill([](float, float) { return -1.0f; },
                Radial(kWidth * 0.5f, kHeight * 0.42f, kHeight * 0.75f, Hex(0x1b8a52), Hex(0x06331e)));
    const int suits[] = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i) {
        // Each card leaves a frame after the one before and lands on the arc.
        float t = EaseOutCubic(static_cast<float>(index - i) / (kFlightFrames - 3));
        // Gives -0.39, -0.13, 0.13 and 0.39 radians from left to right.
        float fan = (i - 1.5f) * 0.26f;
        // The cards land on a circle of radius 240 whose centre lies 240 below the 40% height
        // line. The outer cards therefore end about 91 px to the side and 18 px lower than the top
        // of the arc.
        float endX = kWidth * 0.5f + std::sin(fan) * 240, endY = kHeight * 0.40f - std::cos(fan) * 240 + 240;
        // The start centre is at y 730 and a card is 136 tall, so its upper edge at 662 is still
        // below the 640 px canvas.
        float startX = kWidth * 0.5f, startY = kHeight + 90.0f;
        float x = startX + (endX - startX) * t, y = startY + (endY - startY) * t;
        // The turn grows with the flight, from upright to the full fan angle. Later cards are
        // painted over earlier ones.
        Card(canvas, suits[i], x, y, fan * t);
    }
    // Frame 9 gives 0, frame 10 gives 0.25, and frame 13 reaches 1, leaving the last frame as a
    // hold.
    float title = std::clamp(static_cast<float>(index - kFlightFrames + 1) / 4, 0.0f, 1.0f);
    if (title > 0) {
        Mask text = fonts.Fit("DejaVuSans-Bold.ttf", "Solitaire", 52, kWidth * 0.8f);
        float ox = (kWidth - text.Width()) * 0.5f, oy = kHeight * 0.66f;
        // The shadow goes under the text and its opacity is scaled by the same title value, so
        // both fade in together.
        canvas.ShadowMask(text, ox, oy, 4, Hex(0x000000, 0.4f * title));
        canvas.FillMask(text, ox, oy, Solid(Hex(0xffffff)), title);
    }
    return canvas;
}

}  // namespace

int main(int argc, char** argv) {
    std::string fontsDir, out, fragmentPath, reads;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--fonts") fontsDir = argv[i + 1];
        if (a == "--out") out = argv[i + 1];
        if (a == "--fragment") fragmentPath = argv[i + 1];
        if (a == "--reads") reads = argv[i + 1];
    }
    if (fontsDir.empty() || out.empty() || fragmentPath.empty()) {
        std::fprintf(stderr, "usage: splash_builder --fonts DIR --out DIR --fragment FILE [--reads FILE]\n");
        return 2;
    }
    if (SDL_Init(0) != 0) return 1;
    FontPainter fonts(fontsDir, reads);
    std::filesystem::create_directories(out + "/textures/splash");
    CatalogFragment fragment;
    // A failure only clears ok, so the remaining frames are still attempted and the exit code
    // reports it at the end.
    bool ok = fonts.Ok();
    for (int i = 0; i < kFrames; ++i) {
        // The leading zero keeps the names in frame order when sorted as text.
        std::string name = std::string("splash_") + (i < 10 ? "0" : "") + std::to_string(i) + ".png";
        std::string file = "textures/splash/" + name;
        if (!Frame(i, fonts).SavePng(out + "/" + file)) {
            std::fprintf(stderr, "splash_builder: cannot write %s\n", file.c_str());
            ok = false;
        }
        fragment.Add("Assets/ZBundles/Textures/splash/" + name, file, "texture");
    }
    // Write stands before ok in the expression so that it runs even after an earlier failure.
    ok = fragment.Write(fragmentPath) && ok;
    SDL_Quit();
    return ok ? 0 : 1;
}
