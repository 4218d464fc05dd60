// The running game controller as the screens reach it (GamePlayModule.PlayManager); null without one, and
// every call the screens make on it is then skipped.
#pragma once

#include <functional>
#include <memory>

#include "game/data/game_play_module.h"
#include "game/flow/game_play_manager.h"

namespace solitaire {

inline std::shared_ptr<GamePlayManager> PlayController() {
    auto module = Zanvo::Z::Module<GamePlayModule>();
    return module ? module->PlayManager() : nullptr;
}

// The controller's assistance (hint, auto-win, magic wand, skipping the win animation), reached through
// these until the controller offers them; unset, a call does nothing and answers false.
struct PlayAssist {
    static inline std::function<void(GamePlayManager&)> Hint;
    static inline std::function<bool(GamePlayManager&)> ToAutoWin;
    static inline std::function<bool(GamePlayManager&)> MagicCollectCard;
    static inline std::function<void(GamePlayManager&)> SkipWinAnim;

    template <class F>
    static auto Call(const F& hook, GamePlayManager& manager) {
        using R = decltype(hook(manager));
        if constexpr (std::is_void_v<R>) {
            if (hook) hook(manager);
        } else {
            return hook ? hook(manager) : R{};
        }
    }
};

}  // namespace solitaire
