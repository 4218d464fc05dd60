// The software blend gives the same pixels on every processor: its vector paths (four and eight pixels at a
// time) against the per-pixel arithmetic, over rows of every length and offset, opaque, clear and mixed runs.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/render/internal/software_blit.h"

namespace {

namespace blit = engine::software_blit;

// Owns both surfaces, each 64 by 4 pixels. Creation can fail and leave null, so the test asserts
// both before use; SDL_FreeSurface accepts null.
struct Surfaces {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 64, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, 64, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ~Surfaces() {
        SDL_FreeSurface(src);
        SDL_FreeSurface(dst);
    }
};

// Steps rows by pitch, since SDL may pad a row beyond its pixels.
uint8_t* Pixel(SDL_Surface* s, int x, int y) {
    return static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

TEST(SoftwareBlit, OverMatchesThePerPixelBlendForEveryRowAndFade) {
    Surfaces s;
    ASSERT_TRUE(s.src && s.dst);
    // A fixed seed gives the same pixels on each run, so a failure can be repeated.
    std::mt19937 random(11);
    // Runs of clear, opaque and mixed pixels, so that whole groups take the shortcuts.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = Pixel(s.src, x, y);
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<uint8_t>(random());
            // Groups of eight pixels share a kind, shifted by one group per row: row 0 starts
            // clear, opaque, mixed, while row 1 starts opaque.
            const int run = (x / 8 + y) % 3;
            p[3] = run == 0 ? 0 : run == 1 ? 255 : static_cast<uint8_t>(random());
        }
    std::vector<uint8_t> screen(64 * 4 * 4);
    for (auto& v : screen)
        v = static_cast<uint8_t>(random());
    // The target is opaque, and the expected pixels below keep this alpha unchanged.
    for (size_t i = 3; i < screen.size(); i += 4)
        screen[i] = 255;

    for (int fade : {255, 254, 128, 1}) {
        for (int offset : {0, 1, 3, 5}) {
            // The source rectangle stays inside its surface, but drawing starts at column 2, so
            // width 64 at offset 0 runs two columns past the right edge and must be clipped.
            for (int width = 0; width + offset <= 64; ++width) {
                SCOPED_TRACE(testing::Message()
                             << "fade " << fade << " offset " << offset << " width " << width);
                // The blend writes in place, so each case needs a fresh copy of the background.
                for (int y = 0; y < 4; ++y)
                    std::memcpy(Pixel(s.dst, 0, y), &screen[static_cast<size_t>(y) * 256], 256);
                blit::Over(s.src, {offset, 0, width, 4}, s.dst, 2, 0, {0, 0, 64, 4},
                           static_cast<uint8_t>(fade));
                int wrong = 0;
                for (int y = 0; y < 4; ++y)
                    for (int x = 0; x < 64; ++x) {
                        const uint8_t* before = &screen[static_cast<size_t>(y * 256 + x * 4)];
                        uint8_t want[4] = {before[0], before[1], before[2], before[3]};
                        // Target column x shows source column x - 2 + offset: with offset 3,
                        // column 2 shows source column 3.
                        const int sx = x - 2 + offset;
                        if (x >= 2 && x - 2 < width && sx < 64) {
                            const uint8_t* p = Pixel(s.src, sx, y);
                            const uint32_t a =
                                fade == 255 ? p[3] : blit::Div255(p[3] * static_cast<uint32_t>(fade));
                            // A source alpha of zero after fading leaves the background bytes
                            // exactly as they were.
                            for (int c = 0; c < 3 && a != 0; ++c)
                                want[c] =
                                    static_cast<uint8_t>(blit::Div255(p[c] * a + before[c] * (255 - a)));
                        }
                        const uint8_t* got = Pixel(s.dst, x, y);
                        for (int c = 0; c < 4; ++c)
                            wrong += got[c] != want[c];
                    }
                // The count covers the whole target, so a write outside the rectangle fails too.
                ASSERT_EQ(wrong, 0);
            }
        }
    }
}

}  // namespace
