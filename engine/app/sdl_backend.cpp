// The window backend: an SDL window that shows a picture drawn in memory (as headless), area by area as it
// changes; the mouse acts as the first touch.
#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/app/backend.h"
#include "engine/app/software_frame.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// The picture lives in frame_, and Present copies parts of it to the window's own surface. frame_
// is remade when the window's size changes, so a pointer from Renderer or SoftwareTarget holds
// only until the next PollEvents, SetSize or Close.
class SdlBackend final : public Backend {
public:
    ~SdlBackend() override { Close(); }

    bool Open(const AppConfig& config) override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("The window cannot be opened: ") + SDL_GetError());
            return false;
        }
        // Set before the steps that can still fail, so Close gives the subsystems back even after
        // a half-finished Open.
        videoInit_ = true;
        // X11 shows a memory picture through shared memory; SDL would otherwise route it through OpenGL,
        // which costs more than it saves for pictures that change area by area (and much more on a software
        // driver).
        if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0)
            SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        int w = config.width, h = config.height;
        FitToDisplay(w, h);
        window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE);
        if (!window_) {
            Log::Error(std::string("The window cannot be opened: ") + SDL_GetError());
            return false;
        }
        // The window may not get the size asked for; the frame is made to the size it really has.
        SDL_GetWindowSize(window_, &width_, &height_);
        if (!frame_.Make(width_, height_)) return false;
        start_ = SDL_GetPerformanceCounter();
        return true;
    }

    // The frame goes first, so its release hook runs while the window and video still exist. Each
    // part is checked and then reset, so a second call, as from the destructor, does nothing.
    void Close() override {
        frame_.Drop();
        if (window_) SDL_DestroyWindow(window_);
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
                    // Left is 0, right is 1, and the middle and extra buttons all become 2.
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
                    // Auto-repeats of a held key are dropped: one press gives one KeyDown.
                    if (e.key.repeat) break;
                    // The zeros fill x, y, dx, dy and button, so that the keycode lands in key.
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

    // The null event pointer leaves the event in SDL's queue, where the next PollEvents finds it.
    void WaitEvents(double seconds) override {
        if (!videoInit_) return;
        if (!std::isfinite(seconds)) {
            SDL_WaitEvent(nullptr);
            return;
        }
        // Rounded up so the wait does not end early: 0.0162 s is 16.2 ms and waits 17. Zero or
        // negative time returns at once, and the cap keeps the cast to int in range.
        double ms = std::ceil(seconds * 1000.0);
        if (ms >= 1) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min(ms, double(INT_MAX))));
    }

    // The user event carries nothing; it only ends the wait, and PollEvents drops it in its
    // default case.
    void Wake() override {
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        SDL_PushEvent(&e);
    }

    void Present(const std::vector<SDL_Rect>& areas) override {
        SDL_Surface* frame = frame_.Surface();
        // Fetched anew each time, because SDL's window surface does not outlive a resize.
        SDL_Surface* shown = window_ ? SDL_GetWindowSurface(window_) : nullptr;
        if (!frame || !shown) return;
        // Frame and window surface can differ in size, so areas are clipped to what both have: a
        // 720x1280 frame on a 700x1300 surface leaves 700x1280.
        SDL_Rect all{0, 0, std::min(frame->w, shown->w), std::min(frame->h, shown->h)};
        std::vector<SDL_Rect> rects;
        for (const SDL_Rect& a : areas.empty() ? std::vector<SDL_Rect>{all} : areas)
            if (SDL_Rect r; SDL_IntersectRect(&a, &all, &r)) rects.push_back(r);
        // Pixels are copied as they are; with blending, translucent ones would mix with the
        // picture shown before.
        SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
        for (SDL_Rect r : rects) {
            // SDL_BlitSurface writes the clipped result into its last argument, so it gets a copy.
            SDL_Rect to = r;
            SDL_BlitSurface(frame, &r, shown, &to);
        }
        if (!rects.empty())
            SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    }

    void SetIcon(SDL_Surface* icon) override {
        if (window_ && icon) SDL_SetWindowIcon(window_, icon);
    }

    // Counts seconds from the end of a successful Open, where start_ is taken.
    double Now() const override {
        return static_cast<double>(SDL_GetPerformanceCounter() - start_) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }

    void Pace(double frameStart, double frameSeconds) override {
        double left = frameStart + frameSeconds - Now();
        // Cut to whole milliseconds so that rounding never adds to the wait: 0.0107 s left sleeps
        // 10 ms. A late frame, or one with 1 ms or less left, does not sleep.
        if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    // The size is a request: it is first fitted to the display, then the real size is read back.
    // The frame is remade here at once, so a size event that follows finds it matching and keeps
    // it.
    void SetSize(int width, int height) override {
        FitToDisplay(width, height);
        if (!window_) return;
        SDL_SetWindowSize(window_, width, height);
        int w = width_, h = height_;
        SDL_GetWindowSize(window_, &width_, &height_);
        if (w != width_ || h != height_) frame_.Make(width_, height_);
    }
    SDL_Renderer* Renderer() const override { return frame_.Renderer(); }
    SDL_Surface* SoftwareTarget() const override { return frame_.Surface(); }

private:
    // Shrinks a size that does not fit the display, keeping its aspect.
    void FitToDisplay(int& w, int& h) const {
        SDL_Rect usable;
        // Without usable bounds for the first display the size stays as asked.
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
        // The 1.0 keeps a size that fits from growing. For 720x1280 on a usable 1920x1000, the
        // height decides: 950 / 1280 = 0.742, which gives 534x950.
        double scale = std::min({1.0, usable.w * 0.95 / w, usable.h * 0.95 / h});
        // Neither side goes below 64, even where that costs the aspect.
        w = std::max(64, static_cast<int>(w * scale));
        h = std::max(64, static_cast<int>(h * scale));
    }

    void Window(const SDL_WindowEvent& w, std::vector<PlatformEvent>& out) {
        using T = PlatformEvent::Type;
        switch (w.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                width_ = w.data1;
                height_ = w.data2;
                // Make destroys the renderer and releases what was made for it, so a frame that
                // already has this size is kept.
                if (SDL_Surface* f = frame_.Surface(); !f || f->w != width_ || f->h != height_)
                    frame_.Make(width_, height_);
                // Queued after the remake: whoever reads the event finds Width, Height and the
                // renderer already at the new size.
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
            case SDL_WINDOWEVENT_EXPOSED:
                out.push_back({T::Exposed});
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
    SoftwareFrame frame_;
    // True while this object holds the SDL subsystems, whether or not a window was made.
    bool videoInit_ = false;
    // The window's real size in the last reading or size event, not the configured one.
    int width_ = 0, height_ = 0;
    Uint64 start_ = 0;
};

}  // namespace

// The backend comes back unopened; the window is made in Open.
std::unique_ptr<Backend> Backend::CreateWindow() {
    return std::make_unique<SdlBackend>();
}

}  // namespace engine
