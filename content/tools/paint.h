// Drawing for the content tools: coverage masks made from signed-distance shapes or text, paints (solid,
// gradients, noise) and a premultiplied RGBA canvas that composites them, with soft shadows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace content {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};
// 0xRRGGBB with an alpha.
Rgba Hex(uint32_t rgb, float a = 1.0f);
Rgba Mix(Rgba x, Rgba y, float t);
Rgba Shade(Rgba c, float factor);  // multiplies the colour, keeps alpha

// Signed distance in pixels: negative inside.
using Sdf = std::function<float(float x, float y)>;
using Paint = std::function<Rgba(float x, float y)>;

Paint Solid(Rgba c);
Paint Linear(float x0, float y0, Rgba c0, float x1, float y1, Rgba c1);
Paint Radial(float cx, float cy, float radius, Rgba inner, Rgba outer);

// Coverage 0..1 per pixel.
class Mask {
public:
    Mask() = default;
    Mask(int w, int h) : w_(w), h_(h), a_(static_cast<size_t>(w) * h, 0.0f) {}
    int Width() const { return w_; }
    int Height() const { return h_; }
    float At(int x, int y) const { return x < 0 || y < 0 || x >= w_ || y >= h_ ? 0.0f : a_[y * w_ + x]; }
    float& Ref(int x, int y) { return a_[y * w_ + x]; }

    // Antialiased coverage of an SDF given in this mask's pixels (sampled at pixel centres).
    static Mask FromSdf(int w, int h, const Sdf& sdf);
    // A copy with a margin on every side.
    Mask Padded(int margin) const;
    // Gaussian-like blur (three box passes).
    Mask Blurred(float radius) const;
    // Bilinear resampling to a new size.
    Mask Resized(int w, int h) const;
    // The smallest rectangle holding coverage; false when empty.
    bool Bounds(int& x0, int& y0, int& x1, int& y1) const;
    Mask Cropped(int x0, int y0, int x1, int y1) const;
    Mask Turned180() const;

private:
    int w_ = 0, h_ = 0;
    std::vector<float> a_;
};

// A pixel rectangle [x0, x1) x [y0, y1).
struct Box {
    int x0 = 0, y0 = 0, x1 = 1 << 30, y1 = 1 << 30;
};

class Canvas {
public:
    Canvas() = default;
    Canvas(int w, int h) : w_(w), h_(h), p_(static_cast<size_t>(w) * h * 4, 0.0f) {}
    int Width() const { return w_; }
    int Height() const { return h_; }

    void Clear(Rgba c);
    // The shape filled with the paint (paint coordinates are canvas pixels); only pixels within the box
    // [x0, x1) x [y0, y1) are visited when one is given.
    void Fill(const Sdf& sdf, const Paint& paint, float opacity = 1.0f, Box box = {});
    // A mask placed with its top-left at (ox, oy).
    void FillMask(const Mask& mask, float ox, float oy, const Paint& paint, float opacity = 1.0f);
    // A soft shadow of the shape: blurred, moved by (dx, dy).
    void Shadow(const Sdf& sdf, float blur, float dx, float dy, Rgba color);
    void ShadowMask(const Mask& mask, float ox, float oy, float blur, Rgba color);
    // Another canvas composited over this one at (ox, oy).
    void Draw(const Canvas& src, int ox, int oy, float opacity = 1.0f);
    // Multiplies the colour of covered pixels by a paint's colour (for textures and light).
    void Modulate(const std::function<float(float x, float y)>& factor);
    // A canvas of the region, copied.
    Canvas Cropped(int x0, int y0, int w, int h) const;
    // Area-averaged resampling (for shrinking).
    Canvas Resized(int w, int h) const;
    Canvas Turned180() const;

    Rgba Get(int x, int y) const;  // premultiplied
    void Set(int x, int y, Rgba premultiplied);

    // An RGBA32 surface the caller frees.
    SDL_Surface* ToSurface() const;
    bool SavePng(const std::string& path) const;
    bool SaveJpg(const std::string& path, int quality) const;

private:
    void Blend(int x, int y, Rgba c, float coverage);
    int w_ = 0, h_ = 0;
    std::vector<float> p_;
};

}  // namespace content
