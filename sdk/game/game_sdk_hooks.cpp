/*
 * Connects the game's resource and progress notices to the SDK's event reporting.
 * InstallGameSdkHooks puts one object in place for notices with typed arguments and three
 * functions for those that use names. They hold no state: each converts its arguments where needed
 * and passes them on to ResourceEvent or KZDEvent.
 */
#include "sdk/game/game_sdk_hooks.h"

#include <memory>

#include "app/records/theme_hooks.h"
#include "app/utilities/i_resource_event.h"
#include "sdk/base/kz_log.h"
#include "sdk/events/kzd_event.h"
#include "sdk/game/resource_event.h"

namespace Kuzo {
namespace {

KZHashtable ToTable(const solitaire::IResourceEvent::ExtraSets& extraSets) {
    KZHashtable table;
    for (const auto& [key, value] : extraSets)
        table.Set(key, value);
    return table;
}

class ResourceReporter final : public solitaire::IResourceEvent {
public:
    void CommonResGet(KZCResType resType, KZCResGetFrom resNode, int32_t resValue, int32_t resStock,
                      ExtraSets extraSets) override {
        // The table lives only for this call, so the pointer passed on must not be kept
        // afterwards.
        KZHashtable table = ToTable(extraSets);
        ResourceEvent::CommonResGet(resType, resNode, resValue, resStock, &table);
    }
    void CommonResUse(KZCResType resType, KZCResUseTo resNode, int32_t resValue, int32_t resStock,
                      ExtraSets extraSets) override {
        KZHashtable table = ToTable(extraSets);
        ResourceEvent::CommonResUse(resType, resNode, resValue, resStock, &table);
    }
};

// The progress mark of that name; none for a name that is not one.
std::optional<KZCString> ProcessNode(const std::string& name) {
    // Tries the enum values from 0 upwards and stops at the first without a name. The values must
    // therefore follow each other without a gap, or the names behind the gap would not be found.
    // An empty name matches nothing, as the loop ends before comparing it.
    for (int32_t i = 0; !NameOf(static_cast<KZCString>(i)).empty(); ++i)
        if (NameOf(static_cast<KZCString>(i)) == name) return static_cast<KZCString>(i);
    return std::nullopt;
}

}  // namespace

void InstallGameSdkHooks() {
    using solitaire::ThemeHooks;
    solitaire::IResourceEvent::Install(std::make_shared<ResourceReporter>());
    ThemeHooks::CommonResUse = [](const std::string& resType, const std::string& useTo, int32_t value,
                                  int32_t stock) {
        ResourceEvent::CommonResUse(resType, useTo, value, stock);
    };
    ThemeHooks::TopicResGet = [](const std::string& resource, const std::string& getFrom, int32_t value,
                                 int32_t stock) {
        ResourceEvent::TopicResGet(resource, getFrom, value, stock);
    };
    ThemeHooks::ProcessOn = [](const std::string& name, const std::string& text) {
        // A name that matches no mark is logged and dropped, so a misspelt one shows up in the log
        // and not as an event.
        if (auto node = ProcessNode(name))
            KZDEvent::Instance().processOn(*node, text);
        else
            KZLog::Log_Warning(" no progress mark is named " + name);
    };
}

}  // namespace Kuzo
