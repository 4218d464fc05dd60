// ClipPlayback: one clip playing on an object: its time, the objects its curves are bound to, and the events
// passed. A clip played in a frame samples its start at that frame's animation step; later steps add the
// frame delta. A clip played once ends in the step where its length is reached: it samples its last frame,
// runs the events up to the end and stops. Events at one time run in the clip's order, after the pose is set.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/game_object.h"

namespace engine {

class ClipPlayback {
public:
    void Start(std::shared_ptr<const AnimationClip> clip, double time = 0);
    void Stop();
    // Samples the last frame and stops, without running the events left.
    void JumpToEnd(GameObject& root);
    // One animation step of delta seconds on the object the clip animates.
    void Advance(GameObject& root, float delta);

    bool Playing() const { return playing_; }
    const std::shared_ptr<const AnimationClip>& Clip() const { return clip_; }
    double Time() const { return time_; }
    // Time over length; 1 for a clip of no length that has played.
    float NormalizedTime() const;

private:
    void Sample(GameObject& root, double time);
    // Events in (from, to], or [from, to] when includeFrom; false when an event restarted or stopped the
    // clip.
    bool FireEvents(GameObject& root, double from, double to, bool includeFrom);

    std::shared_ptr<const AnimationClip> clip_;
    std::vector<Ref<GameObject>> bound_;  // per curve
    double time_ = 0;
    uint64_t generation_ = 0;
    bool playing_ = false;
    bool fresh_ = false;
    bool ended_ = false;
};

}  // namespace engine
