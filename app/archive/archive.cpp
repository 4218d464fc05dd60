/*
 * Creates the saved records, starts them and takes over an older app's preferences. A start runs
 * the base module first, then fetches the older text and splits it into cocosPrefDict, and only
 * then starts the records, so their importers find the pairs and the syncCocosData flag ready. The
 * map keeps values as raw text; CocosValue looks them up, and the TryParse functions turn such
 * text into numbers and flags.
 */
#include "app/archive/archive.h"

#include <cctype>
#include <charconv>
#include <string_view>

#include "engine/core/log.h"
#include "framework/core/z_logic.h"

namespace solitaire {
namespace {

// The result is a view into the caller's text, so that text must outlive it. Blank-only text gives
// an empty view.
std::string_view Trimmed(std::string_view text) {
    // The cast matters because std::isspace is undefined for negative char values, which bytes
    // above 0x7F can be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

}  // namespace

// Records are made before a save is read, so the getters have objects to return from the
// beginning. Main, daily and puzzle play each get a GamePlayData of their own.
Archive::Archive()
    : ZArchiveModule("", ""),
      _cardBackStyleDataDict(Zanvo::Make<solitaire::CardBackStyleDataDict>()),
      _cardFrontStyleDataDict(Zanvo::Make<solitaire::CardFrontStyleDataDict>()),
      _gameBgDataDict(Zanvo::Make<solitaire::GameBgDataDict>()),
      _mainGamePlayData(std::make_shared<GamePlayData>()),
      _dailyGamePlayData(std::make_shared<GamePlayData>()),
      _puzzleGamePlayData(std::make_shared<GamePlayData>()),
      _playerData(std::make_shared<PlayerData>()),
      _gamePlayRecord(std::make_shared<solitaire::GamePlayRecord>()),
      _itemDict(Zanvo::Make<ItemDataDict>()),
      _dailyChallengeData(std::make_shared<solitaire::DailyChallengeData>()),
      _dailyRewardArchiveData(std::make_shared<solitaire::DailyRewardArchiveData>()),
      _puzzleActivityData(std::make_shared<solitaire::PuzzleActivityData>()),
      _activityDataDict(Zanvo::Make<solitaire::ActivityDataDict>()),
      _newGuideData(std::make_shared<PlayGuideData>()),
      _levelExpData(std::make_shared<LevelExpData>()),
      _gameDifficultyData(std::make_shared<solitaire::GameDifficultyData>()) {}

engine::json::Json Archive::ArchiveJson() const {
    return engine::json::ToJson(*this);
}

void Archive::ZStart() {
    ZArchiveModule::ZStart();
    // Must come before the record starts below, because their importers look at the flag and pairs
    // it sets.
    CheckCocosImport();
    // Each record starts on its own: one that fails leaves the others' starts to run.
    auto step = [](const char* what, auto&& start) { engine::Guard(what, start); };
    step("ItemDict.ZStart", [&] { _itemDict->ZStart(); });
    step("cardBackStyleDataDict.ZStart", [&] { _cardBackStyleDataDict->ZStart(); });
    step("cardFrontStyleDataDict.ZStart", [&] { _cardFrontStyleDataDict->ZStart(); });
    step("GameBgDataDict.ZStart", [&] { _gameBgDataDict->ZStart(); });
    step("GamePlayRecord.Start", [&] { _gamePlayRecord->Start(); });
    step("playerData.ZStart", [&] { _playerData->ZStart(); });
    step("ActivityDataDict.ZStart", [&] { _activityDataDict->ZStart(); });
    step("DailyChallengeData.Start", [&] { _dailyChallengeData->Start(); });
    step("GameLevelData.ZStart", [&] { _levelExpData->ZStart(); });
    step("GameDifficultyData.Start", [&] { _gameDifficultyData->Start(); });
}

// Leaves the flag false and the map untouched on later launches, without the tool (no scene), or
// when the fetched text is empty.
void Archive::CheckCocosImport() {
    // Only the first start of a fresh archive imports.
    if (launch_count() != 1) return;
    auto tool = CocosTool::instance();
    _cocosPrefDataStr = tool ? tool->GetValue() : std::string();
    if (_cocosPrefDataStr.empty()) return;
    _syncCocosData = true;
    cocosPrefDict.clear();
    // The views cut below point into _cocosPrefDataStr, which must not change during the loop; the
    // map gets copies.
    std::string_view text = _cocosPrefDataStr;
    while (true) {
        size_t end = text.find('\n');
        // On the last line end is npos, and substr then takes the whole rest. A text ending in a
        // newline leaves one empty line, which has no colon and is skipped.
        std::string_view line = text.substr(0, end);
        // Exactly one colon: a key and a value, taken as they are.
        size_t colon = line.find(':');
        // With "a:1\nb:2:3\nc" only a is stored, as "1": the second line has two colons and the
        // third has none.
        if (colon != std::string_view::npos && line.find(':', colon + 1) == std::string_view::npos)
            cocosPrefDict[std::string(line.substr(0, colon))] = std::string(line.substr(colon + 1));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

// Not a plain query: a true answer also writes to the player and guide records. It needs both a
// first launch on the current version and a total play count of zero.
bool Archive::IsFirstPlay() {
    if (firstLaunchVersion() != CurrentAppVersion() || _gamePlayRecord->TotalPlay(true) > 0) return false;
    _playerData->autoCollect(true);
    _newGuideData->HasPassGuide().value(false);
    return true;
}

const std::string* Archive::CocosValue(const std::string& key) const {
    auto it = cocosPrefDict.find(key);
    return it == cocosPrefDict.end() ? nullptr : &it->second;
}

// Writes out only on success, so a caller's default survives bad text. " +12 " gives 12, while
// "12a", "+-5", empty text and 2147483648 are refused.
bool Archive::TryParseInt(const std::string& text, int32_t& out) {
    std::string_view digits = Trimmed(text);
    // std::from_chars takes a minus but no plus, so the plus is removed here; the check after it
    // keeps "+-5" from passing as -5.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (digits.empty() || digits.front() == '-') return false;
    }
    int32_t value = 0;
    auto res = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Stopping before the end means trailing characters, so a partly read number is refused too.
    if (res.ec != std::errc() || res.ptr != digits.data() + digits.size()) return false;
    out = value;
    return true;
}

bool Archive::TryParseBool(const std::string& text, bool& out) {
    std::string_view word = Trimmed(text);
    // Only the word is lower-cased, so expected has to be given in lower case.
    auto is = [&](std::string_view expected) {
        if (word.size() != expected.size()) return false;
        for (size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(word[i])) != expected[i]) return false;
        return true;
    };
    if (is("true")) {
        out = true;
        return true;
    }
    if (is("false")) {
        out = false;
        return true;
    }
    return false;
}

}  // namespace solitaire
