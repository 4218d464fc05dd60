// The screens the game controller opens, and their arguments. The controller never names a screen class: it
// calls these hooks, which the program installs to open the panels through the UI module. A hook left empty
// (a test without screens) opens nothing; OpenGamePanel then answers at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/records/game_enums.h"

namespace Kuzo {
class KZOPSItem;
}

namespace solitaire {

// The dialogs the controller asks for: the deal could not be made; the stock is empty under Vegas scoring.
enum class EGameDialog { Error, VegasDeskTip };

// The victory screen's argument.
struct WinArgStruct {
    EGameMode gameMode = EGameMode::Main_Winning;
    int32_t time = 0;
    int32_t step = 0;
    int32_t score = 0;
    int32_t coin = 0;
};

struct GameScreens {
    // Opens the in-game screen; opened runs once it is open.
    static inline std::function<void(std::function<void()> opened)> OpenGamePanel;
    // Queues a dialog request; onClose runs when the dialog is closed (either button).
    static inline std::function<void(EGameDialog kind, std::function<void()> onClose)> ShowDialog;
    static inline std::function<void(WinArgStruct)> OpenWinPanel;
    // Opens the rating prompt with the operations item that asked for it; false when nothing was opened.
    static inline std::function<bool(std::shared_ptr<Kuzo::KZOPSItem> item)> OpenRateUsPanel;
    // After a daily or puzzle deal is left: opens the screen that deal returns to.
    static inline std::function<void(EGameMode mode)> OpenAfterQuit;

    static void Reset() {
        OpenGamePanel = nullptr;
        ShowDialog = nullptr;
        OpenWinPanel = nullptr;
        OpenRateUsPanel = nullptr;
        OpenAfterQuit = nullptr;
    }
};

}  // namespace solitaire
