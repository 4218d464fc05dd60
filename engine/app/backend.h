// The boundary between the frame loop and the platform: an SDL window, or nothing at all (headless).
#pragma once

#include <memory>
#include <vector>

#include "engine/app/app_config.h"
#include "engine/app/platform_event.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool Open(const AppConfig& config) = 0;
    virtual void Close() = 0;
    virtual bool Headless() const = 0;
    virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;
    // Blocks until a platform event (or a Wake) arrives or the seconds pass; infinite seconds: no limit.
    virtual void WaitEvents(double /*seconds*/) {}
    // Ends a WaitEvents; callable from any thread.
    virtual void Wake() {}
    // Shows these areas of the software target (all of it when none are given).
    virtual void Present(const std::vector<SDL_Rect>& /*areas*/) {}
    // The window's icon (the surface is copied); no window: nothing.
    virtual void SetIcon(SDL_Surface* /*icon*/) {}
    // Seconds on a monotonic clock.
    virtual double Now() const = 0;
    // Waits out the rest of a frame of the given length that began at frameStart.
    virtual void Pace(double frameStart, double frameSeconds) = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetSize(int width, int height) = 0;
    virtual SDL_Renderer* Renderer() const { return nullptr; }
    // The memory surface the renderer draws into.
    virtual SDL_Surface* SoftwareTarget() const { return nullptr; }

    static std::unique_ptr<Backend> CreateWindow();
    static std::unique_ptr<Backend> CreateHeadless();
};

// A backend calls ReleaseRenderer just before it destroys its renderer, so that what was made for that
// renderer goes first. The render module installs the hook that does it: the frame loop knows nothing of
// drawing.
void SetRendererReleaseHook(void (*hook)(SDL_Renderer*));
void ReleaseRenderer(SDL_Renderer* renderer);

}  // namespace engine
