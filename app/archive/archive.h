// Archive: the game's save root, the archive module with every saved record of the game, written and read as
// one JSON text (the module's own keys first, then these records in declaration order). On the first start
// of a fresh archive it fetches the older app's preferences once, for the records' importers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "app/archive/cocos_tool.h"
#include "app/records/activity_data_dict.h"
#include "app/records/card_style_data_dict.h"
#include "app/records/daily_challenge_data.h"
#include "app/records/daily_reward_archive_data.h"
#include "app/records/game_difficulty_data.h"
#include "app/records/game_play_data.h"
#include "app/records/game_play_record.h"
#include "app/records/item_data.h"
#include "app/records/level_exp_data.h"
#include "app/records/play_guide_data.h"
#include "app/records/player_data.h"
#include "app/records/puzzle_activity_data.h"
#include "engine/json/record.h"
#include "framework/archive/z_archive_module.h"

namespace solitaire {

class Archive : public Zanvo::ZArchiveModule {
public:
    // Default game name and save server.
    Archive();

    // Starts the records in their fixed order, after the older-app import check.
    void ZStart() override;
    // True for a first-time player, who then gets automatic collection and the tutorial.
    bool IsFirstPlay();

    // The records; never replaced.
    const std::shared_ptr<solitaire::CardBackStyleDataDict>& cardBackStyleDataDict() const {
        return _cardBackStyleDataDict;
    }
    const std::shared_ptr<solitaire::CardFrontStyleDataDict>& cardFrontStyleDataDict() const {
        return _cardFrontStyleDataDict;
    }
    const std::shared_ptr<solitaire::GameBgDataDict>& GameBgDataDict() const { return _gameBgDataDict; }
    const std::shared_ptr<solitaire::GamePlayData>& mainGamePlayData() const { return _mainGamePlayData; }
    const std::shared_ptr<solitaire::GamePlayData>& dailyGamePlayData() const { return _dailyGamePlayData; }
    const std::shared_ptr<solitaire::GamePlayData>& puzzleGamePlayData() const { return _puzzleGamePlayData; }
    const std::shared_ptr<solitaire::PlayerData>& playerData() const { return _playerData; }
    const std::shared_ptr<solitaire::GamePlayRecord>& GamePlayRecord() const { return _gamePlayRecord; }
    const std::shared_ptr<solitaire::ItemDataDict>& ItemDict() const { return _itemDict; }
    const std::shared_ptr<solitaire::DailyChallengeData>& DailyChallengeData() const {
        return _dailyChallengeData;
    }
    const std::shared_ptr<solitaire::DailyRewardArchiveData>& DailyRewardArchiveData() const {
        return _dailyRewardArchiveData;
    }
    const std::shared_ptr<solitaire::PuzzleActivityData>& PuzzleActivityData() const {
        return _puzzleActivityData;
    }
    const std::shared_ptr<solitaire::ActivityDataDict>& ActivityDataDict() const { return _activityDataDict; }
    const std::shared_ptr<solitaire::PlayGuideData>& NewGuideData() const { return _newGuideData; }
    const std::shared_ptr<solitaire::LevelExpData>& GameLevelData() const { return _levelExpData; }
    const std::shared_ptr<solitaire::GameDifficultyData>& GameDifficultyData() const {
        return _gameDifficultyData;
    }

    // True once this run fetched a non-empty older-app text; the importers act only then.
    bool syncCocosData() const { return _syncCocosData; }
    const std::string& cocosPrefDataStr() const { return _cocosPrefDataStr; }
    // The older app's pairs; a key given twice keeps its last value.
    std::unordered_map<std::string, std::string> cocosPrefDict;

    // The older app's value under a key (or a key's start completed by the caller), or null.
    const std::string* CocosValue(const std::string& key) const;
    const std::string* CocosValue(CocosTool::ECocosKey key) const {
        return CocosValue(CocosTool::KeyName(key));
    }
    // Number and flag texts as the older app wrote them: an optionally signed 32-bit integer; true or
    // false in any letter case. Surrounding blanks are allowed. False when the text is neither.
    static bool TryParseInt(const std::string& text, int32_t& out);
    static bool TryParseBool(const std::string& text, bool& out);

    ENGINE_RECORD_DERIVED(Zanvo::ZArchiveModule, _cardBackStyleDataDict, _cardFrontStyleDataDict,
                          _gameBgDataDict, _mainGamePlayData, _dailyGamePlayData, _puzzleGamePlayData,
                          _playerData, _gamePlayRecord, _itemDict, _dailyChallengeData,
                          _dailyRewardArchiveData, _puzzleActivityData, _activityDataDict, _newGuideData,
                          _levelExpData, _gameDifficultyData)

protected:
    engine::json::Json ArchiveJson() const override;

private:
    void CheckCocosImport();

    std::shared_ptr<solitaire::CardBackStyleDataDict> _cardBackStyleDataDict;
    std::shared_ptr<solitaire::CardFrontStyleDataDict> _cardFrontStyleDataDict;
    std::shared_ptr<solitaire::GameBgDataDict> _gameBgDataDict;
    std::shared_ptr<solitaire::GamePlayData> _mainGamePlayData;
    std::shared_ptr<solitaire::GamePlayData> _dailyGamePlayData;
    std::shared_ptr<solitaire::GamePlayData> _puzzleGamePlayData;
    std::shared_ptr<solitaire::PlayerData> _playerData;
    std::shared_ptr<solitaire::GamePlayRecord> _gamePlayRecord;
    std::shared_ptr<solitaire::ItemDataDict> _itemDict;
    std::shared_ptr<solitaire::DailyChallengeData> _dailyChallengeData;
    std::shared_ptr<solitaire::DailyRewardArchiveData> _dailyRewardArchiveData;
    std::shared_ptr<solitaire::PuzzleActivityData> _puzzleActivityData;
    std::shared_ptr<solitaire::ActivityDataDict> _activityDataDict;
    std::shared_ptr<solitaire::PlayGuideData> _newGuideData;
    std::shared_ptr<solitaire::LevelExpData> _levelExpData;
    std::shared_ptr<solitaire::GameDifficultyData> _gameDifficultyData;

    std::string _cocosPrefDataStr;
    bool _syncCocosData = false;
};

}  // namespace solitaire
