// Scene: the tree of scene objects, their lifecycle (wake, enable, start, the frame passes, disable, destroy)
// and the routines they host.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene new objects go into.
    static Scene* Active();
    static void SetActive(Scene* scene);

    Ref<GameObject> CreateGameObject(std::string name, const Ref<GameObject>& parent = nullptr);
    Ref<GameObject> Instantiate(const Ref<GameObject>& original, const Ref<GameObject>& parent);
    std::vector<Ref<GameObject>> Roots() const;
    // "root/child/...": the first root of that name, then child names below it.
    Ref<GameObject> Find(std::string_view path) const;
    template <class T>
    Ref<T> FindObjectOfType(bool includeInactive = false) const {
        for (auto& root : roots_)
            if (auto c = root->GetComponentInChildren<T>(includeInactive)) return c;
        return {};
    }

    void Destroy(const Ref<Object>& object);
    void DestroyImmediate(const Ref<Object>& object);

    // Frame steps, in the order the frame loop calls them.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunOnGUI();
    void RunEndOfFrame();  // end-of-frame routines, then the deferred destroys
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();
    // Destroys every object (their destroy hooks run), roots in order.
    void DestroyAll();

    RoutineScheduler& Routines() { return routines_; }
    int BehaviourCount() const;

private:
    friend class GameObject;
    friend class Behaviour;

    template <class F>
    void ForEachLive(const char* pass, bool requireStarted, F&& call);
    void Activate(Component& c);
    void Deactivate(Component& c);
    void EnableChanged(Behaviour& b);
    void DestroyObject(const std::shared_ptr<GameObject>& go);
    void DestroyComponent(const std::shared_ptr<Component>& c);
    void RunDestroyHooks(GameObject& go);
    void MarkDestroyed(GameObject& go);
    void Unlink(GameObject& go);
    void Link(const std::shared_ptr<GameObject>& go, GameObject* parent);
    std::shared_ptr<GameObject> CloneTree(const GameObject& src, CloneMap& map,
                                          std::vector<std::shared_ptr<Component>>& copies);

    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<std::shared_ptr<Behaviour>> behaviours_;  // awoken, in wake order
    std::vector<std::shared_ptr<Behaviour>> snapshot_;
    std::vector<std::weak_ptr<Behaviour>> pendingStart_;
    std::vector<Ref<Object>> destroyQueue_;
    RoutineScheduler routines_;
    bool behavioursDirty_ = false;
};

}  // namespace engine
