// Sequence: a timeline of tweens, intervals and callbacks played as one tween (with its own delay, ease,
// loops and callbacks). Tweens are placed when the sequence is built, before its first update; a tween that
// already runs, sits in another sequence or was killed is refused.
//
// Callbacks run when the playhead reaches their time, those at one time in insertion order; the tweens are
// brought to that time first. Killed with completion, a sequence runs out its current pass: the callbacks not
// yet reached run in time order and every tween ends (with its own completion), then the sequence's
// completion.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace engine {

class Sequence final : public Tween {
public:
    // Sequences ease linearly unless told otherwise, so the times placed in them are times of the clock.
    Sequence() { ease_ = Ease::Linear; }

    // At the end of the timeline.
    Sequence& Append(std::shared_ptr<Tween> tween);
    // At the time of the last thing placed.
    Sequence& Join(std::shared_ptr<Tween> tween);
    // At the start, moving everything placed so far later.
    Sequence& Prepend(std::shared_ptr<Tween> tween);
    // At an absolute time of the timeline.
    Sequence& Insert(float time, std::shared_ptr<Tween> tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

    // The same for a tween reached through a chain of settings: seq->Append(tween::Move(...)->SetEase(e)).
    Sequence& Append(Tween& tween) { return Append(tween.shared_from_this()); }
    Sequence& Join(Tween& tween) { return Join(tween.shared_from_this()); }
    Sequence& Prepend(Tween& tween) { return Prepend(tween.shared_from_this()); }
    Sequence& Insert(float time, Tween& tween) { return Insert(time, tween.shared_from_this()); }

    int ChildCount() const { return static_cast<int>(children_.size()); }

protected:
    bool Begin() override { return true; }
    void Advance(double from, double to, bool fromStart) override;
    void Rewind() override;

private:
    friend class TweenManager;
    struct Child {
        double start;
        std::shared_ptr<Tween> tween;
    };
    struct Callback {
        double time;
        std::function<void()> call;
    };

    bool Accept(const std::shared_ptr<Tween>& tween, float time);
    bool Open(const char* what);
    bool Contains(const Tween* tween) const;
    void Place(double start, std::shared_ptr<Tween> tween);
    void Shift(double seconds);
    double Inner(int loop, double frac) const;
    void Sweep(double from, double to, bool includeFrom);
    void ChildrenTo(double time, bool silent);
    bool Halted() const;

    std::vector<Child> children_;
    std::vector<Callback> callbacks_;  // by time, then insertion order
    double lastStart_ = 0;
};

}  // namespace engine
