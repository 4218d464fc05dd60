// App: the frame loop, the same in a window and headless.
//
// One frame, in this order:
//   1. platform events: window, input, focus (pause and resume), quit
//   2. starts of behaviours that are new since the last frame
//   3. the fixed-step pass, then the frame pass
//   4. routine steps
//   5. completions posted to the main thread (loads, requests, host callbacks)
//   6. tweens, then animation clips, then particles
//   7. the late pass
//   8. UI layout, then GUI hooks and drawing
//   9. end-of-frame routines, then end-of-frame destroys
// Engine systems hook into a phase with AddSystem; they run after the engine's own work of that phase.
//
// In a window the loop runs frames only while something needs them: platform events, frame sources (running
// routines, tweens, clips, effects, loads, requests, held input) and requests made during the frame. Frames
// with work are paced to the frame rate; after the last of them a few more run to settle what reacts a frame
// late, then the loop waits for the next event or timer. A minimised window waits for events only. The
// wait counts as frame time (a timer woken after 2 s sees a delta of 2 s); a paused window's wait does not.
// Headless runs never wait: each frame is one fixed step.
#pragma once

#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/app/app_config.h"
#include "engine/app/backend.h"
#include "engine/core/clock.h"
#include "engine/core/scene.h"
#include "engine/store/settings_store.h"

namespace engine {

enum class Phase {
    Events,
    Starts,
    FixedUpdate,
    Update,
    Routines,
    Completions,
    Tweens,
    Animation,
    Particles,
    LateUpdate,
    Layout,
    Draw,
    EndOfFrame,
    kCount
};

class App {
public:
    explicit App(AppConfig config);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App* Current();

    // Opens the backend and the settings store. False when the program cannot run.
    bool Init();
    // One frame of the loop above.
    void Frame();
    // Frames until a quit is asked for (or --frames is reached), then Shutdown. The exit code.
    int Run();
    // Asks the loop to stop after the current frame.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Quit notifications, store save, every object destroyed. Runs once; the destructor calls it too.
    void Shutdown();

    const AppConfig& Config() const { return config_; }
    Scene& GetScene() { return scene_; }
    SettingsStore& Store() { return store_; }
    Backend& GetBackend() { return *backend_; }
    bool Headless() const { return backend_->Headless(); }
    bool Paused() const { return paused_; }
    int64_t FramesRun() const { return framesRun_; }
    // The manual clock of headless runs (null in a window).
    ManualClock* GetManualClock() const { return manualClock_.get(); }

    int ScreenWidth() const { return backend_->Width(); }
    int ScreenHeight() const { return backend_->Height(); }
    // Resizes the window (or the headless screen); the resize is seen at the next frame's events.
    void SetScreenSize(int width, int height);

    // Queues an event as if the platform had reported it; it is handled at the next frame's events.
    void InjectEvent(const PlatformEvent& event) { injected_.push_back(event); }
    // Input listeners receive pointer, wheel and key events at the events phase.
    int AddEventListener(std::function<void(const PlatformEvent&)> listener);
    void RemoveEventListener(int id);

    int AddSystem(Phase phase, std::function<void()> system);
    void RemoveSystem(int id);

    // One instance per type for the app's life, made on first use with T(App&) (or T()); destroyed in
    // reverse order. The engine's registries and caches are such services, so every app starts clean.
    static constexpr double kNoFrame = std::numeric_limits<double>::infinity();
    // Asks for the next frame without waiting (work that moves on every frame).
    void RequestFrame() { frameDue_ = 0; }
    // Asks for a frame within this many seconds (a timer).
    void RequestFrameIn(double seconds);
    // A source asked after every frame: seconds until it next needs a frame (0: the next one; kNoFrame:
    // none).
    int AddFrameSource(std::function<double()> source);
    void RemoveFrameSource(int id);

    // The code Run returns: 0 unless something marked the run as failed.
    void SetExitCode(int code) { exitCode_ = code; }
    int ExitCode() const { return exitCode_; }
    // One instance per type for the app's life, made on first use with T(App&); destroyed in reverse order.
    template <class T>
    T& Service() {
        auto it = services_.find(typeid(T));
        if (it != services_.end()) return *static_cast<T*>(it->second);
        std::shared_ptr<T> made;
        if constexpr (std::is_constructible_v<T, App&>)
            made = std::make_shared<T>(*this);
        else
            made = std::make_shared<T>();
        T& ref = *made;
        services_.emplace(typeid(T), made.get());
        serviceOrder_.push_back(made);
        return ref;
    }
    template <class T>
    T* FindService() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    // The current app's service T (made on first use); null without a current app.
    template <class T>
    static T* CurrentService() {
        App* app = Current();
        return app ? &app->Service<T>() : nullptr;
    }

private:
    void RunPhase(Phase phase);
    void HandleEvents();
    void SetPaused(bool paused);
    // Seconds until the next frame is needed, from the requests and the sources.
    double NextFrameDue();
    // Paces a frame with work, or waits for what comes next when there is none.
    void AwaitNextFrame(double frameStart);

    AppConfig config_;
    std::unique_ptr<Backend> backend_;
    Scene scene_;
    SettingsStore store_;
    std::shared_ptr<ManualClock> manualClock_;
    std::vector<PlatformEvent> events_, injected_;

    struct System {
        int id;
        Phase phase;
        std::function<void()> run;
        bool removed = false;  // erased at the end of the frame
    };
    std::deque<System> systems_;  // a system added while another runs leaves the running one in place
    std::vector<std::pair<int, std::function<void(const PlatformEvent&)>>> listeners_;
    std::vector<std::pair<int, std::function<double()>>> frameSources_;
    int nextId_ = 1;

    std::unordered_map<std::type_index, void*> services_;
    std::vector<std::shared_ptr<void>> serviceOrder_;  // owns them, in the order they were made

    double lastFrameStart_ = -1;
    double frameDue_ = kNoFrame;  // asked for during this frame, seconds from its end
    double waited_ = 0;           // seconds of idle wait since the last frame began
    int settleFrames_ = 0;
    int exitCode_ = 0;
    double fixedAccumulator_ = 0;
    int64_t framesRun_ = 0;
    bool initialized_ = false;
    bool shutDown_ = false;
    bool quitRequested_ = false;
    bool paused_ = false;
    bool focused_ = true;
    bool minimized_ = false;
};

}  // namespace engine
