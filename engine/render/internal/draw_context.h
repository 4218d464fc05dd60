// DrawContext: what a camera hands to everything it draws. Drawers do not touch the SDL renderer: they record
// textured or filled quads, in world space through the camera (or, in the screen overlay pass, in screen
// pixels with the origin at the bottom-left). The render system composes the recorded commands and redraws
// only the parts of the screen whose commands changed.
#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_item.h"
#include "engine/render/texture.h"

struct SDL_Renderer;

namespace engine {

class Camera;

// One recorded quad. dst is in screen pixels from the top-left, before the rotation about its centre.
struct DrawCommand {
    std::shared_ptr<Texture> texture;  // null: a filled rectangle
    SDL_Rect src{};                    // pixels of the texture
    SDL_FRect dst{};
    float angle = 0;  // degrees, clockwise on screen
    bool flipX = false, flipY = false;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    SDL_Rect clip{};    // commands never draw outside it
    SDL_Rect bounds{};  // screen pixels it may touch, within clip
    uint64_t hash = 0;
};

class DrawContext {
public:
    DrawContext(SDL_Renderer* renderer, const Camera* camera, int screenWidth, int screenHeight,
                std::vector<DrawCommand>& out);

    // The camera drawing now; null in the screen overlay pass.
    const Camera* GetCamera() const { return camera_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    int ScreenWidth() const { return width_; }
    int ScreenHeight() const { return height_; }

    // A world point (screen point in the overlay pass) as screen pixels from the top-left.
    Vector2 ToPixels(Vector3 world) const;
    // The size in screen pixels that the local rectangle covers under the matrix.
    Vector2 PixelSize(const Matrix4x4& localToWorld, const Rect& local) const;

    // Fills `local` (a rectangle in the space of localToWorld) with the `src` pixels of the texture, tinted
    // by colour. Nothing is drawn for a degenerate or non-finite placement, or a fully transparent colour.
    void DrawTexture(const std::shared_ptr<Texture>& texture, const Rect& src, const Matrix4x4& localToWorld,
                     const Rect& local, Color color, bool flipX = false, bool flipY = false);
    void FillRect(const Matrix4x4& localToWorld, const Rect& local, Color color);
    // A texture at its own pixel size with its top-left corner at a screen pixel.
    void DrawPixels(const std::shared_ptr<Texture>& texture, Vector2 topLeft, Color color);

    // Later commands are limited to the intersection of the pushed rectangles (screen pixels, top-left).
    void PushClip(const SDL_Rect& rect);
    void PopClip();

private:
    bool Place(const Matrix4x4& m, const Rect& local, DrawCommand& cmd) const;
    void Emit(DrawCommand& cmd, Color color);

    SDL_Renderer* renderer_;
    const Camera* camera_;
    Matrix4x4 toPixels_;  // world to screen pixels from the top-left
    int width_, height_;
    std::vector<DrawCommand>& out_;
    std::vector<SDL_Rect> clips_;
};

// Logs "<what> <name> is missing; it is not drawn" once per name for the process.
void WarnMissingOnce(std::string_view what, std::string_view name);

}  // namespace engine
