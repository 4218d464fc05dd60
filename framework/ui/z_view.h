// ZView: the base of the view components that hold the UI elements of a panel's or an item's template for
// its code (fields set in the template, by child path). ZViewMarker carries the authoring data from which
// such a view is made; the run time does not read it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace Zanvo {

class ZView : public engine::Behaviour {};

class ZViewMarker : public engine::Component {
public:
    std::string className;
    // The type names of the components chosen on the object.
    std::vector<std::string> selComponents;
    bool includeChildren = true;
    std::vector<std::string> fieldNameList;
    std::vector<engine::Ref<engine::GameObject>> fieldValueList;

    ENGINE_FIELDS(className, selComponents, includeChildren, fieldNameList, fieldValueList)
};

}  // namespace Zanvo
