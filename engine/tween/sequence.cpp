/*
 * Builds a timeline of child tweens and callbacks and plays it by moving a playhead over it. The
 * building methods pass through Open or Accept, then record start times and grow the duration.
 * During play, Advance cuts a move into passes of the loop, Inner turns each pass's ends into
 * timeline times, and Sweep fires the callbacks between them, with ChildrenTo bringing the tweens
 * along. Callbacks may kill or complete the sequence, so Halted is asked again after each step
 * that can run them.
 */
#include "engine/tween/sequence.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {

// A sequence that is already nested is closed as well: its parent took its span when placing it,
// and later growth would not be counted.
bool Sequence::Open(const char* what) {
    if (begun_ || started_ || inSequence_ || killed_) {
        Log::Warning(std::string("Sequence: ") + what + " refused, the sequence has begun or was killed");
        return false;
    }
    return true;
}

bool Sequence::Contains(const Tween* tween) const {
    for (auto& c : children_) {
        if (c.tween.get() == tween) return true;
        if (auto* s = dynamic_cast<const Sequence*>(c.tween.get()); s && s->Contains(tween)) return true;
    }
    return false;
}

// Changes the tween only after every check has passed, so a refused tween stays usable elsewhere.
bool Sequence::Accept(const std::shared_ptr<Tween>& tween, float time) {
    if (!Open("a tween")) return false;
    if (!tween) {
        Log::Warning("Sequence: a null tween refused");
        return false;
    }
    if (!std::isfinite(time) || time < 0) {
        Log::Warning("Sequence: insert time refused: " + std::to_string(time));
        return false;
    }
    auto* nested = dynamic_cast<const Sequence*>(tween.get());
    // A sequence holding itself, directly or deeper down, would recurse without end when moved.
    if (tween.get() == this || (nested && nested->Contains(this)) || tween->inSequence_ || tween->begun_ ||
        tween->killed_) {
        Log::Warning("Sequence: a tween that runs already, belongs to a sequence or was killed is refused");
        return false;
    }
    // Place adds the child's span to the timeline, which needs a finite number of loops.
    if (tween->loops_ < 0) {
        Log::Warning("Sequence: an endless tween plays once inside a sequence");
        tween->loops_ = 1;
    }
    tween->inSequence_ = true;
    tween->paused_ = false;
    // The link upwards is weak because the sequence owns its children through shared pointers; a
    // strong one would keep both alive forever.
    tween->parent_ = weak_from_this();
    return true;
}

// Remembers the start for a later Join. Appending 2 s, appending 1 s and joining 3 s gives the
// starts 0, 2, 2 and a duration of 5.
void Sequence::Place(double start, std::shared_ptr<Tween> tween) {
    duration_ = std::max(duration_, static_cast<float>(start + tween->Span()));
    lastStart_ = start;
    children_.push_back({start, std::move(tween)});
}

void Sequence::Shift(double seconds) {
    for (auto& c : children_)
        c.start += seconds;
    for (auto& c : callbacks_)
        c.time += seconds;
    duration_ += static_cast<float>(seconds);
}

Sequence& Sequence::Append(std::shared_ptr<Tween> tween) {
    if (Accept(tween, 0)) Place(duration_, std::move(tween));
    return *this;
}

Sequence& Sequence::Join(std::shared_ptr<Tween> tween) {
    if (Accept(tween, 0)) Place(lastStart_, std::move(tween));
    return *this;
}

Sequence& Sequence::Prepend(std::shared_ptr<Tween> tween) {
    if (!Accept(tween, 0)) return *this;
    // Shifts before placing, otherwise the new tween would be moved along with the others.
    Shift(tween->Span());
    Place(0, std::move(tween));
    return *this;
}

Sequence& Sequence::Insert(float time, std::shared_ptr<Tween> tween) {
    if (Accept(tween, time)) Place(time, std::move(tween));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!Open("an interval")) return *this;
    if (!std::isfinite(seconds) || seconds < 0) {
        Log::Warning("Sequence: interval refused: " + std::to_string(seconds));
        return *this;
    }
    // The interval counts as the last thing placed, so a following Join starts together with the
    // gap, not after it.
    lastStart_ = duration_;
    duration_ += seconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (!Open("an interval")) return *this;
    if (!std::isfinite(seconds) || seconds < 0) {
        Log::Warning("Sequence: interval refused: " + std::to_string(seconds));
        return *this;
    }
    Shift(seconds);
    lastStart_ = 0;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(duration_, std::move(callback));
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (!Open("a callback")) return *this;
    if (!std::isfinite(time) || time < 0) {
        Log::Warning("Sequence: callback time refused: " + std::to_string(time));
        return *this;
    }
    // The upper bound lands behind callbacks of the same time, which keeps insertion order. Sweep
    // needs the list sorted to stop early.
    auto at = std::upper_bound(callbacks_.begin(), callbacks_.end(), static_cast<double>(time),
                               [](double t, const Callback& c) { return t < c.time; });
    callbacks_.insert(at, {time, std::move(callback)});
    // A callback beyond the end lengthens the timeline, so the playhead can reach it.
    duration_ = std::max(duration_, time);
    lastStart_ = time;
    return *this;
}

bool Sequence::Halted() const {
    return killed_ || completeAsked_;
}

double Sequence::Inner(int loop, double frac) const {
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) frac = 1 - frac;
    return std::clamp(static_cast<double>(Eased(static_cast<float>(frac))) * duration_, 0.0,
                      static_cast<double>(duration_));
}

// Going from loop 0 at 0.5 to loop 2 at 0.25 makes three sweeps: 0.5 to 1, 0 to 1 and 0 to 0.25.
// Under Restart the children are rewound before the second and third.
void Sequence::Advance(double from, double to, bool fromStart) {
    LoopPoint a = fromStart ? LoopPoint{0, 0} : PointAt(from);
    LoopPoint b = PointAt(to);
    bool include = fromStart;
    bool silent = Silent();
    if (to >= from) {
        for (int k = a.loop; k <= b.loop; ++k) {
            if (k != a.loop && loopType_ == LoopType::Restart) {
                Rewind();
                // A restarted pass fires callbacks at its very start again. A Yoyo turn leaves
                // this false, since the pass before has already fired those at the turning point.
                include = true;
            }
            double f0 = k == a.loop ? a.frac : 0, f1 = k == b.loop ? b.frac : 1;
            Sweep(Inner(k, f0), Inner(k, f1), include && !silent);
            include = false;
            if (Halted()) return;
        }
    } else {
        for (int k = a.loop; k >= b.loop; --k) {
            // Going backwards, the earlier pass is entered from its end, so the children are put
            // there silently first.
            if (k != a.loop && loopType_ == LoopType::Restart) ChildrenTo(duration_, true);
            double f0 = k == a.loop ? a.frac : 1, f1 = k == b.loop ? b.frac : 0;
            Sweep(Inner(k, f0), Inner(k, f1), false);
            if (Halted()) return;
        }
    }
}

void Sequence::Sweep(double from, double to, bool includeFrom) {
    bool silent = Silent();
    if (!silent) {
        if (to >= from) {
            for (size_t i = 0; i < callbacks_.size(); ++i) {
                double t = callbacks_[i].time;
                // The start is normally excluded and the end included, so sweeps 0 to 1 and 1 to 2
                // fire a callback at 1 once.
                if (includeFrom ? t < from - kTimeEpsilon : t <= from + kTimeEpsilon) continue;
                if (t > to + kTimeEpsilon) break;
                ChildrenTo(t, false);
                if (Halted()) return;
                Fire(callbacks_[i].call, "sequence callback");
                if (Halted()) return;
            }
        } else {
            for (size_t i = callbacks_.size(); i-- > 0;) {
                double t = callbacks_[i].time;
                // The same rule backwards: the starting time is left out and the time arrived at
                // is included.
                if (t >= from - kTimeEpsilon) continue;
                if (t < to - kTimeEpsilon) break;
                ChildrenTo(t, false);
                if (Halted()) return;
                Fire(callbacks_[i].call, "sequence callback");
                if (Halted()) return;
            }
        }
    }
    ChildrenTo(to, silent);
}

void Sequence::ChildrenTo(double time, bool silent) {
    for (size_t i = 0; i < children_.size(); ++i) {
        Tween& t = *children_[i].tween;
        if (t.killed_) continue;
        double local = time - children_[i].start;
        // A child not yet due and never started stays untouched. With start 2 and span 1, time 1.5
        // skips it, 2.5 moves it to 0.5 and 4 to its end at 1.
        if (local < -kTimeEpsilon && !t.started_) continue;
        double position = std::clamp(local, 0.0, t.Span());
        // The started test lets a new child have its first move even when it is already at
        // position 0.
        if (t.started_ && position == t.position_) continue;
        t.MoveTo(position, silent);
        if (Halted()) return;
    }
}

void Sequence::Rewind() {
    // Runs in reverse so that, where several children drive the same value, the one placed first
    // writes last and its start value remains.
    for (size_t i = children_.size(); i-- > 0;) {
        Tween& t = *children_[i].tween;
        if (!t.killed_ && t.started_) t.MoveTo(0, true);
    }
}

}  // namespace engine
