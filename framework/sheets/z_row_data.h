// ZRowData: the base of every config-sheet row, identified within its sheet by key. Rows are stored typed,
// field by field in declaration order, key first.
#pragma once

#include <cstdint>

#include "engine/json/record.h"

namespace Zanvo {

class ZRowData {
public:
    virtual ~ZRowData() = default;

    int32_t key = 0;

    ENGINE_RECORD(key)
};

}  // namespace Zanvo
