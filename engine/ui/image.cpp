/*
 * Draws a sprite, or a plain rectangle when there is none, in a way chosen by the image type.
 * Sliced sprites with a border and partial radial fills are baked at their size in screen pixels;
 * other cases draw from the sprite's texture directly, with linear fills cutting source and target
 * alike. One baked texture is kept together with a key made from its inputs, and a different key
 * causes a new bake. Colour is applied at drawing time, so fading does not rebake. Setters skip
 * equal values and dirty the layout where reported sizes may change.
 */
#include "engine/ui/image.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/internal/draw_context.h"
#include "engine/render/internal/sprite_baker.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

// Where a radial fill starts, its centre (0..1 of the rectangle) and how far it sweeps.
struct Radial {
    // Both use y up, so (0, 0) is the bottom-left corner; start is the direction from the centre
    // to the edge where filling begins.
    Vector2 centre, start;
    float sweep;
};

Radial RadialFor(Image::FillMethod method, int origin, bool clockwise) {
    // The origin indexes the four-element tables below, and the setter stores it unchecked.
    origin = std::clamp(origin, 0, 3);
    switch (method) {
        // Origins run from bottom-left through top-left and top-right to bottom-right. From the
        // bottom-left, a clockwise fill starts pointing up and sweeps towards the right; a
        // counter-clockwise one starts pointing right.
        case Image::FillMethod::Radial90: {
            static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static const Vector2 cw[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
            static const Vector2 ccw[4] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
            return {corners[origin], clockwise ? cw[origin] : ccw[origin], kPi / 2};
        }
        // Origins are the middles of the bottom, left, top and right edges. Clockwise from the
        // bottom starts pointing left and sweeps over the top to the right.
        case Image::FillMethod::Radial180: {
            static const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const Vector2 cw[4] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
            static const Vector2 ccw[4] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
            return {edges[origin], clockwise ? cw[origin] : ccw[origin], kPi};
        }
        default: {
            // A full circle can start in the same direction for both senses of rotation: down,
            // right, up or left.
            static const Vector2 dirs[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
            return {{0.5f, 0.5f}, dirs[origin], 2 * kPi};
        }
    }
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite_ == sprite) return;
    sprite_ = std::move(sprite);
    MarkLayoutChanged();
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> sprite) {
    if (override_ == sprite) return;
    override_ = std::move(sprite);
    MarkLayoutChanged();
}

void Image::SetType(Type t) {
    if (type_ == t) return;
    type_ = t;
    MarkLayoutChanged();
}

void Image::SetPreserveAspect(bool on) {
    if (preserveAspect_ == on) return;
    preserveAspect_ = on;
    MarkChanged();
}

void Image::SetFillCenter(bool on) {
    if (fillCenter_ == on) return;
    fillCenter_ = on;
    MarkChanged();
}

void Image::SetFillMethod(FillMethod m) {
    if (fillMethod_ == m) return;
    fillMethod_ = m;
    MarkChanged();
}

void Image::SetFillAmount(float amount) {
    // NaN becomes 0; if stored, it would compare unequal to itself and mark a change on each call.
    amount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
    if (fillAmount_ == amount) return;
    fillAmount_ = amount;
    MarkChanged();
}

void Image::SetFillClockwise(bool on) {
    if (fillClockwise_ == on) return;
    fillClockwise_ = on;
    MarkChanged();
}

void Image::SetFillOrigin(int origin) {
    if (fillOrigin_ == origin) return;
    fillOrigin_ = origin;
    MarkChanged();
}

void Image::SetPixelsPerUnitMultiplier(float v) {
    if (ppuMultiplier_ == v) return;
    ppuMultiplier_ = v;
    MarkLayoutChanged();
}

float Image::PixelsPerUnit() const {
    auto canvas = GetCanvas();
    return PixelsPerUnit(canvas.Get());
}

// Sprite pixels per canvas unit: a sprite at 200 on a canvas with reference 100 gives 2, so 64
// pixels span 32 units. The result is always positive and finite, because callers divide by it.
float Image::PixelsPerUnit(const Canvas* canvas) const {
    float spritePpu = ActiveSprite() ? ActiveSprite()->pixelsPerUnit : 100;
    float ref = canvas ? canvas->ReferencePixelsPerUnit() : 100;
    float ppu = ref > 0 ? spritePpu / ref : 1;
    if (type_ == Type::Sliced) ppu *= ppuMultiplier_;
    return ppu > 0 && std::isfinite(ppu) ? ppu : 1;
}

void Image::SetNativeSize() {
    const auto& s = ActiveSprite();
    auto rt = GetRectTransform();
    if (!s || !rt) return;
    float ppu = PixelsPerUnit();
    // The anchors are brought together first, so that the size delta is the whole size and not an
    // addition to a stretched one.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta({s->rect.width / ppu, s->rect.height / ppu});
}

float Image::MinWidth() const {
    const auto& s = ActiveSprite();
    // The left and right borders set the minimum, as slicing stretches the middle and not them.
    return s && type_ == Type::Sliced ? (s->border.x + s->border.z) / PixelsPerUnit() : 0;
}
float Image::MinHeight() const {
    const auto& s = ActiveSprite();
    return s && type_ == Type::Sliced ? (s->border.y + s->border.w) / PixelsPerUnit() : 0;
}
float Image::PreferredWidth() const {
    const auto& s = ActiveSprite();
    if (!s) return 0;
    // A sliced image asks for no more than its borders, since its middle can take any width.
    return type_ == Type::Sliced ? MinWidth() : s->rect.width / PixelsPerUnit();
}
float Image::PreferredHeight() const {
    const auto& s = ActiveSprite();
    if (!s) return 0;
    return type_ == Type::Sliced ? MinHeight() : s->rect.height / PixelsPerUnit();
}

uint64_t Image::WatchKey() const {
    const auto& s = ActiveSprite();
    // The low bit tells whether the sprite still lacks its texture. The key therefore changes when
    // the texture arrives, although the version does not.
    return Version() << 1 | (s && !s->HasTexture() ? 1 : 0);
}

// Shrinks one side to the sprite's aspect and shares out the spare room by the pivot. A 200 x 100
// sprite in a 100 x 100 rectangle becomes 50 high and, with pivot y 0.5, moves up by 25. Sizes
// that would break the divisions return the rectangle unchanged.
Rect Image::Fit(const Rect& r, const Sprite& s) const {
    if (!preserveAspect_ || !(s.rect.width > 0) || !(s.rect.height > 0) || !(r.height > 0)) return r;
    float spriteAspect = s.rect.width / s.rect.height, rectAspect = r.width / r.height;
    Rect out = r;
    auto rt = GetRectTransform();
    Vector2 pivot = rt ? rt->Pivot() : Vector2{0.5f, 0.5f};
    if (spriteAspect > rectAspect) {
        out.height = r.width / spriteAspect;
        out.y += (r.height - out.height) * pivot.y;
    } else {
        out.width = r.height * spriteAspect;
        out.x += (r.width - out.width) * pivot.x;
    }
    return out;
}

void Image::DrawGraphic(DrawContext& ctx, float alpha, const Canvas& canvas) {
    auto rt = GetRectTransform();
    if (!rt) return;
    Rect r = rt->GetRect();
    const Matrix4x4& m = rt->LocalToWorld();
    Color color = DrawColor(alpha);
    const auto& sprite = ActiveSprite();
    if (!sprite) {
        if (type_ == Type::Filled && fillAmount_ <= 0) return;
        ctx.FillRect(m, r, color);
        return;
    }
    auto texture = sprite->LockTexture();
    if (!texture) {
        WarnMissingOnce("Sprite texture of", sprite->name);
        return;
    }
    if (type_ == Type::Sliced && !(sprite->border == Vector4{})) {
        Vector2 px = ctx.PixelSize(m, r);
        int w = static_cast<int>(std::lround(px.x)), h = static_cast<int>(std::lround(px.y));
        // Nothing is drawn when a side rounds to zero pixels or exceeds 8192. The width check
        // protects the division below.
        if (w <= 0 || h <= 0 || w > 8192 || h > 8192 || !(r.width > 0)) return;
        // A rectangle 200 units wide that covers 400 pixels, at 1 sprite pixel per unit, gives k =
        // 2, so a 10-pixel border is baked 20 pixels wide. The same factor serves both directions,
        // which keeps corners in proportion.
        float k = px.x / r.width / PixelsPerUnit(&canvas);  // screen pixels per sprite pixel
        // The key covers the texture and its pixel version, the sprite and the target size. With h
        // at most 8192, the shifted height stays below bit 32, so width, height and the centre
        // flag do not overlap.
        uint64_t key = Mix(
            Mix(Mix(texture->Serial(), texture->PixelsVersion()), reinterpret_cast<uintptr_t>(sprite.get())),
            static_cast<uint64_t>(w) << 32 | static_cast<uint64_t>(h) << 1 | fillCenter_);
        // Scale is compared in steps of a thousandth, so tiny differences reuse the bake.
        key = Mix(key, static_cast<uint64_t>(std::lround(k * 1000)));
        // A failed bake leaves baked_ empty, so the next draw tries again even with the same key.
        if (!baked_ || bakedKey_ != key) {
            Vector4 b = sprite->border;
            baked_ = SpriteBaker::Sliced(*sprite, w, h, {b.x * k, b.y * k, b.z * k, b.w * k}, fillCenter_);
            bakedKey_ = key;
        }
        if (baked_)
            ctx.DrawTexture(baked_, {0, 0, static_cast<float>(w), static_cast<float>(h)}, m, r, color);
        return;
    }
    Rect drawn = Fit(r, *sprite);
    if (type_ != Type::Filled || fillAmount_ >= 1) {
        ctx.DrawTexture(texture, sprite->rect, m, drawn, color);
        return;
    }
    if (fillAmount_ <= 0) return;
    Rect src = sprite->rect;  // pixels from the top-left
    float a = fillAmount_;
    switch (fillMethod_) {
        case FillMethod::Horizontal:
            // The offsets use the full width and must come before it is scaled. For width 100 and
            // amount 0.25, the right-hand part starts at 75 and is 25 wide.
            if (fillOrigin_ == 1) {
                src.x += src.width * (1 - a);
                drawn.x += drawn.width * (1 - a);
            }
            src.width *= a;
            drawn.width *= a;
            break;
        case FillMethod::Vertical:
            // Source y runs down while canvas y runs up, so each origin shifts just one of the two
            // rectangles.
            if (fillOrigin_ == 1) {
                drawn.y += drawn.height * (1 - a);  // from the top: the upper part
            } else {
                src.y += src.height * (1 - a);  // from the bottom: the lower part of the picture
            }
            src.height *= a;
            drawn.height *= a;
            break;
        default:
            DrawRadial(ctx, *sprite, m, drawn, color);
            return;
    }
    ctx.DrawTexture(texture, src, m, drawn, color);
}

void Image::DrawRadial(DrawContext& ctx, const Sprite& s, const Matrix4x4& m, const Rect& r, Color c) {
    Vector2 px = ctx.PixelSize(m, r);
    int w = static_cast<int>(std::lround(px.x)), h = static_cast<int>(std::lround(px.y));
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return;
    auto texture = s.LockTexture();
    uint64_t key = Mix(Mix(Mix(texture->Serial(), texture->PixelsVersion()), reinterpret_cast<uintptr_t>(&s)),
                       static_cast<uint64_t>(w) << 32 | static_cast<uint64_t>(h));
    // Unlike the sliced key, this one also holds the fill amount, method, origin and direction,
    // because the cut is written into the pixels.
    key = Mix(
        Mix(key, static_cast<uint64_t>(std::lround(fillAmount_ * 100000))),
        static_cast<uint64_t>(fillMethod_) << 8 | static_cast<uint64_t>(fillOrigin_) << 1 | fillClockwise_);
    if (!baked_ || bakedKey_ != key) {
        bakedKey_ = key;
        baked_ = SpriteBaker::Scaled(s, w, h);
        if (baked_) {
            Radial rad = RadialFor(fillMethod_, fillOrigin_, fillClockwise_);
            // The amount scales the method's own sweep: 0.5 of a Radial180 fill keeps 90 degrees.
            float limit = rad.sweep * fillAmount_;
            float startAngle = std::atan2(rad.start.y, rad.start.x);
            SDL_Surface* surf = baked_->Surface();
            for (int y = 0; y < h; ++y) {
                // Rows are stepped by the pitch in bytes, which may be larger than w * 4.
                auto* row = static_cast<uint8_t*>(surf->pixels) + y * surf->pitch;
                for (int x = 0; x < w; ++x) {
                    // Measures from the pixel's middle and flips y, since surface rows run
                    // downwards but the radial tables use y up.
                    float vx = (x + 0.5f) - rad.centre.x * w, vy = (h - y - 0.5f) - rad.centre.y * h;
                    float ccw = std::atan2(vy, vx) - startAngle;
                    // The difference lies between -2 pi and 2 pi; adding 4 pi makes it positive,
                    // so fmod returns an angle from 0 up to 2 pi.
                    ccw = std::fmod(ccw + 4 * kPi, 2 * kPi);
                    // The clockwise angle is the rest of the circle. With the start pointing up, a
                    // pixel to the right has ccw = 270 degrees and theta = 90. The outer fmod
                    // turns a full circle back into 0, which keeps pixels on the starting edge.
                    float theta = fillClockwise_ ? std::fmod(2 * kPi - ccw, 2 * kPi) : ccw;
                    // Clears the fourth byte, the alpha, and leaves the colour bytes as they are.
                    if (theta > limit) row[x * 4 + 3] = 0;
                }
            }
            // The loop wrote to the surface directly, so the texture has to be told that its
            // pixels differ.
            baked_->MarkPixelsChanged();
        }
    }
    if (baked_) ctx.DrawTexture(baked_, {0, 0, static_cast<float>(w), static_cast<float>(h)}, m, r, c);
}

}  // namespace engine
