/*
 * Loads the built-in level text and, once it proves to be a JSON object, installs a fresh
 * ABLevels.
 */
#include "sdk/data/kzd_testing.h"

#include "engine/assets/resources.h"
#include "engine/json/record.h"
#include "sdk/base/kz_log.h"

namespace Kuzo {

void KZDTesting::getLocalABLevel() {
    auto text = engine::Resources::LoadText(kResourcePath);
    if (!text) return;
    // With exceptions off, malformed text comes back as a discarded value.
    auto json = engine::json::Json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        KZLog::Log_Warning(" config/ABLevel is not a JSON object");
        return;
    }
    abLevelConfigs = std::make_shared<ABLevels>();
}

}  // namespace Kuzo
