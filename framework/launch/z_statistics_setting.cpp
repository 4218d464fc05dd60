/*
 * The first component to awake becomes the shared instance, and a later one destroys itself.
 */
#include "framework/launch/z_statistics_setting.h"

#include "engine/core/game_object.h"

namespace Zanvo {
namespace {
engine::Ref<ZStatisticsSetting> gInstance;
}

engine::Ref<ZStatisticsSetting> ZStatisticsSetting::instance() {
    return gInstance;
}

void ZStatisticsSetting::Awake() {
    auto current = gInstance.Lock();
    if (current && current.get() != this) {
        engine::DestroyImmediate(SelfRef<engine::Object>());
        return;
    }
    gInstance = SelfRef<ZStatisticsSetting>();
}

void ZStatisticsSetting::OnDestroy() {
    // A duplicate being destroyed must leave the reference to the first one alone, hence the
    // comparison.
    if (gInstance.Weak().lock().get() == this) gInstance.Reset();
}

}  // namespace Zanvo
