#include "framework/sheets/z_sheet_data.h"

#include "framework/entry/z.h"

namespace Zanvo {

int ZSheetData::GetColumnIndexByColumnName(std::string_view name) {
    (void)name;
    return -1;
}

std::string ZSheetData::ClassName(const ZType& type) {
    std::string name = type.FullName();
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

void ZSheetData::LogDuplicateKey(int32_t key) const {
    Z::LogError(ClassName() + ",数据表包含重复ID项目,ID " + std::to_string(key));
}

void ZSheetData::LogMissingKey(int64_t key) const {
    Z::LogWarning("配置表" + ClassName() + " 无法找到配置行 " + std::to_string(key));
}

void ZSheetData::LogMissingIndex(int32_t index) const {
    Z::LogWarning("配置表" + ClassName() + " 找不到第 " + std::to_string(index) + " 行");
}

}  // namespace Zanvo
