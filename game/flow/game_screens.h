// The screens the game controller opens, and their arguments. The controller never names a screen class: it
// calls these hooks, which the program installs to open the panels through the UI module. A hook left empty
// (a test without screens) opens nothing; OpenGamePanel then answers at once.
#pragma once

#include <cstdint>
#include <functional>

#include "app/records/game_enums.h"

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
    // The daily challenge calendar, opened when a daily game is left.
    static inline std::function<void()> OpenDailyChallengePanel;

    static void Reset() {
        OpenGamePanel = nullptr;
        ShowDialog = nullptr;
        OpenWinPanel = nullptr;
        OpenDailyChallengePanel = nullptr;
    }
};

}  // namespace solitaire
