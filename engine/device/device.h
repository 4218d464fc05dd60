// Device: what the game asks of the machine it runs on. Hardware figures come from /proc and /sys, the screen
// from the app's window (or the headless screen), the language from the locale, reachability from the routing
// table. Tests can pin any figure through Overrides(). The app's device is a service:
// App::Current()->Service<Device>(), or Device::Current().
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/device/system_language.h"

namespace engine {

class App;

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

enum class ScreenSleep {
    SystemSetting,  // the desktop's own screen saver and power settings apply
    Never,          // the screen stays on while the game runs
};

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
};

// Figures that replace what the machine reports; unset ones are read from the machine.
struct DeviceOverrides {
    std::optional<int> processorFrequencyMHz;
    std::optional<int> processorCount;
    std::optional<int> systemMemoryMB;
    std::optional<SystemLanguage> language;
    std::optional<NetworkReachability> reachability;
    std::optional<Rect> safeArea;
    std::optional<Resolution> displayResolution;
};

class Device {
public:
    // The version text of this build. Later logic compares version codes derived from it, so it stays above
    // every version of the app this one replaces.
    static constexpr const char* kAppVersion = "5.0.0.0001";
    static constexpr const char* kAppIdentifier = "local.solitaire.klondike";
    static constexpr int kQualityLevelCount = 3;

    explicit Device(App& app);
    // The device of the running app.
    static Device& Current();

    DeviceOverrides& Overrides() { return overrides_; }

    // 0 when the machine does not tell.
    int ProcessorFrequencyMHz() const;
    int ProcessorCount() const;
    int SystemMemoryMB() const;

    // The window's size in pixels (the screen of a phone).
    int ScreenWidth() const;
    int ScreenHeight() const;
    // Portrait unless the window is wider than tall; then LandscapeLeft.
    ScreenOrientation Orientation() const;
    // Portrait or landscape turns the window when it is the other way round (as a phone turns its screen);
    // AutoRotation leaves it as the user sizes it.
    void SetOrientation(ScreenOrientation orientation);
    ScreenOrientation RequestedOrientation() const { return requested_; }
    // The area free of notches and rounded corners, in pixels; the whole window on a desktop.
    Rect SafeArea() const;
    // The display the window is on; the screen size when there is no window.
    Resolution CurrentResolution() const;

    SystemLanguage Language() const;
    NetworkReachability Reachability() const;

    std::string AppVersion() const { return kAppVersion; }
    std::string Identifier() const { return kAppIdentifier; }
    // The app's data folder (settings, saves, downloaded content).
    std::string DataPath() const;
    // A folder for files that may be thrown away: $XDG_CACHE_HOME/<app> for the default data folder, a
    // "cache" folder inside the data folder when that was given.
    std::string CachePath() const;

    // Frames per second the game asks for; 0 or less means the platform's default.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Levels 0 (lowest) to kQualityLevelCount - 1; the highest by default. Out-of-range levels are clamped.
    int QualityLevelCount() const { return kQualityLevelCount; }
    int QualityLevel() const { return quality_; }
    void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static const char* QualityLevelName(int level);

    // The desktop's clipboard text; headless, a clipboard of this run only.
    std::string ClipboardText() const;
    // False when the text could not be put on the clipboard.
    bool SetClipboardText(const std::string& text);

    ScreenSleep Sleep() const { return sleep_; }
    void SetScreenSleep(ScreenSleep sleep);

    // Parsers of the machine's texts, kept apart so they can be tried on fixtures.
    static int ParseCpuInfoMHz(std::string_view cpuinfo);  // the highest "cpu MHz", rounded
    static int ParseMemInfoMB(std::string_view meminfo);   // MemTotal in MB
    static NetworkReachability ParseRoutes(std::string_view ipv4Routes, std::string_view ipv6Routes);

private:
    App& app_;
    DeviceOverrides overrides_;
    ScreenOrientation requested_ = ScreenOrientation::AutoRotation;
    int targetFrameRate_ = -1;
    int quality_ = kQualityLevelCount - 1;
    ScreenSleep sleep_ = ScreenSleep::SystemSetting;
    std::string clipboard_;
};

}  // namespace engine
