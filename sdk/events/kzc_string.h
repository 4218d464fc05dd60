// KZCString: the fixed texts of analytics: level topics, progress marks and quit reasons. A value travels as
// its member's name.
#pragma once

#include <cstdint>
#include <string_view>

namespace Kuzo {

enum class KZCString : int32_t {
    lvTopic_mainGame = 0,
    lvTopic_randomDeal = 1,
    lvTopic_dailyChallenge_1 = 2,
    lvTopic_dailyChallenge_2 = 3,
    lvTopic_dailyChallenge_3 = 4,
    lvTopic_event = 5,
    skin = 6,
    lvNode_startNewgame = 7,
    lvNode_rePlay = 8,
    lvNode_home = 9,
    survey = 10,
    process_ask = 11,
    process_eventTimes = 12,
    process_openPush = 13,
    process_openApp = 14,
    process_novice_tutorial = 15,
    process_novice_pass1 = 16,
    process_novice_pass2 = 17,
};

// The member's name ("lvTopic_event"); empty for a value that is not a member.
std::string_view NameOf(KZCString text);

}  // namespace Kuzo
