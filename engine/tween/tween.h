// Tween: a change over time, played by the tween manager once per frame (the tweens step of the frame).
//
// A tween is held by std::shared_ptr; the manager keeps the running ones, so a handle may be dropped. It
// begins at its first update, which applies its start (a delay is not counted in that update); every later
// frame adds the frame's delta, scaled or unscaled. It completes in the first frame in which the accumulated
// time reaches delay + duration x loops. Loops count passes: 4 yoyo loops go there, back, there and back.
//
// Callbacks (start, complete, a sequence's inserted callbacks) run on the main thread through engine::Guard.
// Start runs when the delay has passed, again after every Restart. A tween whose target is destroyed stops
// silently: no completion runs. Kill(false) stops without the completion; Kill(true) jumps to the end first.
// Complete on an endless tween ends the current loop.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/tween/ease.h"

namespace engine {

class AnimationCurve;
class Object;
class Sequence;
class TweenManager;

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    static constexpr Ease kDefaultEase = Ease::OutQuad;
    // Times closer than this count as equal, so that sums of float frame deltas meet the times they aim at.
    static constexpr double kTimeEpsilon = 1e-5;

    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    // Settings. Non-finite or negative times are refused with a warning.
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // A custom ease: the curve's value over 0..1. A null curve falls back to the default ease.
    Tween& SetEase(std::shared_ptr<const AnimationCurve> curve);
    // Passes in all; -1 plays for ever. Inside a sequence an endless tween plays once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is added to the start value.
    Tween& SetRelative(bool relative = true);
    // With auto-kill off a completed tween stays active (not playing) and can be restarted.
    Tween& SetAutoKill(bool autoKill);
    Tween& SetIgnoreTimeScale(bool ignore = true);
    Tween& OnStart(std::function<void()> callback);
    // Replaces the completion callback.
    Tween& OnComplete(std::function<void()> callback);

    // Control.
    void Pause();
    void Play();
    // From the start again, with the start values taken the first time.
    void Restart();
    void Kill(bool complete = false);
    // Jumps to the end and runs the completion (and, for a sequence, the callbacks not yet reached).
    void Complete();

    // Not killed, and not completed with auto-kill on; inside a sequence, while the sequence is active.
    bool IsActive() const;
    // Active, not paused and not complete; inside a sequence, while the sequence plays.
    bool IsPlaying() const;
    bool IsComplete() const { return complete_; }
    bool InSequence() const { return inSequence_; }
    float Delay() const { return delay_; }
    // One pass; for a sequence, the length of its timeline.
    float Duration() const { return duration_; }
    int Loops() const { return loops_; }
    // Delay + duration x loops; infinite when endless.
    double Span() const;
    // Seconds since the tween began, delay included.
    double Elapsed() const { return position_; }
    // The instance id of the object this tween works on; 0 when none.
    int TargetId() const { return targetId_; }

protected:
    Tween() = default;
    friend class Sequence;
    friend class TweenManager;

    struct LoopPoint {
        int loop = 0;
        double frac = 0;  // 0..1 through that pass, before a yoyo turns it round
    };

    // Moves to a position on the tween's own timeline (clamped to 0..Span) and does what lies between.
    void MoveTo(double position, bool silent);
    // The first update by the manager (or a restart); then Step adds time.
    void Step(float delta);
    LoopPoint PointAt(double position) const;
    // Eased 0..1 of a point, a yoyo's backward pass turned round.
    float Progress(LoopPoint point) const;
    float Eased(float t) const;
    // Refused values: the tween completes at once and applies nothing.
    void Invalidate(const std::string& what);
    bool Invalid() const { return invalid_; }
    bool Silent() const { return silent_; }

    // Hooks: the start of a run (take the start values; false when the target is gone), the change from one
    // position to another after the delay, and a jump back to the start values without callbacks.
    virtual bool Begin() = 0;
    virtual void Advance(double from, double to, bool fromStart) = 0;
    virtual void Rewind() {}

    // Runs a callback through the exception boundary.
    void Fire(const std::function<void()>& callback, const char* what);
    // Stops without callbacks because what it works on is gone.
    void Vanish() { killed_ = true; }

    float delay_ = 0;
    float duration_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = kDefaultEase;
    std::shared_ptr<const AnimationCurve> curve_;
    bool relative_ = false;
    int targetId_ = 0;

private:
    void Finish();

    std::function<void()> onStart_, onComplete_;
    std::weak_ptr<Tween> parent_;  // the sequence holding it
    double position_ = 0;
    bool autoKill_ = true;
    bool ignoreTimeScale_ = false;
    bool paused_ = false;
    bool begun_ = false;    // the manager has updated it (or it is in a sequence)
    bool started_ = false;  // past its delay in this run
    bool complete_ = false;
    bool killed_ = false;
    bool inSequence_ = false;
    bool invalid_ = false;
    bool moving_ = false;  // inside MoveTo: a Complete asked for now waits until it returns
    bool completeAsked_ = false;
    bool killAsked_ = false;
    bool silent_ = false;
};

// A tween of one value: takes the start value when its delay has passed and sets the value each frame.
class Tweener : public Tween {
protected:
    Tweener() = default;
    // Names the target and checks the duration and end value (refusing them invalidates the tween).
    void Init(const Object* target, float duration, bool endIsFinite);
    // Takes the start value; false when the target is gone.
    virtual bool Capture() = 0;
    // Sets the value at eased progress e (0 start, 1 end); false when the target is gone.
    virtual bool Apply(float e) = 0;

    bool Begin() override;
    void Advance(double from, double to, bool fromStart) override;
    void Rewind() override;

private:
    bool captured_ = false;
};

}  // namespace engine
