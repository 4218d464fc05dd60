// KZUCallback: the listener registry of host callbacks. Each code has an ordered list of handlers; the
// registry's dispatch, subscribed to KuzoSDK's callback event once, calls the handlers of a callback's code
// in list order. Handlers may change the registry while it dispatches: one appended to the list being walked
// is called in the same walk; dropping the list (or replacing it with AddOneListener) does not stop the walk
// over the list already taken, and a handler added to a new list waits for the next callback of its code.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/base/kz_singleton.h"

namespace Kuzo {

using KZCallbackHandle = std::function<void(const std::string& msg)>;

class KZUCallback : public KZSingleton<KZUCallback> {
public:
    // Subscribes the dispatch to KuzoSDK's callback event.
    void Init();
    void AddListener(int32_t type, KZCallbackHandle handle);
    void AddOneListener(int32_t type, KZCallbackHandle handle);
    void RemoveListener(int32_t type);
    // Handlers of the code, 0 when it has none.
    int ListenerCount(int32_t type) const;

    // Calls every handler of the code; one that throws is logged and the walk goes on.
    void CallBack(int32_t type, const std::string& msg);

private:
    using List = std::vector<KZCallbackHandle>;
    std::map<int32_t, std::shared_ptr<List>> m_Dic;
};

}  // namespace Kuzo
