// The list entries of the SDK's user record: keyed counts and texts, purchases, and the activation window of
// an operations group. Saved with the record; the JSON keys are the field names.
#pragma once

#include <cstdint>
#include <string>

#include "engine/json/record.h"
#include "sdk/operations/kzops_loop_model.h"

namespace Kuzo {

struct KZSKeyIValueModel {
    std::string key;
    int32_t value = 0;
    ENGINE_RECORD(key, value)
};

struct KZSKeySValueModel {
    std::string key;
    std::string value;
    ENGINE_RECORD(key, value)
};

// One purchase: its amount and its timestamp.
struct KZOPSPayModel {
    float amounts = 0;
    int64_t times = 0;
    ENGINE_RECORD(amounts, times)
};

}  // namespace Kuzo
