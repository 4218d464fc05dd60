// The SDK's components that object templates and scenes may name: the facade and its loading mask.
#pragma once

namespace Kuzo {

void RegisterSdkComponentTypes();

}  // namespace Kuzo
