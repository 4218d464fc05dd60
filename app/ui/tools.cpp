/*
 * Stateless conversions: asset names to bundle paths, dotted versions to integers, and tick spans
 * to countdown text.
 */
#include "app/ui/tools.h"

#include <cctype>
#include <charconv>
#include <cstdio>

#include "engine/core/date_time.h"

namespace solitaire {

std::string Tools::GetAddress(std::string_view name, EAsset kind) {
    std::string n(name);
    switch (kind) {
        case EAsset::Panel:
            return panelFloder + "/" + n + ".prefab";
        case EAsset::Component:
            return componentFloder + "/" + n + ".prefab";
        case EAsset::Atlas:
            return "Assets/ZBundles/SpriteAtlas/" + n + ".spriteatlas";
        case EAsset::Prefab:
            return prefabsFloder + "/" + n + ".prefab";
    }
    // Reached only when kind holds a value outside the four enumerators, such as a cast integer.
    return {};
}

int32_t Tools::VersionToCode(std::string_view version) {
    std::string digits;
    for (char c : version)
        if (c != '.') digits += c;
    // An integer as the platform parses one: blanks around it and a leading sign allowed.
    size_t begin = 0, end = digits.size();
    // std::isspace is undefined for negative values, which a plain char can hold, hence the cast.
    while (begin < end && std::isspace(static_cast<unsigned char>(digits[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(digits[end - 1])))
        --end;
    // std::from_chars accepts a leading minus but not a plus, so the plus is skipped by hand.
    if (begin < end && digits[begin] == '+') ++begin;
    if (begin == end) return -1;
    int32_t code = 0;
    auto [ptr, ec] = std::from_chars(digits.data() + begin, digits.data() + end, code);
    // Both tests are needed: ec reports overflow, as for "3000000000", while ptr exposes a tail,
    // as in "2.6.0b", where parsing yields 260 and stops at the b.
    if (ec != std::errc() || ptr != digits.data() + end) return -1;
    return code;
}

std::string Tools::TimeFormat(int64_t spanTicks) {
    using engine::DateTime;
    // The components of a negative span are written without its sign; such a span never has a whole day.
    const int64_t days = spanTicks / DateTime::kTicksPerDay;
    // Counts whole units, then keeps what the next larger unit leaves over. For 26 h 3 min 4 s the
    // hours are 26 % 24 = 2 and days is 1, giving "1d 2h".
    auto component = [&](int64_t ticksPerUnit, int64_t units) {
        int64_t value = spanTicks / ticksPerUnit % units;
        return static_cast<int>(value < 0 ? -value : value);
    };
    const int hours = component(DateTime::kTicksPerHour, 24);
    const int minutes = component(DateTime::kTicksPerMinute, 60);
    const int seconds = component(DateTime::kTicksPerSecond, 60);
    char text[48];
    if (days >= 1)
        std::snprintf(text, sizeof text, "%lldd %dh", static_cast<long long>(days), hours);
    else
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds);
    return text;
}

}  // namespace solitaire
