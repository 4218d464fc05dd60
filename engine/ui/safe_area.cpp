/*
 * Takes the safe rectangle from the device override, else the configuration, else the whole
 * screen, and cuts it to the screen bounds.
 */
#include "engine/ui/safe_area.h"

#include <algorithm>
#include <optional>

#include "engine/app/app.h"
#include "engine/device/device.h"

namespace engine {

Rect SafeArea::Get() {
    App* app = App::Current();
    if (!app) return {};
    float w = static_cast<float>(app->ScreenWidth()), h = static_cast<float>(app->ScreenHeight());
    std::optional<Rect> area;
    if (Device* device = app->FindService<Device>()) area = device->Overrides().safeArea;
    if (!area && app->Config().safeArea) {
        auto& a = *app->Config().safeArea;
        area = Rect{static_cast<float>(a[0]), static_cast<float>(a[1]), static_cast<float>(a[2]),
                    static_cast<float>(a[3])};
    }
    if (!area || !IsFinite(Vector2{area->x, area->y}) || !IsFinite(Vector2{area->width, area->height}))
        return {0, 0, w, h};
    // The far corner is clamped from x0 and y0 upwards, so no size turns negative: on a screen 800
    // wide, x 700 with width 300 gives 700..800.
    float x0 = std::clamp(area->x, 0.0f, w), y0 = std::clamp(area->y, 0.0f, h);
    float x1 = std::clamp(area->xMax(), x0, w), y1 = std::clamp(area->yMax(), y0, h);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
