#include "app/utilities/msg_event_system.h"

#include "framework/entry/z.h"

namespace solitaire {

MsgEventSystem& MsgEventSystem::instance() {
    // Made once on first use; the language guards concurrent first uses.
    static MsgEventSystem bus;
    return bus;
}

void MsgEventSystem::LogFailure(const std::string& payloadType, const std::string& what) {
    Zanvo::Z::LogError("MsgEventSystem.Broadcast<" + payloadType +
                       ">: a handler failed, the broadcast ends: " + what);
}

}  // namespace solitaire
