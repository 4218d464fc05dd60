/*
 * Tags a resource report with the level topic of the current game mode and passes it to KZDEvent.
 * The enum overloads turn their arguments into name texts and call the text overloads, so tagging
 * and sending happen in one place for gains and in one for uses. WithLvTopic decides whether a
 * report goes out: an empty optional stops it before KZDEvent is reached.
 */
#include "sdk/game/resource_event.h"

#include <optional>

#include "framework/entry/z.h"
#include "game/data/game_play_module.h"
#include "sdk/base/kz_log.h"
#include "sdk/events/kzd_event.h"

namespace Kuzo {
namespace {

using solitaire::EGameMode;

// The caller's extra keys with the level topic added; none when they hold one already.
std::optional<KZHashtable> WithLvTopic(const KZHashtable* extraSets) {
    // A null pointer starts from an empty table, so such a report still carries the topic.
    KZHashtable tagged = extraSets ? *extraSets : KZHashtable{};
    if (tagged.ContainsKey("lvTopic")) {
        KZLog::Log_Error(" a resource report's extra keys hold \"lvTopic\" already; nothing is sent");
        return std::nullopt;
    }
    tagged.Set("lvTopic", std::string(NameOf(ResourceEvent::GetLvTopic())));
    return tagged;
}

}  // namespace

KZCString ResourceEvent::GetLvTopic() {
    auto module = Zanvo::Z::Module<solitaire::GamePlayModule>();
    // Without a module the mode counts as Main_Winning, which has no case here and so gets the
    // main game's topic.
    switch (module ? module->GetCurrentGameMode() : EGameMode::Main_Winning) {
        case EGameMode::Daily_Easy:
            return KZCString::lvTopic_dailyChallenge_1;
        case EGameMode::Daily_Medium:
            return KZCString::lvTopic_dailyChallenge_2;
        case EGameMode::Daily_Hard:
            return KZCString::lvTopic_dailyChallenge_3;
        case EGameMode::PuzzleActivity:
            return KZCString::lvTopic_event;
        default:
            return KZCString::lvTopic_mainGame;
    }
}

void ResourceEvent::CommonResGet(KZCResType resType, KZCResGetFrom resNode, int32_t resValue,
                                 int32_t resStock, const KZHashtable* extraSets) {
    TopicResGet(std::string(NameOf(resType)), std::string(NameOf(resNode)), resValue, resStock, extraSets);
}

void ResourceEvent::TopicResGet(const std::string& resType, const std::string& resNode, int32_t resValue,
                                int32_t resStock, const KZHashtable* extraSets) {
    // The pointer handed to resGet is valid only during the call, since tagged ends with this if
    // statement.
    if (auto tagged = WithLvTopic(extraSets))
        KZDEvent::Instance().resGet(resType, resNode, resValue, resStock, &*tagged);
}

void ResourceEvent::CommonResUse(KZCResType resType, KZCResUseTo resNode, int32_t resValue, int32_t resStock,
                                 const KZHashtable* extraSets) {
    CommonResUse(std::string(NameOf(resType)), std::string(NameOf(resNode)), resValue, resStock, extraSets);
}

void ResourceEvent::CommonResUse(const std::string& resType, const std::string& resNode, int32_t resValue,
                                 int32_t resStock, const KZHashtable* extraSets) {
    if (auto tagged = WithLvTopic(extraSets))
        KZDEvent::Instance().resUse(resType, resNode, resValue, resStock, &*tagged);
}

}  // namespace Kuzo
