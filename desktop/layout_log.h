// The program's own option --log-layout: once the screen has settled after a change, one info line lists
// where the table's piles and cards lie and which buttons can be clicked, in window pixels from the top-left
// corner, for scripts and tests that drive the window with a real mouse. The option is taken out of the
// arguments before the engine reads them.
#pragma once

#include <string>
#include <vector>

namespace engine {
class App;
}

namespace desktop {

struct LayoutLogOption {
    bool on = false;

    // Takes "--log-layout" out of args.
    static LayoutLogOption Take(std::vector<std::string>& args);
    static std::string Usage();
};

// Logs the layout line of the app from now on.
void InstallLayoutLog(engine::App& app);

}  // namespace desktop
