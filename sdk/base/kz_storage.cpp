/*
 * Each read or write looks up the current app afresh and works on its settings store, so nothing
 * is cached here. While there is no app, HasKey answers false, GetInt gives the caller's default
 * and the setters drop the value without a log line.
 */
#include "sdk/base/kz_storage.h"

#include "engine/app/app.h"

namespace Kuzo {

KZStorage& KZStorage::Instance() {
    static KZStorage storage;
    return storage;
}

bool KZStorage::HasKey(const std::string& key) const {
    auto* app = engine::App::Current();
    return app && !key.empty() && app->Store().HasKey(key);
}

int32_t KZStorage::GetInt(const std::string& key, int32_t defualtValue) const {
    auto* app = engine::App::Current();
    return app ? app->Store().GetInt(key, defualtValue) : defualtValue;
}

void KZStorage::SetInt(const std::string& key, int32_t value) {
    if (auto* app = engine::App::Current(); app && !key.empty()) app->Store().SetInt(key, value);
}

void KZStorage::SetString(const std::string& key, const std::string& value) {
    if (auto* app = engine::App::Current(); app && !key.empty()) app->Store().SetString(key, value);
}

}  // namespace Kuzo
