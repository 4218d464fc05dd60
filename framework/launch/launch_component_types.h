// The launch's components as object templates and scenes name them: ZLaunchManager, ZLaunchVideo and
// ZStatisticsSetting with the fields the first scene sets.
#pragma once

namespace Zanvo {

// Registers them once; repeating it is harmless.
void RegisterLaunchComponentTypes();

}  // namespace Zanvo
