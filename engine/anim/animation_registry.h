// AnimationRegistry: what clips reach in components the animation layer does not know. Clip events call a
// method registered under the event's function name on every component of the animated object that has one;
// alpha curves write the first registered alpha component found on the object they are bound to.
//
//   AnimationRegistry::RegisterEvent<MagicAnimEffect>("AnimCompleted", &MagicAnimEffect::AnimCompleted);
//   AnimationRegistry::RegisterAlpha<CanvasGroup>();
#pragma once

#include <functional>
#include <string>
#include <typeindex>

#include "engine/core/game_object.h"
#include "engine/tween/targets.h"

namespace engine {

class AnimationRegistry {
public:
    template <class T>
    requires std::derived_from<T, Component>
    static void RegisterEvent(const std::string& function, void (T::*method)()) {
        AddReceiver(
            function, typeid(T), [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
            [method](Component& c) { (dynamic_cast<T&>(c).*method)(); });
    }
    // Registered in order of preference: the first type found on an object takes the alpha.
    template <class T>
    requires std::derived_from<T, Component> &&
        (ColorTarget<T> || GroupAlphaTarget<T>)static void RegisterAlpha() {
        AddAlphaWriter(typeid(T), [](GameObject& go, float alpha) {
            auto c = go.GetComponent<T>();
            if (c) SetAlpha(*c, alpha);
            return static_cast<bool>(c);
        });
    }

    // Calls the function on every component of the object registered for it (each through the exception
    // boundary). False when none has it.
    static bool Dispatch(GameObject& go, const std::string& function);
    // False when the object has no registered alpha component.
    static bool WriteAlpha(GameObject& go, float alpha);

private:
    static void AddReceiver(const std::string& function, std::type_index type,
                            std::function<bool(Component&)> accepts, std::function<void(Component&)> call);
    static void AddAlphaWriter(std::type_index type, std::function<bool(GameObject&, float)> write);
};

}  // namespace engine
