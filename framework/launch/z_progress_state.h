// ZProgressState: a launch state that owns a stretch of the loading bar, from progressStart to progressEnd;
// the loading panel shows its progress while it is the game machine's trunk state.
#pragma once

#include <string>

#include "framework/core/z_state.h"

namespace Zanvo {

class ZProgressState : public ZGameState {
public:
    // The start is clamped to 0..1, the end to start..1.
    ZProgressState(Callback onComplete, float progressStart, float progressEnd);

    // Where the bar stands for this state; the base answers its start.
    virtual float progress() const { return _progressStart; }

    float progressStart() const { return _progressStart; }
    float progressEnd() const { return _progressEnd; }
    float progressTotal() const;
    // Why the state broke off, for whoever hears that it did; empty otherwise.
    const std::string& failure() const { return _failure; }

protected:
    float _progressStart;
    float _progressEnd;
    std::string _failure;
};

}  // namespace Zanvo
