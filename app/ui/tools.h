// Tools: the asset addresses of panels, object templates and sprite atlases, and the version and countdown
// texts of the screens.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace solitaire {

// The kind of an asset address.
enum class EAsset { Panel = 0, Component = 1, Atlas = 2, Prefab = 3 };

class Tools {
public:
    Tools() = delete;

    static inline const std::string panelFloder = "Assets/ZBundles/Panels";
    static inline const std::string componentFloder = "Assets/ZBundles/Components";
    static inline const std::string prefabsFloder = "Assets/ZBundles/Prefabs";

    // "Assets/ZBundles/Panels/gamePanel.prefab" for ("gamePanel", Panel); the empty text for an unknown kind.
    static std::string GetAddress(std::string_view name, EAsset kind);
    // The version without its dots, as a decimal number ("2.6.0" gives 260); -1 when that is no number.
    static int32_t VersionToCode(std::string_view version);
    // A countdown: "1d 5h" from one whole day on, else "05:03:09". The span is in date-time ticks (100 ns);
    // a negative one is written as "05:03:09" too, without its sign.
    static std::string TimeFormat(int64_t spanTicks);
};

}  // namespace solitaire
