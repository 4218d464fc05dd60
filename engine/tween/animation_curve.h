// AnimationCurve: a value over time given by keyframes, linear, stepped or smooth (Hermite with the keys'
// tangents). Used by animation clips and as a custom tween ease; loaded from JSON text.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;  // slopes, used by smooth curves
    float outTangent = 0;
};

class AnimationCurve {
public:
    enum class Interpolation { Linear, Step, Smooth };

    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> keys, Interpolation interpolation = Interpolation::Linear);

    // Before the first key the first value, after the last the last value; an empty curve gives 0.
    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys_; }
    Interpolation GetInterpolation() const { return interpolation_; }
    float StartTime() const { return keys_.empty() ? 0 : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0 : keys_.back().time; }

    // {"interpolation": "linear"|"step"|"smooth", "keys": [[time, value], [time, value, in, out], ...]}.
    // Keys must be in increasing time order. Null, with an error logged, when the text does not parse.
    static std::shared_ptr<AnimationCurve> Parse(std::string_view text, std::string_view name);
    // The same from a parsed value; false with a reason when it is not a curve.
    static bool FromJson(const nlohmann::json& json, AnimationCurve& out, std::string& error);

private:
    std::vector<Keyframe> keys_;
    Interpolation interpolation_ = Interpolation::Linear;
};

}  // namespace engine
