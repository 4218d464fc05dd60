// AnimationCallback: turns the clip events "OnStart" and "OnComplete" of a clip on its object into the
// events onAnimStart and onAnimComplete.
#pragma once

#include "app/utilities/action_list.h"
#include "engine/core/component.h"

namespace solitaire {

class AnimationCallback : public engine::Behaviour {
public:
    ActionList<> onAnimStart;
    ActionList<> onAnimComplete;

    void OnStart();
    void OnComplete();

    // Also makes the two clip events reach the component.
    static void RegisterType();
};

}  // namespace solitaire
