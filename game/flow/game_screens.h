// The screens the game controller opens, and their arguments. The controller never names a screen class: it
// calls these hooks, which the program installs to open the panels through the UI module. A hook left empty
// (a test without screens) opens nothing; OpenGamePanel then answers at once.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "app/records/game_enums.h"

namespace solitaire {

// One request for the modal dialog: texts by id, which buttons show, and what OK and closing do.
struct DialogArg {
    int32_t titleId = 0;
    int32_t messageId = 0;
    int32_t okTextId = 0;
    bool showCancel = false;
    bool showClose = true;
    std::function<void()> okAction;
    std::function<void()> closeCallback;

    static DialogArg ErrorDialog() { return {111001, 101002, 101000, false, true, nullptr, nullptr}; }
    static DialogArg VegasDeskTip(std::function<void()> onclose) {
        return {111001, 112008, 112009, false, true, nullptr, std::move(onclose)};
    }
};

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
    // Queues a dialog request.
    static inline std::function<void(DialogArg)> ShowDialog;
    static inline std::function<void(WinArgStruct)> OpenWinPanel;

    static void Reset() {
        OpenGamePanel = nullptr;
        ShowDialog = nullptr;
        OpenWinPanel = nullptr;
    }
};

}  // namespace solitaire
