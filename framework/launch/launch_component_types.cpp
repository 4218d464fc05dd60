/*
 * Makes the launch components known to the engine's type registry, so that data can create them by
 * name and fill in their fields. ZLaunchManager gets two settable fields, the update type and the
 * language, while the other two types are registered by name alone. The language has a reader that
 * checks the JSON value and hands back a setter, and a writer that turns the field into a number
 * again.
 */
#include "framework/launch/launch_component_types.h"

#include <mutex>

#include "engine/assets/component_types.h"
#include "engine/fx/video_player.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "framework/launch/z_launch_manager.h"
#include "framework/launch/z_launch_video.h"
#include "framework/launch/z_statistics_setting.h"

namespace Zanvo {

void RegisterLaunchComponentTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        using engine::ComponentTypes;
        // The listed fields, the update type by name and the language checked against the known ones.
        ComponentTypes::Register<ZLaunchManager>("ZLaunchManager")
            .Enum<EAssetUpdateType>("_assetUpdateType", {"OFF", "AUTO", "WIFI", "REQUEST"},
                                    &ZLaunchManager::_assetUpdateType,
                                    [](ZLaunchManager& m, EAssetUpdateType t) { m._assetUpdateType = t; })
            .Custom(
                "_currentLanguage",
                [](const engine::json::Json& j, std::function<void(ZLaunchManager&)>& set,
                   std::string& error) {
                    int unknown = static_cast<int>(engine::SystemLanguage::Unknown);
                    // The type test comes first because get<int> throws on a value that is not a
                    // number. A fraction such as 2.5 is refused, while the number of Unknown
                    // itself is accepted.
                    if (!j.is_number_integer() || j.get<int>() < 0 || j.get<int>() > unknown) {
                        error = "expected a language number 0 to " + std::to_string(unknown);
                        return false;
                    }
                    auto language = static_cast<engine::SystemLanguage>(j.get<int>());
                    // The checked language is captured by value, so the setter does not depend on
                    // the JSON when it is applied.
                    set = [language](ZLaunchManager& m) { m._currentLanguage = language; };
                    return true;
                },
                [](const ZLaunchManager& m) {
                    return engine::json::Json(static_cast<int>(m._currentLanguage));
                });
        ComponentTypes::Register<ZLaunchVideo>("ZLaunchVideo");
        ComponentTypes::Register<ZStatisticsSetting>("ZStatisticsSetting");
    });
}

}  // namespace Zanvo
