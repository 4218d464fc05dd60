/*
 * Runs a tween's clock and turns its position into a value. Step adds the frame's delta and MoveTo
 * clamps the new position, calls Begin once per run, passes the stretch covered to Advance and
 * settles completion. Tweener answers those hooks: PointAt finds the pass, Progress eases it and
 * Apply sets the value. A Complete or Kill(true) asked while MoveTo runs is kept in flags and
 * carried out as it ends, so moves of one tween do not nest inside its callbacks.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/animation_curve.h"

namespace engine {
namespace {

// Zero passes; NaN and infinity fail isfinite before the sign is looked at.
bool GoodTime(float seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0) return true;
    Log::Warning(std::string("Tween ") + what + " refused: " + std::to_string(seconds));
    return false;
}

}  // namespace

Tween& Tween::SetDelay(float seconds) {
    if (inSequence_)
        Log::Warning("The delay of a tween inside a sequence cannot change");
    else if (GoodTime(seconds, "delay"))
        delay_ = seconds;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    // Eased prefers a curve to ease_, so a curve left here would hide the new ease.
    curve_.reset();
    return *this;
}

Tween& Tween::SetEase(std::shared_ptr<const AnimationCurve> curve) {
    if (!curve) Log::Warning("Tween ease curve missing; the default ease is used");
    // Reset even when a curve is given, so a null curve gives the default ease and not one set
    // earlier.
    ease_ = kDefaultEase;
    curve_ = std::move(curve);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (inSequence_) {
        Log::Warning("The loops of a tween inside a sequence cannot change");
        return *this;
    }
    if (loops == 0 || loops < -1) {
        Log::Warning("Tween loops refused: " + std::to_string(loops));
        return *this;
    }
    // An invalid tween keeps its single pass: with -1 its Span would be infinite and it would
    // never complete.
    if (!invalid_) loops_ = loops;
    loopType_ = type;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    relative_ = relative;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    ignoreTimeScale_ = ignore;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    onStart_ = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

bool Tween::IsActive() const {
    if (killed_) return false;
    if (!inSequence_) return true;
    auto parent = parent_.lock();
    // Climbs through nested sequences; a child whose sequence has been freed counts as inactive.
    return parent && parent->IsActive();
}

bool Tween::IsPlaying() const {
    if (killed_ || complete_) return false;
    if (!inSequence_) return !paused_;
    auto parent = parent_.lock();
    return parent && parent->IsPlaying();
}

void Tween::Pause() {
    paused_ = true;
}

void Tween::Play() {
    paused_ = false;
}

void Tween::Restart() {
    if (killed_ || inSequence_) {
        Log::Warning(killed_ ? "A killed tween cannot restart" : "A tween inside a sequence cannot restart");
        return;
    }
    // Puts the start value back now, as a delay would otherwise leave the old value showing until
    // it has passed.
    if (started_) Rewind();
    position_ = 0;
    started_ = false;
    complete_ = false;
    paused_ = false;
    // Makes the next Step apply position 0 without adding that frame's delta.
    begun_ = false;
    completeAsked_ = false;
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete && !complete_) {
        // Asked from a callback inside MoveTo: both flags are set, and the move completes the
        // tween first and kills it after.
        if (moving_) {
            completeAsked_ = true;
            killAsked_ = true;
            return;
        }
        Complete();
    }
    killed_ = true;
}

void Tween::Complete() {
    if (killed_ || complete_) return;
    if (moving_) {
        completeAsked_ = true;
        return;
    }
    begun_ = true;
    double span = Span();
    // Run out the current pass with its callbacks, then skip the passes left.
    double passEnd = delay_ + static_cast<double>(duration_);
    // Example: delay 1, duration 2, 3 loops, position 3.5. PointAt gives loop 1, so the pass ends
    // at 1 + 2 x 2 = 5, while the span is 7.
    if (started_) passEnd = delay_ + (PointAt(position_).loop + 1.0) * duration_;
    MoveTo(std::min(passEnd, span), false);
    if (killed_ || complete_) return;
    if (std::isfinite(span)) {
        // A silent move sets complete_ without calling Finish, which leaves the completion
        // callback to the call below. An endless tween skips this and finishes at the end of its
        // current pass.
        MoveTo(span, true);
        if (killed_) return;
    }
    Finish();
}

void Tween::Finish() {
    complete_ = true;
    Fire(onComplete_, "tween completion");
    // The callback may have called Restart, which clears complete_; the tween must then live on.
    if (complete_ && autoKill_ && !inSequence_) killed_ = true;
}

double Tween::Span() const {
    // With an infinite span the upper clamp in MoveTo has no effect and its end test never holds.
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return delay_ + static_cast<double>(duration_) * loops_;
}

Tween::LoopPoint Tween::PointAt(double position) const {
    int last = loops_ < 0 ? INT_MAX : loops_ - 1;
    // Without a length there is nothing to divide by, so the point is the end of the last pass.
    if (duration_ <= 0) return {loops_ < 0 ? 0 : last, 1};
    double local = position - delay_;
    if (local <= 0) return {0, 0};
    double passes = local / duration_;
    // The end belongs to the last pass, not to the start of one more: 4 loops end at {3, 1}, which
    // a yoyo turns round to 0. Inside, 2.5 passes give {2, 0.5}.
    if (passes >= static_cast<double>(last) + 1) return {last, 1};
    double whole = std::floor(passes);
    return {static_cast<int>(whole), passes - whole};
}

float Tween::Progress(LoopPoint point) const {
    double f = point.frac;
    // Turned round before easing, so the way back retraces the way out: a quarter into pass 1 is
    // eased at 0.75.
    if (loopType_ == LoopType::Yoyo && point.loop % 2 == 1) f = 1 - f;
    return Eased(static_cast<float>(f));
}

float Tween::Eased(float t) const {
    return curve_ ? curve_->Evaluate(t) : EaseValue(ease_, t);
}

void Tween::Invalidate(const std::string& what) {
    Log::Warning("Tween refused: " + what + "; it completes at once");
    invalid_ = true;
    // With delay and duration at 0 the span is 0, so the first Step already reaches the end.
    delay_ = 0;
    duration_ = 0;
    loops_ = 1;
}

void Tween::Fire(const std::function<void()>& callback, const char* what) {
    if (!callback) return;
    auto call = callback;  // the callback may replace itself
    Guard(what, call);
}

void Tween::Step(float delta) {
    if (killed_ || paused_ || complete_) return;
    if (!begun_) {
        begun_ = true;
        MoveTo(position_, false);
        return;
    }
    MoveTo(position_ + delta, false);
}

void Tween::MoveTo(double position, bool silent) {
    if (killed_) return;
    double span = Span();
    position = std::clamp(position, 0.0, span);
    // Snaps to the end within kTimeEpsilon: with a span of 0.3, 0.299995 becomes 0.3 and the tween
    // completes in this frame instead of the next.
    if (position >= span - kTimeEpsilon) position = span;
    if (position < delay_ && position >= delay_ - kTimeEpsilon) position = delay_;
    double from = position_;
    position_ = position;
    moving_ = true;
    silent_ = silent;
    auto done = [this] {
        moving_ = false;
        silent_ = false;
        // Read and cleared before Complete, whose own MoveTo would otherwise find the flag and
        // kill the tween before its completion has run.
        bool kill = killAsked_;
        killAsked_ = false;
        if (completeAsked_) {
            completeAsked_ = false;
            Complete();
        }
        if (kill) killed_ = true;
    };
    if (position < delay_) {
        // Moving back into the delay applies the start of the first pass. started_ stays set, so
        // going forward again runs neither Begin nor the start callback.
        if (started_ && !invalid_) Advance(from, delay_, false);
        complete_ = false;
        return done();
    }
    bool fromStart = false;
    if (!started_) {
        started_ = true;
        if (!Begin()) {
            Vanish();
            return done();
        }
        if (!silent) Fire(onStart_, "tween start");
        if (killed_) return done();
        // The stretch handed to Advance starts where the delay ends, not at a position inside the
        // delay.
        from = delay_;
        fromStart = true;
    }
    if (!invalid_) Advance(from, position, fromStart);
    if (killed_ || completeAsked_) return done();
    if (position >= span) {
        // Reaching the end again while already complete must not run the completion a second time.
        if (!complete_) {
            if (silent)
                complete_ = true;
            else
                Finish();
        }
    } else {
        // A move back from the end lets the tween complete again.
        complete_ = false;
    }
    done();
}

void Tweener::Init(const Object* target, float duration, bool endIsFinite) {
    // Without a target the id stays 0, which KillTarget ignores.
    if (target) targetId_ = target->GetInstanceID();
    if (!std::isfinite(duration) || duration < 0)
        Invalidate("duration " + std::to_string(duration));
    else if (!endIsFinite)
        Invalidate("an end value that is not finite");
    else
        duration_ = duration;
}

bool Tweener::Begin() {
    // Start values are taken once and kept over Restart, so a relative tween does not add its end
    // value again.
    if (captured_) return true;
    bool ok = false;
    if (!Guard("tween start value", [&] { ok = Capture(); }) || !ok) return false;
    captured_ = true;
    return true;
}

void Tweener::Advance(double, double to, bool) {
    bool ok = false;
    // The value depends on the new position alone, so passes jumped over in a long frame are not
    // applied one by one.
    float e = Progress(PointAt(to));
    // A failed Guard is treated like a lost target: the tween stops without its completion.
    if (!Guard("tween value", [&] { ok = Apply(e); }) || !ok) Vanish();
}

void Tweener::Rewind() {
    bool ok = false;
    // Before Capture there is no start value to go back to.
    if (!captured_) return;
    float e = Progress({0, 0});
    if (!Guard("tween value", [&] { ok = Apply(e); }) || !ok) Vanish();
}

}  // namespace engine
