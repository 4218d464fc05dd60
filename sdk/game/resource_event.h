// ResourceEvent: resource gains and uses as the game reports them, tagged with the level topic of the game
// being played ("lvTopic"), sent as the analytics events "resGet" and "resUse".
#pragma once

#include <cstdint>
#include <string>

#include "sdk/base/kz_hashtable.h"
#include "sdk/events/kzc_res_type.h"
#include "sdk/events/kzc_string.h"

namespace Kuzo {

class ResourceEvent {
public:
    ResourceEvent() = delete;

    // The topic of the current game mode: the daily levels and the puzzle event have their own, every other
    // mode (and no game) is the main game.
    static KZCString GetLvTopic();

    // extraSets may be null; one that holds "lvTopic" already is the caller's error (logged, nothing sent).
    static void CommonResGet(KZCResType resType, KZCResGetFrom resNode, int32_t resValue, int32_t resStock,
                             const KZHashtable* extraSets = nullptr);
    // A gain named by texts (theme unlocks).
    static void TopicResGet(const std::string& resType, const std::string& resNode, int32_t resValue,
                            int32_t resStock, const KZHashtable* extraSets = nullptr);
    static void CommonResUse(KZCResType resType, KZCResUseTo resNode, int32_t resValue, int32_t resStock,
                             const KZHashtable* extraSets = nullptr);
    // A use named by texts.
    static void CommonResUse(const std::string& resType, const std::string& resNode, int32_t resValue,
                             int32_t resStock, const KZHashtable* extraSets = nullptr);
};

}  // namespace Kuzo
