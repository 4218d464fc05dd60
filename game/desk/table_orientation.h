// TableOrientation: the table's one answer to "portrait or landscape": landscape exactly when the orientation
// module reports the left landscape orientation, and the card and pile scale of each.
#pragma once

#include "app/orientation/screen_rotate_module.h"
#include "game/data/card_data.h"

namespace solitaire {

struct TableOrientation {
    static bool IsLandscape(engine::ScreenOrientation orientation) {
        return orientation == engine::ScreenOrientation::LandscapeLeft;
    }
    static bool IsLandscape() { return IsLandscape(ScreenRotateModule::CurScreenOrientation()); }
    static float CardScale() {
        return IsLandscape() ? CardDefine::landscapeScale : CardDefine::portraitScale;
    }
};

}  // namespace solitaire
