// KZOPush: the SDK's local notifications by operations node. The node's rows of the strategy
// configuration's push list say what is shown, with which texts and when; with no configuration loaded the
// list is empty and adding or cancelling a node schedules nothing.
//
// One instance serves the run (Instance()); SetInstance puts another in its place, for tests that record
// what the game asks of it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sdk/facade/kuzo_sdk.h"

namespace Kuzo {

class KZOPush {
public:
    virtual ~KZOPush() = default;

    static KZOPush& Instance();
    // Null puts the SDK's own back.
    static void SetInstance(std::shared_ptr<KZOPush> push);

    // An empty node is logged and dropped.
    virtual void AddNotific(const std::string& node, int32_t startSeconds, int32_t intervalSeconds);
    virtual void CancelNotific(const std::string& node);
    // The permission prompt exists on iOS only; elsewhere the answer is "true" at once.
    virtual void PushRequestPermission(DelegateActionClick_Str callback);
};

}  // namespace Kuzo
