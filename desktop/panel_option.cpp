/*
 * Maps screen names to functions that open them, and carries one requested name from the command
 * line to the moment the game can show it. Openers is the single table behind the usage text, the
 * check in Take and the opening itself, so a screen added there is known to all three.
 * RequestPanel stores the name and OpenRequestedPanel consumes it.
 */
#include "desktop/panel_option.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "features/daily_challenge_panel.h"
#include "features/daily_reward_panel.h"
#include "features/puzzle_panel.h"
#include "features/theme_panel.h"
#include "framework/entry/z.h"
#include "framework/ui/z_ui_module.h"
#include "screens/how_to_play_panel.h"
#include "screens/language_panel.h"
#include "screens/option_panel.h"
#include "screens/rate_us_panel.h"
#include "screens/record_panel.h"

namespace desktop {
namespace {

using Opener = std::function<void(Zanvo::ZUIModule&)>;

// The panel type is fixed inside the lambda, which lets entries for different panel classes share
// one Opener type and one table.
template <class T>
std::pair<std::string, Opener> Entry(std::string name) {
    return {std::move(name), [](Zanvo::ZUIModule& ui) { ui.OpenPanel<T>(false); }};
}

// The screens that open without arguments.
const std::vector<std::pair<std::string, Opener>>& Openers() {
    using namespace solitaire;
    static const std::vector<std::pair<std::string, Opener>> openers = {
        Entry<DailyRewardPanel>("DailyRewardPanel"),
        Entry<PuzzlePanel>("PuzzlePanel"),
        Entry<DailyChallengePanel>("DailyChallengePanel"),
        Entry<ThemePanel>("ThemePanel"),
        Entry<HowToPlayPanel>("HowToPlayPanel"),
        Entry<RecordPanel>("RecordPanel"),
        Entry<LanguagePanel>("LanguagePanel"),
        Entry<OptionPanel>("OptionPanel"),
        Entry<RateUsPanel>("RateUsPanel"),
    };
    return openers;
}

// An empty string means that nothing is requested.
std::string& Requested() {
    static std::string name;
    return name;
}

}  // namespace

std::vector<std::string> PanelOption::Names() {
    std::vector<std::string> names;
    for (const auto& [name, open] : Openers())
        names.push_back(name);
    return names;
}

std::string PanelOption::Usage() {
    std::string names;
    for (const auto& name : Names())
        names += (names.empty() ? "" : ", ") + name;
    return "  --open-panel NAME     open a screen once the first deal is dealt, one of\n"
           "                        " +
           names + "\n";
}

PanelOption PanelOption::Take(std::vector<std::string>& args) {
    PanelOption option;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--open-panel") continue;
        // The option came last with no name after it; args stay as they were.
        if (i + 1 >= args.size()) {
            option.error = "--open-panel needs the name of a screen";
            return option;
        }
        // The next argument is taken as the name whatever it looks like, and is copied before the
        // erase removes it.
        option.name = args[i + 1];
        // Removes the option and its value together: with i = 1, four arguments become two, the
        // first and the last.
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        const auto names = Names();
        if (std::find(names.begin(), names.end(), option.name) == names.end())
            option.error = "--open-panel knows no screen \"" + option.name + "\"";
        return option;
    }
    return option;
}

void RequestPanel(std::string name) {
    Requested() = std::move(name);
}

void OpenRequestedPanel() {
    // The request is emptied before anything opens, so a later call finds no name and opens
    // nothing. It is used up even when there is no UI module yet.
    std::string name = std::exchange(Requested(), std::string());
    auto ui = Zanvo::Z::UIModule();
    if (name.empty() || !ui) return;
    for (const auto& [known, open] : Openers())
        if (known == name) open(*ui);
}

}  // namespace desktop
