/*
 * Turns the JSON text of a controller into a list of clips and plays those clips by name. Play
 * finds the clip, turns the normalized time into seconds and hands both to playback_, which Tick
 * then moves on. The controller is shared and const, so the play position lives in the Animator
 * and not in the clips.
 */
#include "engine/anim/animator.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/json/parse.h"

namespace engine {

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, std::string_view name) {
    nlohmann::json json;
    std::string error;
    auto fail = [&](const std::string& why) {
        Log::Error("The animator controller " + std::string(name) + " cannot be read: " + why);
        return nullptr;
    };
    if (!json::Parse(text, {}, json, error)) return fail(error);
    if (!json.is_object()) return fail("not a JSON object");
    auto controller = std::make_shared<AnimatorController>();
    controller->name = json.value("name", std::string(name));
    auto clips = json.find("clips");
    if (clips == json.end() || !clips->is_array()) return fail("\"clips\" must be an array");
    for (const auto& c : *clips) {
        std::string clipName = c.is_object() && c.contains("name") && c["name"].is_string()
                                   ? c["name"].get<std::string>()
                                   : std::string();
        // AnimationClip::Parse takes text, so the element is written back to JSON first. The name
        // was read beforehand so that a failure can be reported with it; one bad clip rejects the
        // whole controller.
        auto clip = AnimationClip::Parse(c.dump(), std::string(name) + "/" + clipName);
        if (!clip) return fail("the clip " + clipName + " is not a clip");
        controller->clips.push_back(std::move(clip));
    }
    return controller;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Stopping also changes the playback's generation, so when an animation event swaps the
    // controller, the events left in that step do not run.
    playback_.Stop();
    state_.clear();
}

const std::vector<std::shared_ptr<const AnimationClip>>& Animator::Clips() const {
    static const std::vector<std::shared_ptr<const AnimationClip>> kNone;
    return controller_ ? controller_->clips : kNone;
}

std::shared_ptr<const AnimationClip> Animator::Find(std::string_view name) const {
    for (auto& c : Clips())
        if (c && c->name == name) return c;
    return nullptr;
}

float Animator::GetClipLength(std::string_view name) const {
    auto clip = Find(name);
    return clip ? clip->length : 0.0f;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    auto clip = Find(state);
    if (!clip || layer != 0) {
        Log::Warning("Animator on " + (GetGameObject() ? GetGameObject()->Path() : std::string("?")) +
                     ": no state " + std::string(state) + " on layer " + std::to_string(layer));
        return;
    }
    if (!std::isfinite(normalizedTime)) normalizedTime = 0;
    state_ = std::string(state);
    // Half of a 4 s clip starts at 2 s. Values above 1 are passed on: 1.5 starts at 6 s, which a
    // looping clip folds back to 2 s in its first step.
    playback_.Start(clip, static_cast<double>(normalizedTime) * clip->length);
}

void Animator::Tick(float delta) {
    auto go = GetGameObject().Lock();  // an event may destroy the object
    if (go) playback_.Advance(*go, delta);
}

}  // namespace engine
