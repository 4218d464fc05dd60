// MsgEventSystem: the process-wide publish and subscribe bus. Listeners register per payload type; Broadcast
// calls them at once, in subscription order, with the list as it was when the broadcast began.
//
// A handler is a method on an owner (a logic object held by std::shared_ptr, or a scene component held by
// engine::Ref) or a free function. The same method on the same owner is the same handler: registering it
// twice runs it twice, Cancle removes its last registration. A handler whose owner has been destroyed is
// never called again and is dropped. A handler that throws ends that broadcast; the error is logged.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "framework/core/z_type.h"

namespace solitaire {

class MsgEventSystem {
public:
    class IMsgEvent {
    public:
        virtual ~IMsgEvent() = default;
    };

    // Identifies a handler: the owner's identity (empty for a free function) and the function.
    struct HandlerKey {
        std::weak_ptr<const void> owner;
        std::type_index functionType = typeid(void);
        std::array<unsigned char, 2 * sizeof(void*)> function{};

        bool SameAs(const HandlerKey& other) const {
            return !owner.owner_before(other.owner) && !other.owner.owner_before(owner) &&
                   functionType == other.functionType && function == other.function;
        }
    };

    template <class T>
    class MsgEvent : public IMsgEvent {
    public:
        struct Handler {
            HandlerKey key;
            std::function<bool()> alive;  // the owner is still there
            std::function<void(const T&)> call;
        };
        using List = std::vector<Handler>;
        std::shared_ptr<const List> _events = std::make_shared<List>();
    };

    static MsgEventSystem& instance();

    template <class T, class Owner, class Arg>
    void Register(const std::shared_ptr<Owner>& owner, void (Owner::*method)(Arg)) {
        static_assert(std::is_same_v<std::decay_t<Arg>, T>, "the handler must take the payload type");
        if (!owner || !method) return;
        std::weak_ptr<Owner> weak = owner;
        Add<T>(
            MakeKey(std::weak_ptr<const void>(owner), method),
            [weak] {
                auto self = weak.lock();
                return self && !IsDestroyed(*self);
            },
            [weak, method](const T& payload) {
                if (auto self = weak.lock()) ((*self).*method)(payload);
            });
    }
    template <class T, class Owner, class Arg>
    void Register(const engine::Ref<Owner>& owner, void (Owner::*method)(Arg)) {
        static_assert(std::is_same_v<std::decay_t<Arg>, T>, "the handler must take the payload type");
        if (!owner || !method) return;
        engine::Ref<Owner> ref = owner;
        Add<T>(
            MakeKey(std::weak_ptr<const void>(owner.Weak()), method),
            [ref] { return static_cast<bool>(ref); },
            [ref, method](const T& payload) {
                if (auto self = ref.Lock()) ((*self).*method)(payload);
            });
    }
    template <class T, class Arg>
    void Register(void (*function)(Arg)) {
        static_assert(std::is_same_v<std::decay_t<Arg>, T>, "the handler must take the payload type");
        if (!function) return;
        Add<T>(
            MakeKey(std::weak_ptr<const void>(), function), [] { return true; },
            [function](const T& payload) { function(payload); });
    }

    template <class T, class Owner, class Arg>
    void Cancle(const std::shared_ptr<Owner>& owner, void (Owner::*method)(Arg)) {
        if (owner) Remove<T>(MakeKey(std::weak_ptr<const void>(owner), method));
    }
    template <class T, class Owner, class Arg>
    void Cancle(const engine::Ref<Owner>& owner, void (Owner::*method)(Arg)) {
        if (owner.Weak().lock()) Remove<T>(MakeKey(std::weak_ptr<const void>(owner.Weak()), method));
    }
    template <class T, class Arg>
    void Cancle(void (*function)(Arg)) {
        Remove<T>(MakeKey(std::weak_ptr<const void>(), function));
    }

    template <class T>
    void Broadcast(const T& payload) {
        auto* channel = Find<T>();
        if (!channel) return;
        auto handlers = channel->_events;  // later changes make a new list
        if (handlers->empty()) return;
        bool ownerGone = false;
        try {
            for (const auto& handler : *handlers) {
                if (!handler.alive()) {
                    ownerGone = true;
                    continue;
                }
                handler.call(payload);
            }
        } catch (const std::exception& e) {
            LogFailure(Zanvo::ZType::Of<T>().FullName(), e.what());
        } catch (...) {
            LogFailure(Zanvo::ZType::Of<T>().FullName(), "unknown exception");
        }
        if (ownerGone) DropGone<T>(*channel);
    }

private:
    MsgEventSystem() = default;

    template <class F>
    static HandlerKey MakeKey(std::weak_ptr<const void> owner, F function) {
        static_assert(sizeof(F) <= sizeof(HandlerKey::function));
        HandlerKey key;
        key.owner = std::move(owner);
        key.functionType = typeid(F);
        std::memcpy(key.function.data(), &function, sizeof(F));
        return key;
    }

    template <class Owner>
    static bool IsDestroyed(const Owner& owner) {
        if constexpr (requires { owner.isDestroyed(); })
            return owner.isDestroyed();
        else if constexpr (requires { owner.IsDestroyed(); })
            return owner.IsDestroyed();
        else
            return false;
    }

    template <class T>
    MsgEvent<T>* Find() {
        auto it = _type2EventDict.find(typeid(T));
        return it == _type2EventDict.end() ? nullptr : static_cast<MsgEvent<T>*>(it->second.get());
    }

    template <class T>
    void Add(HandlerKey key, std::function<bool()> alive, std::function<void(const T&)> call) {
        auto& slot = _type2EventDict[typeid(T)];
        if (!slot) slot = std::make_unique<MsgEvent<T>>();
        auto& channel = static_cast<MsgEvent<T>&>(*slot);
        auto next = std::make_shared<typename MsgEvent<T>::List>(*channel._events);
        next->push_back({std::move(key), std::move(alive), std::move(call)});
        channel._events = std::move(next);
    }

    template <class T>
    void Remove(const HandlerKey& key) {
        auto* channel = Find<T>();
        if (!channel) return;
        const auto& list = *channel->_events;
        for (size_t i = list.size(); i-- > 0;)
            if (list[i].key.SameAs(key)) {
                auto next = std::make_shared<typename MsgEvent<T>::List>(list);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                channel->_events = std::move(next);
                return;
            }
    }

    template <class T>
    void DropGone(MsgEvent<T>& channel) {
        auto next = std::make_shared<typename MsgEvent<T>::List>(*channel._events);
        std::erase_if(*next, [](const auto& handler) { return !handler.alive(); });
        channel._events = std::move(next);
    }

    static void LogFailure(const std::string& payloadType, const std::string& what);

    std::unordered_map<std::type_index, std::unique_ptr<IMsgEvent>> _type2EventDict;
};

}  // namespace solitaire
