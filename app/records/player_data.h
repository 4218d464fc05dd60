// PlayerData: the saved player settings (hint, draw count, hand side, orientation, scoring, displays, fail
// pop-up, auto-collect) and two facts about the player: still in the first-player deals, last mode played.
// SetHint, SetDrawType and SetHandType raise their event on every call, also when the value does not change.
// The sound switch and the language are kept by the audio module and the framework, not here.
#pragma once

#include "app/records/game_enums.h"
#include "app/utilities/action_list.h"
#include "app/utilities/bind_property.h"
#include "engine/device/device.h"
#include "engine/json/record.h"

namespace solitaire {

class PlayerData {
public:
    bool Hint() const { return _hint; }
    EDrawType DrawType() const { return _drawType; }
    EHandType HandType() const { return _handType; }
    engine::ScreenOrientation ScreenOrientation() const { return _screenOrientation; }
    void ScreenOrientation(engine::ScreenOrientation value) { _screenOrientation = value; }
    bool LockGameMenu() const { return _lockGameMenu; }
    void LockGameMenu(bool value) { _lockGameMenu = value; }
    bool FirstPlayer() const { return _firstPlayer; }
    void FirstPlayer(bool value) { _firstPlayer = value; }
    EGameScoreMode gameScoreMode() const { return _gameScoreMode; }
    void gameScoreMode(EGameScoreMode value) { _gameScoreMode = value; }
    EGameMode lastGameMode() const { return _lastGameMode; }
    void lastGameMode(EGameMode value) { _lastGameMode = value; }
    bool gameFailTip() const { return _gameFailTip; }
    void gameFailTip(bool value) { _gameFailTip = value; }
    bool autoCollect() const { return _autoCollect; }
    void autoCollect(bool value) { _autoCollect = value; }
    BindProperty<bool>& ShowGameScore() { return _showGameScore; }
    BindProperty<bool>& ShowGameTimeMove() { return _showGameTimeMove; }
    // The stored preference is written, yet the tip is always on.
    bool autoWinTip() const { return true; }
    void autoWinTip(bool value) { _autoWinTip = value; }

    void SetHint(bool ison);
    void SetDrawType(EDrawType type);
    void SetHandType(EHandType type);
    // The sound switch is the audio module's global volume: on exactly when it is 1.
    bool Sound() const;
    void SetSound(bool ison);
    // The framework's language setting, which restarts the game in that language.
    void SetLanguage(engine::SystemLanguage language);

    // Imports the older app's settings when the archive imports this run.
    void ZStart();

    ActionList<bool> onHintChanged;
    ActionList<EHandType> onHandTypeChanged;
    ActionList<EDrawType> onDrawTypeChanged;

    bool _firstPlayer = true;
    BindProperty<bool> _showGameScore{true};
    BindProperty<bool> _showGameTimeMove{true};
    bool _hint = true;
    EDrawType _drawType = EDrawType::One;
    EHandType _handType = EHandType::Right;
    engine::ScreenOrientation _screenOrientation = engine::ScreenOrientation::Portrait;
    bool _lockGameMenu = false;
    EGameScoreMode _gameScoreMode = EGameScoreMode::Normal;
    EGameMode _lastGameMode = EGameMode::Main_Winning;
    bool _gameFailTip = true;
    bool _autoCollect = false;
    bool _autoWinTip = true;

    ENGINE_RECORD(_firstPlayer, _showGameScore, _showGameTimeMove, _hint, _drawType, _handType,
                  _screenOrientation, _lockGameMenu, _gameScoreMode, _lastGameMode, _gameFailTip,
                  _autoCollect, _autoWinTip)
};

}  // namespace solitaire
