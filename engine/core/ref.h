// Ref<T>: the handle by which code holds scene objects and components. It does not own: the scene tree does.
// It reads as null once the object is destroyed; reaching through a destroyed one throws MissingReference.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowMissingReference(const char* typeName);

template <class T>
class Ref {
public:
    // Keeps the object alive for the length of one expression such as ref->Method().
    class Pin {
    public:
        explicit Pin(std::shared_ptr<T> p) : p_(std::move(p)) {}
        T* operator->() const { return p_.get(); }

    private:
        std::shared_ptr<T> p_;
    };

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : ptr_(p) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : ptr_(other.Weak()) {}

    // The object, or null when it was never set or is destroyed.
    T* Get() const {
        auto p = ptr_.lock();
        return p && !p->IsDestroyed() ? p.get() : nullptr;
    }
    std::shared_ptr<T> Lock() const {
        auto p = ptr_.lock();
        return p && !p->IsDestroyed() ? p : nullptr;
    }
    Pin operator->() const {
        auto p = Lock();
        if (!p) ThrowMissingReference(typeid(T).name());
        return Pin(std::move(p));
    }
    T& operator*() const {
        T* p = Get();
        if (!p) ThrowMissingReference(typeid(T).name());
        return *p;
    }
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

    // Identity: two refs are equal when they name the same object, destroyed or not.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return !ptr_.owner_before(other.Weak()) && !other.Weak().owner_before(ptr_);
    }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(std::dynamic_pointer_cast<U>(Lock()));
    }

    const std::weak_ptr<T>& Weak() const { return ptr_; }
    void Reset() { ptr_.reset(); }

private:
    std::weak_ptr<T> ptr_;
};

}  // namespace engine
