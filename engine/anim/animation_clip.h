// AnimationClip: keyframed values over time for an object and its children, plus named events, as data.
//
// JSON form:
//   {"name": "card_show", "length": 0.3, "wrap": "once" | "loop",
//    "curves": [{"path": "", "property": "scale.x", "interpolation": "linear", "keys": [[0, 1], [0.15, 0],
//    ...]}], "events": [{"time": 0.15, "function": "OnFlip"}]}
// path names a child below the animated object ("" is the object itself, "a/b" a grandchild). Properties:
// position.x|y|z and rotation.x|y|z (local, rotation in degrees), scale.x|y|z, alpha (through the components
// registered with AnimationRegistry), active (on at 0.5 and above). The length defaults to the last key or
// event.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tween/animation_curve.h"

namespace engine {

enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ,
    RotationX,
    RotationY,
    RotationZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    Alpha,
    Active,
};

struct ClipCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    AnimationCurve curve;
};

struct ClipEvent {
    float time = 0;
    std::string function;
};

struct AnimationClip {
    enum class Wrap { Once, Loop };

    std::string name;
    float length = 0;
    Wrap wrap = Wrap::Once;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;  // by time

    // Null, with an error logged, when the text is not a clip. An unknown property skips its curve with a
    // warning.
    static std::shared_ptr<AnimationClip> Parse(std::string_view text, std::string_view name);
};

}  // namespace engine
