// TestApp: the real program's frame loop, headless and in-process, for tests: a temporary data folder, a
// manual clock, a fixed frame delta, captured log lines.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/core/math.h"

namespace testing_support {

struct TestAppOptions {
    int width = 720;
    int height = 1280;
    double fixedDelta = 1.0 / 60.0;
    uint64_t seed = 1;
    engine::LogLevel logLevel = engine::LogLevel::Info;
    engine::DateTime start = engine::DateTime(2026, 3, 1, 12, 0, 0);
    std::string dataDir;  // empty: a fresh temporary folder, removed afterwards
    std::string saveServer;
    std::string contentServer;
    std::string contentUpdate;
    std::string timeServer;
    // A real window (with a display) in place of the headless backend.
    bool windowed = false;
    // Headless: false steps frames without drawing them (no screenshots, no pixels), for long runs that
    // only look at the game's state.
    bool draw = true;
    // The fresh temporary data folder lives in memory (/dev/shm) where the system has one, so the settings
    // store's saves wait for no disk.
    bool dataInMemory = false;
};

class TestApp {
public:
    explicit TestApp(TestAppOptions options = {});
    ~TestApp();
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    engine::App& App() { return *app_; }
    engine::Scene& Scene() { return app_->GetScene(); }
    engine::ManualClock& Clock() { return *app_->GetManualClock(); }
    engine::LogCapture& Logs() { return *logs_; }
    const std::string& DataDir() const { return dataDir_; }

    void StepFrames(int n);
    // Steps until the condition holds (checked before each frame). False when maxFrames passed without it.
    // A pause lets real time pass after each frame, for conditions that wait on worker threads.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames,
                   std::chrono::microseconds pause = std::chrono::microseconds(0));
    // Shuts the app down the normal way and starts a new one on the same data folder.
    void Restart();

    // Pointer input, injected as the platform would report it. Screen points are pixels from the bottom-left.
    // Click presses and releases at the centre of the object at the scene path (over two frames); false when
    // there is no such object or it is not on screen.
    bool Click(const std::string& path);
    void ClickAt(engine::Vector2 screen);
    // Presses at `from`, moves to `to` over `steps` frames and releases there.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 8);
    // One pointer event each, seen in the next frame.
    void PointerDown(engine::Vector2 screen);
    void PointerMove(engine::Vector2 screen);
    void PointerUp(engine::Vector2 screen);
    // The text of the Text component on the object at the scene path; empty when there is none.
    std::string TextOf(const std::string& path);
    // The screen point of the object's centre (see UISystem::ScreenPointOf).
    std::optional<engine::Vector2> ScreenPointOf(const std::string& path);
    // Writes the composed frame as a PNG.
    bool Screenshot(const std::string& file);
    // A pixel of the composed frame as 0xRRGGBBAA, at a screen point from the bottom-left.
    uint32_t PixelAt(int x, int y);

private:
    void Start();

    TestAppOptions options_;
    std::string dataDir_;
    bool ownDir_ = false;
    std::unique_ptr<engine::LogCapture> logs_;
    std::unique_ptr<engine::App> app_;
};

// A fresh empty folder under the parent folder (empty: the system's temporary folder).
std::string MakeTempDir(const std::string& prefix = "solitaire-test", const std::string& parent = {});
// The folder that SOLITAIRE_KEEP_SCREENSHOTS names, for pictures kept from a test run, made when it is
// missing; empty when the variable is not set (or the folder cannot be made, which is reported).
std::string KeptScreenshotDir();

}  // namespace testing_support
