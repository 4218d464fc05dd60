/*
 * Clears the loaded flag before calling OnUnload, so a repeated Unload frees nothing twice.
 */
#include "engine/assets/asset.h"

namespace engine {

void Asset::Unload() {
    if (!loaded_) return;
    loaded_ = false;
    OnUnload();
}

}  // namespace engine
