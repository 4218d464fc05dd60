// The desktop program: parses the command line, loads the first scene and runs the game's frame loop in a
// window or headless.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "desktop/desktop_host.h"
#include "desktop/game_launch.h"
#include "desktop/game_panels.h"
#include "desktop/layout_log.h"
#include "desktop/panel_option.h"
#include "desktop/window_icon.h"
#include "engine/app/app.h"
#include "engine/app/quit_signals.h"
#include "engine/assets/asset_loader.h"
#include "engine/ui/presentation.h"

// Returns 0 after printing the help, 2 for a bad command line, 1 when the app or the first scene
// fails to start, and otherwise what the frame loop returns.
int main(int argc, char** argv) {
    engine::QuitOnSignals();
    std::vector<std::string> args(argv + 1, argv + argc);
    // Both options must be taken out before the engine parses the rest. A panel error is only kept
    // here, so a request for help still wins over it.
    auto panel = desktop::PanelOption::Take(args);
    auto layoutLog = desktop::LayoutLogOption::Take(args);
    auto cl = engine::CommandLine::Parse(args);
    const std::string usage =
        engine::CommandLine::Usage() + desktop::PanelOption::Usage() + desktop::LayoutLogOption::Usage();
    if (cl.help) {
        std::fputs(usage.c_str(), stdout);
        return 0;
    }
    if (!cl.ok || !panel.ok()) {
        // When both parsers fail, the engine's error is the one shown.
        std::fprintf(stderr, "solitaire: %s\n%s", (cl.ok ? panel.error : cl.error).c_str(), usage.c_str());
        return 2;
    }
    // Stores the name only; an empty one means no panel. OpenRequestedPanel uses it later.
    desktop::RequestPanel(panel.name);
    auto host = std::make_shared<desktop::DesktopHost>();
    engine::HostBridge::SetCurrent(host);
    desktop::InstallGamePanels();
    desktop::InstallGameLaunch();
    engine::App app(cl.config);
    engine::InstallPresentation(app);
    if (!app.Init()) return 1;
    desktop::ShowWindowIcon(app);
    if (layoutLog.on) desktop::InstallLayoutLog(app);
    host->Attach(app);
    if (engine::AssetLoader::Get().LoadScene(desktop::kFirstScene).empty()) return 1;
    return app.Run();
}
