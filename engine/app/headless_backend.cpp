// The headless backend: no window and no wall clock. Time moves only by the frames stepped. Frames are drawn
// by SDL's software renderer into a memory surface, so pictures are the same on every machine.
#include <SDL.h>

#include "engine/app/backend.h"
#include "engine/core/log.h"

namespace engine {
namespace {

class HeadlessBackend final : public Backend {
public:
    ~HeadlessBackend() override { Close(); }

    bool Open(const AppConfig& config) override {
        width_ = config.width;
        height_ = config.height;
        MakeRenderer();
        return true;
    }
    void Close() override { DropRenderer(); }
    bool Headless() const override { return true; }
    void PollEvents(std::vector<PlatformEvent>&) override {}
    double Now() const override { return now_; }
    void Pace(double frameStart, double frameSeconds) override { now_ = frameStart + frameSeconds; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetSize(int width, int height) override {
        if (width == width_ && height == height_) return;
        width_ = width;
        height_ = height;
        if (renderer_) MakeRenderer();
    }
    SDL_Renderer* Renderer() const override { return renderer_; }
    SDL_Surface* SoftwareTarget() const override { return surface_; }

private:
    void MakeRenderer() {
        DropRenderer();
        if (width_ <= 0 || height_ <= 0) return;
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer_) Log::Error(std::string("The headless renderer cannot be made: ") + SDL_GetError());
    }
    void DropRenderer() {
        if (renderer_) {
            ReleaseRenderer(renderer_);
            SDL_DestroyRenderer(renderer_);
        }
        if (surface_) SDL_FreeSurface(surface_);
        renderer_ = nullptr;
        surface_ = nullptr;
    }

    int width_ = 0, height_ = 0;
    double now_ = 0;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace

std::unique_ptr<Backend> Backend::CreateHeadless() {
    return std::make_unique<HeadlessBackend>();
}

}  // namespace engine
