/*
 * Runs the engine's app inside a test, headless or in a window, and drives it frame by frame.
 * Start builds the configuration, the log capture and the app; the constructor and Restart both go
 * through it. Input helpers inject platform events that wait for a frame, and some of them step
 * the frames themselves. The data directory outlives a restart, while the destructor removes it
 * only if this object made it.
 */
#include "tests/support/test_app.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "engine/render/render_system.h"
#include "engine/ui/presentation.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace testing_support {

std::string MakeTempDir(const std::string& prefix, const std::string& parent) {
    const std::filesystem::path folder =
        parent.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(parent);
    std::string pattern = (folder / (prefix + "-XXXXXX")).string();
    // mkdtemp writes the chosen letters over the six X in place, so pattern holds the real folder
    // name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

std::string KeptScreenshotDir() {
    const char* keep = std::getenv("SOLITAIRE_KEEP_SCREENSHOTS");
    if (!keep || !*keep) return {};
    std::error_code ec;
    std::filesystem::create_directories(keep, ec);
    // The failure is recorded without stopping the test, and the empty result reads the same as
    // when the variable is not set.
    if (ec) {
        ADD_FAILURE() << "SOLITAIRE_KEEP_SCREENSHOTS: " << keep << " cannot be made: " << ec.message();
        return {};
    }
    return keep;
}

TestApp::TestApp(TestAppOptions options) : options_(std::move(options)) {
    dataDir_ = options_.dataDir;
    if (dataDir_.empty()) {
        std::error_code ec;
        // Without a /dev/shm directory the data goes to the system's temporary folder.
        const bool memory = options_.dataInMemory && std::filesystem::is_directory("/dev/shm", ec);
        dataDir_ = MakeTempDir("solitaire-test", memory ? "/dev/shm" : "");
        // Only a folder made here is deleted at the end; one given by the caller stays.
        ownDir_ = true;
    }
    engine::Log::SetStderr(false);
    Start();
}

void TestApp::Start() {
    // No display and no sound device in tests unless the caller chose otherwise. A window takes the video
    // driver the process was started with: a headless app before it must not have left it on dummy.
    static const std::optional<std::string> startDriver = []() -> std::optional<std::string> {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (!driver) return std::nullopt;
        return std::string(driver);
    }();
    if (!options_.windowed)
        setenv("SDL_VIDEODRIVER", "dummy", 0);
    else if (startDriver)
        setenv("SDL_VIDEODRIVER", startDriver->c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::AppConfig config;
    config.headless = !options_.windowed;
    config.width = options_.width;
    config.height = options_.height;
    config.fixedDelta = options_.fixedDelta;
    config.draw = options_.draw;
    config.seed = options_.seed;
    config.logLevel = options_.logLevel;
    config.dataDir = dataDir_;
    config.saveServer = options_.saveServer;
    config.contentServer = options_.contentServer;
    config.contentUpdate = options_.contentUpdate;
    config.timeServer = options_.timeServer;
    // Made before the app so that it is in place during construction and Init. A restart replaces
    // it, so what was captured before is gone.
    logs_ = std::make_unique<engine::LogCapture>();
    app_ = std::make_unique<engine::App>(config);
    // A window runs on the real clock.
    if (auto* clock = app_->GetManualClock()) clock->Set(options_.start);
    if (!app_->Init()) ADD_FAILURE() << "the test app did not start";
    engine::InstallPresentation(*app_);
}

TestApp::~TestApp() {
    // The app goes first, while its log capture and data directory still exist. The log settings
    // are shared by the whole process and are set back for the next test.
    app_.reset();
    logs_.reset();
    engine::Log::SetStderr(true);
    engine::Log::SetFilter(engine::LogLevel::Warning);
    if (ownDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

void TestApp::StepFrames(int n) {
    for (int i = 0; i < n; ++i)
        app_->Frame();
}

bool TestApp::StepUntil(const std::function<bool()>& condition, int maxFrames,
                        std::chrono::microseconds pause) {
    for (int i = 0; i < maxFrames; ++i) {
        // Checked before each frame, so a condition that already holds steps none. With maxFrames
        // 3 there are at most three frames and four checks, the last one after the final frame.
        if (condition()) return true;
        app_->Frame();
        if (pause.count() > 0) std::this_thread::sleep_for(pause);
    }
    return condition();
}

namespace {
engine::PlatformEvent Pointer(engine::PlatformEvent::Type type, engine::Vector2 screen, int height) {
    engine::PlatformEvent e{type};
    e.x = screen.x;
    // Test points count y from the bottom and platform events from the top: at height 720, y 100
    // becomes 620.
    e.y = static_cast<float>(height) - screen.y;
    return e;
}
}  // namespace

void TestApp::ClickAt(engine::Vector2 screen) {
    using T = engine::PlatformEvent::Type;
    int h = app_->ScreenHeight();
    app_->InjectEvent(Pointer(T::PointerMove, screen, h));
    app_->InjectEvent(Pointer(T::PointerDown, screen, h));
    // The press gets a frame of its own before the release, so the two are not handled in the same
    // frame.
    StepFrames(1);
    app_->InjectEvent(Pointer(T::PointerUp, screen, h));
    StepFrames(1);
}

std::optional<engine::Vector2> TestApp::ScreenPointOf(const std::string& path) {
    auto go = Scene().Find(path);
    auto* ui = app_->FindService<engine::UISystem>();
    // Nothing comes back when the object is not found or the app has no UI system.
    if (!go || !ui) return std::nullopt;
    return ui->ScreenPointOf(*go);
}

bool TestApp::Click(const std::string& path) {
    auto at = ScreenPointOf(path);
    if (!at) return false;
    // True means that a point was found and clicked, not that the object reacted to it.
    ClickAt(*at);
    return true;
}

void TestApp::Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
    using T = engine::PlatformEvent::Type;
    int h = app_->ScreenHeight();
    app_->InjectEvent(Pointer(T::PointerMove, from, h));
    app_->InjectEvent(Pointer(T::PointerDown, from, h));
    StepFrames(1);
    // At least one step, which also keeps the division below from being by zero.
    steps = std::max(1, steps);
    // One frame per step, ending exactly on the target: from x 0 to 100 in 4 steps the pointer
    // visits 25, 50, 75 and 100. With the press and the release the drag takes steps + 2 frames.
    for (int i = 1; i <= steps; ++i) {
        app_->InjectEvent(
            Pointer(T::PointerMove, engine::Vector2::Lerp(from, to, static_cast<float>(i) / steps), h));
        StepFrames(1);
    }
    app_->InjectEvent(Pointer(T::PointerUp, to, h));
    StepFrames(1);
}

void TestApp::PointerDown(engine::Vector2 screen) {
    using T = engine::PlatformEvent::Type;
    int h = app_->ScreenHeight();
    // No frame is run here, nor in PointerMove and PointerUp: the caller steps the app, and so can
    // hold the pointer down for as long as it needs.
    app_->InjectEvent(Pointer(T::PointerMove, screen, h));
    app_->InjectEvent(Pointer(T::PointerDown, screen, h));
}

void TestApp::PointerMove(engine::Vector2 screen) {
    app_->InjectEvent(Pointer(engine::PlatformEvent::Type::PointerMove, screen, app_->ScreenHeight()));
}

void TestApp::PointerUp(engine::Vector2 screen) {
    using T = engine::PlatformEvent::Type;
    int h = app_->ScreenHeight();
    app_->InjectEvent(Pointer(T::PointerMove, screen, h));
    app_->InjectEvent(Pointer(T::PointerUp, screen, h));
}

std::string TestApp::TextOf(const std::string& path) {
    auto go = Scene().Find(path);
    // A missing object, an object without a Text and an empty text all give "".
    auto text = go ? go->GetComponent<engine::Text>() : engine::Ref<engine::Text>();
    return text ? text->GetText() : std::string();
}

bool TestApp::Screenshot(const std::string& file) {
    return engine::SaveScreenshot(*app_, file);
}

uint32_t TestApp::PixelAt(int x, int y) {
    SDL_Surface* s = app_->GetBackend().SoftwareTarget();
    // The surface stores its top row first, while y counts from the bottom: at height 720, y 0 is
    // row 719.
    int row = s ? s->h - 1 - y : -1;
    if (!s || x < 0 || x >= s->w || row < 0 || row >= s->h) {
        ADD_FAILURE() << "no pixel at " << x << "," << y;
        return 0;
    }
    // Rows are pitch bytes apart, which may be more than the width times 4.
    auto* p = static_cast<const uint8_t*>(s->pixels) + row * s->pitch + x * 4;  // RGBA32
    // Red ends up in the highest byte, the same layout WritePng takes: opaque red is 0xff0000ff.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void TestApp::Restart() {
    // The old app is shut down and destroyed before Start makes the next one on the same data
    // directory, so the new app finds the files the old one left. A manual clock goes back to the
    // start time of the options.
    app_->Shutdown();
    app_.reset();
    Start();
}

}  // namespace testing_support
