// FeatureLinks: what the screens reach in the progression features, which sit in a layer above them: the
// feature panels by type (the settings and the game screen open them, the tab menu hosts them), the red dots
// of the daily challenge and the puzzle event, the puzzle event's state and its change event. The program
// sets them when it starts; a type left null opens nothing and an unset question answers false.
#pragma once

#include <any>
#include <functional>
#include <vector>

#include "app/utilities/action_list.h"
#include "framework/core/z_type.h"

namespace solitaire {

struct FeatureLinks {
    static inline Zanvo::ZType themePanel;
    static inline Zanvo::ZType dailyChallengePanel;
    static inline Zanvo::ZType puzzlePanel;
    // DailyChallengeModule.HasRedDotTip and PuzzleActivityModule.HasRedDotTip.
    static inline std::function<bool()> DailyHasRedDotTip;
    static inline std::function<bool()> PuzzleHasRedDotTip;
    // PuzzleActivityModule.isOpen.
    static inline std::function<bool()> PuzzleModuleOpen;
    // PuzzleActivityModule.OnActivityStateChanged; null without the module.
    static inline std::function<ActionList<bool>*()> ActivityStateChanged;

    // Opens the panel of that type through the UI module (nothing when the type is null).
    static void Open(const Zanvo::ZType& panel, std::vector<std::any> args = {});
    static bool Ask(const std::function<bool()>& question) { return question && question(); }
};

}  // namespace solitaire
