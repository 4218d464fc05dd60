/*
 * Turns the text of a JSON asset into a shared easing curve and registers the loader for its
 * catalog type. The loader reads the main file, passes the text to Parse and wraps the result in a
 * HeldAsset; a failure at either step gives null with the reason in error. RegisterType has to run
 * before such an asset can be loaded by type.
 */
#include "game/effects/tween_curve_scriptable_object.h"

#include <nlohmann/json.hpp>

#include "engine/assets/asset_types.h"
#include "engine/assets/held_asset.h"

namespace solitaire {

std::shared_ptr<TweenCurveScriptableObject> TweenCurveScriptableObject::Parse(const std::string& text,
                                                                              std::string& error) {
    // With exceptions turned off, malformed text yields a discarded value, which is_object
    // rejects.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("winDashYCurve")) {
        error = "the file is no curve data (an object with winDashYCurve)";
        return nullptr;
    }
    auto curve = std::make_shared<engine::AnimationCurve>();
    std::string why;
    if (!engine::AnimationCurve::FromJson(json["winDashYCurve"], *curve, why)) {
        error = "winDashYCurve: " + why;
        return nullptr;
    }
    auto data = std::make_shared<TweenCurveScriptableObject>();
    data->winDashYCurve = std::move(curve);
    return data;
}

void TweenCurveScriptableObject::RegisterType() {
    engine::AssetTypes::Register(
        kAssetType,
        [](const engine::AssetSource& source, std::string& error) -> std::shared_ptr<engine::Asset> {
            std::string text;
            if (!source.ReadMainFile(text, error)) return nullptr;
            auto data = Parse(text, error);
            if (!data) return nullptr;
            return std::make_shared<engine::HeldAsset<TweenCurveScriptableObject>>(std::move(data));
        });
}

}  // namespace solitaire
