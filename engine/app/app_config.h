// How the program runs: window or headless, for how long, where its data lives. Filled from the command line.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {

struct AppConfig {
    bool headless = false;
    int64_t frames = -1;  // quit after this many frames; -1 runs until closed
    std::string dataDir;  // empty: the user's data folder
    // The asset folder; empty: "assets" beside the program.
    std::string contentDir;
    int width = 720;
    int height = 1280;
    std::optional<uint64_t> seed;
    LogLevel logLevel = LogLevel::Warning;
    double fixedDelta = 1.0 / 60.0;  // frame delta when headless
    // Headless only: false runs frames without a picture (nothing is drawn, no screenshot can be taken),
    // for runs that never look at pixels.
    bool draw = true;
    std::string screenshot;         // a PNG of the composed frame is written here ...
    int64_t screenshotAtFrame = 1;  // ... at the end of this frame (counted from 1)
    std::optional<std::array<int, 4>>
        safeArea;  // simulated safe area x, y, w, h in pixels from the bottom-left
    std::string title = "Solitaire";
    std::string appName = "solitaire";
    std::string contentServer;  // base URL of the content server; empty: none
    std::string contentUpdate;  // launch content update: off, auto, wifi or request; empty: the scene's
    std::string saveServer;     // base URL of the save server that archives are uploaded to; empty: none
    std::string timeServer;     // base URL of the network time service; empty: the device clock
    bool frameTimes = false;    // log each frame's processing time at the info level
};

struct CommandLine {
    AppConfig config;
    bool ok = true;
    bool help = false;
    std::string error;
    static CommandLine Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

// $XDG_DATA_HOME/<app>, else ~/.local/share/<app>.
std::string DefaultDataDir(const std::string& appName);

}  // namespace engine
