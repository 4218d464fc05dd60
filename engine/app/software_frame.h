// SoftwareFrame: the picture a frame is drawn into, in memory: an RGBA32 surface and SDL's software renderer
// on it. Both backends draw this way, so a window shows the same pixels as a headless run.
#pragma once

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class SoftwareFrame {
public:
    SoftwareFrame() = default;
    ~SoftwareFrame() { Drop(); }
    SoftwareFrame(const SoftwareFrame&) = delete;
    SoftwareFrame& operator=(const SoftwareFrame&) = delete;

    // A new picture of the size (the old renderer's objects are released); false, logged, when it fails.
    bool Make(int width, int height);
    void Drop();

    SDL_Surface* Surface() const { return surface_; }
    SDL_Renderer* Renderer() const { return renderer_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine
