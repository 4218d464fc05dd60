// KZSingleton: the SDK's lazy singletons, made on first use and kept for the whole run. Reset forgets the
// instance, so that a test starts from a fresh one.
#pragma once

#include <memory>

namespace Kuzo {

template <class T>
class KZSingleton {
public:
    static T& Instance() {
        auto& instance = Slot();
        if (!instance) instance = std::make_shared<T>();
        return *instance;
    }
    static void Reset() { Slot().reset(); }

protected:
    static std::shared_ptr<T>& Slot() {
        static std::shared_ptr<T> instance;
        return instance;
    }
};

}  // namespace Kuzo
