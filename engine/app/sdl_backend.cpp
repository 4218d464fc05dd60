// The window backend: an SDL window and renderer; the mouse acts as the first touch.
#include <SDL.h>

#include <algorithm>

#include "engine/app/backend.h"
#include "engine/core/log.h"

namespace engine {
namespace {

class SdlBackend final : public Backend {
public:
    ~SdlBackend() override { Close(); }

    bool Open(const AppConfig& config) override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("The window cannot be opened: ") + SDL_GetError());
            return false;
        }
        videoInit_ = true;
        int w = config.width, h = config.height;
        FitToDisplay(w, h);
        window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE);
        if (!window_) {
            Log::Error(std::string("The window cannot be opened: ") + SDL_GetError());
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            Log::Error(std::string("No renderer for the window: ") + SDL_GetError());
            return false;
        }
        SDL_GetWindowSize(window_, &width_, &height_);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderPresent(renderer_);
        start_ = SDL_GetPerformanceCounter();
        return true;
    }

    void Close() override {
        if (renderer_) {
            ReleaseRenderer(renderer_);
            SDL_DestroyRenderer(renderer_);
        }
        if (window_) SDL_DestroyWindow(window_);
        renderer_ = nullptr;
        window_ = nullptr;
        if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        videoInit_ = false;
    }

    bool Headless() const override { return false; }

    void PollEvents(std::vector<PlatformEvent>& out) override {
        using T = PlatformEvent::Type;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    out.push_back({T::Quit});
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP: {
                    PlatformEvent p{e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp};
                    p.x = static_cast<float>(e.button.x);
                    p.y = static_cast<float>(e.button.y);
                    p.button = e.button.button == SDL_BUTTON_LEFT    ? 0
                               : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                     : 2;
                    out.push_back(p);
                    break;
                }
                case SDL_MOUSEMOTION: {
                    PlatformEvent p{T::PointerMove};
                    p.x = static_cast<float>(e.motion.x);
                    p.y = static_cast<float>(e.motion.y);
                    out.push_back(p);
                    break;
                }
                case SDL_MOUSEWHEEL: {
                    PlatformEvent p{T::Wheel};
                    p.dx = static_cast<float>(e.wheel.x);
                    p.dy = static_cast<float>(e.wheel.y);
                    out.push_back(p);
                    break;
                }
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    if (e.key.repeat) break;
                    out.push_back(
                        {e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp, 0, 0, 0, 0, 0, e.key.keysym.sym});
                    break;
                case SDL_WINDOWEVENT:
                    Window(e.window, out);
                    break;
                default:
                    break;
            }
        }
    }

    void Present() override {
        if (renderer_) SDL_RenderPresent(renderer_);
    }

    double Now() const override {
        return static_cast<double>(SDL_GetPerformanceCounter() - start_) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }

    void Pace(double frameStart, double frameSeconds) override {
        double left = frameStart + frameSeconds - Now();
        if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetSize(int width, int height) override {
        FitToDisplay(width, height);
        if (window_) SDL_SetWindowSize(window_, width, height);
        if (window_) SDL_GetWindowSize(window_, &width_, &height_);
    }
    SDL_Renderer* Renderer() const override { return renderer_; }

private:
    // Shrinks a size that does not fit the display, keeping its aspect.
    void FitToDisplay(int& w, int& h) const {
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
        double scale = std::min({1.0, usable.w * 0.95 / w, usable.h * 0.95 / h});
        w = std::max(64, static_cast<int>(w * scale));
        h = std::max(64, static_cast<int>(h * scale));
    }

    void Window(const SDL_WindowEvent& w, std::vector<PlatformEvent>& out) {
        using T = PlatformEvent::Type;
        switch (w.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                width_ = w.data1;
                height_ = w.data2;
                out.push_back({T::Resized, static_cast<float>(w.data1), static_cast<float>(w.data2)});
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                out.push_back({T::Minimized});
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                out.push_back({T::Restored});
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                out.push_back({T::FocusLost});
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                out.push_back({T::FocusGained});
                break;
            case SDL_WINDOWEVENT_CLOSE:
                out.push_back({T::Quit});
                break;
            default:
                break;
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoInit_ = false;
    int width_ = 0, height_ = 0;
    Uint64 start_ = 0;
};

}  // namespace

std::unique_ptr<Backend> Backend::CreateWindow() {
    return std::make_unique<SdlBackend>();
}

}  // namespace engine
