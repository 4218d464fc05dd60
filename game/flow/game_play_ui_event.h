// GamePlayUIEvent: what the game core tells the screens and the desk, broadcast on the event bus: a kind
// (EGPEventType), and numbers, a text, or for the magic wand a screen position and the move to run when the
// wand arrives.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace solitaire {

enum class EGPEventType : int32_t {
    ReadyPlay = 0,
    Time = 1,
    ScoreStep = 2,
    ToAutoWin = 3,
    Lose = 4,
    Win = 5,
    WinAnim = 6,
    UndoState = 7,
    TipState = 8,
    ViewRefresh = 9,
    DeckNum = 10,
    AutoPause = 11,
    TapEmpty = 12,
    DoOperated = 13,
    NewPlayTip = 14,
    Msg = 15,
    MagicEffect = 16,
    NewGuideTipRefresh = 17,
    NewGuideFinish = 18,
    LoadWaterMarkAndDefaultBG = 19,
    setGlowLoopVisible = 20,
    RefreshDailyIconRedDot = 21,
    RefreshPuzzleIconRedDot = 22,
};

class GamePlayUIEvent {
public:
    GamePlayUIEvent(EGPEventType type, std::vector<float> args) : _type(type), _valueArgs(std::move(args)) {}
    GamePlayUIEvent(EGPEventType type, std::string str) : _type(type), _stringArg(std::move(str)) {}
    static GamePlayUIEvent MagicEvent(engine::Vector3 pos, std::function<void()> action) {
        GamePlayUIEvent e(EGPEventType::MagicEffect);
        e._pos = pos;
        e._action = std::move(action);
        return e;
    }

    EGPEventType Type() const { return _type; }
    // Absent in text and magic events.
    const std::optional<std::vector<float>>& ValueArgs() const { return _valueArgs; }
    // Absent unless the kind carries a text.
    const std::optional<std::string>& StringArg() const { return _stringArg; }
    const std::function<void()>& Action() const { return _action; }
    engine::Vector3 Pos() const { return _pos; }

private:
    explicit GamePlayUIEvent(EGPEventType type) : _type(type) {}

    EGPEventType _type;
    std::optional<std::vector<float>> _valueArgs;
    std::optional<std::string> _stringArg;
    std::function<void()> _action;
    engine::Vector3 _pos{};
};

}  // namespace solitaire
