// Entry: the game's entry object. On top of the framework's launch it sets the device up (physics layers,
// quality and frame rate from this machine), loads the save root, starts the SDK and registers the game's
// modules in their fixed order; at the end of the launch it schedules the reminder, refreshes the puzzle
// event's switch and enters the first game. The modules of the layers above (the game core and the
// progression features) come through GameParts, which the program installs.
#pragma once

#include <functional>
#include <memory>

#include "app/records/game_enums.h"
#include "framework/entry/z_entry.h"

namespace solitaire {

class Archive;

class Entry : public Zanvo::ZEntry {
public:
    static constexpr const char* kAddress = "Assets/ZBundles/Prefabs/GameEntry.prefab";
    static constexpr int kReturnPushSeconds = 5 * 24 * 3600;
    static constexpr int kFrameRate = 60;

    // What the layers above the app give the entry. A missing maker leaves its slot empty.
    struct GameParts {
        using ModuleMaker = std::function<std::shared_ptr<Zanvo::ZModule>()>;
        ModuleMaker gamePlay;
        ModuleMaker dailyChallenge;
        ModuleMaker dailyReward;
        ModuleMaker puzzleActivity;
        // The game module prepares its controller (InitGame) and enters mode (EnterGame(mode, true)).
        std::function<void(EGameMode mode)> enterFirstGame;
    };
    static void SetGameParts(GameParts parts);

    // Registers the component type "Entry" of the entry template.
    static void RegisterType();

    // Quality level of a machine: 2 from 2500 MHz, 5 processors and 5121 MB; else 1 with 2048 MB or more,
    // else 0.
    static int QualityLevelFor(int processorMHz, int processorCount, int memoryMB);

    void Start() override;
    void OnApplicationFocus(bool focused) override;
    std::shared_ptr<Zanvo::ZLaunchLoader> EnterLaunchLoader() override;
    void LaunchComplete() override;

    const std::shared_ptr<Archive>& archive() const { return _archive; }

private:
    static void SetUpDevice();
    // The puzzle event's operations switch, refreshed from the activity records.
    void RefreshActivitySwitch();

    std::shared_ptr<Archive> _archive;
};

}  // namespace solitaire
