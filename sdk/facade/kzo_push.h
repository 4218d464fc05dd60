// KZOPush: the SDK's local notifications by operations node. The node's rows of the strategy
// configuration's push list say what is shown, with which texts and when: the permission is asked first,
// a one-off row ("NO") is not scheduled for the night, the row's group is cleared, and the texts for the
// device language are handed to the host. With no configuration loaded the list is empty and adding or
// cancelling a node schedules nothing. Every refusal is a log line of tag Push.
//
// One instance serves the run (Instance()); SetInstance puts another in its place, for tests that record
// what the game asks of it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "sdk/facade/kuzo_sdk.h"

namespace Kuzo {

struct KZOPSPushModel;

class KZOPush {
public:
    virtual ~KZOPush() = default;

    static KZOPush& Instance();
    // Null puts the SDK's own back.
    static void SetInstance(std::shared_ptr<KZOPush> push);

    // An empty node is logged and dropped.
    virtual void AddNotific(const std::string& node, int32_t startSeconds, int32_t intervalSeconds);
    virtual void CancelNotific(const std::string& node);
    // Whether notifications are allowed; yes at once in editor emulation.
    virtual void PushCheckNotific(DelegateActionClick callback);
    // The permission prompt exists on iOS only; elsewhere the answer is "true" at once.
    virtual void PushRequestPermission(DelegateActionClick_Str callback);

    void RemoveGroupNotific(const std::string& group);
    // Validates and sends one notification; false when refused.
    bool StartAddNotific(int32_t noticeId, const std::string& title, const std::string& body,
                         int32_t fireDate, int32_t triggerOffset, bool repeats);
    void SetNotific(int32_t noticeId, bool isAdd);
    // The row's "title" and "text" for the device language.
    std::map<std::string, std::string> GetPushListInfo(const KZOPSPushModel& row);

    // The earliest hour of the day at which a one-off notification may be shown.
    static constexpr int32_t kMorningHour = 8;
    // A repeating notification fires and repeats at intervals above this many seconds.
    static constexpr int32_t kMinRepeatSeconds = 60;

private:
    void AddAllowed(const std::string& node, int32_t startSeconds, int32_t intervalSeconds);
    void Remove(const KZOPSPushModel& row);
};

}  // namespace Kuzo
