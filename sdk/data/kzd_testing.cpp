#include "sdk/data/kzd_testing.h"

#include "engine/assets/resources.h"
#include "engine/json/record.h"
#include "sdk/base/kz_log.h"

namespace Kuzo {
namespace {

std::unique_ptr<KZDTesting>& Current() {
    static std::unique_ptr<KZDTesting> instance;
    return instance;
}

}  // namespace

KZDTesting& KZDTesting::Instance() {
    if (!Current()) Current() = std::make_unique<KZDTesting>();
    return *Current();
}

void KZDTesting::Reset() {
    Current().reset();
}

void KZDTesting::getLocalABLevel() {
    auto text = engine::Resources::LoadText(kResourcePath);
    if (!text) return;
    auto json = engine::json::Json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        KZLog::Log_Warning(" config/ABLevel is not a JSON object");
        return;
    }
    abLevelConfigs = std::make_shared<ABLevels>();
}

}  // namespace Kuzo
