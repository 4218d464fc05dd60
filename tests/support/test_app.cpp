#include "tests/support/test_app.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace testing_support {

std::string MakeTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

TestApp::TestApp(TestAppOptions options) : options_(std::move(options)) {
    dataDir_ = options_.dataDir;
    if (dataDir_.empty()) {
        dataDir_ = MakeTempDir();
        ownDir_ = true;
    }
    engine::Log::SetStderr(false);
    Start();
}

void TestApp::Start() {
    // No display and no sound device in tests unless the caller chose otherwise.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::AppConfig config;
    config.headless = true;
    config.width = options_.width;
    config.height = options_.height;
    config.fixedDelta = options_.fixedDelta;
    config.seed = options_.seed;
    config.logLevel = options_.logLevel;
    config.dataDir = dataDir_;
    logs_ = std::make_unique<engine::LogCapture>();
    app_ = std::make_unique<engine::App>(config);
    app_->GetManualClock()->Set(options_.start);
    if (!app_->Init()) ADD_FAILURE() << "the test app did not start";
}

TestApp::~TestApp() {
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

bool TestApp::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        app_->Frame();
    }
    return condition();
}

void TestApp::Restart() {
    app_->Shutdown();
    app_.reset();
    Start();
}

}  // namespace testing_support
