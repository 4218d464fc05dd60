// The list wrappers: the element type of list-of-lists cells, stored as {"list": [...]}.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/record.h"

namespace Zanvo {

struct BaseBoolList {
    std::vector<bool> list;
    ENGINE_RECORD(list)
};

struct BaseByteList {
    std::vector<uint8_t> list;
    ENGINE_RECORD(list)
};

struct BaseFloatList {
    std::vector<float> list;
    ENGINE_RECORD(list)
};

struct BaseIntList {
    std::vector<int32_t> list;
    ENGINE_RECORD(list)
};

struct BaseStringList {
    std::vector<std::string> list;
    ENGINE_RECORD(list)
};

}  // namespace Zanvo
