// The running game controller as the screens reach it (GamePlayModule.PlayManager); null without one, and
// every call the screens make on it is then skipped.
#pragma once

#include <memory>

#include "game/data/game_play_module.h"
#include "game/flow/game_play_manager.h"

namespace solitaire {

inline std::shared_ptr<GamePlayManager> PlayController() {
    auto module = Zanvo::Z::Module<GamePlayModule>();
    return module ? module->PlayManager() : nullptr;
}

}  // namespace solitaire
