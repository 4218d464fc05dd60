/*
 * Holds the evaluation and loading of keyframed curves. Parse turns text into JSON and passes it
 * to FromJson, which validates the keys one by one and builds the curve. Evaluate relies on the
 * strictly increasing times that FromJson enforces; the constructor takes its keys unchecked, so a
 * caller using it directly has to keep that order.
 */
#include "engine/tween/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/json/parse.h"

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, Interpolation interpolation)
    : keys_(std::move(keys)), interpolation_(interpolation) {}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    // Written as a negated comparison so that a NaN time also ends here with the first value and
    // never reaches the search.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The two tests above leave a time strictly inside the curve, so in ordered keys the first key
    // later than it has a predecessor and is not the end.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float u = (time - a.time) / span;
    switch (interpolation_) {
        case Interpolation::Step:
            return a.value;
        case Interpolation::Linear:
            return a.value + (b.value - a.value) * u;
        case Interpolation::Smooth: {
            float u2 = u * u, u3 = u2 * u;
            // Tangents are slopes per unit of time, so they are multiplied by the span to fit u.
            // With keys (0, 0) and (2, 4) and flat tangents, time 0.5 gives u = 0.25 and the value
            // 0.625, where Linear gives 1.
            return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * span * a.outTangent +
                   (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * span * b.inTangent;
        }
    }
    return a.value;
}

bool AnimationCurve::FromJson(const nlohmann::json& json, AnimationCurve& out, std::string& error) {
    if (!json.is_object()) {
        error = "a curve must be an object";
        return false;
    }
    Interpolation interpolation = Interpolation::Linear;
    if (auto it = json.find("interpolation"); it != json.end()) {
        std::string name = it->is_string() ? it->get<std::string>() : "";
        if (name == "linear")
            interpolation = Interpolation::Linear;
        else if (name == "step")
            interpolation = Interpolation::Step;
        else if (name == "smooth")
            interpolation = Interpolation::Smooth;
        else {
            error = "unknown interpolation " + it->dump();
            return false;
        }
    }
    auto keysIt = json.find("keys");
    if (keysIt == json.end() || !keysIt->is_array() || keysIt->empty()) {
        error = "a curve needs a non-empty \"keys\" array";
        return false;
    }
    std::vector<Keyframe> keys;
    for (const auto& k : *keysIt) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4) ||
            !std::all_of(k.begin(), k.end(), [](const auto& v) { return v.is_number(); })) {
            error = "a key must be [time, value] or [time, value, in, out], not " + k.dump();
            return false;
        }
        Keyframe key{k[0].get<float>(), k[1].get<float>()};
        if (k.size() == 4) {
            key.inTangent = k[2].get<float>();
            key.outTangent = k[3].get<float>();
        }
        // A JSON number can exceed the range of a float; this runs before the order test so that
        // only finite times are compared.
        if (!std::isfinite(key.time) || !std::isfinite(key.value) || !std::isfinite(key.inTangent) ||
            !std::isfinite(key.outTangent)) {
            error = "a key holds a number out of range: " + k.dump();
            return false;
        }
        // Equal times are refused too, including two that differ in the text but round to the same
        // float.
        if (!keys.empty() && key.time <= keys.back().time) {
            error = "key times must increase, " + k.dump() + " does not";
            return false;
        }
        keys.push_back(key);
    }
    // Assigned only after every key has passed, so a failure leaves out as it was.
    out = AnimationCurve(std::move(keys), interpolation);
    return true;
}

std::shared_ptr<AnimationCurve> AnimationCurve::Parse(std::string_view text, std::string_view name) {
    nlohmann::json json;
    std::string error;
    auto curve = std::make_shared<AnimationCurve>();
    if (json::Parse(text, {}, json, error) && FromJson(json, *curve, error)) return curve;
    Log::Error("The curve " + std::string(name) + " cannot be read: " + error);
    return nullptr;
}

}  // namespace engine
