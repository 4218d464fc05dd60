// GamePlayModule: the game core's module, through which the rest of the game reaches the card table. It
// builds its lookup tables from the config sheets when the launch has loaded them, makes the one game
// controller at the end of the launch, answers the questions that depend on the game mode (cards per stock
// click, hints, coins for a win, scoring, where a resource use counts) and picks the layout of each new deal
// (DealSelection).
#pragma once

#include <memory>

#include "app/records/game_enums.h"
#include "app/tables/game_mode_setting_sheet_data.h"
#include "framework/core/z_module.h"
#include "framework/sheets/ordered_map.h"
#include "game/deal/deal_selection.h"
#include "sdk/events/kzc_res_type.h"

namespace solitaire {

class Archive;
class GamePlayManager;

class GamePlayModule : public Zanvo::ZModule, public DealSelection {
public:
    // Builds the tables: one GameModeSetting row per mode (a second row of a mode is an error and the first
    // row is kept), then the deal tables.
    void ZStart() override;
    // The base destroys the drive list and with it the controller; the tables are cleared.
    void ZDestroy() override;

    // Makes the controller and drives it, once.
    void InitGame();
    const std::shared_ptr<GamePlayManager>& PlayManager() const { return _playManager; }
    // Starts the controller's entry routine on the entry object: it waits for the loaded table, opens the
    // game screen and enters mode.
    virtual void EnterGame(EGameMode mode, bool fromEntry);
    // Leaves the table, keeping it active (cards hidden, the deal saved); a daily deal then returns to the
    // daily challenge calendar. The puzzle screen it opens comes with that feature.
    void QuitGame();
    // The controller exists and its table is live.
    bool inGaming() const;

    // The controller's mode; Main_Winning without a controller.
    EGameMode GetCurrentGameMode() const;
    // Cards per stock click: the row's draw when above 0, else the player's draw type; the puzzle mode
    // without a row 1; the tutorial always 1.
    int32_t GetDrawCount(EGameMode mode) const;
    // The row's hint rule: above 0 allowed, below 0 forbidden, 0 the player's setting; without a row allowed.
    bool CheckCanHint(EGameMode mode) const;
    // Coins for a win: 10 for the main and puzzle modes, 0 for the tutorial, the row's reward otherwise.
    int32_t GetRewardCoin(EGameMode mode) const;
    // Scoring of a deal in the mode: the player's option for the main modes, Normal for the daily, puzzle and
    // tutorial deals.
    EGameScoreMode GetScoreMode(EGameMode mode) const;
    // Where a resource use counts for analytics, by the current mode.
    Kuzo::KZCResUseTo GetCurrentUseTo() const;
    // The running deal is one of the new player's first deals.
    bool IsInNewPlayerLayout() const;

private:
    std::shared_ptr<Zanvo::GameModeSettingRowData> ModeRow(EGameMode mode) const;

    std::shared_ptr<Archive> _archive;
    std::shared_ptr<GamePlayManager> _playManager;
    Zanvo::OrderedMap<EGameMode, std::shared_ptr<Zanvo::GameModeSettingRowData>> _modeSettingDict;
};

}  // namespace solitaire
