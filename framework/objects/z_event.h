// ZEvent<Args...>: the multicast event of the framework and the game (ActionList is its name in the game;
// each channel of the event bus is one).
//
// A handler may be tied to an owner (see ZOwner): it is never called once its owner is destroyed, also when
// that happens earlier in the same raise, and it is dropped. Add returns a token for Remove; a method added
// with its owner is also removed by the same pair, its last registration first. A raise calls the handlers
// as they were when it began, in subscription order: handlers added or removed meanwhile count from the next
// raise. Invoke logs a handler that throws and goes on; InvokeUnguarded lets the exception end the raise.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "framework/objects/z_owner.h"

namespace Zanvo {

// Names a method or function handler: the same method on the same owner is the same handler.
struct ZHandlerId {
    std::type_index type = typeid(void);  // none
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};

    template <class F>
    static ZHandlerId Of(F function) {
        static_assert(sizeof(F) <= sizeof(bytes));
        ZHandlerId id;
        id.type = typeid(F);
        std::memcpy(id.bytes.data(), &function, sizeof(F));
        return id;
    }
    bool operator==(const ZHandlerId&) const = default;
};

template <class... Args>
class ZEvent {
public:
    using Handler = std::function<void(Args...)>;

    // A handler of its own, called until it is removed.
    int Add(Handler handler) { return Add(std::move(handler), ZOwner(), ZHandlerId()); }
    // A handler tied to its owner; a null or destroyed owner adds nothing (token 0).
    template <class O>
    int Add(const std::shared_ptr<O>& owner, Handler handler) {
        return owner ? Add(std::move(handler), ZOwner(owner), ZHandlerId()) : 0;
    }
    template <class O>
    int Add(const engine::Ref<O>& owner, Handler handler) {
        return owner ? Add(std::move(handler), ZOwner(owner), ZHandlerId()) : 0;
    }
    // A method of its owner.
    template <class O, class C, class... P>
    int Add(const std::shared_ptr<O>& owner, void (C::*method)(P...)) {
        static_assert(std::is_base_of_v<C, O>, "the method must be the owner's");
        if (!owner || !method) return 0;
        std::weak_ptr<O> weak = owner;
        return Add(
            [weak, method](Args... args) {
                if (auto self = weak.lock()) ((*self).*method)(args...);
            },
            ZOwner(owner), ZHandlerId::Of(method));
    }
    template <class O, class C, class... P>
    int Add(const engine::Ref<O>& owner, void (C::*method)(P...)) {
        static_assert(std::is_base_of_v<C, O>, "the method must be the owner's");
        if (!owner || !method) return 0;
        return Add(
            [owner, method](Args... args) {
                if (auto self = owner.Lock()) ((*self).*method)(args...);
            },
            ZOwner(owner), ZHandlerId::Of(method));
    }
    // The general form: a handler, its owner (none: a default ZOwner) and its identity (none: a default id).
    int Add(Handler handler, ZOwner owner, ZHandlerId id) {
        if (!handler || owner.Gone()) return 0;
        auto next = Live();
        next->push_back({++lastToken_, std::move(owner), id, std::move(handler)});
        handlers_ = std::move(next);
        return lastToken_;
    }

    void Remove(int token) {
        Erase([token](const Entry& e) { return e.token == token; });
    }
    template <class O, class C, class... P>
    void Remove(const std::shared_ptr<O>& owner, void (C::*method)(P...)) {
        if (owner) Remove(ZOwner(owner), ZHandlerId::Of(method));
    }
    template <class O, class C, class... P>
    void Remove(const engine::Ref<O>& owner, void (C::*method)(P...)) {
        Remove(ZOwner(owner), ZHandlerId::Of(method));
    }
    // The last registration of that handler of that owner.
    void Remove(const ZOwner& owner, const ZHandlerId& id) {
        if (id == ZHandlerId()) return;
        Erase([&](const Entry& e) { return e.id == id && e.owner.Is(owner); });
    }
    void Clear() { handlers_ = nullptr; }
    // Whether a raise would call anyone.
    bool HasHandlers() const {
        if (handlers_)
            for (const auto& entry : *handlers_)
                if (!entry.owner.Gone()) return true;
        return false;
    }

    void Invoke(const char* context, Args... args) const {
        Raise([&](const Handler& call) { engine::Guard(context, [&] { call(args...); }); });
    }
    void InvokeUnguarded(Args... args) const {
        Raise([&](const Handler& call) { call(args...); });
    }

private:
    struct Entry {
        int token;
        ZOwner owner;
        ZHandlerId id;
        Handler call;
    };
    using List = std::vector<Entry>;

    // A copy of the list without the handlers whose owner is gone.
    std::shared_ptr<List> Live() const {
        auto next = std::make_shared<List>();
        if (handlers_)
            for (const auto& entry : *handlers_)
                if (!entry.owner.Gone()) next->push_back(entry);
        return next;
    }
    // Takes out the last entry that matches.
    template <class Match>
    void Erase(Match&& match) {
        if (!handlers_) return;
        for (size_t i = handlers_->size(); i-- > 0;) {
            if (!match((*handlers_)[i])) continue;
            auto next = std::make_shared<List>(*handlers_);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            handlers_ = next->empty() ? nullptr : std::move(next);
            return;
        }
    }
    // The list is shared, not copied: adding or removing during the raise leaves this raise's list alone.
    template <class Call>
    void Raise(Call&& call) const {
        auto current = handlers_;
        if (!current) return;
        bool gone = false;
        for (const auto& entry : *current) {
            if (entry.owner.Gone()) {
                gone = true;
                continue;
            }
            call(entry.call);
        }
        if (gone) {
            auto next = Live();
            handlers_ = next->empty() ? nullptr : std::move(next);
        }
    }

    mutable std::shared_ptr<const List> handlers_;
    int lastToken_ = 0;
};

}  // namespace Zanvo
