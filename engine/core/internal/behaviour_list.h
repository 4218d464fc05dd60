// TickLive: steps the behaviours a service keeps by weak reference. Each live one that is active and enabled
// is stepped through Guard; those added during the call wait for the next one; destroyed ones are dropped.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/log.h"

namespace engine {

template <class T, class Step>
void TickLive(std::vector<std::weak_ptr<T>>& list, const char* context, Step&& step) {
    size_t count = list.size();
    bool gone = false;
    for (size_t i = 0; i < count; ++i) {
        auto p = list[i].lock();
        if (!p || p->IsDestroyed()) {
            gone = true;
            continue;
        }
        if (p->IsActiveAndEnabled()) Guard(context, [&] { step(*p); });
    }
    if (gone)
        std::erase_if(list, [](const std::weak_ptr<T>& w) {
            auto p = w.lock();
            return !p || p->IsDestroyed();
        });
}

// Whether a live one that is active and enabled meets the test.
template <class T, class Test>
bool AnyLive(const std::vector<std::weak_ptr<T>>& list, Test&& test) {
    for (const auto& w : list) {
        auto p = w.lock();
        if (p && !p->IsDestroyed() && p->IsActiveAndEnabled() && test(*p)) return true;
    }
    return false;
}

}  // namespace engine
