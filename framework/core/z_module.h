// ZModule: a logic object that the entry object registers by type. Besides its drive list it keeps a registry
// of logic objects by their exact run-time type; registering does not drive or start an object.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/core/z_logic.h"

namespace Zanvo {

class ZModule : public ZLogic {
public:
    // Destroys the registered objects front first, then the drive list.
    void ZDestroy() override;

    // Registers logic under its exact type. False for null or an object already registered.
    virtual bool AddLogic(const ZLogicPtr& logic);

    // The first object registered under t or, unless accurate, under the first registered subtype of t.
    ZLogicPtr GetLogic(const ZType& t, bool accurate) const;
    template <class T>
    std::shared_ptr<T> GetLogic(bool accurate) const {
        return std::dynamic_pointer_cast<T>(GetLogic(ZType::Of<T>(), accurate));
    }

protected:
    std::vector<ZType> _logicTypeList;
    std::unordered_map<ZType, std::vector<ZLogicPtr>> _type2LogicListDict;
    std::vector<ZLogicPtr> _allLogicList;
};

}  // namespace Zanvo
