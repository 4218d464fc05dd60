// Animator: the state player. Its controller lists clips; each clip is a state of the same name. Playing a
// state runs its clip from a normalized time; a clip played once holds its last frame when it ends.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_service.h"
#include "engine/anim/clip_playback.h"

namespace engine {

struct AnimatorController {
    std::string name;
    std::vector<std::shared_ptr<const AnimationClip>> clips;

    // {"name": "...", "clips": [clip, ...]} with clips in the form AnimationClip reads. Null, with an error
    // logged, when the text does not parse.
    static std::shared_ptr<AnimatorController> Parse(std::string_view text, std::string_view name);
};

class Animator final : public ClipPlayer {
public:
    Animator() = default;
    Animator(const Animator& other) : ClipPlayer(other) { CopyListedFields(*this, other); }

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
    // The controller's clips in order (none without a controller).
    const std::vector<std::shared_ptr<const AnimationClip>>& Clips() const;
    // Length in seconds of the first clip of that name; 0 when there is none.
    float GetClipLength(std::string_view name) const;

    // Plays the state from a normalized time. Only layer 0 exists. An unknown state is logged and changes
    // nothing.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    // The state that plays or played last, empty before any.
    const std::string& CurrentState() const { return state_; }
    // True while the state's clip has not reached its end (always, for a looping clip).
    bool IsPlaying() const { return playback_.Playing(); }
    float NormalizedTime() const { return playback_.NormalizedTime(); }

    // Template fields and the state a copy takes over (engine/core/component_fields.h).
    template <class Self_, class Visit_>
    static void EngineVisitFieldPointers(Visit_&& visit) {
        visit(kCopyOnly, &Animator::controller_);  // templates give it as JSON
    }

protected:
    void Tick(float delta) override;
    bool Animating() const override { return playback_.Playing(); }

private:
    std::shared_ptr<const AnimationClip> Find(std::string_view name) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::string state_;
    ClipPlayback playback_;
};

}  // namespace engine
