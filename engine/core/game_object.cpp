/*
 * Keeps the object tree consistent while objects are moved, switched on or off and given
 * components. The active state flows from parent to child: SetActive and SetParent both end in
 * RefreshActive, which updates a cached flag and has the scene activate or deactivate the
 * components. Creation, linking, routines and destruction are handed to the scene. Parents and
 * owners are held weakly, so methods lock them first and handle their absence. Changes of layer,
 * parent or sibling order also bump the transform hierarchy stamp.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

Ref<GameObject> GameObject::Create(std::string name, const Ref<GameObject>& parent) {
    Scene* scene = Scene::Active();
    if (!scene) {
        Log::Error("GameObject::Create(" + name + "): there is no active scene");
        return {};
    }
    return scene->CreateGameObject(std::move(name), parent);
}

Ref<GameObject> GameObject::Instantiate(const Ref<GameObject>& original, const Ref<GameObject>& parent) {
    // The copy is made by the original's own scene, which need not be the active one.
    Scene* scene = original ? original->scene_ : nullptr;
    if (!scene) {
        Log::Error("GameObject::Instantiate: the original is missing or destroyed");
        return {};
    }
    return scene->Instantiate(original, parent);
}

void GameObject::SetActive(bool active) {
    if (IsDestroyed() || activeSelf_ == active) return;
    activeSelf_ = active;
    auto parent = parent_.lock();
    // Under an inactive parent only activeSelf_ changes. RefreshActive then finds the same
    // effective state and returns without calling the scene.
    RefreshActive(parent ? parent->activeInHierarchy_ : true);
}

// Recomputes the effective state and, if it changed, applies it to this object's components and
// then to its children. An unchanged state ends the descent, since the children depend on this
// object only through that flag.
void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_ && !destroying_;
    if (now == activeInHierarchy_) return;
    // Set before the scene is called, so hooks see the new state and a nested change can be
    // noticed by the loops below.
    activeInHierarchy_ = now;
    // Iterates over a copy, because a hook may add or replace components and invalidate the member
    // vector's iterators.
    auto components = components_;
    for (auto& c : components) {
        if (activeInHierarchy_ != now) return;  // a hook turned it back
        if (c->IsDestroyed()) continue;
        if (now)
            scene_->Activate(*c);
        else
            scene_->Deactivate(*c);
    }
    auto children = children_;
    for (auto& child : children) {
        if (activeInHierarchy_ != now) return;
        // A hook may have moved the child elsewhere since the copy was made; its state then
        // depends on its new parent.
        if (!child->IsDestroyed() && child->parent_.lock().get() == this) child->RefreshActive(now);
    }
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("GameObject::SetLayer(" + std::to_string(layer) + ") on " + Name() +
                   ": layers are 0 to 31");
        return;
    }
    layer_ = layer;
    Transform::BumpHierarchyStamp();
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (auto& child : children_)
        child->SetLayerRecursively(layer);
}

Ref<GameObject> GameObject::Parent() const {
    return Ref<GameObject>(parent_.lock());
}

// Moves the object under a new parent, or to the roots when the reference is empty. All checks
// come before the first change, so a refused move leaves the tree as it was.
void GameObject::SetParent(const Ref<GameObject>& parentRef, bool worldPositionStays) {
    if (IsDestroyed() || !scene_) return;
    auto parent = parentRef.Lock();
    // Tells a destroyed parent from an empty reference: the object still exists in memory, but
    // Lock() no longer yields it.
    if (parentRef.Weak().lock() && !parent) {
        Log::Error("GameObject::SetParent on " + Name() + ": the new parent is destroyed");
        return;
    }
    // Either case would make a cycle, and upward walks such as IsChildOf and Path would not end.
    if (parent && (parent.get() == this || parent->IsChildOf(*this))) {
        Log::Error("GameObject::SetParent on " + Name() + ": an object cannot be placed under itself");
        return;
    }
    if (parent && parent->scene_ != scene_) {
        Log::Error("GameObject::SetParent on " + Name() + ": the parent belongs to another scene");
        return;
    }
    // Returning here also preserves the current sibling position.
    if (parent_.lock() == parent) return;
    // The world placement must be read before relinking, as it is worked out through the old
    // parent.
    Vector3 worldPos = transform_->Position();
    Quaternion worldRot = transform_->Rotation();
    Vector3 worldScale = transform_->LossyScale();

    // A strong reference keeps the object alive between leaving one child list and entering the
    // next.
    auto self = std::static_pointer_cast<GameObject>(shared_from_this());
    scene_->Unlink(*this);
    scene_->Link(self, parent.get());
    Transform::BumpHierarchyStamp();

    if (worldPositionStays) {
        Transform& t = *transform_;
        if (parent) {
            const Transform& pt = *parent->transform_;
            Vector3 ps = pt.LossyScale();
            // A zero parent scale gives a local scale of 0 instead of a division by zero.
            // Otherwise a world scale of 2 under a parent scale of 4 gives 0.5.
            auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
            t.localPosition_ = pt.InverseTransformPoint(worldPos);
            t.localRotation_ = pt.Rotation().Inverse() * worldRot;
            t.localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        } else {
            t.localPosition_ = worldPos;
            t.localRotation_ = worldRot;
            t.localScale_ = worldScale;
        }
    }
    transform_->MarkDirty();
    // The new parent may differ in active state from the old one, so this can run activation or
    // deactivation hooks.
    RefreshActive(parent ? parent->activeInHierarchy_ : true);
}

Ref<GameObject> GameObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return {};
    return Ref<GameObject>(children_[index]);
}

std::vector<Ref<GameObject>> GameObject::Children() const {
    std::vector<Ref<GameObject>> out;
    out.reserve(children_.size());
    for (auto& c : children_)
        out.emplace_back(c);
    return out;
}

// Descends one level per path part and takes the first live child with that name. There is no
// backtracking: with two children named "a", "a/b" searches only the first. An empty path finds
// nothing.
Ref<GameObject> GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    std::shared_ptr<GameObject> found;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Skips empty parts, so "/a//b/" is read as "a/b".
        if (part.empty()) continue;
        found = nullptr;
        for (auto& child : at->children_)
            if (!child->IsDestroyed() && child->Name() == part) {
                found = child;
                break;
            }
        if (!found) return {};
        at = found.get();
    }
    return Ref<GameObject>(found);
}

int GameObject::SiblingIndex() const {
    auto parent = parent_.lock();
    // Roots have no parent and are ordered in the scene's own list. An object in neither list gets
    // index 0.
    const auto& list = parent ? parent->children_ : scene_ ? scene_->roots_ : children_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!scene_) return;
    auto parent = parent_.lock();
    auto& list = parent ? parent->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    auto self = *it;
    list.erase(it);
    // Clamped after the removal, so the index refers to the list without this object. In a list of
    // three, index 5 becomes 2, which is the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, self);
    Transform::BumpHierarchyStamp();
}

// True at any depth, but false for the object itself, which is why SetParent tests that case
// separately.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (auto p = parent_.lock(); p; p = p->parent_.lock())
        if (p.get() == &ancestor) return true;
    return false;
}

std::string GameObject::Path() const {
    auto parent = parent_.lock();
    return parent ? parent->Path() + "/" + Name() : Name();
}

void GameObject::AttachComponent(const std::shared_ptr<Component>& c) {
    // The owner is set before activation, because the component reaches its object and scene
    // through it.
    c->gameObject_ = std::static_pointer_cast<GameObject>(shared_from_this());
    components_.push_back(c);
    // On an inactive object the activation waits until RefreshActive turns the object on.
    if (activeInHierarchy_ && scene_) scene_->Activate(*c);
}

// Swaps in a new transform that takes over the old one's local placement. The old one is marked
// destroyed and its slot at index 0 is reused, so the transform stays first in the component list.
void GameObject::ReplaceTransform(const std::shared_ptr<Transform>& t) {
    auto old = transform_;
    if (old) {
        t->localPosition_ = old->localPosition_;
        t->localRotation_ = old->localRotation_;
        t->localScale_ = old->localScale_;
    }
    t->gameObject_ = std::static_pointer_cast<GameObject>(shared_from_this());
    if (old) {
        old->destroyed_ = true;
        components_[0] = t;
    } else {
        components_.insert(components_.begin(), t);
    }
    transform_ = t;
    t->MarkDirty();
    if (activeInHierarchy_ && scene_) scene_->Activate(*t);
}

bool Component::IsActiveAndEnabled() const {
    auto go = gameObject_.lock();
    return go && !IsDestroyed() && go->ActiveInHierarchy() && EnabledSelf();
}

Ref<GameObject> Component::GetGameObject() const {
    return Ref<GameObject>(gameObject_.lock());
}

Ref<Transform> Component::GetTransform() const {
    auto go = gameObject_.lock();
    return go ? go->GetTransform() : Ref<Transform>();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the scene is told, so that EnabledSelf already gives the new value during the
    // call.
    enabled_ = enabled;
    auto go = gameObject_.lock();
    if (go && go->scene_ && !IsDestroyed()) go->scene_->EnableChanged(*this);
}

// Hands the routine to the scene with this behaviour as its owner. Without a living object in a
// scene it logs a warning and returns an empty handle.
RoutineHandle Behaviour::StartRoutine(Routine routine, std::shared_ptr<void> keepAlive) {
    auto go = gameObject_.lock();
    if (!go || !go->scene_ || IsDestroyed()) {
        Log::Warning("StartRoutine on a destroyed " + TypeName() + ": the routine does not run");
        return {};
    }
    return go->scene_->Routines().Start(*this, std::move(routine), std::move(keepAlive));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    auto go = gameObject_.lock();
    if (go && go->scene_) go->scene_->Routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    auto go = gameObject_.lock();
    if (go && go->scene_) go->scene_->Routines().StopAll(*this);
}

void Destroy(const Ref<Object>& object) {
    // Without an active scene the request is silently dropped.
    if (Scene* scene = Scene::Active()) scene->Destroy(object);
}

void DestroyImmediate(const Ref<Object>& object) {
    if (Scene* scene = Scene::Active()) scene->DestroyImmediate(object);
}

}  // namespace engine
