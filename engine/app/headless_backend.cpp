// The headless backend: no window and no wall clock. Time moves only by the frames stepped. Frames are drawn
// by SDL's software renderer into a memory surface, so pictures are the same on every machine; a run that
// asks for no picture has no renderer, and nothing is drawn.
#include <SDL.h>

#include "engine/app/backend.h"
#include "engine/app/software_frame.h"
#include "engine/core/log.h"

namespace engine {
namespace {

class HeadlessBackend final : public Backend {
public:
    ~HeadlessBackend() override { Close(); }

    bool Open(const AppConfig& config) override {
        width_ = config.width;
        height_ = config.height;
        if (config.draw) frame_.Make(width_, height_);
        return true;
    }
    void Close() override { frame_.Drop(); }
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
        if (frame_.Renderer()) frame_.Make(width_, height_);
    }
    SDL_Renderer* Renderer() const override { return frame_.Renderer(); }
    SDL_Surface* SoftwareTarget() const override { return frame_.Surface(); }

private:
    int width_ = 0, height_ = 0;
    double now_ = 0;
    SoftwareFrame frame_;
};

}  // namespace

std::unique_ptr<Backend> Backend::CreateHeadless() {
    return std::make_unique<HeadlessBackend>();
}

}  // namespace engine
