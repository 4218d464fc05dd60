// ZOwner: the owner an event subscription is tied to, held weakly: a logic object (std::shared_ptr) or a
// scene object or component (engine::Ref). It is gone once its object is freed or destroyed (a logic
// object's isDestroyed, a scene object's IsDestroyed). A default ZOwner stands for no owner and is never
// gone.
#pragma once

#include <memory>

#include "engine/core/ref.h"

namespace Zanvo {

class ZOwner {
public:
    ZOwner() = default;
    template <class T>
    explicit ZOwner(const std::shared_ptr<T>& owner)
        : object_(owner), destroyed_(&Destroyed<T>), owned_(true) {}
    template <class T>
    explicit ZOwner(const engine::Ref<T>& owner)
        : object_(owner.Weak()), destroyed_(&Destroyed<T>), owned_(true) {}

    bool Gone() const {
        if (!owned_) return false;
        auto object = object_.lock();
        return !object || destroyed_(object.get());
    }
    // The same object, gone or not; two ZOwners without an owner are the same too.
    bool Is(const ZOwner& other) const {
        return owned_ == other.owned_ && !object_.owner_before(other.object_) &&
               !other.object_.owner_before(object_);
    }

private:
    template <class T>
    static bool Destroyed(const void* object) {
        const T& o = *static_cast<const T*>(object);
        if constexpr (requires { o.isDestroyed(); })
            return o.isDestroyed();
        else if constexpr (requires { o.IsDestroyed(); })
            return o.IsDestroyed();
        else
            return false;
    }

    std::weak_ptr<const void> object_;
    bool (*destroyed_)(const void*) = nullptr;
    bool owned_ = false;
};

}  // namespace Zanvo
