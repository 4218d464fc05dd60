// GamePlayManager: entering a game, dealing a layout with its animation, readiness, replay and new layout,
// and the saved game (writing the position, resuming it).
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <set>

#include "app/archive/archive.h"
#include "app/notifications/notific_module.h"
#include "app/records/game_play_data.h"
#include "app/records/game_play_record.h"
#include "app/records/i_daily_challenge_module.h"
#include "app/records/i_puzzle_activity_module.h"
#include "app/records/play_guide_data.h"
#include "app/records/player_data.h"
#include "app/tables/level_layout_sheet_data.h"
#include "app/utilities/list_extend.h"
#include "engine/core/random.h"
#include "engine/device/device.h"
#include "engine/tween/tweens.h"
#include "framework/audio/z_audio_module.h"
#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"
#include "game/cards/card.h"
#include "game/data/game_mode_extend.h"
#include "game/data/game_play_module.h"
#include "game/desk/game_desk.h"
#include "game/flow/game_play_manager.h"
#include "game/flow/game_screens.h"
#include "game/piles/card_collect_slot.h"
#include "game/piles/card_deck_slot.h"
#include "game/piles/card_draw_slot.h"
#include "game/piles/card_site_slot.h"
#include "game/rules/klondike_position.h"
#include "sdk/facade/kuzo_sdk.h"
#include "sdk/operations/kzc_ops_node.h"
#include "sdk/operations/kzops_item.h"
#include "sdk/operations/kzops_node.h"

namespace solitaire {
namespace {

constexpr int kDealSound = 200007;
// The operations node asked at every readiness: the rating prompt.
const std::string kRateNode(Kuzo::NameOf(Kuzo::KZCOPSNode::pop_lvStart));
// Passed to AdNgsShow on both ways into a game: EnterGame uses it when it resumes a saved
// position, LoadByLayout when it deals.
constexpr const char* kStartNode = "n_lvStartgame";

// Readable state name for the log. The switch has no default, so a value outside the enumerators
// falls through to the last line and is logged as its number.
std::string StateName(GamePlayManager::EGameState state) {
    using S = GamePlayManager::EGameState;
    switch (state) {
        case S::NULL_:
            return "NULL";
        case S::Loading:
            return "Loading";
        case S::UnActive:
            return "UnActive";
        case S::WinAnim:
            return "WinAnim";
        case S::Win:
            return "Win";
        case S::Pause:
            return "Pause";
        case S::Active:
            return "Active";
        case S::Ready:
            return "Ready";
        case S::Play:
            return "Play";
    }
    return std::to_string(static_cast<int32_t>(state));
}

}  // namespace

// --- entering

engine::Routine GamePlayManager::CheckCanEnterGame(EGameMode mode, bool fromEntry) {
    Zanvo::Z::LogWarning("CheckCanEnterGame mode == " + NameOf(mode));
    // The coroutine can outlive the manager, so it holds a weak pointer and locks it at each use.
    // A captured this could dangle while the wait is pending.
    std::weak_ptr<ZLogic> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<GamePlayManager>(weak.lock()); };
    // The wait also ends when the manager is gone. Without the !m test a destroyed manager would
    // keep this routine waiting for ever.
    engine::WaitUntil loaded{[self] {
        auto m = self();
        return !m || (m->_state != EGameState::Loading && m->_state != EGameState::NULL_);
    }};
    co_await std::move(loaded);
    auto m = self();
    if (!m || m->isDestroyed()) co_return;
    // The panel decides when to call this, so the callback locks the manager again and checks it.
    // EnterGame then repeats the state test, since the state may have changed since the wait
    // ended.
    auto enter = [self, mode, fromEntry] {
        if (auto target = self(); target && !target->isDestroyed()) target->EnterGame(mode, fromEntry);
    };
    // The panel hook is optional. When none is installed, the game is entered at once.
    if (GameScreens::OpenGamePanel)
        GameScreens::OpenGamePanel(enter);
    else
        enter();
}

// Chooses one of three starts once InitGameData has picked the record: the tutorial while it has
// not been passed, the saved position if it is complete, or a fresh deal. The first two end in
// OnGameReady straight away when they succeed; a fresh deal stays in Loading until its animation
// has ended.
void GamePlayManager::EnterGame(EGameMode mode, bool fromEntry) {
    if (_state == EGameState::Loading || _state == EGameState::NULL_) {
        Zanvo::Z::LogError("Game State Not Ready:" + StateName(_state));
        return;
    }
    _gameMode = mode;
    _history.Clear();
    if (_desk) _desk->EnabelDesk(true);
    // Has to run before the choice below, which reads the _gameplayData and _layoutId set here.
    InitGameData(fromEntry);
    _newGuidData = _archive ? _archive->NewGuideData() : nullptr;
    if (_newGuidData && !_newGuidData->_hasPassGuide.value() && _archive) {
        // InitGameData swaps a layout id of 1 or -1 for one from GetLayout, so equal ids mean the
        // record kept its own layout. A record holding 57 still gives 57 and can be resumed; one
        // holding -1 that was given 12 no longer matches and gets a fresh deal.
        EnterGuide();
    } else if (_gameplayData && _layoutId == _gameplayData->layoutId() && _gameplayData->CardDataValid()) {
        _gameMode = _gameplayData->mode();
        _layoutId = _gameplayData->layoutId();
        // A resumed game has no deal animation: the cards are placed and the table is made ready
        // in the same call. LoadByLayout is not involved, hence the separate AdNgsShow below.
        LoadByData(*_gameplayData);
        OnGameReady();
        Kuzo::KuzoSDK::AdNgsShow(kStartNode);
    } else {
        LoadByLayout(false);
    }
    // Sent for all three starts. After a fresh deal the state is still Loading here, and
    // OnGameReady sends the tip and undo states again.
    SendUITipState();
    SendUIUndoState();
    SendUIDeckPos();
    SendUIBGNeedReLoad(_gameMode);
    engine::Device::Current().SetScreenSleep(engine::ScreenSleep::Never);
    dealNewGuideTip();
}

// Main record for anything that is neither daily nor puzzle, the tutorial included. Null without
// an archive.
std::shared_ptr<GamePlayData> GamePlayManager::RecordOf(EGameMode mode) const {
    if (!_archive) return nullptr;
    if (GameModeExtend::IsDailyChallenge(mode)) return _archive->dailyGamePlayData();
    if (GameModeExtend::IsPuzzleActivity(mode)) return _archive->puzzleGamePlayData();
    return _archive->mainGamePlayData();
}

// Binds the manager to one record and takes mode, layout and scoring from it. A daily or puzzle
// request is honoured only if its record passes the check; otherwise the main record is used and
// _gameMode changes to that record's mode, so callers must read _gameMode afterwards instead of
// relying on the mode they asked for.
void GamePlayManager::InitGameData(bool fromEntry) {
    if (!_archive) return;
    bool needNew = false;
    if (GameModeExtend::IsDailyChallenge(_gameMode) &&
        _archive->dailyGamePlayData()->CheckDailyDataValid(fromEntry, needNew)) {
        _gameplayData = _archive->dailyGamePlayData();
        _gameplayData->_scoreMode = EGameScoreMode::Normal;
        // Clearing comes before the date and the layout id are read, so both are those of the
        // emptied record.
        if (needNew) _gameplayData->Clear();
        if (auto daily = IDailyChallengeModule::Find()) {
            const int64_t saved = _gameplayData->_lastSelectDate;
            // The condition groups as (needNew || saved < 0): a new challenge or a record without
            // a date uses the day now selected, while a running one goes back to the day it was
            // started for.
            daily->ContinueChallenge(needNew || saved < 0 ? daily->selectDate() : engine::DateTime(saved));
        }
    } else if (GameModeExtend::IsPuzzleActivity(_gameMode) &&
               _archive->puzzleGamePlayData()->CheckPuzzleDataValid(fromEntry, needNew)) {
        _gameplayData = _archive->puzzleGamePlayData();
        _gameplayData->_scoreMode = EGameScoreMode::Normal;
        if (needNew) _gameplayData->Clear();
    } else {
        _gameplayData = _archive->mainGamePlayData();
        // Only the main record follows the player's choice of scoring. Daily and puzzle records
        // are set to Normal above.
        _gameplayData->_scoreMode = _playerData->gameScoreMode();
        _gameMode = _gameplayData->mode();
    }
    _layoutId = _gameplayData->layoutId();
    // 1 and -1 are the two ids that ask the module for a layout. Without the module the id stays
    // as it is, and LoadByLayout deals with it if no usable row exists.
    if (_layoutId == 1 || _layoutId == -1)
        if (auto module = Zanvo::Z::Module<GamePlayModule>())
            _layoutId = module->GetLayout(_gameMode, _layoutId);
    // The score handler and the desk take the mode from the record, so this must follow the
    // branches that set _scoreMode. Otherwise scoring and display would use the mode of the
    // previous game.
    _scoreHandle.InitMode(_gameplayData->scoreMode());
    if (_desk) _desk->SetScoreMode(_gameplayData->scoreMode());
    _collectCombo = 0;
    Zanvo::Z::LogWarning("InitGameData：" + NameOf(_gameMode) + "  layout:" + std::to_string(_layoutId) +
                         " scoreMode:" + NameOf(_gameplayData->scoreMode()));
}

// --- dealing

std::vector<std::vector<int32_t>> GamePlayManager::UsableLayout(int32_t layoutId) {
    // Turns a table row into piles of plain card codes, or returns an empty list if any part of
    // the row is unusable. LoadByLayout treats empty as a call for another layout, so half a
    // layout is never returned.
    auto sheet = Zanvo::Z::SheetData<Zanvo::LevelLayoutSheetData>({}, true);
    auto row = sheet ? sheet->GetRowData(layoutId, true) : nullptr;
    if (!row || row->deskLayout.size() != static_cast<size_t>(rules::kSiteCount)) return {};
    std::vector<std::vector<int32_t>> piles;
    std::set<int32_t> seen;
    for (const auto& list : row->deskLayout) {
        if (list.list.empty()) return {};
        auto& pile = piles.emplace_back();
        for (int32_t code : list.list) {
            // The sign is dropped, since the faces of a new deal are set by OnDealCompleted.
            // Validity and uniqueness are tested on the plain code: -105 counts as 105, and a
            // second 105 or -105 in any pile rejects the whole row.
            int32_t plain = std::abs(code);
            if (!rules::IsValidCode(plain) || !seen.insert(plain).second) return {};
            pile.push_back(plain);
        }
    }
    return piles;
}

// Deals _layoutId from scratch and starts the animation. True means that the cards are placed and
// the deal is running, not that it is playable: that comes with OnGameReady. With replay set, it
// tries to restore the recorded stock order.
bool GamePlayManager::LoadByLayout(bool replay) {
    _state = EGameState::Loading;
    // A new serial voids the callbacks of an earlier deal, which compare the value they captured
    // with this one.
    ++_dealSerial;
    Zanvo::Z::LogWarning("LoadByLayout: " + std::to_string(_layoutId));
    _allowOperate = false;
    // Tips and piles are emptied before the cards are handed out again, so that no card remains in
    // a slot of the previous game.
    HideTip();
    Kuzo::KuzoSDK::AdNgsShow(kStartNode);
    ResetAllCards();
    ClearSlot();
    _history.Clear();
    if (!_gameplayData) _gameplayData = RecordOf(_gameMode);
    if (!_gameplayData) return false;
    // Must come before the piles are filled, because the loop below adds to _darkCardsList and
    // would otherwise extend the list of the last deal.
    _gameplayData->ResetPlayData();
    _gameplayData->score = _scoreHandle.InitScore();

    auto layout = UsableLayout(_layoutId);
    if (layout.empty()) {
        const int32_t missing = _layoutId;
        auto module = Zanvo::Z::Module<GamePlayModule>();
        // First fallback for an unusable row: ask the module for other ids, at most
        // kReplacementTries times. _layoutId follows each try, so it names the layout really
        // dealt.
        for (int i = 0; i < kReplacementTries && layout.empty() && module; ++i) {
            _layoutId = module->GetLayout(_gameMode, -1);
            layout = UsableLayout(_layoutId);
        }
        if (layout.empty()) {
            auto sheet = Zanvo::Z::SheetData<Zanvo::LevelLayoutSheetData>({}, true);
            // Second fallback: a random row of the table. It goes through the same checks as the
            // others, so it can still be turned down.
            if (sheet && !sheet->rows().empty()) {
                const auto& rows = sheet->rows();
                const auto& row = rows[static_cast<size_t>(
                    engine::Random::Global().Range(0, static_cast<int>(rows.size())))];
                if (row) {
                    _layoutId = row->key;
                    layout = UsableLayout(_layoutId);
                }
            }
        }
        if (layout.empty()) {
            Zanvo::Z::LogError("[load layout] fix exception fail: no usable row for layout " +
                               std::to_string(missing));
            // Nothing could be dealt. The record is emptied and the state leaves Loading, because
            // EnterGame refuses to run in Loading, while NewLayout accepts Active and can try
            // again.
            _gameplayData->Clear();
            _state = EGameState::Active;
            if (GameScreens::ShowDialog) GameScreens::ShowDialog(EGameDialog::Error, nullptr);
            return false;
        }
        Zanvo::Z::LogWarning("[LoadByLayout] layout " + std::to_string(missing) + " replaced by " +
                             std::to_string(_layoutId));
    }

    // A copy of the full card list from which every placed card is removed. What is left after the
    // piles is the stock, so a card cannot be in both.
    CardList working = _allCardList;
    for (size_t j = 0; j < layout.size() && j < _siteSlotList.size(); ++j) {
        CardList pileCards;
        for (size_t k = 0; k < layout[j].size(); ++k) {
            auto card = getCardByCode(layout[j][k]);
            auto it = card ? std::find(working.begin(), working.end(), card) : working.end();
            if (it == working.end()) {
                Zanvo::Z::LogError("[LoadByLayout] 该牌不存在或已分配：" + std::to_string(layout[j][k]));
                continue;
            }
            working.erase(it);
            // Gives the cards increasing orders from pile to pile: card 3 of pile 2 gets 10 * 2 +
            // 3 = 23.
            card->SetSortOrder(static_cast<int32_t>(10 * j + k));
            // All cards of the piles are entered as dark at first. OnDealCompleted takes out the
            // top ones when it turns them over.
            _gameplayData->_darkCardsList.push_back(card->GetSaveCode());
            pileCards.push_back(card);
        }
        _siteSlotList[j]->AddCards(pileCards);
    }

    bool stocked = false;
    if (replay) {
        CardList recorded;
        CardList rest = working;
        bool matches = true;
        // The record is read from back to front, as LoadByData does with the saved stock, because
        // AddCards needs the opposite order to the one in which the list is kept.
        for (auto it = _deckCardRecord.rbegin(); it != _deckCardRecord.rend() && matches; ++it) {
            auto card = getCardByCode(*it);
            auto found = card ? std::find(rest.begin(), rest.end(), card) : rest.end();
            if (found == rest.end()) {
                matches = false;
                break;
            }
            // Taking the card out makes a code that occurs twice in the record fail on its second
            // search.
            rest.erase(found);
            recorded.push_back(card);
        }
        // The record must cover the remaining cards exactly. With 24 cards left, 23 good codes
        // leave one in rest and the stock is shuffled instead, so that no card goes missing from
        // the deal.
        if (matches && rest.empty()) {
            _deckSlot->AddCards(recorded);
            stocked = true;
        } else {
            Zanvo::Z::LogError("重玩异常：原抽牌牌组不匹配");
        }
    }
    if (!stocked) {
        ListExtend::RandomSort(working);
        _deckSlot->AddCards(working);
    }
    // Read back from the slot after either path, so a shuffled order is recorded too and a later
    // replay gets the same stock. The copy in the record keeps this possible after a resume.
    _deckCardRecord = _deckSlot->GetDataCodeList();
    _gameplayData->SetDeckRecord(_deckCardRecord);

    // Returns at once; the animation goes on by itself. The calls below therefore run while the
    // state is still Loading. OnPlayGame is called for a replay as well as for a new layout.
    DealCard();
    if (_archive) _archive->GamePlayRecord()->OnPlayGame();
    SendUITime();
    SendUIScoreStep();
    KZDLvStartEvent();
    return true;
}

// Builds one sequence out of the deal tweens of all piles, which start from the stock's position.
// Its end leads to OnDealCompleted.
void GamePlayManager::DealCard() {
    _deckSlot->Refresh();
    auto seq = engine::tween::NewSequence();
    for (size_t i = 0; i < _siteSlotList.size(); ++i) {
        auto tweens = _siteSlotList[i]->GetDealTweens(_deckSlot->originPos());
        for (size_t j = 0; j < tweens.size(); ++j) {
            // Two offsets add up to a diagonal wave: pile i is inserted at i steps and its tween j
            // waits j more, so tween 2 of pile 3 starts after 5 steps.
            tweens[j]->SetDelay(kDealStep * static_cast<float>(j));
            seq->Insert(kDealStep * static_cast<float>(i), tweens[j]);
        }
    }
    std::weak_ptr<ZLogic> weak = weak_from_this();
    const int32_t serial = _dealSerial;
    // The serial is captured by value. If another deal or a resumed position has raised
    // _dealSerial meanwhile, this completion does nothing to the new table.
    seq->OnComplete([weak, serial] {
        auto m = std::static_pointer_cast<GamePlayManager>(weak.lock());
        if (m && !m->isDestroyed() && m->_dealSerial == serial) m->OnDealCompleted();
    });
    if (auto audio = Zanvo::Z::AudioModule()) audio->Play(kDealSound);
}

// Turns over the top card of each pile after the animation, keeps the record's dark list in step,
// and then schedules OnGameReady.
void GamePlayManager::OnDealCompleted() {
    for (const auto& pile : _siteSlotList) {
        pile->Refresh();
        pile->FlipTopCard(true);
        if (auto top = pile->GetTopCard()) {
            auto& dark = _gameplayData->_darkCardsList;
            // Face-down cards are listed with a negative code, so for a top card 105 the entry to
            // remove is -105. If it stayed, the record would still list an open card as dark.
            auto it = std::find(dark.begin(), dark.end(), -top->code());
            if (it != dark.end()) dark.erase(it);
        }
    }
    // Readiness a second later on the unscaled clock, once per deal: a later deal or leaving the table
    // makes it void.
    std::weak_ptr<ZLogic> weak = weak_from_this();
    const int32_t serial = _dealSerial;
    auto ready = [weak, serial] {
        auto m = std::static_pointer_cast<GamePlayManager>(weak.lock());
        if (m && !m->isDestroyed() && m->_dealSerial == serial && m->_state == EGameState::Loading)
            m->OnGameReady();
    };
    auto entry = Zanvo::ZEntry::instance();
    // Without an entry object there is nothing to run the delay on, so readiness follows
    // immediately.
    if (!entry) {
        ready();
        return;
    }
    // The coroutine lambda captures nothing and takes its values as parameters, which are copied
    // into the coroutine frame. Captures would belong to the temporary lambda, which is gone by
    // the time the wait resumes.
    entry->StartRoutine([](float delay, std::function<void()> call) -> engine::Routine {
        co_await engine::WaitSecondsRealtime{delay};
        call();
    }(kReadyDelay, ready));
}

// The common end of a fresh deal, a resumed position and the tutorial: opens the table for input,
// refreshes the display and starts the idle hint timer.
void GamePlayManager::OnGameReady() {
    _inAutoWin = false;
    _state = EGameState::Ready;
    _allowOperate = true;
    _inWinDeal = false;
    SendUIReady();
    SendUITime();
    SendUIScoreStep();
    SendUITipState();
    SendUIUndoState();
    SendUIDeckNum();
    // Missing tutorial data counts as a passed tutorial, so the normal hint interval applies.
    const bool passed = !_newGuidData || _newGuidData->_hasPassGuide.value();
    _tipTimeGap = passed ? kTipTimeGap : kGuideTipTimeGap;
    // _tipTimeGap has to be set first. HideTip reuses the same value whenever it restarts the
    // timer.
    _autoTipTimer->Reset(_tipTimeGap);
    _autoWinTimer->SetEnable(false, false);
    if (auto notific = Zanvo::Z::Module<NotificModule>())
        notific->SetPush(Kuzo::KZCOPSNode::push_halfGame, std::chrono::hours(2));
    // The operations point of a ready deal: the rating prompt, when the strategy gives an item for it.
    if (auto item = Kuzo::KZOPSNode().GetOPSItem(kRateNode, -1);
        item && GameScreens::OpenRateUsPanel && GameScreens::OpenRateUsPanel(item)) {
        // Reached only when there is an item, the hook is set and the panel reports that it
        // opened. Input was allowed above, so the limit has to be applied after that.
        LimitOperate();
        item->ActionShow();
    }
}

// --- replay and new layout

void GamePlayManager::OnLayoutFail(Kuzo::KZCString node) {
    // A won tutorial is neither a win nor a given-up deal.
    if (_gameMode == EGameMode::NewGuide && _inWinDeal) return;
    KZDLvQuit(node);
    // Reads score and step from the running record, so callers must report the failure before they
    // clear or redeal it.
    if (_archive && _gameplayData)
        _archive->GamePlayRecord()->OnGameFail(_gameMode, _gameplayData->scoreMode(), _gameplayData->score,
                                               _gameplayData->step);
}

void GamePlayManager::Replay() {
    // Replay is possible only from an operable game. The loss is reported first because
    // LoadByLayout resets the play data that the report uses.
    if (!_inOperateState()) return;
    OnLayoutFail(Kuzo::KZCString::lvNode_rePlay);
    LoadByLayout(true);
}

// Starts another deal. Leaving an operable game counts as giving it up; from Win or Active no
// failure is reported, and any other state is refused with false.
bool GamePlayManager::NewLayout(EGameMode mode) {
    if (_inOperateState())
        OnLayoutFail(Kuzo::KZCString::lvNode_startNewgame);
    else if (_state != EGameState::Win && _state != EGameState::Active)
        return false;
    if (mode == _gameMode) {
        // With an unchanged mode the current record is emptied here. On a change of mode the old
        // record is left alone, and ResetOtherModeData deals with it at the next save.
        if (_gameplayData) _gameplayData->Clear();
    } else {
        _gameMode = mode;
    }
    InitGameData(false);
    dealNewGuideTip();
    SendUIBGNeedReLoad(_gameMode);
    return LoadByLayout(false);
}

// --- saved game

void GamePlayManager::SaveGamePlayLayout() {
    // A won deal's record stays cleared (the tutorial's win keeps its state until the next deal).
    if (!_inOperateState() || _inWinDeal || !_gameplayData) return;
    // Writes the whole position into the current record and rebuilds its lists from the piles on
    // every save. Card codes carry the face in their sign, which GetCardListByData reads back.
    auto& data = *_gameplayData;
    data._mode = _gameMode;
    data._layoutId = _layoutId;
    // -1 means not stamped yet. Date and puzzle index are taken at the first save and kept by
    // later ones, so a game that runs past midnight stays with its first day.
    if (GameModeExtend::IsPuzzleActivity(_gameMode) && data._firstPlayDate == -1) {
        if (_archive) data._firstPlayDate = _archive->now().Date().Ticks();
        if (auto puzzle = IPuzzleActivityModule::Find()) data._lastPuzzleId = puzzle->curPuzzleIdx();
    } else if (GameModeExtend::IsDailyChallenge(_gameMode) && data._lastSelectDate == -1) {
        if (auto daily = IDailyChallengeModule::Find()) data._lastSelectDate = daily->selectDate().Ticks();
    }
    data._siteCardList.clear();
    for (const auto& pile : _siteSlotList)
        data._siteCardList.push_back({pile->GetDataList()});
    data._slotList.clear();
    for (const auto& pile : _collectslotList)
        data._slotList.push_back({pile->GetDataList()});
    data._drawList = _drawSlot->GetDataList();
    data._deckList = _deckSlot->GetDataList();
    if (_playerData) _playerData->lastGameMode(_gameMode);
    // Only the mode being played keeps a saved game.
    ResetOtherModeData(_gameMode);
    _archiveDirty = true;
}

// Clears the records of the modes not being played; a daily game, for instance, empties main and
// puzzle. The tutorial spares the main record, because EnterGuide hands that record to
// getGuidePlayData.
void GamePlayManager::ResetOtherModeData(EGameMode gm) {
    if (!_archive) return;
    if (!GameModeExtend::IsMain(gm) && gm != EGameMode::NewGuide) _archive->mainGamePlayData()->Clear();
    if (!GameModeExtend::IsDailyChallenge(gm)) _archive->dailyGamePlayData()->Clear();
    if (!GameModeExtend::IsPuzzleActivity(gm)) _archive->puzzleGamePlayData()->Clear();
}

// Turns saved codes into cards and takes each one out of tmpAll. LoadByData passes the same tmpAll
// for all piles, so a code saved twice is placed once, in the pile read first, and logged the
// second time. It appends to cardList, which the caller must clear between piles.
void GamePlayManager::GetCardListByData(CardList& tmpAll, const std::vector<int32_t>& dataList,
                                        CardList& cardList) {
    for (int32_t code : dataList) {
        auto card = getCardByCode(code);
        auto it = card ? std::find(tmpAll.begin(), tmpAll.end(), card) : tmpAll.end();
        if (it == tmpAll.end()) {
            Zanvo::Z::LogError("[GetCardListByData] 没有该牌或已分配？" + std::to_string(code));
            continue;
        }
        tmpAll.erase(it);
        // The sign is the face: 105 is placed open, -105 closed, without animation.
        card->Flip(code > 0, false);
        cardList.push_back(card);
    }
}

void GamePlayManager::LoadByData(GamePlayData& playData) {
    HideTip();
    ResetAllCards();
    ClearSlot();
    _history.Clear();
    // A deal that is still animating must not finish on top of the loaded position; the new serial
    // makes its callbacks void.
    ++_dealSerial;
    CardList working = _allCardList;
    CardList cards;
    // The saved stock is turned round before it goes to AddCards. The other piles are added in the
    // order in which they were saved.
    std::vector<int32_t> deck(playData.deckList().rbegin(), playData.deckList().rend());
    GetCardListByData(working, deck, cards);
    _deckSlot->AddCards(cards);
    _deckSlot->Refresh();
    cards.clear();
    GetCardListByData(working, playData.drawList(), cards);
    _drawSlot->AddCards(cards);
    _drawSlot->Refresh();
    // Bounded by both sizes, so a record with fewer or more piles than the table cannot index past
    // either list.
    for (size_t i = 0; i < playData.slotList().size() && i < _collectslotList.size(); ++i) {
        cards.clear();
        GetCardListByData(working, playData.slotList()[i].list, cards);
        _collectslotList[i]->AddCards(cards);
        _collectslotList[i]->Refresh();
    }
    for (size_t j = 0; j < playData.siteCardList().size() && j < _siteSlotList.size(); ++j) {
        cards.clear();
        GetCardListByData(working, playData.siteCardList()[j].list, cards);
        _siteSlotList[j]->AddCards(cards);
        _siteSlotList[j]->Refresh();
    }
    // Restores the stock order of the original deal, not the current stock, so that Replay works
    // after a resume.
    _deckCardRecord = playData.deckRecordList();
}

}  // namespace solitaire
