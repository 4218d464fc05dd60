/*
 * Switches the mask's own object on or off and, separately, its message box, and makes the
 * component known by name.
 */
#include "sdk/facade/mask_loading.h"

#include "engine/assets/component_types.h"
#include "engine/ui/text.h"

namespace KuzoUI {

void MaskLoading::ShowUI(bool isShow, const std::string& text) {
    if (auto go = GetGameObject()) go->SetActive(isShow);
    // Without a message box the text is not set either.
    if (!m_Img_Show) return;
    m_Img_Show->SetActive(!text.empty());
    if (!text.empty() && m_Tx) m_Tx->SetText(text);
}

void MaskLoading::RegisterType() {
    engine::ComponentTypes::Register<MaskLoading>("MaskLoading");
}

}  // namespace KuzoUI
