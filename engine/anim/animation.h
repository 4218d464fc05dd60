// Animation: the clip player. Clips are added under names and played by name, one at a time; the clip that
// plays runs once or loops as the clip says. A name with no clip plays nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_service.h"
#include "engine/anim/clip_playback.h"

namespace engine {

class Animation final : public ClipPlayer {
public:
    Animation() = default;
    Animation(const Animation& other) : ClipPlayer(other) { CopyListedFields(*this, other); }

    // Adds the clip under the name (replacing a clip of that name).
    void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name);
    std::shared_ptr<const AnimationClip> GetClip(std::string_view name) const;
    bool HasClip(std::string_view name) const { return GetClip(name) != nullptr; }
    int ClipCount() const { return static_cast<int>(clips_.size()); }
    const std::string& ClipNameAt(int index) const { return clips_[static_cast<size_t>(index)].first; }

    // Plays the named clip from its start, stopping the one that plays. False (and a warning) without a clip.
    bool Play(std::string_view name);
    // Plays the default clip.
    bool Play();
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const { return playback_.Playing(); }
    bool IsPlaying(std::string_view name) const { return IsPlaying() && current_ == name; }
    // The named clip's normalized time: of the clip that plays or played last; 0 for any other.
    float NormalizedTime(std::string_view name) const;
    // The playing clip samples its last frame and stops; events it has not reached do not run.
    void JumpToEnd();

    std::shared_ptr<const AnimationClip> DefaultClip() const { return defaultClip_; }
    void SetDefaultClip(std::shared_ptr<const AnimationClip> clip) { defaultClip_ = std::move(clip); }
    bool PlayAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool on) { playAutomatically_ = on; }

    void Start() override;

    // Template fields and the state a copy takes over (engine/core/component_fields.h).
    template <class Self_, class Visit_>
    static void EngineVisitFieldPointers(Visit_&& visit) {
        visit(kCopyOnly, &Animation::clips_);  // templates give clips and the default by name
        visit(kCopyOnly, &Animation::defaultClip_);
        visit("playAutomatically", &Animation::playAutomatically_, &Animation::SetPlayAutomatically);
    }

protected:
    void Tick(float delta) override;
    bool Animating() const override { return playback_.Playing(); }

private:
    std::vector<std::pair<std::string, std::shared_ptr<const AnimationClip>>> clips_;
    std::shared_ptr<const AnimationClip> defaultClip_;
    bool playAutomatically_ = true;
    std::string current_;
    ClipPlayback playback_;
};

}  // namespace engine
