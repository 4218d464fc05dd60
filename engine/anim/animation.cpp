/*
 * Keeps clips in a list by name and feeds the chosen one to a single ClipPlayback, which Tick
 * advances on the component's own object. Starting a clip also records its name in current_, which
 * stays after a stop, so the calls that take a name can tell whether they mean that clip.
 */
#include "engine/anim/animation.h"

#include "engine/core/log.h"

namespace engine {

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (!clip) {
        Log::Warning("Animation: no clip to add as " + name);
        return;
    }
    // A known name keeps its place in the list, so the indexes used by ClipNameAt do not shift.
    for (auto& [n, c] : clips_)
        if (n == name) {
            c = std::move(clip);
            return;
        }
    clips_.emplace_back(std::move(name), std::move(clip));
}

std::shared_ptr<const AnimationClip> Animation::GetClip(std::string_view name) const {
    for (auto& [n, c] : clips_)
        if (n == name) return c;
    return nullptr;
}

bool Animation::Play(std::string_view name) {
    auto clip = GetClip(name);
    if (!clip) {
        Log::Warning("Animation on " + (GetGameObject() ? GetGameObject()->Path() : std::string("?")) +
                     ": no clip named " + std::string(name));
        return false;
    }
    current_ = std::string(name);
    playback_.Start(std::move(clip));
    return true;
}

bool Animation::Play() {
    if (!defaultClip_) return false;
    // The default clip is matched by identity, to play under the name it was added with. If it was
    // never added, its own name is used.
    for (auto& [n, c] : clips_)
        if (c == defaultClip_) return Play(n);
    current_ = defaultClip_->name;
    playback_.Start(defaultClip_);
    return true;
}

void Animation::Stop() {
    playback_.Stop();
}

void Animation::Stop(std::string_view name) {
    if (current_ == name) playback_.Stop();
}

float Animation::NormalizedTime(std::string_view name) const {
    return current_ == name ? playback_.NormalizedTime() : 0.0f;
}

void Animation::JumpToEnd() {
    auto go = GetGameObject().Lock();
    if (go && playback_.Playing()) playback_.JumpToEnd(*go);
}

void Animation::Start() {
    // A clip already started by other code before this point is left to run.
    if (playAutomatically_ && defaultClip_ && !playback_.Playing()) Play();
}

void Animation::Tick(float delta) {
    auto go = GetGameObject().Lock();  // an event may destroy the object
    if (go) playback_.Advance(*go, delta);
}

}  // namespace engine
