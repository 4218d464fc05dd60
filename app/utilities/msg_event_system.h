// MsgEventSystem: the process-wide publish and subscribe bus. Listeners register per payload type; Broadcast
// calls them at once, in subscription order, with the list as it was when the broadcast began.
//
// A handler is a method on an owner (a logic object held by std::shared_ptr, or a scene component held by
// engine::Ref) or a free function. The same method on the same owner is the same handler: registering it
// twice runs it twice, Cancle removes its last registration. A handler whose owner has been destroyed is
// never called again, also when that happens during the broadcast, and is dropped. A handler that throws
// ends that broadcast; the error is logged.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/core/ref.h"
#include "framework/core/z_type.h"
#include "framework/objects/z_event.h"

namespace solitaire {

class MsgEventSystem {
public:
    class IMsgEvent {
    public:
        virtual ~IMsgEvent() = default;
    };

    // The channel of one payload type: the framework's event, so a handler tied to its owner is never called
    // once the owner is destroyed.
    template <class T>
    class MsgEvent : public IMsgEvent {
    public:
        Zanvo::ZEvent<const T&> _events;
    };

    static MsgEventSystem& instance();

    template <class T, class Owner, class C, class Arg>
    void Register(const std::shared_ptr<Owner>& owner, void (C::*method)(Arg)) {
        static_assert(std::is_same_v<std::decay_t<Arg>, T>, "the handler must take the payload type");
        Channel<T>()._events.Add(owner, method);
    }
    template <class T, class Owner, class C, class Arg>
    void Register(const engine::Ref<Owner>& owner, void (C::*method)(Arg)) {
        static_assert(std::is_same_v<std::decay_t<Arg>, T>, "the handler must take the payload type");
        Channel<T>()._events.Add(owner, method);
    }
    template <class T, class Arg>
    void Register(void (*function)(Arg)) {
        static_assert(std::is_same_v<std::decay_t<Arg>, T>, "the handler must take the payload type");
        if (!function) return;
        Channel<T>()._events.Add([function](const T& payload) { function(payload); }, Zanvo::ZOwner(),
                                 Zanvo::ZHandlerId::Of(function));
    }

    template <class T, class Owner, class C, class Arg>
    void Cancle(const std::shared_ptr<Owner>& owner, void (C::*method)(Arg)) {
        if (auto* channel = Find<T>()) channel->_events.Remove(owner, method);
    }
    template <class T, class Owner, class C, class Arg>
    void Cancle(const engine::Ref<Owner>& owner, void (C::*method)(Arg)) {
        if (auto* channel = Find<T>()) channel->_events.Remove(owner, method);
    }
    template <class T, class Arg>
    void Cancle(void (*function)(Arg)) {
        if (auto* channel = Find<T>())
            channel->_events.Remove(Zanvo::ZOwner(), Zanvo::ZHandlerId::Of(function));
    }

    template <class T>
    void Broadcast(const T& payload) {
        auto* channel = Find<T>();
        if (!channel) return;
        try {
            channel->_events.InvokeUnguarded(payload);
        } catch (const std::exception& e) {
            LogFailure(Zanvo::ZType::Of<T>().FullName(), e.what());
        } catch (...) {
            LogFailure(Zanvo::ZType::Of<T>().FullName(), "unknown exception");
        }
    }

private:
    MsgEventSystem() = default;

    template <class T>
    MsgEvent<T>* Find() {
        auto it = _type2EventDict.find(typeid(T));
        return it == _type2EventDict.end() ? nullptr : static_cast<MsgEvent<T>*>(it->second.get());
    }
    // The channel, made on first use.
    template <class T>
    MsgEvent<T>& Channel() {
        auto& slot = _type2EventDict[typeid(T)];
        if (!slot) slot = std::make_unique<MsgEvent<T>>();
        return static_cast<MsgEvent<T>&>(*slot);
    }

    static void LogFailure(const std::string& payloadType, const std::string& what);

    std::unordered_map<std::type_index, std::unique_ptr<IMsgEvent>> _type2EventDict;
};

}  // namespace solitaire
