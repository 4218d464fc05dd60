/*
 * Turns the JSON text of a clip into an AnimationClip. Parse reads the text and ReadClip checks
 * and copies it field by field, stopping at the first error; the half-filled clip is then dropped
 * and the caller gets null. Along the way the latest curve end or event time is tracked, since it
 * becomes the length when the text gives none.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/json/parse.h"

namespace engine {
namespace {

// Names must match exactly, including case. out is left untouched when the name is unknown.
bool PropertyByName(std::string_view name, AnimatedProperty& out) {
    static const std::pair<std::string_view, AnimatedProperty> kNames[] = {
        {"position.x", AnimatedProperty::PositionX}, {"position.y", AnimatedProperty::PositionY},
        {"position.z", AnimatedProperty::PositionZ}, {"rotation.x", AnimatedProperty::RotationX},
        {"rotation.y", AnimatedProperty::RotationY}, {"rotation.z", AnimatedProperty::RotationZ},
        {"scale.x", AnimatedProperty::ScaleX},       {"scale.y", AnimatedProperty::ScaleY},
        {"scale.z", AnimatedProperty::ScaleZ},       {"alpha", AnimatedProperty::Alpha},
        {"active", AnimatedProperty::Active},
    };
    for (auto& [n, p] : kNames)
        if (n == name) {
            out = p;
            return true;
        }
    return false;
}

bool ReadClip(const nlohmann::json& json, AnimationClip& clip, std::string& error) {
    if (!json.is_object()) {
        error = "a clip must be an object";
        return false;
    }
    // A missing name, or one that is not text, leaves the name the caller gave.
    if (auto it = json.find("name"); it != json.end() && it->is_string()) clip.name = it->get<std::string>();
    if (auto it = json.find("wrap"); it != json.end()) {
        if (*it == "once")
            clip.wrap = AnimationClip::Wrap::Once;
        else if (*it == "loop")
            clip.wrap = AnimationClip::Wrap::Loop;
        else {
            error = "unknown wrap " + it->dump();
            return false;
        }
    }
    float last = 0;
    if (auto it = json.find("curves"); it != json.end()) {
        if (!it->is_array()) {
            error = "\"curves\" must be an array";
            return false;
        }
        for (const auto& c : *it) {
            ClipCurve curve;
            // The check for the key has to come first: on a const JSON object, operator[] with a
            // missing key is undefined behaviour.
            if (!c.is_object() || !c.contains("property") || !c["property"].is_string()) {
                error = "a curve needs a \"property\" name";
                return false;
            }
            if (auto p = c.find("path"); p != c.end()) {
                if (!p->is_string()) {
                    error = "a curve's \"path\" must be text";
                    return false;
                }
                curve.path = p->get<std::string>();
            }
            // The keys are read before the property name is looked up, so malformed keys reject
            // the whole clip even where an unknown property would merely have skipped the curve.
            if (!AnimationCurve::FromJson(c, curve.curve, error)) return false;
            std::string property = c["property"].get<std::string>();
            if (!PropertyByName(property, curve.property)) {
                Log::Warning("Clip " + clip.name + ": the property " + property +
                             " is not animated; curve skipped");
                // A skipped curve does not count towards the default length either.
                continue;
            }
            last = std::max(last, curve.curve.EndTime());
            clip.curves.push_back(std::move(curve));
        }
    }
    if (auto it = json.find("events"); it != json.end()) {
        if (!it->is_array()) {
            error = "\"events\" must be an array";
            return false;
        }
        for (const auto& e : *it) {
            // Each test relies on the ones before it, so their order matters. An empty function
            // name is refused like a missing one.
            if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("function") ||
                !e["function"].is_string() || e["function"].get<std::string>().empty()) {
                error = "an event needs a \"time\" and a \"function\" name";
                return false;
            }
            ClipEvent event{e["time"].get<float>(), e["function"].get<std::string>()};
            // A number too large for a float can arrive here as infinity, which would also spoil
            // the length.
            if (!std::isfinite(event.time) || event.time < 0) {
                error = "an event time is out of range: " + e.dump();
                return false;
            }
            last = std::max(last, event.time);
            clip.events.push_back(std::move(event));
        }
        // The sort is stable, so events at the same time keep their order in the text: A at 0.3, B
        // at 0.1 and C at 0.3 become B, A, C.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    // With curves ending at 0.3 and an event at 0.5, the default length is 0.5.
    clip.length = last;
    if (auto it = json.find("length"); it != json.end()) {
        // A value that is not a number becomes -1 and so fails the same range check as a negative
        // one. A valid length replaces the default even if it is shorter than the last key or
        // event; 0 is accepted.
        float length = it->is_number() ? it->get<float>() : -1;
        if (!std::isfinite(length) || length < 0) {
            error = "\"length\" must be a number of seconds, not " + it->dump();
            return false;
        }
        clip.length = length;
    }
    return true;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view text, std::string_view name) {
    nlohmann::json json;
    auto clip = std::make_shared<AnimationClip>();
    // Set before reading, so that warnings about skipped curves have a name to show; a name in the
    // text replaces it.
    clip->name = std::string(name);
    std::string error;
    // ReadClip runs only on text that parsed. The variable json does not hide the namespace in
    // json::Parse, because a name before :: is looked up among namespaces and types only.
    if (json::Parse(text, {}, json, error) && ReadClip(json, *clip, error)) return clip;
    Log::Error("The animation clip " + std::string(name) + " cannot be read: " + error);
    return nullptr;
}

}  // namespace engine
