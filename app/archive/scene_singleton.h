// SceneSingleton<T>: a component with one live instance per type, found in the scene or made on a scene
// object of its own (named after the type) on first use.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace solitaire {

template <class T>
class SceneSingleton : public engine::Behaviour {
public:
    // The live instance: the one kept, else the first T in the scene, else a new one. Null without a scene.
    static engine::Ref<T> instance() {
        if (!_instance) {
            engine::Scene* scene = engine::Scene::Active();
            if (!scene) return {};
            _instance = scene->FindObjectOfType<T>(true);
            if (!_instance) _instance = engine::GameObject::Create("")->AddComponent<T>();
            _instance->GetGameObject()->SetName(_instance->TypeName());
        }
        return _instance;
    }

    // The scene has no loads that replace it, so the object lives as long as the scene.
    void Awake() override {}

private:
    inline static engine::Ref<T> _instance;
};

}  // namespace solitaire
