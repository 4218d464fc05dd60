/*
 * Owns the object tree, through roots_ and each object's child list, and runs the hooks of its
 * components. Activate records a behaviour in behaviours_ and queues its Start in pendingStart_;
 * RunStarts drains that queue, and the update passes then visit behaviours that are started and
 * enabled. Destroy fills destroyQueue_, which RunEndOfFrame drains before it prunes behaviours_.
 * Hooks may call back into the scene, so the loops that run them walk copies or swapped-out
 * queues, and a state flag is set before the hook it stands for.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {
Scene* gActiveScene = nullptr;
constexpr int kMaxCascade = 64;  // rounds of starts or destroys that hooks may cause within one step

// Callers wrap this in a lambda, so the path string is not built unless Guard asks for the label.
// A component whose object is gone is named by hook and type alone.
std::string Where(const char* hook, const Component& c) {
    auto go = c.GetGameObject();
    return std::string(hook) + " of " + c.TypeName() + (go ? " on " + go->Path() : std::string());
}
}  // namespace

Scene::Scene() {
    // The first scene built becomes the active one; a later scene has to be chosen with SetActive.
    if (!gActiveScene) gActiveScene = this;
}

Scene::~Scene() {
    routines_.Clear();
    // Objects still alive at this point are released without hooks (DestroyAll runs them).
    for (auto& root : roots_)
        MarkDestroyed(*root);
    roots_.clear();
    behaviours_.clear();
    if (gActiveScene == this) gActiveScene = nullptr;
}

Scene* Scene::Active() {
    return gActiveScene;
}
void Scene::SetActive(Scene* scene) {
    gActiveScene = scene;
}

Ref<GameObject> Scene::CreateGameObject(std::string name, const Ref<GameObject>& parentRef) {
    auto parent = parentRef.Lock();
    // A null parentRef asks for a root. An object that is still in memory but no longer locks has
    // been destroyed, and is refused rather than turned into an unexpected root. If its memory is
    // gone too, the reference counts as no parent.
    if (parentRef.Weak().lock() && !parent) {
        Log::Error("CreateGameObject(" + name + "): the parent is destroyed");
        return {};
    }
    auto go = std::make_shared<GameObject>();
    go->SetName(std::move(name));
    go->scene_ = this;
    auto t = std::make_shared<Transform>();
    // Set by hand because CloneTree skips components without a cloner, and a copy without a
    // transform would leave transform_ null where Instantiate dereferences it.
    t->cloner_ = &GameObject::CloneAs<Transform>;
    t->gameObject_ = go;
    go->transform_ = t;
    go->components_.push_back(t);
    Link(go, parent.get());
    go->RefreshActive(parent ? parent->activeInHierarchy_ : true);
    return Ref<GameObject>(go);
}

// Ownership runs downwards: the parent's list, or roots_, holds the strong pointer, and parent_ is
// weak, so there is no cycle. This only sets the pointers; callers refresh the active state and
// transforms afterwards.
void Scene::Link(const std::shared_ptr<GameObject>& go, GameObject* parent) {
    if (parent) {
        go->parent_ = std::static_pointer_cast<GameObject>(parent->shared_from_this());
        parent->children_.push_back(go);
    } else {
        go->parent_.reset();
        roots_.push_back(go);
    }
}

// The erase may drop the last strong reference while go is still used below, so the caller must
// hold one. The order of the remaining siblings is kept.
void Scene::Unlink(GameObject& go) {
    auto parent = go.parent_.lock();
    auto& list = parent ? parent->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &go; });
    if (it != list.end()) list.erase(it);
    go.parent_.reset();
}

std::vector<Ref<GameObject>> Scene::Roots() const {
    std::vector<Ref<GameObject>> out;
    for (auto& r : roots_)
        if (!r->IsDestroyed()) out.emplace_back(r);
    return out;
}

Ref<GameObject> Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    // "a/b/c" looks for root "a" and passes "b/c" on to it. Without a slash, substr takes the
    // whole path as the root name.
    std::string_view rootName = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->IsDestroyed() || r->Name() != rootName) continue;
        if (slash == std::string_view::npos) return Ref<GameObject>(r);
        return r->Find(path.substr(slash + 1));
    }
    return {};
}

// --- cloning
// -------------------------------------------------------------------------------------------------

std::shared_ptr<GameObject> Scene::CloneTree(const GameObject& src, CloneMap& map,
                                             std::vector<std::shared_ptr<Component>>& copies) {
    // Builds a detached tree, depth first: the new root has no parent and is in no list until
    // Instantiate links it. Destroyed components and children are left out.
    auto go = std::make_shared<GameObject>();
    go->SetName(src.Name());
    go->scene_ = this;
    go->activeSelf_ = src.activeSelf_;
    go->layer_ = src.layer_;
    go->tag_ = src.tag_;
    // The map pairs each source object and component with its copy, so that remapping can turn
    // references within the source tree into references within the new one.
    map.Add(&src, go);
    for (auto& c : src.components_) {
        if (c->IsDestroyed()) continue;
        if (!c->cloner_) {
            Log::Warning("Instantiate " + src.Name() + ": component " + c->TypeName() + " cannot be copied");
            continue;
        }
        auto copy = c->cloner_(*c);
        // Carried over so that the copy can itself be instantiated later.
        copy->cloner_ = c->cloner_;
        copy->remapFields_ = c->remapFields_;
        copy->gameObject_ = go;
        // The transform goes to the front wherever it stood in the source, matching the layout
        // CreateGameObject gives.
        if (c == src.transform_) {
            go->transform_ = std::static_pointer_cast<Transform>(copy);
            go->components_.insert(go->components_.begin(), copy);
        } else {
            go->components_.push_back(copy);
        }
        map.Add(c.get(), copy);
        copies.push_back(copy);
    }
    for (auto& child : src.children_) {
        if (child->IsDestroyed()) continue;
        auto childCopy = CloneTree(*child, map, copies);
        childCopy->parent_ = go;
        go->children_.push_back(childCopy);
    }
    return go;
}

Ref<GameObject> Scene::Instantiate(const Ref<GameObject>& originalRef, const Ref<GameObject>& parentRef) {
    auto original = originalRef.Lock();
    auto parent = parentRef.Lock();
    if (!original) {
        Log::Error("Instantiate: the original is missing or destroyed");
        return {};
    }
    if (parentRef.Weak().lock() && !parent) {
        Log::Error("Instantiate " + original->Name() + ": the parent is destroyed");
        return {};
    }
    CloneMap map;
    std::vector<std::shared_ptr<Component>> copies;
    auto copy = CloneTree(*original, map, copies);
    // Remapping waits until the whole tree is copied, since a field may refer to an object that is
    // cloned later than its holder.
    for (auto& c : copies)
        Guard([&] { return Where("OnCloned", *c); },
              [&] {
                  if (c->remapFields_) c->remapFields_(*c, map);
                  c->OnCloned(map);
              });
    // Without a parent the copy takes the original's world placement, so it appears where the
    // original stands. An original at local (1,0,0) under an unrotated, unscaled parent at
    // (10,0,0) gives a copy at (11,0,0). With a parent, the copied local values are kept and apply
    // relative to it.
    if (!parent) {
        Transform& t = *copy->transform_;
        t.localPosition_ = original->transform_->Position();
        t.localRotation_ = original->transform_->Rotation();
        t.localScale_ = original->transform_->LossyScale();
    }
    Link(copy, parent.get());
    // Comes after Link because OnCloned may already have cached world matrices computed without
    // the new parent. It also covers the direct field writes above, which bypass the setters.
    copy->transform_->MarkDirty();
    copy->RefreshActive(parent ? parent->activeInHierarchy_ : true);
    return Ref<GameObject>(copy);
}

// --- lifecycle
// -----------------------------------------------------------------------------------------------

void Scene::Activate(Component& c) {
    if (c.IsDestroyed()) return;
    auto* b = dynamic_cast<Behaviour*>(&c);
    // Awake runs once in a component's life, even for a disabled behaviour. Components that are
    // not behaviours get the hooks here but never enter behaviours_, so no frame pass visits them.
    if (!c.awoken_) {
        c.awoken_ = true;
        if (b) behaviours_.push_back(std::static_pointer_cast<Behaviour>(b->shared_from_this()));
        Guard([&] { return Where("Awake", c); }, [&] { c.Awake(); });
        // Awake may have destroyed the component or deactivated its object, so both are checked
        // again before OnEnable.
        if (c.IsDestroyed()) return;
        auto go = c.gameObject_.lock();
        if (!go || !go->activeInHierarchy_) return;
    }
    // enableCalled_ pairs each OnEnable with one OnDisable. It may already be set here if
    // EnableChanged ran during Awake.
    if (c.EnabledSelf() && !c.enableCalled_) {
        c.enableCalled_ = true;
        if (b && !b->started_)
            pendingStart_.push_back(std::static_pointer_cast<Behaviour>(b->shared_from_this()));
        Guard([&] { return Where("OnEnable", c); }, [&] { c.OnEnable(); });
    }
}

void Scene::Deactivate(Component& c) {
    // Routines stop even when OnEnable never ran, hence before the early return. EnableChanged
    // does not stop them when a behaviour is merely disabled.
    if (auto* b = dynamic_cast<Behaviour*>(&c)) routines_.StopAll(*b);
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    Guard([&] { return Where("OnDisable", c); }, [&] { c.OnDisable(); });
}

void Scene::EnableChanged(Behaviour& b) {
    auto go = b.gameObject_.lock();
    // Nothing happens while the object is inactive or not yet awoken; Activate reads the enabled
    // flag when its turn comes.
    if (!go || !go->activeInHierarchy_ || !b.awoken_) return;
    if (b.enabled_ && !b.enableCalled_) {
        b.enableCalled_ = true;
        // Toggling before the first Start can queue the same behaviour twice; the started_ check
        // in RunStarts drops the duplicate.
        if (!b.started_) pendingStart_.push_back(std::static_pointer_cast<Behaviour>(b.shared_from_this()));
        Guard([&] { return Where("OnEnable", b); }, [&] { b.OnEnable(); });
    } else if (!b.enabled_ && b.enableCalled_) {
        b.enableCalled_ = false;
        Guard([&] { return Where("OnDisable", b); }, [&] { b.OnDisable(); });
    }
}

void Scene::RunStarts() {
    // Starts queued by a Start land in the emptied queue and run in the next round of the same
    // call. Whatever remains after 64 rounds waits for the next call, so a chain that keeps
    // feeding itself cannot hang the frame.
    for (int round = 0; round < kMaxCascade && !pendingStart_.empty(); ++round) {
        std::vector<std::weak_ptr<Behaviour>> batch;
        batch.swap(pendingStart_);
        for (auto& weak : batch) {
            auto b = weak.lock();
            // A behaviour disabled before its turn leaves the queue here; since started_ stays
            // false, enabling it again queues it again.
            if (!b || b->IsDestroyed() || b->started_ || !b->IsActiveAndEnabled()) continue;
            b->started_ = true;
            Guard([&] { return Where("Start", *b); }, [&] { b->Start(); });
        }
    }
}

// Conditions are tested at each visit, so a behaviour disabled by an earlier hook of the same pass
// is skipped. The snapshot's strong pointers keep behaviours alive while hooks destroy things.
// snapshot_ is one shared buffer, so a hook must not start another pass.
template <class F>
void Scene::ForEachLive(const char* pass, bool requireStarted, F&& call) {
    // A snapshot: behaviours woken during the pass wait for the next one; destroyed ones are skipped.
    snapshot_.assign(behaviours_.begin(), behaviours_.end());
    for (auto& b : snapshot_) {
        if (b->IsDestroyed() || !b->enableCalled_ || (requireStarted && !b->started_)) continue;
        Guard([&] { return Where(pass, *b); }, [&] { call(*b); });
    }
    snapshot_.clear();
}

void Scene::RunFixedUpdate() {
    ForEachLive("FixedUpdate", true, [](Behaviour& b) { b.FixedUpdate(); });
}
void Scene::RunUpdate() {
    ForEachLive("Update", true, [](Behaviour& b) { b.Update(); });
}
void Scene::RunLateUpdate() {
    ForEachLive("LateUpdate", true, [](Behaviour& b) { b.LateUpdate(); });
}
void Scene::RunOnGUI() {
    ForEachLive("OnGUI", true, [](Behaviour& b) { b.OnGUI(); });
}
void Scene::BroadcastPause(bool paused) {
    // Passing false for requireStarted lets the application broadcasts reach enabled behaviours
    // whose Start is still pending.
    ForEachLive("OnApplicationPause", false, [paused](Behaviour& b) { b.OnApplicationPause(paused); });
}
void Scene::BroadcastFocus(bool focused) {
    ForEachLive("OnApplicationFocus", false, [focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}
void Scene::BroadcastQuit() {
    ForEachLive("OnApplicationQuit", false, [](Behaviour& b) { b.OnApplicationQuit(); });
}

int Scene::BehaviourCount() const {
    return static_cast<int>(
        std::count_if(behaviours_.begin(), behaviours_.end(), [](auto& b) { return !b->IsDestroyed(); }));
}

// --- destruction
// ---------------------------------------------------------------------------------------------

void Scene::Destroy(const Ref<Object>& object) {
    // The object stays fully alive until RunEndOfFrame. Queuing it twice does no harm, as the
    // second attempt finds it already destroyed.
    if (object) destroyQueue_.push_back(object);
}

void Scene::DestroyImmediate(const Ref<Object>& object) {
    auto obj = object.Lock();
    if (!obj) return;
    if (auto go = std::dynamic_pointer_cast<GameObject>(obj)) {
        DestroyObject(go);
    } else if (auto c = std::dynamic_pointer_cast<Component>(obj)) {
        // Other code dereferences transform_ unchecked, so an object keeps its transform for as
        // long as it lives.
        if (std::dynamic_pointer_cast<Transform>(c)) {
            Log::Error("Destroying the transform of " + c->GetGameObject()->Name() +
                       " is not possible; destroy the object instead");
            return;
        }
        DestroyComponent(c);
    }
}

void Scene::RunDestroyHooks(GameObject& go) {
    // The object's own components first, then its children, while the whole tree is still reachable.
    auto components = go.components_;
    // Walks a copy because a hook may add or remove components. One that was awoken but is
    // disabled gets OnDestroy alone; one that never woke gets neither hook.
    for (auto& c : components) {
        if (c->IsDestroyed()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) routines_.StopAll(*b);
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            Guard([&] { return Where("OnDisable", *c); }, [&] { c->OnDisable(); });
        }
        if (c->awoken_) Guard([&] { return Where("OnDestroy", *c); }, [&] { c->OnDestroy(); });
    }
    auto children = go.children_;
    for (auto& child : children)
        if (!child->IsDestroyed()) RunDestroyHooks(*child);
}

// Runs no hooks. Components held elsewhere, as in behaviours_, outlive the cleared lists and are
// recognised by destroyed_ until they are pruned.
void Scene::MarkDestroyed(GameObject& go) {
    go.destroyed_ = true;
    go.activeInHierarchy_ = false;
    for (auto& c : go.components_)
        c->destroyed_ = true;
    for (auto& child : go.children_)
        MarkDestroyed(*child);
    go.components_.clear();
    go.children_.clear();
    behavioursDirty_ = true;
}

void Scene::DestroyObject(const std::shared_ptr<GameObject>& go) {
    if (go->IsDestroyed() || go->destroying_) return;
    // The whole subtree is flagged before any hook runs, so a hook that destroys this object or a
    // descendant returns at the check above instead of running the hooks twice.
    std::vector<GameObject*> stack{go.get()};
    while (!stack.empty()) {
        GameObject* at = stack.back();
        stack.pop_back();
        at->destroying_ = true;
        for (auto& child : at->children_)
            stack.push_back(child.get());
    }
    RunDestroyHooks(*go);
    auto keep = go;  // the tree may hold the last reference
    Unlink(*go);
    MarkDestroyed(*go);
}

void Scene::DestroyComponent(const std::shared_ptr<Component>& c) {
    if (c->IsDestroyed()) return;
    auto go = c->gameObject_.lock();
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) routines_.StopAll(*b);
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        Guard([&] { return Where("OnDisable", *c); }, [&] { c->OnDisable(); });
    }
    if (c->awoken_) Guard([&] { return Where("OnDestroy", *c); }, [&] { c->OnDestroy(); });
    c->destroyed_ = true;
    // behaviours_ is not touched here; the passes skip the entry until RunEndOfFrame removes it.
    behavioursDirty_ = true;
    if (go) std::erase(go->components_, c);
}

void Scene::RunEndOfFrame() {
    // Routines step first so that what they pass to Destroy still goes this frame.
    routines_.StepEndOfFrame();
    for (int round = 0; round < kMaxCascade && !destroyQueue_.empty(); ++round) {
        std::vector<Ref<Object>> batch;
        // Destroys requested by OnDisable or OnDestroy collect in the emptied queue for the next
        // round, up to the same limit as starts.
        batch.swap(destroyQueue_);
        for (auto& o : batch)
            DestroyImmediate(o);
    }
    if (behavioursDirty_) {
        std::erase_if(behaviours_, [](auto& b) { return b->IsDestroyed(); });
        behavioursDirty_ = false;
    }
}

void Scene::DestroyAll() {
    // A copy, because DestroyObject removes each root from roots_.
    auto roots = roots_;
    for (auto& r : roots)
        DestroyObject(r);
    // Cleared after the hooks, which may have queued further destroys, starts or routines.
    destroyQueue_.clear();
    routines_.Clear();
    behaviours_.clear();
    pendingStart_.clear();
}

}  // namespace engine
