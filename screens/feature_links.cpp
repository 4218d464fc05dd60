/*
 * Passes a panel type and its arguments to the UI module, without naming any feature panel class.
 */
#include "screens/feature_links.h"

#include "framework/entry/z.h"
#include "framework/ui/z_ui_module.h"

namespace solitaire {

void FeatureLinks::Open(const Zanvo::ZType& panel, std::vector<std::any> args) {
    auto ui = Zanvo::Z::UIModule();
    if (ui && !panel.IsNull()) ui->OpenPanel(panel, false, nullptr, std::move(args));
}

}  // namespace solitaire
