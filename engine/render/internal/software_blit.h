// Pixel loops of the software path: RGBA32 pictures onto an opaque RGBA32 screen. The same integer arithmetic
// is used with and without SIMD, so pictures are identical on every machine.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace engine::software_blit {

// Copies `from` (a rectangle of src) to (x, y) of dst, limited to clip.
void Copy(const SDL_Surface* src, SDL_Rect from, SDL_Surface* dst, int x, int y, const SDL_Rect& clip);
// The same, blending by the source's alpha, scaled by fade (255: as it is).
void Over(const SDL_Surface* src, SDL_Rect from, SDL_Surface* dst, int x, int y, const SDL_Rect& clip,
          uint8_t fade = 255);
// A rectangle of one colour, blended by its alpha.
void Fill(SDL_Surface* dst, SDL_Rect rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a, const SDL_Rect& clip);

// round(v / 255) for v in 0..65535.
inline uint32_t Div255(uint32_t v) {
    v += 128;
    return (v + (v >> 8)) >> 8;
}

}  // namespace engine::software_blit
