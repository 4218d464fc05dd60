/*
 * Moves one clip along its time and writes the curve values onto the objects the curves name.
 * Advance sets the pose through Sample and then runs the events passed through FireEvents, so a
 * handler sees the pose of its moment. A handler may call back into Start, Stop or JumpToEnd;
 * generation_ changes in those three, and a step that finds it changed leaves at once without
 * touching the new state.
 */
#include "engine/anim/clip_playback.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_registry.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr double kEpsilon = 1e-5;  // float frame deltas summed meet the times they aim at

}  // namespace

void ClipPlayback::Start(std::shared_ptr<const AnimationClip> clip, double time) {
    // bound_ holds one object per curve index, so it fits one clip; restarting the same clip keeps
    // it and saves the lookups.
    if (clip != clip_) bound_.clear();
    clip_ = std::move(clip);
    time_ = std::isfinite(time) ? std::max(0.0, time) : 0;
    playing_ = clip_ != nullptr;
    fresh_ = true;
    ended_ = false;
    ++generation_;
}

void ClipPlayback::Stop() {
    playing_ = false;
    ++generation_;
}

void ClipPlayback::JumpToEnd(GameObject& root) {
    if (!clip_) return;
    time_ = clip_->length;
    Sample(root, time_);
    playing_ = false;
    ended_ = true;
    ++generation_;
}

float ClipPlayback::NormalizedTime() const {
    if (!clip_) return 0;
    if (clip_->length <= 0) return ended_ ? 1.0f : 0.0f;
    return static_cast<float>(time_ / clip_->length);
}

void ClipPlayback::Advance(GameObject& root, float delta) {
    if (!playing_ || !clip_) return;
    auto clip = clip_;  // an event may start another clip
    double from = time_;
    // The first step after Start shows the start time itself without adding delta, and includes
    // events lying exactly on it.
    bool include = fresh_;
    if (fresh_)
        fresh_ = false;
    else
        time_ += delta;
    double length = clip->length;
    if (clip->wrap == AnimationClip::Wrap::Loop && length > 0) {
        // With length 1, from 0.9 and a delta of 0.3, time_ is 1.2: the pose at 1 is set, events
        // in (0.9, 1] run, then time_ is 0.2 and the rest covers [0, 0.2]. A delta longer than the
        // clip takes several passes.
        while (time_ >= length - kEpsilon) {
            Sample(root, length);
            if (!FireEvents(root, from, length, include)) return;
            time_ = std::max(0.0, time_ - length);
            from = 0;
            include = true;  // each pass runs the events at its start
        }
        Sample(root, time_);
        FireEvents(root, from, time_, include);
        return;
    }
    bool ended = time_ >= length - kEpsilon;
    if (ended) time_ = length;
    Sample(root, time_);
    if (!FireEvents(root, from, time_, include)) return;
    if (ended) {
        playing_ = false;
        ended_ = true;
    }
}

bool ClipPlayback::FireEvents(GameObject& root, double from, double to, bool includeFrom) {
    uint64_t generation = generation_;
    auto clip = clip_;
    for (const auto& e : clip->events) {
        // An event at from ran in the step before, where it was the upper bound, unless
        // includeFrom says otherwise. The break below relies on the events being sorted by time.
        if (includeFrom ? e.time < from - kEpsilon : e.time <= from + kEpsilon) continue;
        if (e.time > to + kEpsilon) break;
        if (root.IsDestroyed()) return false;
        if (!AnimationRegistry::Dispatch(root, e.function))
            Log::Warning("Animation event " + e.function + " of clip " + clip->name + " on " + root.Path() +
                         " has no receiver");
        if (generation != generation_) return false;
    }
    return true;
}

void ClipPlayback::Sample(GameObject& root, double time) {
    const auto& curves = clip_->curves;
    if (bound_.size() != curves.size()) bound_.assign(curves.size(), nullptr);
    for (size_t i = 0; i < curves.size(); ++i) {
        const ClipCurve& c = curves[i];
        // A path that finds no object is tried again at the next sample, so an object added later
        // is picked up.
        if (!bound_[i]) {
            bound_[i] = c.path.empty() ? root.SelfRef<GameObject>() : root.Find(c.path);
            if (!bound_[i]) continue;
        }
        GameObject* go = bound_[i].Get();
        float v = c.curve.Evaluate(static_cast<float>(time));
        Transform& t = go->TransformRef();
        auto setAxis = [](Vector3 vec, int axis, float value) {
            (axis == 0 ? vec.x : axis == 1 ? vec.y : vec.z) = value;
            return vec;
        };
        switch (c.property) {
            case AnimatedProperty::PositionX:
            case AnimatedProperty::PositionY:
            case AnimatedProperty::PositionZ:
                // The three position values must follow each other in the enum as X, Y, Z: the
                // distance from PositionX is the axis, and the other two axes keep their present
                // value. Rotation and scale work the same way.
                t.SetLocalPosition(
                    setAxis(t.LocalPosition(), int(c.property) - int(AnimatedProperty::PositionX), v));
                break;
            case AnimatedProperty::RotationX:
            case AnimatedProperty::RotationY:
            case AnimatedProperty::RotationZ:
                t.SetLocalEulerAngles(
                    setAxis(t.LocalEulerAngles(), int(c.property) - int(AnimatedProperty::RotationX), v));
                break;
            case AnimatedProperty::ScaleX:
            case AnimatedProperty::ScaleY:
            case AnimatedProperty::ScaleZ:
                t.SetLocalScale(setAxis(t.LocalScale(), int(c.property) - int(AnimatedProperty::ScaleX), v));
                break;
            case AnimatedProperty::Alpha:
                AnimationRegistry::WriteAlpha(*go, v);
                break;
            case AnimatedProperty::Active:
                go->SetActive(v >= 0.5f);
                break;
        }
    }
}

}  // namespace engine
