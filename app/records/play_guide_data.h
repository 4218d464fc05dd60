// PlayGuideData: the tutorial deal: its fixed layout, the script of 23 steps (the card each step expects)
// and the saved progress. A new archive starts with the tutorial passed; the archive's first-play test clears
// that for a new player.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/utilities/bind_property.h"
#include "engine/json/record.h"

namespace solitaire {

enum class ENewGuideStep : int32_t {
    Step_10 = 10,
    Step_11 = 11,
    Step_12 = 12,
    Step_13 = 13,
    Step_14 = 14,
    Step_15 = 15,
    Step_20 = 20,
    Step_21 = 21,
    Step_22 = 22,
    Step_23 = 23,
    Step_30 = 30,
    Step_31 = 31,
    Step_32 = 32,
    Step_33 = 33,
    Step_40 = 40,
    Step_50 = 50,
    Step_51 = 51,
    Step_52 = 52,
    Step_53 = 53,
    Step_54 = 54,
    Step_55 = 55,
    Step_56 = 56,
    Step_60 = 60,
};

// The tutorial's stage: step / 10.
enum class ENewGuideStatus : int32_t {
    Status_1 = 1,
    Status_2 = 2,
    Status_3 = 3,
    Status_4 = 4,
    Status_5 = 5,
    Status_6 = 6,
};

class GamePlayData;

class PlayGuideData {
public:
    static constexpr int32_t _layoutID = 1;
    static constexpr int32_t kStepCount = 23;
    // The code a step expects for the stock.
    static constexpr int32_t kStockHit = -1;
    static const std::array<ENewGuideStep, kStepCount> _stepList;

    // The main record; at Step_10 the fixed deal is written into it first.
    const std::shared_ptr<GamePlayData>& getGuidePlayData(
        const std::shared_ptr<GamePlayData>& mainRecord) const;
    // The code the current step expects (kStockHit: the stock).
    int32_t getCorrectHit() const;
    static int32_t CorrectHitOf(ENewGuideStep step);
    // The next step after a move between two piles (it stays at the last); true when the stage changed.
    // Nothing once the tutorial is passed.
    bool addStepCount();
    ENewGuideStatus CurrentStatus() const {
        return static_cast<ENewGuideStatus>(static_cast<int32_t>(_curStep) / 10);
    }
    bool inGuideLockOperate() const { return _lockOperate && !_hasPassGuide.value(); }
    void unLockGuideOperate() { _lockOperate = false; }
    // Back to the first step, locked (a tutorial dealt again).
    void Restart();

    BindProperty<bool>& HasPassGuide() { return _hasPassGuide; }
    ENewGuideStep CurrentStep() const { return _curStep; }
    void CurrentStep(ENewGuideStep step) { _curStep = step; }

    BindProperty<bool> _hasPassGuide{true};
    ENewGuideStep _curStep = ENewGuideStep::Step_10;
    // Index of the current step in the step list.
    int32_t _stepListPointer = 0;
    // Input is limited to the script.
    bool _lockOperate = true;

    ENGINE_RECORD(_hasPassGuide, _curStep, _stepListPointer, _lockOperate)
};

}  // namespace solitaire
