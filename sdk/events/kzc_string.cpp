/*
 * Maps each fixed analytics text to its member name by table position.
 */
#include "sdk/events/kzc_string.h"

#include "sdk/base/kz_enum_names.h"

namespace Kuzo {

std::string_view NameOf(KZCString text) {
    // Entries stand at their enum value: lvNode_home is 9 and sits at index 9. These texts are
    // sent in events, so rewording one changes the reported data.
    static constexpr std::array<std::string_view, 18> kNames = {
        "lvTopic_mainGame",
        "lvTopic_randomDeal",
        "lvTopic_dailyChallenge_1",
        "lvTopic_dailyChallenge_2",
        "lvTopic_dailyChallenge_3",
        "lvTopic_event",
        "skin",
        "lvNode_startNewgame",
        "lvNode_rePlay",
        "lvNode_home",
        "survey",
        "process_ask",
        "process_eventTimes",
        "process_openPush",
        "process_openApp",
        "process_novice_tutorial",
        "process_novice_pass1",
        "process_novice_pass2",
    };
    return NameAt(kNames, text);
}

}  // namespace Kuzo
