// The analytics and user statistics as the SDK's start-up, its standing handlers and its time source reach
// them (KZHooks). The program registers them once, before the SDK object starts.
#pragma once

namespace Kuzo {

void RegisterEventHooks();

}  // namespace Kuzo
