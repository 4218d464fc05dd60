// TweenCurveScriptableObject: the data asset of the win animations' easing curves, a JSON file of the
// catalog type "tweencurve": {"winDashYCurve": <curve>} (a curve as AnimationCurve reads it).
#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/tween/animation_curve.h"

namespace solitaire {

class TweenCurveScriptableObject {
public:
    static constexpr const char* kAddress = "Assets/ZBundles/ScriptableAssets/TweenCurveData.asset";
    static constexpr const char* kAssetType = "tweencurve";

    // The easing of the dash's fall.
    std::shared_ptr<const engine::AnimationCurve> winDashYCurve;

    // Null, with the reason in error, when the text is no such asset.
    static std::shared_ptr<TweenCurveScriptableObject> Parse(const std::string& text, std::string& error);
    static void RegisterType();
};

}  // namespace solitaire
