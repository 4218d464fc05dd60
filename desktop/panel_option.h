// The program's own option --open-panel NAME: a screen opened by its name once the first deal is on the
// table, without arguments, as a player would find it (for screens nothing in the game opens, such as the
// daily reward pop-up, and for tests). The option is taken out of the arguments before the engine reads
// them.
#pragma once

#include <string>
#include <vector>

namespace desktop {

struct PanelOption {
    // The panel to open; empty for none.
    std::string name;
    std::string error;
    bool ok() const { return error.empty(); }

    // Takes "--open-panel NAME" out of args; an unknown name or a missing one is an error.
    static PanelOption Take(std::vector<std::string>& args);
    static std::string Usage();
    // The names --open-panel takes.
    static std::vector<std::string> Names();
};

// The panel to open once the game screen is open; empty for none.
void RequestPanel(std::string name);
// Opens the requested panel through the UI module, once.
void OpenRequestedPanel();

}  // namespace desktop
