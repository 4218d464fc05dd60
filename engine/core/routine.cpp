/*
 * Runs a scene's coroutines. Start resumes a routine up to its first wait, the two step methods
 * resume those whose wait is over, and Resume records when each new wait began. Stopping only
 * marks an entry; Compact destroys its coroutine frame once busy_ is back at zero, so no frame is
 * destroyed while it or a step is using the list.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <limits>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

// Returns an invalid handle when the routine is empty or the host can't run it. A body that
// finishes without waiting still gives a valid handle, but IsRunning is then false.
RoutineHandle RoutineScheduler::Start(Behaviour& host, Routine routine, std::shared_ptr<void> keepAlive) {
    if (!routine.Valid()) return {};
    if (host.IsDestroyed() || !host.GetGameObject() || !host.GetGameObject()->ActiveInHierarchy()) {
        Log::Warning("A routine cannot start on " + host.TypeName() +
                     ": its object is inactive or destroyed");
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->routine = std::move(routine);
    // Held weakly, so a waiting routine does not keep its host alive. The host must already be
    // owned by a shared_ptr.
    entry->host = std::static_pointer_cast<Behaviour>(host.shared_from_this());
    entry->keepAlive = std::move(keepAlive);
    // The entry lives on the heap, so this reference survives entries_ growing when the body
    // starts other routines.
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    RoutineHandle handle{e.id};
    Resume(e);
    return handle;
}

void RoutineScheduler::Resume(Entry& e) {
    auto h = e.routine.handle_;
    auto hostPin = e.host.lock();  // the body may destroy its own host; keep it until it suspends
    // Holds off Compact, so a body that stops itself does not destroy the frame it is running in.
    ++busy_;
    e.running = true;
    h.resume();
    e.running = false;
    --busy_;
    auto& promise = h.promise();
    // The promise caught whatever the body threw. It is logged here and ends this routine only,
    // without reaching the caller's step.
    if (promise.error) {
        auto host = e.host.lock();
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            Log::Error("Routine on " + (host ? host->TypeName() : std::string("?")) + ": " + ex.what());
        } catch (...) {
            Log::Error("Routine on " + (host ? host->TypeName() : std::string("?")) + ": unknown exception");
        }
        promise.error = nullptr;
        e.stopped = true;
    }
    if (h.done()) e.stopped = true;
    // Stamped after the resume, because the body's co_await has only now set the new wait.
    e.waitFrame = Time::FrameCount();
    e.waitEndTick = endTicks_;
    e.waitTime = promise.wait.kind == Routine::Wait::Kind::SecondsRealtime ? Time::UnscaledTimeSinceStart()
                                                                           : Time::TimeSinceStart();
}

bool RoutineScheduler::Ready(Entry& e, bool endOfFrame) {
    using Kind = Routine::Wait::Kind;
    auto& wait = e.routine.handle_.promise().wait;
    // A wait begun at tick 4 is due when the end-of-frame step raises endTicks_ to 5. Waiting
    // again within that step stamps 5, so the routine goes on in the next one instead of twice in
    // this one.
    if (endOfFrame) return wait.kind == Kind::EndOfFrame && e.waitEndTick < endTicks_;
    // Every other kind lasts at least until the next frame, even a wait of zero seconds.
    if (wait.kind == Kind::EndOfFrame || e.waitFrame >= Time::FrameCount()) return false;
    switch (wait.kind) {
        case Kind::NextFrame:
            return true;
        case Kind::Seconds:
            // The small tolerance keeps rounding in the subtraction from costing an extra frame.
            return Time::TimeSinceStart() - e.waitTime >= wait.seconds - 1e-9;
        case Kind::SecondsRealtime:
            return Time::UnscaledTimeSinceStart() - e.waitTime >= wait.seconds - 1e-9;
        case Kind::Until: {
            bool done = false;
            // If Guard reports failure the routine is stopped, so a broken condition is not tried
            // again each frame.
            if (!Guard("A routine's wait condition", [&] { done = wait.condition(); })) e.stopped = true;
            return done && !e.stopped;
        }
        case Kind::EndOfFrame:
            return false;
    }
    return false;
}

double RoutineScheduler::NextDue() const {
    using Kind = Routine::Wait::Kind;
    double due = std::numeric_limits<double>::infinity();
    for (const auto& e : entries_) {
        if (e->stopped || e->running || e->routine.Done()) continue;
        const auto& wait = e->routine.handle_.promise().wait;
        double left = 0;
        if (wait.kind == Kind::Seconds) {
            left = wait.seconds - (Time::TimeSinceStart() - e->waitTime);
            // Converts scaled time to real time: 2 seconds left at time scale 0.5 take 4. At scale
            // 0 the wait can't progress, so it leaves due as it was.
            if (left > 0) left = Time::TimeScale() > 0 ? left / Time::TimeScale() : due;
        } else if (wait.kind == Kind::SecondsRealtime) {
            left = wait.seconds - (Time::UnscaledTimeSinceStart() - e->waitTime);
        }
        due = std::min(due, std::max(left, 0.0));
    }
    return due;
}

void RoutineScheduler::StepFrame() {
    // Routines started during this step already ran to their first wait; they are not stepped again.
    ++busy_;
    size_t count = entries_.size();
    // Goes by index because a resumed body may append to entries_, which would invalidate
    // iterators. Nothing is removed while busy_ is raised, so the indices stay good.
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped) continue;
        auto host = e.host.lock();
        // An inactive host ends the routine for good; activating it again does not resume it.
        if (!host || host->IsDestroyed() || !host->GetGameObject() ||
            !host->GetGameObject()->ActiveInHierarchy()) {
            e.stopped = true;
            continue;
        }
        if (Ready(e, false)) Resume(e);
    }
    --busy_;
    Compact();
}

void RoutineScheduler::StepEndOfFrame() {
    ++endTicks_;
    ++busy_;
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped) continue;
        auto host = e.host.lock();
        if (!host || host->IsDestroyed()) {
            e.stopped = true;
            continue;
        }
        if (Ready(e, true)) Resume(e);
    }
    --busy_;
    Compact();
}

void RoutineScheduler::Compact() {
    // Never while a step or a body runs: they hold positions in the list.
    if (busy_) return;
    // Dead entries are moved out first, so entries_ is whole again before any coroutine frame is
    // destroyed.
    std::vector<std::unique_ptr<Entry>> dead;
    for (auto& e : entries_)
        if (e->stopped && !e->running) dead.push_back(std::move(e));
    if (dead.empty()) return;
    std::erase(entries_, nullptr);
    // Ending a frame runs the destructors of its locals, which may start or stop routines.
    ++busy_;
    // Entries stopped by these destructors stay marked in the list until a later Compact.
    dead.clear();
    --busy_;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (!handle.Valid()) return;
    for (auto& e : entries_)
        if (e->id == handle.id) e->stopped = true;
    // Its frame goes now, or once the step or body that is running has finished.
    Compact();
}

// Compares live pointers, so once the host's last shared_ptr is gone, as in its destructor,
// nothing matches; the next step then stops those routines.
void RoutineScheduler::StopAll(const Behaviour& host) {
    bool any = false;
    for (auto& e : entries_)
        if (!e->stopped && e->host.lock().get() == &host) e->stopped = any = true;
    if (any) Compact();
}

// A stopped entry may still be in the list, so its flag counts, not its presence. An invalid
// handle matches nothing, as ids start at 1.
bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](auto& e) { return e->id == handle.id && !e->stopped; });
}

int RoutineScheduler::Count() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->stopped; }));
}

// Called from within a step or body, this only marks the entries; a later Compact frees them.
void RoutineScheduler::Clear() {
    for (auto& e : entries_)
        e->stopped = true;
    Compact();
}

}  // namespace engine
