// ZEvent<Args...>: a multicast event of the framework. Add returns a token for Remove. A raise calls the
// handlers as they were when it began, in subscription order; a handler that throws is logged and the next
// one runs.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace Zanvo {

template <class... Args>
class ZEvent {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        if (!handler) return 0;
        auto next = std::make_shared<List>(handlers_ ? *handlers_ : List{});
        next->emplace_back(++lastToken_, std::move(handler));
        handlers_ = std::move(next);
        return lastToken_;
    }
    void Remove(int token) {
        if (!handlers_) return;
        auto next = std::make_shared<List>(*handlers_);
        std::erase_if(*next, [token](const auto& entry) { return entry.first == token; });
        handlers_ = next->empty() ? nullptr : std::move(next);
    }
    void Clear() { handlers_ = nullptr; }
    bool HasHandlers() const { return handlers_ != nullptr; }

    // The list is shared, not copied: adding or removing during the call leaves this call's list untouched.
    void Invoke(const char* context, Args... args) const {
        auto current = handlers_;
        if (!current) return;
        for (const auto& entry : *current)
            engine::Guard(context, [&] { entry.second(args...); });
    }

private:
    using List = std::vector<std::pair<int, Handler>>;
    std::shared_ptr<const List> handlers_;
    int lastToken_ = 0;
};

}  // namespace Zanvo
