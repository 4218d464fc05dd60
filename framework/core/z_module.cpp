/*
 * Keeps a module's registered logic objects in three containers that must change together. The
 * type list records the order in which types first appeared, the dictionary groups objects by
 * exact type, and the flat list gives the order of destruction.
 */
#include "framework/core/z_module.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Zanvo {

bool ZModule::AddLogic(const ZLogicPtr& logic) {
    if (!logic) return false;
    ZType type = logic->GetZType();
    if (std::find(_logicTypeList.begin(), _logicTypeList.end(), type) == _logicTypeList.end())
        _logicTypeList.push_back(type);
    auto& list = _type2LogicListDict[type];
    if (std::find(list.begin(), list.end(), logic) != list.end()) return false;
    list.push_back(logic);
    _allLogicList.push_back(logic);
    return true;
}

ZLogicPtr ZModule::GetLogic(const ZType& t, bool accurate) const {
    ZType chosen;
    // An exact match wins even when a subtype was registered earlier; only without one does the
    // search take the first registered type that derives from t.
    if (std::find(_logicTypeList.begin(), _logicTypeList.end(), t) != _logicTypeList.end()) {
        chosen = t;
    } else if (accurate) {
        return nullptr;
    } else {
        auto it = std::find_if(_logicTypeList.begin(), _logicTypeList.end(),
                               [&](const ZType& registered) { return registered.Is(t); });
        if (it == _logicTypeList.end()) return nullptr;
        chosen = *it;
    }
    auto found = _type2LogicListDict.find(chosen);
    if (found == _type2LogicListDict.end() || found->second.empty()) return nullptr;
    return found->second.front();
}

void ZModule::ZDestroy() {
    // On a second call the registry is skipped, but the base still runs and logs the repeated
    // destruction.
    if (!_isDestroyed) {
        // A destroyed object may register more; the loop takes those too.
        while (!_allLogicList.empty()) {
            // A copy, so the object outlives its own removal from the list. If it is also on the
            // drive list, the base finds it destroyed and passes over it.
            ZLogicPtr logic = _allLogicList.front();
            if (logic && !logic->isDestroyed())
                engine::Guard([&] { return "ZDestroy of " + logic->GetZType().FullName(); },
                              [&] { logic->ZDestroy(); });
            _allLogicList.erase(_allLogicList.begin());
        }
        _logicTypeList.clear();
        _type2LogicListDict.clear();
    }
    ZLogic::ZDestroy();
}

}  // namespace Zanvo
