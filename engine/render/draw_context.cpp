/*
 * Turns quads placed in a local space into hashed draw commands in screen pixels. The constructor
 * builds one matrix to top-left pixels, Place runs a rectangle's corners through it to find
 * destination, angle and bounds, and Emit fixes the colour, hashes the command and appends it to
 * the list the caller owns. DrawPixels sets its destination directly and shares just the last
 * step. A draw that fails a test leaves the list as it was. Each command copies the clip on top of
 * the stack, so PushClip and PopClip affect later draws alone.
 */
#include "engine/render/internal/draw_context.h"
#include "engine/core/internal/hash.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

// Rounds to sixteenths of a pixel so that float noise does not change a hash: 10.03 and 10.0 both
// give 160.
uint64_t Fixed(float v) {
    return static_cast<uint64_t>(static_cast<int64_t>(std::lround(v * 16.0f)));
}

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Without an overlap the result is all zero, so callers need to test just the width and height.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out;
    if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
    return out;
}

}  // namespace

// Compares level by level from the outermost. With equal orders the larger distance sorts first,
// so distance 8 is drawn before distance 5, and the nearer thing lands on top.
bool SortKey::operator<(const SortKey& o) const {
    int n = std::min(count, o.count);
    for (int i = 0; i < n; ++i) {
        const Level &a = levels[i], &b = o.levels[i];
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance;
        if (a.seq != b.seq) return a.seq < b.seq;
    }
    // Every shared level is equal: the key with fewer levels goes first, and equal counts mean
    // neither is less.
    return count < o.count;
}

DrawContext::DrawContext(SDL_Renderer* renderer, const Camera* camera, int screenWidth, int screenHeight,
                         std::vector<DrawCommand>& out)
    : renderer_(renderer), camera_(camera), width_(screenWidth), height_(screenHeight), out_(out) {
    // The whole screen is the bottom clip. PopClip leaves it in place, so clips_.back() is valid
    // at any time.
    clips_.push_back({0, 0, width_, height_});
    float w = static_cast<float>(width_), h = static_cast<float>(height_);
    Matrix4x4 screen;  // view (or overlay screen) units to pixels from the top-left
    if (camera_) {
        Matrix4x4 view;
        auto t = camera_->GetTransform();
        if (t) Matrix4x4::TRS(t->Position(), t->Rotation(), {1, 1, 1}).InverseAffine(view);
        // On a 1280 x 720 screen with size 5, halfW is about 8.89 and both axes get 72 pixels per
        // unit. The view's centre lands on (640, 360); y is negated because pixel rows count
        // downwards.
        float halfH = camera_->OrthographicSize(), halfW = halfH * w / h;
        screen.m[0] = w / (2 * halfW);
        screen.m[5] = -h / (2 * halfH);
        screen.m[12] = w / 2;
        screen.m[13] = h / 2;
        toPixels_ = screen * view;
    } else {
        // Overlay units are pixels already, so just y turns over: y = 0 maps to h, the bottom
        // edge.
        screen.m[5] = -1;
        screen.m[13] = h;
        toPixels_ = screen;
    }
}

Vector2 DrawContext::ToPixels(Vector3 world) const {
    Vector3 p = toPixels_.MultiplyPoint(world);
    return {p.x, p.y};
}

// Transforms the two sides as vectors, so position plays no part and a rotation does not alter the
// lengths.
Vector2 DrawContext::PixelSize(const Matrix4x4& m, const Rect& local) const {
    Matrix4x4 k = toPixels_ * m;
    Vector3 ex = k.MultiplyVector({local.width, 0, 0}), ey = k.MultiplyVector({0, local.height, 0});
    return {Vector2{ex.x, ex.y}.Length(), Vector2{ey.x, ey.y}.Length()};
}

// On false, cmd may already be partly changed and must be dropped, as the callers do.
bool DrawContext::Place(const Matrix4x4& m, const Rect& local, DrawCommand& cmd) const {
    // Written as a negated comparison so that NaN sizes are refused too.
    if (!(local.width > 0) || !(local.height > 0)) return false;
    Matrix4x4 k = toPixels_ * m;
    auto at = [&](float x, float y) {
        Vector3 p = k.MultiplyPoint({x, y, 0});
        return Vector2{p.x, p.y};
    };
    Vector2 bl = at(local.x, local.y), br = at(local.xMax(), local.y), tl = at(local.x, local.yMax());
    if (!Finite(bl) || !Finite(br) || !Finite(tl)) return false;
    Vector2 ex = br - bl, ey = tl - bl;
    float w = ex.Length(), h = ey.Length();
    if (w < 0.5f || h < 0.5f || w > 1e6f || h > 1e6f) return false;
    if (std::fabs(ex.y) < 0.01f && std::fabs(ey.x) < 0.01f) {
        // Axis-aligned: snap to whole pixels so neighbouring quads meet exactly.
        if (ex.x < 0) cmd.flipX = !cmd.flipX;
        // Local up normally points to smaller pixel y, so a positive ey.y means a mirrored matrix.
        // Toggling lets a mirror cancel a flip the caller asked for.
        if (ey.y > 0) cmd.flipY = !cmd.flipY;
        // Edges are rounded, not sizes: 10.4 to 20.6 becomes 10 to 21, and a neighbour starting at
        // 20.6 also starts at 21.
        float x0 = std::round(std::min(bl.x, br.x)), x1 = std::round(std::max(bl.x, br.x));
        float y0 = std::round(std::min(bl.y, tl.y)), y1 = std::round(std::max(bl.y, tl.y));
        // A thin quad can vanish in the rounding: 10.6 to 11.2 gives 11 and 11.
        if (x1 <= x0 || y1 <= y0) return false;
        cmd.dst = {x0, y0, x1 - x0, y1 - y0};
        cmd.angle = 0;
    } else {
        // An unmirrored quad has ex = (1, 0) and ey = (0, -1), a cross product of -1. A positive
        // one is expressed as a vertical flip plus the angle of the bottom edge.
        float cross = ex.x * ey.y - ex.y * ey.x;
        if (cross > 0) cmd.flipY = !cmd.flipY;  // mirrored
        Vector2 c = bl + (ex + ey) * 0.5f;
        cmd.dst = {c.x - w / 2, c.y - h / 2, w, h};
        cmd.angle = std::atan2(ex.y, ex.x) * kRad2Deg;
    }
    // Bounds: the rotated rectangle's box.
    Vector2 tr = tl + ex;
    float minX = std::min({bl.x, br.x, tl.x, tr.x}), maxX = std::max({bl.x, br.x, tl.x, tr.x});
    float minY = std::min({bl.y, br.y, tl.y, tr.y}), maxY = std::max({bl.y, br.y, tl.y, tr.y});
    SDL_Rect box{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)), 0, 0};
    box.w = static_cast<int>(std::ceil(maxX)) - box.x;
    box.h = static_cast<int>(std::ceil(maxY)) - box.y;
    cmd.clip = clips_.back();
    cmd.bounds = Intersect(box, cmd.clip);
    return cmd.bounds.w > 0 && cmd.bounds.h > 0;
}

void DrawContext::Emit(DrawCommand& cmd, Color color) {
    auto byte = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255));
    };
    cmd.r = byte(color.r), cmd.g = byte(color.g), cmd.b = byte(color.b), cmd.a = byte(color.a);
    // Tested after rounding, so an alpha below about 0.002 is dropped as well.
    if (cmd.a == 0) return;
    uint64_t h = 1469598103934665603ull;
    // The version is mixed in so that new pixels in the same texture change the hash even when the
    // quad stays put.
    if (cmd.texture) h = HashMix(HashMix(h, cmd.texture->Serial()), cmd.texture->PixelsVersion());
    for (int v : {cmd.src.x, cmd.src.y, cmd.src.w, cmd.src.h, cmd.clip.x, cmd.clip.y, cmd.clip.w, cmd.clip.h})
        h = HashMix(h, static_cast<uint64_t>(v));
    for (float v : {cmd.dst.x, cmd.dst.y, cmd.dst.w, cmd.dst.h, cmd.angle})
        h = HashMix(h, Fixed(v));
    h = HashMix(h, (uint64_t(cmd.r) << 24 | uint64_t(cmd.g) << 16 | uint64_t(cmd.b) << 8 | cmd.a) << 2 |
                       (cmd.flipX ? 1 : 0) | (cmd.flipY ? 2 : 0));
    cmd.hash = h;
    out_.push_back(std::move(cmd));
}

void DrawContext::DrawTexture(const std::shared_ptr<Texture>& texture, const Rect& src,
                              const Matrix4x4& localToWorld, const Rect& local, Color color, bool flipX,
                              bool flipY) {
    if (!texture) return;
    DrawCommand cmd;
    cmd.texture = texture;
    // The source is cut to the texture but `local` is not: x from -4 to 16 reads pixels 0 to 16
    // and stretches them over the full rectangle.
    int x0 = static_cast<int>(std::lround(std::max(0.0f, src.x)));
    int y0 = static_cast<int>(std::lround(std::max(0.0f, src.y)));
    int x1 = static_cast<int>(std::lround(std::min(static_cast<float>(texture->Width()), src.xMax())));
    int y1 = static_cast<int>(std::lround(std::min(static_cast<float>(texture->Height()), src.yMax())));
    if (x1 <= x0 || y1 <= y0) return;
    cmd.src = {x0, y0, x1 - x0, y1 - y0};
    cmd.flipX = flipX;
    cmd.flipY = flipY;
    if (!Place(localToWorld, local, cmd)) return;
    Emit(cmd, color);
}

void DrawContext::FillRect(const Matrix4x4& localToWorld, const Rect& local, Color color) {
    DrawCommand cmd;
    if (!Place(localToWorld, local, cmd)) return;
    Emit(cmd, color);
}

// The camera's matrix is not applied here; the position is rounded so texture pixels fall on
// screen pixels one to one.
void DrawContext::DrawPixels(const std::shared_ptr<Texture>& texture, Vector2 topLeft, Color color) {
    if (!texture || !Finite(topLeft)) return;
    DrawCommand cmd;
    cmd.texture = texture;
    cmd.src = {0, 0, texture->Width(), texture->Height()};
    if (cmd.src.w <= 0 || cmd.src.h <= 0) return;
    float x = std::round(topLeft.x), y = std::round(topLeft.y);
    cmd.dst = {x, y, static_cast<float>(cmd.src.w), static_cast<float>(cmd.src.h)};
    cmd.clip = clips_.back();
    SDL_Rect box{static_cast<int>(x), static_cast<int>(y), cmd.src.w, cmd.src.h};
    cmd.bounds = Intersect(box, cmd.clip);
    if (cmd.bounds.w <= 0 || cmd.bounds.h <= 0) return;
    Emit(cmd, color);
}

void DrawContext::PushClip(const SDL_Rect& rect) {
    // Nested clips can just narrow. A disjoint one leaves an empty rectangle, and draws are
    // refused until it is popped.
    clips_.push_back(Intersect(clips_.back(), rect));
}

void DrawContext::PopClip() {
    if (clips_.size() > 1) clips_.pop_back();
}

void WarnMissingOnce(std::string_view what, std::string_view name) {
    static std::mutex mutex;
    static std::set<std::string> seen;
    // The line break keeps the two parts apart, so "a b" with "c" differs from "a" with "b c".
    std::string key = std::string(what) + "\n" + std::string(name);
    {
        std::lock_guard lock(mutex);
        if (!seen.insert(key).second) return;
    }
    Log::Warning(std::string(what) + " " + std::string(name) + " is missing; it is not drawn");
}

}  // namespace engine
