/*
 * Hardware figures, language and reachability come from a pinned override first and from the
 * system second: text from /proc and /sys goes through ReadText into the static parsers. Figures
 * are worked out again on each call, so a change in the machine or the window shows at once. The
 * screen saver, the clipboard and the display mode depend on WindowOf; when it gives null, they
 * fall back to values kept in this object or to the app's screen size.
 */
#include "engine/device/device.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/app/app.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// A file that cannot be opened gives an empty text, which the parsers below turn into 0 or
// NotReachable. The stream is read to its end because files under /proc report a size of 0.
std::string ReadText(const char* path) {
    std::ifstream in(path);
    if (!in) return {};
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Null means there is no window to act on, as in headless runs; callers test for it before they
// touch SDL.
SDL_Window* WindowOf(App& app) {
    if (app.Headless()) return nullptr;
    SDL_Renderer* renderer = app.GetBackend().Renderer();
    return renderer ? SDL_RenderGetWindow(renderer) : nullptr;
}

// Interfaces of mobile data links; every other interface counts as a local network.
bool IsCarrierInterface(std::string_view name) {
    for (std::string_view prefix : {"wwan", "ppp", "rmnet"})
        if (name.substr(0, prefix.size()) == prefix) return true;
    return false;
}

// The views point into text, so it must outlive the result. A last line without a newline still
// counts, and a closing newline adds no empty line: "a\nb\n" gives two lines.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

std::vector<std::string> Fields(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> fields;
    for (std::string f; in >> f;)
        fields.push_back(f);
    return fields;
}

}  // namespace

Device::Device(App& app) : app_(app) {
    if (WindowOf(app_)) sleep_ = SDL_IsScreenSaverEnabled() ? ScreenSleep::SystemSetting : ScreenSleep::Never;
}

Device& Device::Current() {
    App* app = App::Current();
    if (!app) throw std::logic_error("Device::Current needs a running app");
    return app->Service<Device>();
}

int Device::ParseCpuInfoMHz(std::string_view cpuinfo) {
    double best = 0;
    for (auto line : Lines(cpuinfo)) {
        if (line.substr(0, 7) != "cpu MHz") continue;
        auto colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        double mhz = std::strtod(std::string(line.substr(colon + 1)).c_str(), nullptr);
        // Cores can run at different clocks, so the fastest one wins: 1800.1 and 2400.6 give 2401.
        // Text with no usable line leaves best at 0.
        if (std::isfinite(mhz)) best = std::max(best, mhz);
    }
    return static_cast<int>(std::lround(best));
}

int Device::ParseMemInfoMB(std::string_view meminfo) {
    for (auto line : Lines(meminfo)) {
        if (line.substr(0, 9) != "MemTotal:") continue;
        auto fields = Fields(line.substr(9));
        if (fields.empty()) return 0;
        long long kb = std::strtoll(fields[0].c_str(), nullptr, 10);
        // The kernel counts in kB: 16384000 gives 16000. A zero, negative or non-numeric figure
        // gives 0.
        return kb > 0 ? static_cast<int>(kb / 1024) : 0;
    }
    return 0;
}

NetworkReachability Device::ParseRoutes(std::string_view ipv4Routes, std::string_view ipv6Routes) {
    bool local = false, carrier = false;
    // Both flags are gathered over all routes before the choice, since a machine can have default
    // routes over both kinds of link; a local network then wins. Loopback does not count as a
    // connection.
    auto note = [&](const std::string& iface) {
        if (iface == "lo") return;
        (IsCarrierInterface(iface) ? carrier : local) = true;
    };
    // Iface Destination Gateway Flags ...: a default route has destination 0 and the up flag.
    for (auto line : Lines(ipv4Routes)) {
        auto f = Fields(line);
        if (f.size() < 4 || f[0] == "Iface") continue;
        // The column is hexadecimal: 0003 has bit 0, the up flag, set, while 0002 does not.
        unsigned long flags = std::strtoul(f[3].c_str(), nullptr, 16);
        if (f[1] == "00000000" && (flags & 1)) note(f[0]);
    }
    // destination, prefix length, ..., flags, device: a default route is ::/0.
    for (auto line : Lines(ipv6Routes)) {
        auto f = Fields(line);
        if (f.size() < 10) continue;
        unsigned long flags = std::strtoul(f[8].c_str(), nullptr, 16);
        if (f[0] == std::string(32, '0') && f[1] == "00" && (flags & 1)) note(f[9]);
    }
    if (local) return NetworkReachability::ReachableViaLocalAreaNetwork;
    if (carrier) return NetworkReachability::ReachableViaCarrierDataNetwork;
    return NetworkReachability::NotReachable;
}

int Device::ProcessorFrequencyMHz() const {
    if (overrides_.processorFrequencyMHz) return *overrides_.processorFrequencyMHz;
    // The highest clock the processor runs at, where the kernel tells it; else what /proc/cpuinfo shows now.
    std::string maxKHz = ReadText("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    // An unreadable file parses as 0 and falls through to cpuinfo; 3600000 kHz gives 3600.
    long long khz = std::strtoll(maxKHz.c_str(), nullptr, 10);
    if (khz > 0) return static_cast<int>(khz / 1000);
    return ParseCpuInfoMHz(ReadText("/proc/cpuinfo"));
}

int Device::ProcessorCount() const {
    if (overrides_.processorCount) return *overrides_.processorCount;
    long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<int>(n) : 1;
}

int Device::SystemMemoryMB() const {
    if (overrides_.systemMemoryMB) return *overrides_.systemMemoryMB;
    return ParseMemInfoMB(ReadText("/proc/meminfo"));
}

int Device::ScreenWidth() const {
    return app_.ScreenWidth();
}

int Device::ScreenHeight() const {
    return app_.ScreenHeight();
}

ScreenOrientation Device::Orientation() const {
    return ScreenWidth() > ScreenHeight() ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void Device::SetOrientation(ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::Portrait:
        case ScreenOrientation::PortraitUpsideDown:
        case ScreenOrientation::LandscapeLeft:
        case ScreenOrientation::LandscapeRight:
        case ScreenOrientation::AutoRotation:
            break;
        // Unknown and integers cast from outside the enum end here, leaving the earlier request in
        // place.
        default:
            Log::Warning("Unknown screen orientation " + std::to_string(static_cast<int>(orientation)) +
                         " ignored");
            return;
    }
    requested_ = orientation;
    if (orientation == ScreenOrientation::AutoRotation) return;
    bool wantLandscape =
        orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight;
    int w = ScreenWidth(), h = ScreenHeight();
    // A square window fits both shapes and is left alone. Otherwise the sides are swapped:
    // Portrait on 1280x720 gives 720x1280, and both landscape values ask for the same size.
    if (w != h && (w > h) != wantLandscape) app_.SetScreenSize(h, w);
}

Rect Device::SafeArea() const {
    if (overrides_.safeArea) return *overrides_.safeArea;
    return {0, 0, static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight())};
}

Resolution Device::CurrentResolution() const {
    if (overrides_.displayResolution) return *overrides_.displayResolution;
    if (SDL_Window* window = WindowOf(app_)) {
        SDL_DisplayMode mode{};
        int display = SDL_GetWindowDisplayIndex(window);
        // Either SDL call can fail; the result is then the same as without a window.
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0)
            return {mode.w, mode.h, mode.refresh_rate};
    }
    return {ScreenWidth(), ScreenHeight(), 60};
}

SystemLanguage Device::Language() const {
    if (overrides_.language) return *overrides_.language;
    return LanguageFromEnvironment();
}

NetworkReachability Device::Reachability() const {
    if (overrides_.reachability) return *overrides_.reachability;
    return ParseRoutes(ReadText("/proc/net/route"), ReadText("/proc/net/ipv6_route"));
}

std::string Device::DataPath() const {
    return app_.Config().dataDir;
}

std::string Device::CachePath() const {
    const auto& config = app_.Config();
    if (config.dataDir != DefaultDataDir(config.appName)) return config.dataDir + "/cache";
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // The XDG convention ignores relative paths, so only one starting with a slash is taken.
    // Otherwise the cache goes under HOME, or under the working directory when HOME is unset or
    // empty.
    if (xdg && *xdg == '/') return std::string(xdg) + "/" + config.appName;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.cache/" + config.appName;
}

void Device::SetQualityLevel(int level, bool) {
    int clamped = std::clamp(level, 0, kQualityLevelCount - 1);
    if (clamped != level)
        Log::Warning("Quality level " + std::to_string(level) + " is out of range; using " +
                     std::to_string(clamped));
    quality_ = clamped;
}

const char* Device::QualityLevelName(int level) {
    // Raising kQualityLevelCount needs new names here too, since unfilled entries would be null
    // pointers.
    static const char* kNames[kQualityLevelCount] = {"Low", "Medium", "High"};
    return level >= 0 && level < kQualityLevelCount ? kNames[level] : "";
}

void Device::SetScreenSleep(ScreenSleep sleep) {
    // Stored before the window check, so Sleep() reports the request in headless runs as well.
    sleep_ = sleep;
    if (!WindowOf(app_)) return;
    if (sleep == ScreenSleep::Never)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

std::string Device::ClipboardText() const {
    if (!WindowOf(app_)) return clipboard_;
    char* text = SDL_GetClipboardText();
    // SDL hands over a buffer the caller must free, so the text is copied first; null becomes an
    // empty string.
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

bool Device::SetClipboardText(const std::string& text) {
    if (!WindowOf(app_)) {
        clipboard_ = text;
        return true;
    }
    return SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace engine
