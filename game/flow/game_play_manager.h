// GamePlayManager: the game controller, the one object that runs every deal on the card table. It is made
// once by the game module at the end of the launch and driven through the module's drive list. This holds
// what the module reads of it: its state and the mode of the running deal.
#pragma once

#include <cstdint>

#include "app/records/game_enums.h"
#include "framework/core/z_logic.h"

namespace solitaire {

class GamePlayManager : public Zanvo::ZLogic {
public:
    // Ordered: the controller compares states by value. NULL_ is the destroyed state (NULL is a macro).
    enum class EGameState : int32_t {
        NULL_ = -99,
        Loading = -10,
        UnActive = -9,
        WinAnim = -3,
        Win = -2,
        Pause = -1,
        Active = 0,
        Ready = 1,
        Play = 2,
    };

    EGameMode gameMode() const { return _gameMode; }
    EGameState state() const { return _state; }
    // A deal is running: Ready or Play.
    bool _inOperateState() const { return _state > EGameState::Active; }
    // The table is live: not destroyed, loading or inactive.
    bool isActiveState() const { return static_cast<int32_t>(_state) >= -8; }

    EGameMode _gameMode = EGameMode::Main_Winning;
    EGameState _state = EGameState::Loading;
};

}  // namespace solitaire
