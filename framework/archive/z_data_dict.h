// ZDataDict<R, S, D>: a saved list of records bound to sheet rows (D derives from ZData<R, S>), in the order
// they were added, with an index from key to the records of that key. The index is built from the list on
// first use (so a collection read from the archive rebuilds it) and then kept in step by AddData and DelData.
// Records compare by instance; several records may share a key.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/json/record.h"
#include "framework/archive/z_data.h"
#include "framework/core/z_logic.h"

namespace Zanvo {

template <class R, class S, class D>
class ZDataDict : public ZLogic {
    static_assert(std::is_base_of_v<ZData<R, S>, D>);

public:
    using DataPtr = std::shared_ptr<D>;
    using Bucket = std::vector<DataPtr>;
    using Dict = std::unordered_map<int32_t, Bucket>;

    // Key to its records, each bucket in list order; no bucket is empty.
    virtual Dict& dict() {
        if (!_dict) {
            _dict = std::make_unique<Dict>();
            for (const auto& data : _dataList)
                if (data) (*_dict)[data->key()].push_back(data);
        }
        return *_dict;
    }

    bool HasData(int32_t key_) {
        auto& index = dict();
        auto it = index.find(key_);
        return it != index.end() && !it->second.empty();
    }
    // The earliest added record of the key, or null.
    DataPtr GetData(int32_t key_) {
        auto& index = dict();
        auto it = index.find(key_);
        return it == index.end() || it->second.empty() ? nullptr : it->second.front();
    }
    // A copy of the list, safe to walk while adding and removing.
    std::vector<DataPtr> GetDatas() const { return _dataList; }

    // True when the record is held afterwards; false for null.
    bool AddData(const DataPtr& addData) {
        if (!addData) return false;
        auto& bucket = dict()[addData->key()];
        if (std::find(bucket.begin(), bucket.end(), addData) != bucket.end()) return true;
        _dataList.push_back(addData);
        bucket.push_back(addData);
        return true;
    }
    // False for null or a record that is not held.
    bool DelData(const DataPtr& delData) {
        if (!delData) return false;
        auto& index = dict();
        auto it = index.find(delData->key());
        if (it == index.end()) return false;
        auto& bucket = it->second;
        auto inBucket = std::find(bucket.begin(), bucket.end(), delData);
        if (inBucket == bucket.end()) return false;
        bucket.erase(inBucket);
        if (bucket.empty()) index.erase(it);
        auto inList = std::find(_dataList.begin(), _dataList.end(), delData);
        if (inList != _dataList.end()) _dataList.erase(inList);
        return true;
    }

    std::vector<DataPtr> _dataList;

    ENGINE_RECORD(_dataList)

protected:
    ZDataDict() = default;

private:
    std::unique_ptr<Dict> _dict;
};

}  // namespace Zanvo
