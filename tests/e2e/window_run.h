// The program started as a child process, headless or in a window of a virtual display of its own, from an
// empty data folder (a new player, who starts with the tutorial) or that of a player who has dealt before.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/settings_store.h"
#include "framework/archive/z_archive_module.h"
#include "tests/support/child_process.h"
#include "tests/support/test_app.h"
#include "tests/support/virtual_display.h"

namespace testing_support {

struct ProgramChild {
    std::filesystem::path dataDir = MakeTempDir("solitaire-e2e");
    std::unique_ptr<VirtualDisplay> display;  // a window's X server; null headless
    std::unique_ptr<ChildProcess> program;

    ~ProgramChild() {
        program.reset();
        display.reset();
        std::filesystem::remove_all(dataDir);
    }
};

// A saved archive of a player who has dealt a deal before: no tutorial, and a new main deal at the start, or
// the saved main deal given (the archive's "_mainGamePlayData" record as JSON text).
inline void SeedReturningPlayer(const std::filesystem::path& dataDir, const std::string& mainDeal = "") {
    engine::SettingsStore store;
    if (!store.Open(dataDir / "settings.db")) return;
    std::string archive = R"({"_gamePlayRecord":{"_totalPlay":3},"_playerData":{"_firstPlayer":false})";
    if (!mainDeal.empty()) archive += R"(,"_mainGamePlayData":)" + mainDeal;
    store.SetString(Zanvo::ZArchiveModule::kArchiveKey, archive + "}");
    store.Save();
}

// Starts the program with --log-level info; in a window (headless false) it gets a display of its own. A
// returning player may come back to a saved main deal. Check
// program->Started() and, in a window, display->Name().
inline std::unique_ptr<ProgramChild> StartProgram(bool headless, std::vector<std::string> more = {},
                                                  bool returningPlayer = false,
                                                  const std::string& mainDeal = "") {
    auto run = std::make_unique<ProgramChild>();
    if (returningPlayer) SeedReturningPlayer(run->dataDir, mainDeal);
    std::vector<std::string> args{SOLITAIRE_BINARY, "--data-dir", run->dataDir.string(), "--log-level",
                                  "info"};
    std::vector<std::string> env{"SDL_AUDIODRIVER=dummy"};
    if (headless) {
        args.push_back("--headless");
        env.push_back("SDL_VIDEODRIVER=dummy");
    } else {
        run->display = std::make_unique<VirtualDisplay>();
        if (run->display->Name().empty()) return run;
        env.push_back("SDL_VIDEODRIVER=x11");
        env.push_back("DISPLAY=" + run->display->Name());
    }
    args.insert(args.end(), more.begin(), more.end());
    run->program = std::make_unique<ChildProcess>(args, env);
    return run;
}

}  // namespace testing_support
