// MaskLoading: the SDK's loading mask, on the SDK object's child "MaskLoading": an overlay above every panel
// that takes every touch while it is shown, with an optional message box.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace KuzoUI {

class MaskLoading : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> m_Img_Show;  // the message box
    engine::Ref<engine::Text> m_Tx;              // its text
    ENGINE_FIELDS(m_Img_Show, m_Tx)

    // Shows or hides the mask; an empty text hides the message box, any other shows it with the text.
    void ShowUI(bool isShow, const std::string& text);

    // The component type for object templates.
    static void RegisterType();
};

}  // namespace KuzoUI
