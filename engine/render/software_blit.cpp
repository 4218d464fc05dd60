/*
 * Composes four-byte pixels, alpha in the last byte, into a surface in memory by copying, blending
 * or filling. Each public call cuts its rectangle to the clip and the destination, then walks it
 * row by row by the surface's pitch. Blended rows go through OverRow, which gives the bulk to AVX2
 * where the processor has it, the next pixels to SSE2 and the rest to a scalar loop. The paths
 * have to round alike, or colours would change with a row's width.
 */
#include "engine/render/internal/software_blit.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// The target attribute below lets single functions use AVX2 while the rest of the program is built
// without it, so they may only be called after the processor check.
#define SOLITAIRE_BLIT_AVX2 1
#endif

namespace engine::software_blit {
namespace {

// The part of the destination rectangle inside clip and dst, with the matching source offset.
bool Clip(const SDL_Surface* dst, SDL_Rect& from, int& x, int& y, const SDL_Rect& clip) {
    // Only the destination side is checked: the caller's source rectangle must already lie inside
    // the source. On false the arguments are unchanged.
    SDL_Rect bounds{0, 0, dst->w, dst->h}, area;
    if (!SDL_IntersectRect(&bounds, &clip, &area)) return false;
    int x0 = std::max(x, area.x), y0 = std::max(y, area.y);
    int x1 = std::min(x + from.w, area.x + area.w), y1 = std::min(y + from.h, area.y + area.h);
    if (x1 <= x0 || y1 <= y0) return false;
    // The source moves by as much as the left and top edges were cut: x = -3 with from.x = 10 and
    // width 8 on an unclipped left edge becomes x = 0, from.x = 13, width 5.
    from.x += x0 - x;
    from.y += y0 - y;
    from.w = x1 - x0;
    from.h = y1 - y0;
    x = x0;
    y = y0;
    return true;
}

// Source colours are not premultiplied. With s = 200, d = 100 and a = 128 the sum is 25600 + 12700
// = 38300, which gives 150. The result is stored as opaque, whatever alpha the screen pixel had.
inline void OverPixel(const uint8_t* s, uint8_t* d, uint32_t a) {
    uint32_t ia = 255 - a;
    d[0] = static_cast<uint8_t>(Div255(s[0] * a + d[0] * ia));
    d[1] = static_cast<uint8_t>(Div255(s[1] * a + d[1] * ia));
    d[2] = static_cast<uint8_t>(Div255(s[2] * a + d[2] * ia));
    d[3] = 255;
}

#if SOLITAIRE_BLIT_AVX2
// Four pixels of source and screen, widened to 16 bits a channel, blended.
__attribute__((target("avx2"))) inline __m256i BlendAvx2(__m256i s16, __m256i d16, uint32_t fade) {
    const __m256i c128 = _mm256_set1_epi16(128), c255 = _mm256_set1_epi16(255);
    // Copies each pixel's alpha word over its four channels, so one multiplication weights the
    // whole pixel.
    __m256i a =
        _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    if (fade != 255) {
        __m256i f =
            _mm256_add_epi16(_mm256_mullo_epi16(a, _mm256_set1_epi16(static_cast<short>(fade))), c128);
        a = _mm256_srli_epi16(_mm256_add_epi16(f, _mm256_srli_epi16(f, 8)), 8);
    }
    // The two weights add up to 255, so a channel's sum is at most 65025 and still fits 16
    // unsigned bits after the rounding terms are added.
    __m256i v =
        _mm256_add_epi16(_mm256_mullo_epi16(s16, a), _mm256_mullo_epi16(d16, _mm256_sub_epi16(c255, a)));
    v = _mm256_add_epi16(v, c128);
    // Divides by 255 with rounding, without a division: 38300 + 128 = 38428, plus 38428 >> 8 = 150
    // makes 38578, and >> 8 gives 150.
    return _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_srli_epi16(v, 8)), 8);
}

// OverRow's arithmetic eight pixels at a time, on processors that have AVX2; the pixels it has done.
__attribute__((target("avx2"))) int OverRowAvx2(const uint8_t* s, uint8_t* d, int n, uint32_t fade) {
    int i = 0;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 8 <= n; i += 8) {
        __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i * 4));
        __m256i alpha = _mm256_and_si256(sp, alphaMask);
        // Eight opaque pixels without a fade replace the screen, so it need not be read. With a
        // fade even opaque pixels must be blended.
        if (fade == 255 && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaMask)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i * 4), sp);
            continue;
        }
        // Eight fully transparent pixels leave the screen bytes as they are, alpha included.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) continue;
        __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i * 4));
        // Unpacking and packing stay within each 128-bit lane, so the pixel order is kept.
        __m256i lo = BlendAvx2(_mm256_unpacklo_epi8(sp, zero), _mm256_unpacklo_epi8(dp, zero), fade);
        __m256i hi = BlendAvx2(_mm256_unpackhi_epi8(sp, zero), _mm256_unpackhi_epi8(dp, zero), fade);
        // The blend also ran over the alpha channel; the mask overwrites that result with 255, as
        // OverPixel does.
        __m256i out = _mm256_or_si256(_mm256_packus_epi16(lo, hi), alphaMask);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i * 4), out);
    }
    // A multiple of eight; the caller carries on from this pixel.
    return i;
}

const bool kHasAvx2 = [] {
    __builtin_cpu_init();  // this may run before the constructors that detect the processor
    return __builtin_cpu_supports("avx2") != 0;
}();
#endif

// Blends a row over the screen, each pixel's alpha scaled by fade (255: as it is).
void OverRow(const uint8_t* s, uint8_t* d, int n, uint32_t fade = 255) {
    // The loops share i, each taking up where the last stopped: with AVX2 and SSE2, 23 pixels
    // split into 16, 4 and 3.
    int i = 0;
#if SOLITAIRE_BLIT_AVX2
    if (kHasAvx2) i = OverRowAvx2(s, d, n, fade);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), c128 = _mm_set1_epi16(128), c255 = _mm_set1_epi16(255);
    const __m128i fade16 = _mm_set1_epi16(static_cast<short>(fade));
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i * 4));
        int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sp, alphaMask), alphaMask));
        if (opaque == 0xFFFF && fade == 255) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), sp);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sp, alphaMask), zero)) == 0xFFFF) continue;
        __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i * 4));
        // Blends two pixels widened to 16 bits a channel, with the same steps as BlendAvx2; a
        // change to the rounding has to be made in both.
        auto half = [&](__m128i s16, __m128i d16) {
            __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3)),
                                            _MM_SHUFFLE(3, 3, 3, 3));
            if (fade != 255) {  // Div255(a * fade), below 65536 throughout
                __m128i f = _mm_add_epi16(_mm_mullo_epi16(a, fade16), c128);
                a = _mm_srli_epi16(_mm_add_epi16(f, _mm_srli_epi16(f, 8)), 8);
            }
            __m128i v = _mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, _mm_sub_epi16(c255, a)));
            // v may exceed 32767 but stays below 65536: unsigned arithmetic from here on.
            v = _mm_add_epi16(v, c128);
            return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
        };
        __m128i lo = half(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
        __m128i hi = half(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
        __m128i out = _mm_or_si128(_mm_packus_epi16(lo, hi), alphaMask);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), out);
    }
#endif
    for (; i < n; ++i) {
        const uint8_t* p = s + i * 4;
        uint8_t* q = d + i * 4;
        // The fade scales alpha before the tests below, so a pixel copies only when it is opaque
        // and unfaded, and is skipped when its scaled alpha comes to 0.
        uint32_t a = fade == 255 ? p[3] : Div255(p[3] * fade);
        if (a == 255)
            std::memcpy(q, p, 4);
        else if (a != 0)
            OverPixel(p, q, a);
    }
}

}  // namespace

// Replaces the destination pixels, alpha included, without blending. The rows go through memcpy,
// so source and destination pixels must not overlap.
void Copy(const SDL_Surface* src, SDL_Rect from, SDL_Surface* dst, int x, int y, const SDL_Rect& clip) {
    if (!Clip(dst, from, x, y, clip)) return;
    for (int row = 0; row < from.h; ++row) {
        auto* s = static_cast<const uint8_t*>(src->pixels) + (from.y + row) * src->pitch + from.x * 4;
        auto* d = static_cast<uint8_t*>(dst->pixels) + (y + row) * dst->pitch + x * 4;
        std::memcpy(d, s, static_cast<size_t>(from.w) * 4);
    }
}

void Over(const SDL_Surface* src, SDL_Rect from, SDL_Surface* dst, int x, int y, const SDL_Rect& clip,
          uint8_t fade) {
    // A fade of 0 would leave every pixel unchanged, so nothing is walked.
    if (fade == 0 || !Clip(dst, from, x, y, clip)) return;
    for (int row = 0; row < from.h; ++row) {
        auto* s = static_cast<const uint8_t*>(src->pixels) + (from.y + row) * src->pitch + from.x * 4;
        auto* d = static_cast<uint8_t*>(dst->pixels) + (y + row) * dst->pitch + x * 4;
        OverRow(s, d, from.w, fade);
    }
}

void Fill(SDL_Surface* dst, SDL_Rect rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a, const SDL_Rect& clip) {
    if (a == 0) return;
    SDL_Rect from{0, 0, rect.w, rect.h};
    int x = rect.x, y = rect.y;
    if (!Clip(dst, from, x, y, clip)) return;
    uint8_t px[4] = {r, g, b, a};
    uint32_t v;
    // Packing through memory keeps the bytes in r, g, b, a order whatever the processor's byte
    // order.
    std::memcpy(&v, px, 4);
    // A translucent colour blends as a row of its pixels would.
    constexpr int kRun = 64;
    uint32_t run[kRun];
    std::fill_n(run, kRun, v);
    for (int row = 0; row < from.h; ++row) {
        auto* d = static_cast<uint8_t*>(dst->pixels) + (y + row) * dst->pitch + x * 4;
        if (a == 255) {
            std::fill_n(reinterpret_cast<uint32_t*>(d), from.w, v);
            continue;
        }
        // The row is blended in pieces no longer than the run: a width of 150 takes 64, 64 and 22
        // pixels.
        for (int i = 0; i < from.w; i += kRun)
            OverRow(reinterpret_cast<const uint8_t*>(run), d + i * 4, std::min(kRun, from.w - i));
    }
}

}  // namespace engine::software_blit
