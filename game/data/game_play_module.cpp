/*
 * Answers the mode-dependent questions from two sources: the sheet rows that ZStart stores by
 * mode, and the player's settings in the archive. ZStart has to run before the getters can see
 * either, and InitGame before EnterGame, which otherwise logs an error and does nothing. Where the
 * controller, the archive or a row is absent, the getters fall back to a default.
 */
#include "game/data/game_play_module.h"

#include "app/archive/archive.h"
#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"
#include "game/data/game_mode_extend.h"
#include "game/flow/game_play_manager.h"

namespace solitaire {

void GamePlayModule::ZStart() {
    ZModule::ZStart();
    _archive = Zanvo::Z::ArchiveModule<Archive>();
    if (auto sheet = Zanvo::Z::SheetData<Zanvo::GameModeSettingSheetData>())
        for (const auto& row : sheet->rows()) {
            if (!row) continue;
            // Sheet keys are the mode's enum value plus 100, so key 101 describes the mode with
            // value 1. Renumbering EGameMode would silently attach the rows to other modes.
            auto mode = static_cast<EGameMode>(row->key - 100);
            if (_modeSettingDict.Contains(mode))
                Zanvo::Z::LogError("[GamePlayModule] GameModeSetting: a second row for " + NameOf(mode) +
                                   " (key " + std::to_string(row->key) + "), the first row is kept");
            else
                _modeSettingDict.Emplace(mode, row);
        }
    BuildDealTables();
}

void GamePlayModule::ZDestroy() {
    ZModule::ZDestroy();
    _modeSettingDict.Clear();
    ClearDealTables();
    _playManager = nullptr;
}

void GamePlayModule::InitGame() {
    // A second call must not put another controller on the drive list. ZDestroy resets the
    // pointer, so a later InitGame makes a new one.
    if (_playManager) return;
    _playManager = Zanvo::Make<GamePlayManager>();
    AddToDirveList(_playManager);
}

void GamePlayModule::EnterGame(EGameMode mode, bool fromEntry) {
    auto entry = Zanvo::ZEntry::instance();
    if (!_playManager || !entry) {
        Zanvo::Z::LogError("[GamePlayModule] EnterGame before the controller or the entry object exists");
        return;
    }
    entry->StartRoutine(_playManager->CheckCanEnterGame(mode, fromEntry));
}

void GamePlayModule::QuitGame() {
    if (_playManager) _playManager->QuitGame(true);
}

bool GamePlayModule::inGaming() const {
    return _playManager && _playManager->isActiveState();
}

EGameMode GamePlayModule::GetCurrentGameMode() const {
    return _playManager ? _playManager->gameMode() : EGameMode::Main_Winning;
}

std::shared_ptr<Zanvo::GameModeSettingRowData> GamePlayModule::ModeRow(EGameMode mode) const {
    const auto* row = _modeSettingDict.Find(mode);
    return row ? *row : nullptr;
}

int32_t GamePlayModule::GetDrawCount(EGameMode mode) const {
    // The tutorial's script is written for one card per click.
    if (mode == EGameMode::NewGuide) return 1;
    // The numeric value of EDrawType is used directly as the card count, so the enum's values must
    // stay equal to the counts they name.
    auto preference = [&] {
        return static_cast<int32_t>(_archive ? _archive->playerData()->DrawType() : EDrawType::One);
    };
    if (auto row = ModeRow(mode)) return row->draw > 0 ? row->draw : preference();
    return mode == EGameMode::PuzzleActivity ? 1 : preference();
}

bool GamePlayModule::CheckCanHint(EGameMode mode) const {
    auto row = ModeRow(mode);
    if (!row || row->hint > 0) return true;
    if (row->hint < 0) return false;
    return _archive ? _archive->playerData()->Hint() : true;
}

int32_t GamePlayModule::GetRewardCoin(EGameMode mode) const {
    // These modes are settled before the sheet is consulted, so a reward entered in their rows has
    // no effect.
    switch (mode) {
        case EGameMode::Main_Random:
        case EGameMode::Main_Winning:
        case EGameMode::PuzzleActivity:
            return 10;
        case EGameMode::NewGuide:
            return 0;
        default:
            break;
    }
    if (auto row = ModeRow(mode)) return row->reward;
    Zanvo::Z::LogError("[GamePlayModule] [GetRewardCoin] 未配置的类型: " + NameOf(mode));
    return 0;
}

EGameScoreMode GamePlayModule::GetScoreMode(EGameMode mode) const {
    if (!GameModeExtend::IsMain(mode) || !_archive) return EGameScoreMode::Normal;
    return _archive->playerData()->gameScoreMode();
}

Kuzo::KZCResUseTo GamePlayModule::GetCurrentUseTo() const {
    EGameMode mode = GetCurrentGameMode();
    if (GameModeExtend::IsDailyChallenge(mode)) return Kuzo::KZCResUseTo::dailyChallenge;
    if (GameModeExtend::IsPuzzleActivity(mode)) return Kuzo::KZCResUseTo::eventUse;
    return Kuzo::KZCResUseTo::level;
}

bool GamePlayModule::IsInNewPlayerLayout() const {
    if (!_playManager || !_archive) return false;
    auto player = _archive->playerData();
    // With five rows in the new player's sheet, totals 0 to 4 qualify and 5 does not. An unloaded
    // sheet counts as 0 rows, which makes the answer false.
    return player->FirstPlayer() && GameModeExtend::IsMain(_playManager->gameMode()) &&
           !GameModeExtend::IsVegasScoreMode(player->gameScoreMode()) &&
           _archive->GamePlayRecord()->TotalPlay(true) < NewPlayerRowCount();
}

}  // namespace solitaire
