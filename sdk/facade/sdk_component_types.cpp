/*
 * Registers the facade under "KuzoSDK" and leaves the mask to register its own name.
 */
#include "sdk/facade/sdk_component_types.h"

#include "engine/assets/component_types.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/facade/mask_loading.h"

namespace Kuzo {

void RegisterSdkComponentTypes() {
    engine::ComponentTypes::Register<KuzoSDK>("KuzoSDK");
    KuzoUI::MaskLoading::RegisterType();
}

}  // namespace Kuzo
