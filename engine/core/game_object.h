// GameObject: a named node of the scene tree with its components (the transform first) and ordered children.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

// Ownership runs downward: children and components are held by shared pointers, while the parent
// link is weak, so a parent and child cannot keep each other alive.
class GameObject : public Object {
public:
    // Creates an object in the active scene, under parent (local placement at zero) or as a root.
    static Ref<GameObject> Create(std::string name, const Ref<GameObject>& parent = nullptr);
    // Copies an object with its components and children; the copy is placed under parent with the original's
    // local placement, or as a root keeping its world placement.
    static Ref<GameObject> Instantiate(const Ref<GameObject>& original,
                                       const Ref<GameObject>& parent = nullptr);

    GameObject() = default;

    bool ActiveSelf() const { return activeSelf_; }
    // A cached result, kept current by RefreshActive: true only if this object and its ancestors
    // are switched on.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int Layer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    Ref<Transform> GetTransform() const { return Ref<Transform>(transform_); }
    // Dereferences without a check, so a transform must have been attached first.
    Transform& TransformRef() const { return *transform_; }

    // Hierarchy.
    Ref<GameObject> Parent() const;
    // worldPositionStays keeps the world placement; otherwise the local values are kept.
    void SetParent(const Ref<GameObject>& parent, bool worldPositionStays = true);
    // Counts the entries in the list, including a child that is marked destroyed but not yet
    // unlinked.
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Ref<GameObject> Child(int index) const;
    std::vector<Ref<GameObject>> Children() const;
    // A direct child by name, or a path "a/b/c" of child names below this object.
    Ref<GameObject> Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // The large index relies on SetSiblingIndex clamping it to the end of the list.
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const GameObject& ancestor) const;
    // "root/child/grandchild", for messages.
    std::string Path() const;

    // Components.
    template <class T, class... Args>
    Ref<T> AddComponent(Args&&... args);
    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    std::vector<Ref<T>> GetComponents() const;
    // This object first, then its descendants depth-first.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    Ref<T> GetComponentInParent() const;
    template <class T>
    Ref<T> GetOrAddComponent() {
        if (auto c = GetComponent<T>()) return c;
        return AddComponent<T>();
    }
    // A view of the live list, not a copy. Adding a component while iterating over it can
    // invalidate the iterators.
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;
    friend class Component;
    friend class Behaviour;
    friend class Transform;
    // Copy-constructs a component behind its base type. The static_cast is unchecked, so c must
    // really be a T; AddComponent ensures this by storing the instantiation for the type it has
    // just made.
    template <class T>
    static std::shared_ptr<Component> CloneAs(const Component& c) {
        return std::make_shared<T>(static_cast<const T&>(c));
    }
    void AttachComponent(const std::shared_ptr<Component>& c);
    void ReplaceTransform(const std::shared_ptr<Transform>& t);
    void RefreshActive(bool parentActive);
    // Visits matching components depth-first until visit returns true, and returns whether it was
    // stopped that way.
    template <class T, class Visit>
    static bool Walk(const GameObject& go, bool includeInactive, Visit&& visit);

    // Null while the object belongs to no scene; methods that need the scene test this first.
    Scene* scene_ = nullptr;
    std::weak_ptr<GameObject> parent_;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    // The same object as components_[0], kept with its own type to avoid a search and cast.
    std::shared_ptr<Transform> transform_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Starts false although activeSelf_ starts true, so the first refresh under an active parent
    // counts as a change and activates the components.
    bool activeInHierarchy_ = false;
    // Forces the effective state to inactive in RefreshActive, whatever the parent and activeSelf_
    // say.
    bool destroying_ = false;
};

template <class T>
Ref<T> Component::GetComponent() const {
    auto go = gameObject_.lock();
    return go ? go->GetComponent<T>() : Ref<T>();
}

// Builds the component, records its type-specific helpers and attaches it. The concrete type T is
// known only here, so copying and field remapping must be captured as function pointers now.
template <class T, class... Args>
Ref<T> GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    // Must precede attaching, which can activate the component and run its hooks. A type that
    // cannot be copied gets no cloner from this call.
    if constexpr (std::is_copy_constructible_v<T>) c->cloner_ = &GameObject::CloneAs<T>;
    if constexpr (HasFieldList<T>) c->remapFields_ = &RemapListedFields<T>;
    // An object has one transform, so adding a type derived from Transform replaces the present
    // one instead of appending a second.
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(c);
    } else {
        AttachComponent(c);
    }
    return Ref<T>(c);
}

// Returns the first live match in list order. The dynamic cast lets T be a base class or interface
// as well as the exact type.
template <class T>
Ref<T> GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto t = std::dynamic_pointer_cast<T>(c); t && !t->IsDestroyed()) return Ref<T>(t);
    return {};
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
    std::vector<Ref<T>> out;
    for (auto& c : components_)
        if (auto t = std::dynamic_pointer_cast<T>(c); t && !t->IsDestroyed()) out.emplace_back(t);
    return out;
}

template <class T, class Visit>
bool GameObject::Walk(const GameObject& go, bool includeInactive, Visit&& visit) {
    // An inactive object ends the search of its whole branch, since its descendants are inactive
    // too.
    if (!includeInactive && !go.activeInHierarchy_) return false;
    // Iterates over the member lists directly, so visit must not add or remove components or
    // children.
    for (auto& c : go.components_)
        if (auto t = std::dynamic_pointer_cast<T>(c); t && !t->IsDestroyed())
            if (visit(t)) return true;
    // Passes a stop upward at once, so no later sibling is searched.
    for (auto& child : go.children_)
        if (!child->IsDestroyed() && Walk<T>(*child, includeInactive, visit)) return true;
    return false;
}

// With includeInactive false, calling this on an inactive object gives an empty result, even for
// its own components.
template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
    Ref<T> found;
    Walk<T>(*this, includeInactive, [&](const std::shared_ptr<T>& t) {
        found = Ref<T>(t);
        return true;
    });
    return found;
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Ref<T>> out;
    Walk<T>(*this, includeInactive, [&](const std::shared_ptr<T>& t) {
        out.emplace_back(t);
        // Returning false keeps the walk going, so every match is collected.
        return false;
    });
    return out;
}

// Unlike the downward searches, this ignores the active state, so a component on an inactive
// ancestor is found too.
template <class T>
Ref<T> GameObject::GetComponentInParent() const {
    for (auto go = this; go; go = go->parent_.lock().get())
        if (auto c = go->GetComponent<T>()) return c;
    return {};
}

}  // namespace engine
