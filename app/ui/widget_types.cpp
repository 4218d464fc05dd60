/*
 * A single call registers the toolkit's types and then the widgets, each through its own static
 * RegisterType, so a new widget needs its include and a line here.
 */
#include "app/ui/widget_types.h"

#include "app/ui/animation_callback.h"
#include "app/ui/ex_button.h"
#include "app/ui/ex_toggle.h"
#include "app/ui/grid_fix.h"
#include "app/ui/limit_content_size_fitter.h"
#include "app/ui/loop_item.h"
#include "app/ui/loop_scroll_rect.h"
#include "app/ui/my_button_ex.h"
#include "app/ui/switch_button.h"
#include "app/ui/toggle_graphic_color.h"
#include "engine/assets/builtin_types.h"

namespace solitaire {

void RegisterWidgetTypes() {
    // The toolkit's own types first: the extended ones take their fields.
    engine::RegisterBuiltinAssetTypes();
    LoopItem::RegisterType();
    LoopScrollRect::RegisterType();
    ExButton::RegisterType();
    ExToggle::RegisterType();
    // This switch and the two types after it derive straight from Behaviour, so their order among
    // themselves does not matter.
    SwitchButton::RegisterType();
    MyButtonEx::RegisterType();
    ToggleGraphicColor::RegisterType();
    GridFix::RegisterType();
    LimitContentSizeFitter::RegisterType();
    AnimationCallback::RegisterType();
}

}  // namespace solitaire
