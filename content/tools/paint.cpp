/*
 * Turns shapes into coverage per pixel and composites paint colours by that coverage into a float
 * canvas. Paints return straight alpha, while the canvas stores colour already multiplied by
 * alpha, so Blend and Clear multiply on the way in and ToSurface divides on the way out. Fill
 * samples a shape directly; Shadow goes through a Mask that is padded, blurred and then laid down
 * by FillMask. A shadow has to be drawn before the shape that casts it, since later layers cover
 * earlier ones.
 */
#include "content/tools/paint.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace content {

Rgba Hex(uint32_t rgb, float a) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

Rgba Mix(Rgba x, Rgba y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Rgba Shade(Rgba c, float f) {
    return {std::clamp(c.r * f, 0.0f, 1.0f), std::clamp(c.g * f, 0.0f, 1.0f), std::clamp(c.b * f, 0.0f, 1.0f),
            c.a};
}

Paint Solid(Rgba c) {
    return [c](float, float) { return c; };
}

Paint Linear(float x0, float y0, Rgba c0, float x1, float y1, Rgba c1) {
    // The floor on the squared length avoids a division by zero when both ends coincide.
    float dx = x1 - x0, dy = y1 - y0, len2 = std::max(dx * dx + dy * dy, 1e-6f);
    return [=](float x, float y) {
        // Projects the point onto the gradient's axis. From y 0 to 100, a point at y 25 gives 2500
        // / 10000 = 0.25, and points beyond either end keep that end's colour.
        float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f);
        return Mix(c0, c1, t);
    };
}

Paint Radial(float cx, float cy, float radius, Rgba inner, Rgba outer) {
    return [=](float x, float y) {
        float t = std::clamp(std::hypot(x - cx, y - cy) / radius, 0.0f, 1.0f);
        return Mix(inner, outer, t);
    };
}

// --- masks
// ----------------------------------------------------------------------------------------------------

Mask Mask::FromSdf(int w, int h, const Sdf& sdf) {
    // The edge is a ramp one pixel wide: a distance of -0.5 or less gives 1, 0 gives 0.5, and 0.5
    // or more gives 0. This holds only for true pixel distances; a scaled distance would sharpen
    // or smear the edge.
    Mask m(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            m.a_[y * w + x] = std::clamp(0.5f - sdf(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
    return m;
}

Mask Mask::Padded(int margin) const {
    Mask m(w_ + 2 * margin, h_ + 2 * margin);
    for (int y = 0; y < h_; ++y)
        std::copy_n(&a_[y * w_], w_, &m.a_[(y + margin) * m.w_ + margin]);
    return m;
}

namespace {
// Averages 2r + 1 neighbours with a running sum, so the cost per pixel does not grow with r.
// Positions outside count as zero but the divisor stays the same, so coverage fades towards the
// borders.
void BoxPass(std::vector<float>& v, int w, int h, int r, bool horizontal) {
    if (r <= 0) return;
    std::vector<float> line(horizontal ? w : h), out(line.size());
    int n = static_cast<int>(line.size());
    int lines = horizontal ? h : w;
    for (int l = 0; l < lines; ++l) {
        for (int i = 0; i < n; ++i)
            line[i] = horizontal ? v[l * w + i] : v[i * w + l];
        float sum = 0;
        for (int i = -r; i <= r; ++i)
            sum += i >= 0 && i < n ? line[i] : 0.0f;
        for (int i = 0; i < n; ++i) {
            out[i] = sum / (2 * r + 1);
            // Slides the window from i to i + 1. With r = 1 and i = 0 it holds -1..1, so 2 enters
            // and -1 leaves. Values come from line, not out, because the ones that leave must
            // still be unblurred.
            int add = i + r + 1, drop = i - r;
            sum += (add < n ? line[add] : 0.0f) - (drop >= 0 ? line[drop] : 0.0f);
        }
        for (int i = 0; i < n; ++i)
            (horizontal ? v[l * w + i] : v[i * w + l]) = out[i];
    }
}

// Area average of the source pixels under each target pixel (good for shrinking), over `channels`
// interleaved floats per pixel; a target pixel that covers nothing stays as it was.
void AreaResize(const float* src, int sw, int sh, float* dst, int dw, int dh, int channels) {
    if (sw == 0 || sh == 0) return;
    // Source pixels per target pixel. Going from 3 to 2 gives 1.5, so target 0 takes source 0 with
    // weight 1 and source 1 with weight 0.5, then divides by 1.5.
    float sx = static_cast<float>(sw) / dw, sy = static_cast<float>(sh) / dh;
    std::vector<float> sum(channels);
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            float fx0 = x * sx, fx1 = (x + 1) * sx, fy0 = y * sy, fy1 = (y + 1) * sy;
            std::fill(sum.begin(), sum.end(), 0.0f);
            float area = 0;
            for (int yy = static_cast<int>(fy0); yy < std::min(sh, static_cast<int>(std::ceil(fy1))); ++yy)
                for (int xx = static_cast<int>(fx0); xx < std::min(sw, static_cast<int>(std::ceil(fx1)));
                     ++xx) {
                    float wx = std::min<float>(xx + 1, fx1) - std::max<float>(xx, fx0);
                    float wy = std::min<float>(yy + 1, fy1) - std::max<float>(yy, fy0);
                    if (wx <= 0 || wy <= 0) continue;
                    const float* s = &src[(static_cast<size_t>(yy) * sw + xx) * channels];
                    for (int i = 0; i < channels; ++i)
                        sum[i] += s[i] * wx * wy;
                    area += wx * wy;
                }
            // Dividing by the area actually gathered keeps a flat source flat even where rounding
            // trims the last pixel's span.
            if (area <= 0) continue;
            float* d = &dst[(static_cast<size_t>(y) * dw + x) * channels];
            for (int i = 0; i < channels; ++i)
                d[i] = sum[i] / area;
        }
}
}  // namespace

Mask Mask::Blurred(float radius) const {
    Mask m = *this;
    float sigma = radius / 2.0f;
    // Picks the box radius whose three passes together come close to a Gaussian of this sigma.
    // Radius 4 gives sigma 2, then (sqrt(17) - 1) / 2 = 1.56, rounded to 2. A radius below about
    // 1.7 rounds to 0 and leaves the mask unchanged.
    int r = static_cast<int>(std::round((std::sqrt(12.0f * sigma * sigma / 3.0f + 1.0f) - 1.0f) / 2.0f));
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(m.a_, w_, h_, r, true);
        BoxPass(m.a_, w_, h_, r, false);
    }
    return m;
}

Mask Mask::Resized(int w, int h) const {
    Mask m(w, h);
    AreaResize(a_.data(), w_, h_, m.a_.data(), w, h, 1);
    return m;
}

// Coverage up to 0.004, about one step in 255, counts as empty. The far corner is exclusive, as
// Cropped expects; after a false return the outputs hold no usable rectangle.
bool Mask::Bounds(int& x0, int& y0, int& x1, int& y1) const {
    x0 = w_, y0 = h_, x1 = -1, y1 = -1;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (a_[y * w_ + x] > 0.004f) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (x1 < 0) return false;
    ++x1, ++y1;
    return true;
}

Mask Mask::Cropped(int x0, int y0, int x1, int y1) const {
    // Needs x1 >= x0 and y1 >= y0. The rectangle may reach past the mask, since At reads zero
    // there.
    Mask m(x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            m.a_[(y - y0) * m.w_ + (x - x0)] = At(x, y);
    return m;
}

Mask Mask::Turned180() const {
    Mask m(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            m.a_[y * w_ + x] = a_[(h_ - 1 - y) * w_ + (w_ - 1 - x)];
    return m;
}

// --- canvas
// ---------------------------------------------------------------------------------------------------

void Canvas::Clear(Rgba c) {
    for (size_t i = 0; i < p_.size(); i += 4) {
        p_[i] = c.r * c.a, p_[i + 1] = c.g * c.a, p_[i + 2] = c.b * c.a, p_[i + 3] = c.a;
    }
}

// Source-over with a straight colour onto a premultiplied pixel: half-covered white over opaque
// black gives 0.5 in each colour and alpha 1. There is no bounds check, so callers must clip x and
// y first, as Fill and FillMask do.
void Canvas::Blend(int x, int y, Rgba c, float coverage) {
    float a = c.a * coverage;
    if (a <= 0) return;
    float* d = &p_[(static_cast<size_t>(y) * w_ + x) * 4];
    float k = 1.0f - a;
    d[0] = c.r * a + d[0] * k;
    d[1] = c.g * a + d[1] * k;
    d[2] = c.b * a + d[2] * k;
    d[3] = a + d[3] * k;
}

void Canvas::Fill(const Sdf& sdf, const Paint& paint, float opacity, Box box) {
    // The default box reaches far past the canvas, so this clipping turns it into the whole
    // canvas.
    int x0 = std::max(0, box.x0), y0 = std::max(0, box.y0);
    int x1 = std::min(w_, box.x1), y1 = std::min(h_, box.y1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float cov = std::clamp(0.5f - sdf(px, py), 0.0f, 1.0f);
            if (cov > 0) Blend(x, y, paint(px, py), cov * opacity);
        }
}

void Canvas::FillMask(const Mask& mask, float ox, float oy, const Paint& paint, float opacity) {
    // Masks land on whole pixels. Floor, unlike a cast, also rounds negative offsets down: -0.5
    // becomes -1.
    int ix = static_cast<int>(std::floor(ox)), iy = static_cast<int>(std::floor(oy));
    for (int y = 0; y < mask.Height(); ++y) {
        int cy = iy + y;
        if (cy < 0 || cy >= h_) continue;
        for (int x = 0; x < mask.Width(); ++x) {
            int cx = ix + x;
            if (cx < 0 || cx >= w_) continue;
            float cov = mask.At(x, y);
            // The paint is asked in canvas coordinates, so a gradient does not move with the mask.
            if (cov > 0) Blend(cx, cy, paint(cx + 0.5f, cy + 0.5f), cov * opacity);
        }
    }
}

void Canvas::ShadowMask(const Mask& mask, float ox, float oy, float blur, Rgba color) {
    // The margin leaves room for the blur to spread: blur 4 gives box radius 2, which reaches 6
    // pixels over three passes, and the margin is 7. FillMask then shifts back by the margin so
    // the shape stays in place.
    int margin = static_cast<int>(std::ceil(blur * 1.5f)) + 1;
    Mask soft = mask.Padded(margin).Blurred(blur);
    FillMask(soft, ox - margin, oy - margin, Solid(color));
}

void Canvas::Shadow(const Sdf& sdf, float blur, float dx, float dy, Rgba color) {
    // Sampling at x - dx, y - dy moves the shape by (dx, dy). The mask has the canvas's size, so
    // only the part of the moved shape on the canvas casts a shadow.
    Mask m = Mask::FromSdf(w_, h_, [&](float x, float y) { return sdf(x - dx, y - dy); });
    ShadowMask(m, 0, 0, blur, color);
}

void Canvas::Draw(const Canvas& src, int ox, int oy, float opacity) {
    for (int y = 0; y < src.h_; ++y) {
        int cy = oy + y;
        if (cy < 0 || cy >= h_) continue;
        for (int x = 0; x < src.w_; ++x) {
            int cx = ox + x;
            if (cx < 0 || cx >= w_) continue;
            const float* s = &src.p_[(static_cast<size_t>(y) * src.w_ + x) * 4];
            float a = s[3] * opacity;
            if (a <= 0) continue;
            float* d = &p_[(static_cast<size_t>(cy) * w_ + cx) * 4];
            float k = 1.0f - a;
            // The source colour already carries its alpha, so only opacity is applied; multiplying
            // by a would darken soft edges.
            d[0] = s[0] * opacity + d[0] * k;
            d[1] = s[1] * opacity + d[1] * k;
            d[2] = s[2] * opacity + d[2] * k;
            d[3] = a + d[3] * k;
        }
    }
}

void Canvas::Modulate(const std::function<float(float x, float y)>& factor) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float* d = &p_[(static_cast<size_t>(y) * w_ + x) * 4];
            if (d[3] <= 0) continue;
            float f = factor(x + 0.5f, y + 0.5f);
            for (int i = 0; i < 3; ++i)
                d[i] = std::clamp(d[i] * f, 0.0f, d[3]);
        }
}

// Takes a size, not a far corner as Mask's version does. Parts outside the canvas come out
// transparent.
Canvas Canvas::Cropped(int x0, int y0, int w, int h) const {
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            c.Set(x, y, Get(x0 + x, y0 + y));
    return c;
}

Canvas Canvas::Resized(int w, int h) const {
    Canvas c(w, h);
    // Averaging premultiplied values keeps empty pixels from tinting the edges: opaque red beside
    // an empty pixel gives (0.5, 0, 0, 0.5), which is still pure red once alpha is divided out.
    AreaResize(p_.data(), w_, h_, c.p_.data(), w, h, 4);
    return c;
}

Canvas Canvas::Turned180() const {
    Canvas c(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            c.Set(x, y, Get(w_ - 1 - x, h_ - 1 - y));
    return c;
}

Rgba Canvas::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {0, 0, 0, 0};
    const float* d = &p_[(static_cast<size_t>(y) * w_ + x) * 4];
    return {d[0], d[1], d[2], d[3]};
}

// Stores the four values as they are, without blending or multiplying by alpha; points off the
// canvas are ignored.
void Canvas::Set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    float* d = &p_[(static_cast<size_t>(y) * w_ + x) * 4];
    d[0] = c.r, d[1] = c.g, d[2] = c.b, d[3] = c.a;
}

SDL_Surface* Canvas::ToSurface() const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < h_; ++y) {
        // Rows are stepped by pitch, which may be larger than four bytes per pixel.
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w_; ++x) {
            const float* d = &p_[(static_cast<size_t>(y) * w_ + x) * 4];
            float a = std::clamp(d[3], 0.0f, 1.0f);
            auto byte = [](float v) {
                return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            };
            // Divides alpha out again, so (0.5, 0, 0, 0.5) becomes bytes 255, 0, 0, 128. Fully
            // transparent pixels get zero colour, which avoids dividing by zero.
            row[x * 4 + 0] = a > 0 ? byte(d[0] / a) : 0;
            row[x * 4 + 1] = a > 0 ? byte(d[1] / a) : 0;
            row[x * 4 + 2] = a > 0 ? byte(d[2] / a) : 0;
            row[x * 4 + 3] = byte(a);
        }
    }
    return s;
}

namespace {

// RGBA rows at zlib level 1 without row filters: the program decodes such files about three times faster
// than the library's default ones, which are about a quarter smaller.
bool WriteFastPng(const SDL_Surface& s, FILE* file) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // On an error libpng jumps back to this setjmp, so a failure in the calls below frees both
    // structs here and returns false. png and info must not be reassigned after this point, or
    // their values would be indeterminate after the jump. The file stays open for the caller to
    // close.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(s.w), static_cast<png_uint_32>(s.h), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < s.h; ++y)
        png_write_row(png, static_cast<png_const_bytep>(s.pixels) + static_cast<ptrdiff_t>(y) * s.pitch);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool Canvas::SavePng(const std::string& path) const {
    SDL_Surface* s = ToSurface();
    if (!s) return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = file && WriteFastPng(*s, file);
    // Buffered bytes may reach the disk only at close, so a failed close counts as a failed save.
    if (file && std::fclose(file) != 0) ok = false;
    SDL_FreeSurface(s);
    // Removes what a failed write left, so no truncated picture is taken for a finished one.
    if (!ok) std::remove(path.c_str());
    return ok;
}

bool Canvas::SaveJpg(const std::string& path, int quality) const {
    SDL_Surface* s = ToSurface();
    // IMG_SaveJPG returns 0 on success. When no surface was made the save is skipped, and
    // SDL_FreeSurface accepts the null pointer.
    bool ok = s && IMG_SaveJPG(s, path.c_str(), quality) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace content
