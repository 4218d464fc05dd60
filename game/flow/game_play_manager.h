// GamePlayManager: the game controller, the one object that holds the card table and runs every deal. The
// game module makes it once at the end of the launch and drives it through its drive list. It owns the desk,
// the 13 piles, the 52 cards and 13 tip cards, the card input, the undo history, the score handle and the
// one-second timers.
//
// States (EGameState) are ordered and compared by value: a deal runs in Ready and Play; the table is live at
// or above -8. Every card move goes through DoMoveCard, which blocks input (_allowOperate) until the moved
// cards have settled. The screens hear of the deal only through GamePlayUIEvent broadcasts and call back
// through the public operations below.
//
// The position is written into the deal's record after every move and the archive saved to the store when
// the move has settled, so a kill loses at most the move in progress.
//
// Sources: game_play_manager.cpp (table, states, timers, events), game_play_entry.cpp (entering, dealing,
// readiness, saved game), game_play_moves.cpp (moves and undo).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/records/game_enums.h"
#include "app/utilities/tick_timer.h"
#include "engine/assets/asset_handle.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/core/routine.h"
#include "framework/core/z_logic.h"
#include "game/data/game_play_score_handle.h"
#include "game/data/move_history.h"
#include "game/flow/game_screens.h"
#include "game/piles/base_slot.h"

namespace solitaire {

class Archive;
class Card;
class CardCollectSlot;
class CardDeckSlot;
class CardDrawSlot;
class CardOperateHandle;
class CardSiteSlot;
class GameDesk;
class GamePlayData;
class PlayGuideData;
class PlayerData;

class GamePlayManager : public Zanvo::ZLogic {
public:
    // Ordered: the controller compares states by value. NULL_ is the destroyed state (NULL is a macro).
    enum class EGameState : int32_t {
        NULL_ = -99,
        Loading = -10,
        UnActive = -9,
        WinAnim = -3,
        Win = -2,
        Pause = -1,
        Active = 0,
        Ready = 1,
        Play = 2,
    };

    static constexpr int32_t kTipTimeGap = 15;
    static constexpr int32_t kGuideTipTimeGap = 2;
    static constexpr float kSourceSortTime = 0.15f;
    static constexpr float kSettleTime = 0.2f;
    static constexpr float kAutoWinSettleTime = 0.1f;
    static constexpr float kDealStep = 0.05f;
    static constexpr float kReadyDelay = 1;
    static constexpr int kMaxCombo = 10;
    static constexpr int kReplacementTries = 10;

    GamePlayManager();
    ~GamePlayManager() override;

    void ZUpdate() override;
    // The running deal's position goes into its record before the archive is saved.
    void ZApplicationPause(bool isPause) override;
    void ZApplicationQuit() override;
    void ZDestroy() override;

    EGameMode gameMode() const { return _gameMode; }
    EGameState state() const { return _state; }
    // A deal is running: Ready or Play.
    bool _inOperateState() const { return _state > EGameState::Active; }
    // The table is live: not destroyed, loading or inactive.
    bool isActiveState() const { return static_cast<int32_t>(_state) >= -8; }
    bool InWinDeal() const { return _inWinDeal; }
    void InWinDeal(bool value) { _inWinDeal = value; }
    bool allowOperate() const { return _allowOperate; }
    int32_t layoutId() const { return _layoutId; }

    // --- entering, dealing, readiness
    // Waits for a loaded table, opens the game screen, then enters.
    engine::Routine CheckCanEnterGame(EGameMode mode, bool fromEntry);
    void EnterGame(EGameMode mode, bool fromEntry);
    void InitGameData(bool fromEntry);
    // False when no usable layout row exists: the error dialog shows and the state is Active.
    bool LoadByLayout(bool replay);
    void DealCard();
    void OnDealCompleted();
    void OnGameReady();
    void Replay();
    bool NewLayout(EGameMode mode);
    bool NewLayout() { return NewLayout(_gameMode); }
    void OnLayoutFail(const std::string& node);

    // --- input blocking, leaving the table
    void LimitOperate();
    void BackGame();
    void QuitGame(bool stayActive);
    void OnOperate(bool operate);
    void dealNewGuideTip();

    // --- moves and undo
    void OnTapCards(const std::shared_ptr<BaseSlot>& fromSlot, const CardList& cards);
    void OnDropCards(const std::shared_ptr<BaseSlot>& fromSlot, const CardList& cards);
    void OnClickDeck();
    bool CheckCardToMove(const CardList& cards, std::shared_ptr<BaseSlot>& to) const;
    bool CheckCardToMove(const Card& card, std::shared_ptr<BaseSlot>& to, bool sameAllow) const;
    bool CheckToCollect(const Card& card, std::shared_ptr<BaseSlot>& to) const;
    bool CheckToSite(const Card& card, std::shared_ptr<BaseSlot>& to, bool sameAllow) const;
    bool CheckBestDropSlot(const std::shared_ptr<BaseSlot>& from, const CardList& cards,
                           std::shared_ptr<BaseSlot>& to);
    void DoMoveCard(const std::shared_ptr<BaseSlot>& from, const std::shared_ptr<BaseSlot>& to,
                    const CardList& cards, bool undo, bool magic);
    void Undo();

    // --- saved game
    void SaveGamePlayLayout();
    void ResetOtherModeData(EGameMode gm);
    void LoadByData(GamePlayData& playData);
    void GetCardListByData(CardList& tmpAll, const std::vector<int32_t>& dataList, CardList& cardList);

    // --- win and loss (the all-collected branch)
    void CheckWinLose();
    bool IsAllCollect() const;
    void ToWin();

    // --- events to the screens
    void SendUIReady();
    void SendUITime();
    void SendUIScoreStep();
    void SendUITipState();
    void SendUIUndoState();
    void SendUIDeckPos();
    void SendUIDeckNum();
    void SendUITapEmpty();
    void SendUIOperated();
    void SendUIBGNeedReLoad(EGameMode gm);

    // Hint display removed and the idle-hint timer restarted (the hints fill in what is shown).
    void HideTip();
    void ClearSlot();
    void ResetAllCards();

    // Read access for the screens, tests and tools.
    const std::shared_ptr<GameDesk>& desk() const { return _desk; }
    const std::vector<std::shared_ptr<CardSiteSlot>>& siteSlots() const { return _siteSlotList; }
    const std::vector<std::shared_ptr<CardCollectSlot>>& collectSlots() const { return _collectslotList; }
    const std::shared_ptr<CardDrawSlot>& drawSlot() const { return _drawSlot; }
    const std::shared_ptr<CardDeckSlot>& deckSlot() const { return _deckSlot; }
    const std::vector<std::shared_ptr<Card>>& allCards() const { return _allCardList; }
    std::shared_ptr<Card> getCardByCode(int32_t code) const;
    const std::shared_ptr<GamePlayData>& gameplayData() const { return _gameplayData; }
    const MoveHistory& history() const { return _history; }
    const std::vector<int32_t>& deckCardRecord() const { return _deckCardRecord; }
    int32_t collectCombo() const { return _collectCombo; }
    CardOperateHandle* hitHandle() const { return _hitHandle.get(); }

    // The mode of the running deal and the state; written only by the controller (and by tests that pose
    // one).
    EGameMode _gameMode = EGameMode::Main_Winning;
    EGameState _state = EGameState::Loading;

protected:
    // Table loading starts with the construction.
    void Constructed() override;

private:
    void LoadBase();
    void OnDeskLoaded();
    void OnAtlasLoaded(const std::shared_ptr<engine::SpriteAtlas>& atlas);
    void OnCardLoaded();
    void OnDeskViewInit();
    void ScaleCards();
    std::vector<std::shared_ptr<BaseSlot>> AllSlots() const;
    // The layout row's piles when the row is usable, else empty.
    static std::vector<std::vector<int32_t>> UsableLayout(int32_t layoutId);
    // Turns up the exposed card of a tableau pile; the easier-deal rule may exchange it first.
    void DoStrategyFlip(const std::shared_ptr<BaseSlot>& from);
    void OnMoveSettled(std::shared_ptr<BaseSlot> from, std::shared_ptr<BaseSlot> to, CardList cards,
                       bool undo, int32_t score);
    // The archive written to the settings store.
    void WriteArchive();
    std::shared_ptr<GamePlayData> RecordOf(EGameMode mode) const;

    std::shared_ptr<Archive> _archive;
    std::shared_ptr<PlayerData> _playerData;
    std::shared_ptr<GameDesk> _desk;
    engine::AssetHandle<engine::SpriteAtlas> _cardAtlas;
    std::vector<std::shared_ptr<CardSiteSlot>> _siteSlotList;
    std::vector<std::shared_ptr<CardCollectSlot>> _collectslotList;
    std::shared_ptr<CardDrawSlot> _drawSlot;
    std::shared_ptr<CardDeckSlot> _deckSlot;
    std::vector<std::shared_ptr<Card>> _tipCardList;
    std::vector<std::shared_ptr<Card>> _allCardList;
    std::map<int32_t, std::shared_ptr<Card>> _code2CardDict;
    std::vector<int32_t> _deckCardRecord;
    std::shared_ptr<GamePlayData> _gameplayData;
    int32_t _layoutId = -1;
    std::shared_ptr<PlayGuideData> _newGuidData;
    GamePlayScoreHandle _scoreHandle;
    MoveHistory _history;
    std::unique_ptr<TickTimer> _secTimer;
    TickTimer::TimeObjectPtr _autoTipTimer;
    TickTimer::TimeObjectPtr _autoWinTimer;
    int32_t _loadCardCount = 0;
    std::unique_ptr<CardOperateHandle> _hitHandle;
    bool _allowOperate = false;
    bool _inWinDeal = false;
    bool _canAutoWin = false;
    bool _inAutoWin = false;
    bool _checkWinlose = true;
    int32_t _tipTimeGap = kTipTimeGap;
    int32_t _autoWinTimeGap = 1;
    int32_t _collectCombo = 0;
    bool _hadLoseTip = false;
    // Counts deals: a readiness call scheduled for an earlier deal does nothing.
    int32_t _dealSerial = 0;
    // The archive is written when the running move has settled.
    bool _archiveDirty = false;
};

}  // namespace solitaire
