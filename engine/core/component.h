// Component: a piece of behaviour or data on a scene object. Behaviour adds the enabled flag and the frame
// hooks.
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/core/component_fields.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
struct RoutineHandle;
class Routine;

// Maps the objects of an original tree to their copies while a tree is cloned.
class CloneMap {
public:
    void Add(const Object* original, const std::shared_ptr<Object>& copy) { map_[original] = copy; }
    // A ref into the cloned tree is pointed at the copy; a ref outside it stays as it was.
    template <class T>
    void Remap(Ref<T>& ref) const {
        auto it = map_.find(ref.Get());
        if (it == map_.end()) return;
        if (auto copy = std::dynamic_pointer_cast<T>(it->second.lock())) ref = Ref<T>(copy);
    }

private:
    std::unordered_map<const Object*, std::weak_ptr<Object>> map_;
};

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other) {}

    Ref<GameObject> GetGameObject() const;
    Ref<Transform> GetTransform() const;
    template <class T>
    Ref<T> GetComponent() const;

    // Lifecycle hooks. Awake runs once, the first time the object is active in the hierarchy.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // After the whole tree was cloned: point refs into the original tree at their copies.
    virtual void OnCloned(const CloneMap&) {}

    // Components without an enabled flag count as enabled.
    virtual bool EnabledSelf() const { return true; }
    bool IsActiveAndEnabled() const;

protected:
    friend class GameObject;
    friend class Scene;
    using Cloner = std::shared_ptr<Component> (*)(const Component&);
    using FieldRemapper = void (*)(Component&, const CloneMap&);

    std::weak_ptr<GameObject> gameObject_;
    Cloner cloner_ = nullptr;
    FieldRemapper remapFields_ = nullptr;  // for types with a field list
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not since
};

// Points the listed references of a T that led into a cloned tree at their copies.
template <class T>
void RemapListedFields(Component& c, const CloneMap& map) {
    VisitFieldPointers<T>([&](auto, auto member, auto) {
        auto& field = static_cast<T&>(c).*member;
        using M = std::remove_cvref_t<decltype(field)>;
        if constexpr (detail::IsRefField<M>::value) {
            map.Remap(field);
        } else if constexpr (detail::IsRefListField<M>::value) {
            for (auto& ref : field)
                map.Remap(ref);
        }
    });
}

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool EnabledSelf() const override { return enabled_; }

    // Frame hooks, called while the behaviour is active and enabled; Start once before its first Update.
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}

    // Routines hosted here end when this behaviour is destroyed or its object deactivated.
    // keepAlive, when given, is held until the routine ends (the routine's owner, when it is not this).
    RoutineHandle StartRoutine(Routine routine, std::shared_ptr<void> keepAlive = nullptr);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

private:
    friend class Scene;
    bool enabled_ = true;
    bool started_ = false;
};

}  // namespace engine
