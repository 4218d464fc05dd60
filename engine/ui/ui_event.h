// UIEvent: a list of listeners called in the order they were added. A listener added with an owner and a
// member function can be removed by naming the same pair again, so "remove, then add" always leaves exactly
// one binding; the owner is held weakly and a listener whose owner is gone is skipped. Each call goes through
// the exception boundary; listeners added or removed during a call take effect from the next one.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/ref.h"

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Function = std::function<void(Args...)>;

    // An id for RemoveListener(id).
    int AddListener(Function fn) { return Add(std::move(fn), {}, {}); }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
    }

    template <class T>
    void AddListener(const std::shared_ptr<T>& owner, void (T::*method)(Args...)) {
        std::weak_ptr<T> weak = owner;
        Add(
            [weak, method](Args... args) {
                if (auto o = weak.lock()) ((*o).*method)(args...);
            },
            std::weak_ptr<const void>(owner), MethodKey(method));
    }
    template <class T>
    void RemoveListener(const std::shared_ptr<T>& owner, void (T::*method)(Args...)) {
        std::weak_ptr<const void> key = owner;
        std::string m = MethodKey(method);
        std::erase_if(listeners_,
                      [&](const Listener& l) { return l.method == m && SameOwner(l.owner, key); });
    }
    template <class T>
    void AddListener(const Ref<T>& owner, void (T::*method)(Args...)) {
        if (auto p = owner.Lock()) AddListener(p, method);
    }
    template <class T>
    void RemoveListener(const Ref<T>& owner, void (T::*method)(Args...)) {
        if (auto p = owner.Lock()) RemoveListener(p, method);
    }

    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& l : snapshot) {
            if (l.method.size() && l.owner.expired()) continue;
            Guard("UI event listener", [&] { l.fn(args...); });
        }
    }

private:
    struct Listener {
        int id;
        Function fn;
        std::weak_ptr<const void> owner;
        std::string method;  // bytes of the member pointer; empty for plain functions
    };
    template <class M>
    static std::string MethodKey(M method) {
        std::string key(sizeof(M), '\0');
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }
    static bool SameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
        return !a.owner_before(b) && !b.owner_before(a);
    }
    int Add(Function fn, std::weak_ptr<const void> owner, std::string method) {
        int id = nextId_++;
        listeners_.push_back({id, std::move(fn), std::move(owner), std::move(method)});
        return id;
    }

    std::vector<Listener> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
