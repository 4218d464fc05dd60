/*
 * Collects work under one mutex into a process-wide list and runs it in batches on whichever
 * thread calls Drain. Post appends an item and then calls the waker; Drain swaps the whole list
 * out, so work posted during a batch waits for the next one.
 */
#include "engine/core/internal/main_thread.h"

#include "engine/core/log.h"

namespace engine {
namespace {

struct Item {
    std::function<void()> work;
    std::string context;
};

struct Queue {
    std::mutex mutex;
    std::vector<Item> items;
    std::function<void()> waker;
};

Queue& TheQueue() {
    static Queue q;
    return q;
}

}  // namespace

// The waker runs with the mutex held, so it must not call back into this queue.
void MainThread::Post(std::function<void()> work, std::string context) {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.items.push_back({std::move(work), std::move(context)});
    // Under the lock, so that a waker being cleared is never called afterwards.
    if (q.waker) q.waker();
}

int MainThread::Drain() {
    auto& q = TheQueue();
    std::vector<Item> batch;
    {
        std::lock_guard lock(q.mutex);
        if (q.items.empty()) return 0;
        batch.swap(q.items);
    }
    // The lock is already released, so an item may post more work without deadlocking.
    for (auto& item : batch)
        Guard(item.context, item.work);
    return static_cast<int>(batch.size());
}

int MainThread::Pending() {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return static_cast<int>(q.items.size());
}

void MainThread::Clear() {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.items.clear();
}

void MainThread::SetWaker(std::function<void()> waker) {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.waker = std::move(waker);
}

}  // namespace engine
