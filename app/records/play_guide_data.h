// PlayGuideData: the saved progress of the tutorial deal. A new archive starts with the tutorial passed; the
// archive's first-play test clears that for a new player.
#pragma once

#include <cstdint>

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

class PlayGuideData {
public:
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
