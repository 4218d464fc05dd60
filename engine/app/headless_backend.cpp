// The headless backend: no window and no wall clock. Time moves only by the frames stepped.
#include "engine/app/backend.h"

namespace engine {
namespace {

class HeadlessBackend final : public Backend {
public:
    bool Open(const AppConfig& config) override {
        width_ = config.width;
        height_ = config.height;
        return true;
    }
    void Close() override {}
    bool Headless() const override { return true; }
    void PollEvents(std::vector<PlatformEvent>&) override {}
    double Now() const override { return now_; }
    void Pace(double frameStart, double frameSeconds) override { now_ = frameStart + frameSeconds; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetSize(int width, int height) override {
        width_ = width;
        height_ = height;
    }

private:
    int width_ = 0, height_ = 0;
    double now_ = 0;
};

}  // namespace

std::unique_ptr<Backend> Backend::CreateHeadless() {
    return std::make_unique<HeadlessBackend>();
}

}  // namespace engine
