// GamePanelHooks: what the in-game screen and its game menu ask of the progression features, which sit in a
// layer above the screens: the daily challenge and puzzle screens, their red dots, the puzzle event's state
// and its change event. The program sets them when it starts; a hook left unset opens nothing and answers
// false.
#pragma once

#include <functional>

#include "app/utilities/action_list.h"

namespace solitaire {

struct GamePanelHooks {
    static inline std::function<void()> OpenThemePanel;
    static inline std::function<void()> OpenDailyChallengePanel;
    static inline std::function<void()> OpenPuzzlePanel;
    // DailyChallengeModule.HasRedDotTip and PuzzleActivityModule.HasRedDotTip.
    static inline std::function<bool()> DailyHasRedDotTip;
    static inline std::function<bool()> PuzzleHasRedDotTip;
    // PuzzleActivityModule.isOpen.
    static inline std::function<bool()> PuzzleModuleOpen;
    // PuzzleActivityModule.OnActivityStateChanged; null without the module.
    static inline std::function<ActionList<bool>*()> ActivityStateChanged;

    static void Open(const std::function<void()>& open) {
        if (open) open();
    }
    static bool Ask(const std::function<bool()>& question) { return question && question(); }

    static void Reset() {
        OpenThemePanel = nullptr;
        OpenDailyChallengePanel = nullptr;
        OpenPuzzlePanel = nullptr;
        DailyHasRedDotTip = nullptr;
        PuzzleHasRedDotTip = nullptr;
        PuzzleModuleOpen = nullptr;
        ActivityStateChanged = nullptr;
    }
};

}  // namespace solitaire
