// KZStorage: the SDK's small persistent marks in the engine's settings store, guarded against empty keys.
#pragma once

#include <cstdint>
#include <string>

namespace Kuzo {

class KZStorage {
public:
    static KZStorage& Instance();

    bool HasKey(const std::string& key) const;
    // defualtValue when the key is absent.
    int32_t GetInt(const std::string& key, int32_t defualtValue) const;
    // An empty key does nothing.
    void SetInt(const std::string& key, int32_t value);
    void SetString(const std::string& key, const std::string& value);
};

}  // namespace Kuzo
