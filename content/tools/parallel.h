// ParallelFor: runs fn(0..n-1) on the machine's cores.
#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace content {

// Threads, at most 16, take the next index from a shared counter, so uneven jobs balance out.
// Returns after all have joined; fn runs concurrently and must not let exceptions escape.
inline void ParallelFor(size_t n, const std::function<void(size_t)>& fn) {
    size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 16);
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (size_t t = 0; t < std::min(threads, n); ++t)
        pool.emplace_back([&] {
            for (size_t i; (i = next++) < n;)
                fn(i);
        });
    for (auto& t : pool)
        t.join();
}

}  // namespace content
