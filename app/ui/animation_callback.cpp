/*
 * Passes two named clip events on to action lists; RegisterType binds each event name to its
 * method, and the name a clip raises has to match the registered one for the call to arrive.
 */
#include "app/ui/animation_callback.h"

#include "engine/anim/animation_registry.h"
#include "engine/assets/component_types.h"

namespace solitaire {

void AnimationCallback::OnStart() {
    if (onAnimStart.HasHandlers()) onAnimStart.Invoke("AnimationCallback.onAnimStart");
}

void AnimationCallback::OnComplete() {
    if (onAnimComplete.HasHandlers()) onAnimComplete.Invoke("AnimationCallback.onAnimComplete");
}

void AnimationCallback::RegisterType() {
    engine::ComponentTypes::Register<AnimationCallback>("AnimationCallback");
    engine::AnimationRegistry::RegisterEvent<AnimationCallback>("OnStart", &AnimationCallback::OnStart);
    engine::AnimationRegistry::RegisterEvent<AnimationCallback>("OnComplete", &AnimationCallback::OnComplete);
}

}  // namespace solitaire
