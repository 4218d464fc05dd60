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
// readiness, saved game), game_play_moves.cpp (moves and undo), game_play_hints.cpp (hint search and
// display, the no-moves test), game_play_auto.cpp (automatic collection, auto-win, magic wand),
// game_play_easier.cpp (the easier-deal exchange at a turn-up), game_play_win.cpp (win, loss, level
// analytics), game_play_guide.cpp (the tutorial deal).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/records/game_enums.h"
#include "app/utilities/tick_timer.h"
#include "engine/assets/asset_handle.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/core/date_time.h"
#include "engine/core/routine.h"
#include "framework/core/z_logic.h"
#include "game/data/game_play_score_handle.h"
#include "game/data/move_history.h"
#include "game/flow/game_screens.h"
#include "game/piles/base_slot.h"
#include "sdk/events/kzc_string.h"

namespace solitaire {

class Archive;
class Card;
class CardCollectSlot;
class CardDeckSlot;
class CardDrawSlot;
class CardOperateHandle;
class CardSiteSlot;
class GameDesk;
class GameDifficultyData;
class WinAnimPlayer;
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
    // The running deal given up: the level-quit event with node and a lost deal in the play records.
    void OnLayoutFail(Kuzo::KZCString node);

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

    // --- hints
    // Hint button: no move left opens the no-moves pop-up (Lose), else the hint shows again from its start.
    void Hint();
    // Idle-hint timer: a pulsing hint when the player's hint option is on; during the tutorial its move.
    void AutoTip();
    // Searches and shows one hint (isAuto: pulsing cards and the arrow; else cards sliding to the target).
    void ShowTip(bool isAuto);
    // Removes the hint display and restarts the idle-hint count.
    void HideTip();
    bool tipShowing() const { return _tipSeq != nullptr; }
    // Any useful move left (tableau, reachable waste or stock card, take-back from a foundation).
    bool CheckAnyValidMove() const;
    bool TryGetSiteVaildMove(CardList& cards, std::shared_ptr<BaseSlot>& to) const;
    bool TryGetDrawVaildMove(std::shared_ptr<Card>& card, std::shared_ptr<BaseSlot>& to) const;
    bool TryGetCanUndoSite(std::shared_ptr<Card>& card, std::shared_ptr<BaseSlot>& toSite) const;
    bool CheckDrawCanMove(int32_t& fixIndex) const;
    bool CheckDeckCanMove(int32_t fixStartIdx) const;
    // The stock hint when no card move was found: the stock's top pulses, or the redeal flash.
    bool CheckDeckTip(bool isAuto);
    void ShowDeskTip(engine::Vector3 pos);
    void SendUINewPlayMoveTip(const Card& card, const std::shared_ptr<BaseSlot>& to);
    void SendUINewPlayDeskTip();
    const std::vector<std::shared_ptr<Card>>& tipCards() const { return _tipCardList; }

    // --- automatic collection, auto-win, magic wand
    bool CheckHasCardToCollect(CardList& moveCards, std::shared_ptr<BaseSlot>& toSlot) const;
    bool TryGetSiteToCollect(std::shared_ptr<Card>& card, std::shared_ptr<BaseSlot>& to) const;
    bool TryGetDrawToCollect(std::shared_ptr<Card>& card, std::shared_ptr<BaseSlot>& to) const;
    // Auto-win timer: the offer (ToAutoWin with 1) while auto-win is on offer.
    void canSendAutoWin();
    void SendUIAutoWin(bool isAuto);
    // Accepts the offer: false without one; else the run starts (input blocked until the win).
    bool ToAutoWin();
    void DoAutoWin();
    bool TryGetSmallestCardToCollect(std::shared_ptr<Card>& card, std::shared_ptr<CardCollectSlot>& toslot,
                                     bool onlyShow) const;
    bool TryGetCanCollectCards(CardList& cards, bool magic) const;
    bool TryGetCanContinueCards(CardList& cards) const;
    // Uses a wand: true when a wand move was started (the effect event carries the move as its action).
    // Without a wand it is refused with a warning.
    bool MagicCollectCard();
    void SendUIMagicEffect(const std::shared_ptr<Card>& card, std::function<void()> action);
    void DoMagicCollect(const std::shared_ptr<Card>& moveCard, const std::shared_ptr<BaseSlot>& coll);
    // Wand order: face down first, tableau before stock and waste, lower number, lower suit.
    static int MagicSort(const Card& a, const Card& b);
    bool canAutoWin() const { return _canAutoWin; }
    bool inAutoWin() const { return _inAutoWin; }

    // --- the easier-deal exchange at a turn-up
    bool CheckEasierChange(const std::shared_ptr<CardSiteSlot>& slot, std::function<void()> endCallBack);
    bool isValidDarkCard(const Card& card) const;
    bool changeDarkCards(const std::shared_ptr<Card>& oldRef, const std::shared_ptr<Card>& newRef);
    bool checkSiteToCard(const Card& toCard, const std::shared_ptr<BaseSlot>& toSlot) const;
    bool checkListCanMoveToCard(const Card& toCard, const CardList& canMoveCards, bool& AllIn,
                                std::shared_ptr<Card>& newPost) const;
    bool checkDrawCanMoveToCard(const Card& toCard, int32_t& fixIndex, std::shared_ptr<Card>& fromCard) const;
    bool checkDeckCanMoveToCard(const Card& toCard, int32_t fixStartIdx,
                                std::shared_ptr<Card>& fromCard) const;

    // --- win, loss and level analytics
    void CheckWinLose();
    bool IsAllCollect() const;
    // The no-moves event (Lose): always for the hint button (tip), else once per readiness with the player's
    // fail tip on.
    bool SendUILose(bool tip);
    void ToWin();
    void ShowWinAnim();
    void AnimEnd();
    // Ends the win animation at once (the victory screen opens once).
    void SkipWinAnim();
    void KZDLvStartEvent();
    void KZDLvComplete();
    void KZDLvFailed();
    void KZDLvQuit(Kuzo::KZCString node);
    std::string ModeToKZCString() const;
    std::string UserPrefrence() const;
    static std::string formatDateTime(const engine::DateTime& date);
    bool hasFailed() const { return _hasFailed; }
    const std::shared_ptr<WinAnimPlayer>& winAnim() const { return _winAnim; }

    // --- the tutorial deal
    // The script's hint of the current step; with none the list stays empty and to null.
    void getCurrentTip(CardList& tipCards, std::shared_ptr<BaseSlot>& to) const;
    const std::shared_ptr<PlayGuideData>& newGuideData() const { return _newGuidData; }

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
    bool reachEasierCondition() const;
    void refreshValues();
    // The tutorial's step after a move between two piles; NewGuideTipRefresh when its stage changes.
    void AddGuideStep();
    bool GuideLocked() const;
    // Stage 1 of a locked tutorial takes cards only to a foundation.
    bool GuideRefuses(const std::shared_ptr<BaseSlot>& to) const;
    // The tutorial entry from its saved record; a record that cannot be laid out restarts the tutorial, or
    // after its last step deals the first main deal.
    void EnterGuide();
    // Card input: the tutorial's lock allows only the expected card.
    bool GuideAllows(const Card& card) const;
    // Draw count of the running mode.
    int32_t DrawCount() const;
    void ShowTipGroup(const CardList& group, const std::shared_ptr<BaseSlot>& to, bool isAuto);
    void PlaySound(int32_t id) const;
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
    std::shared_ptr<GameDifficultyData> mGameDifficultyData;
    std::shared_ptr<Card> mFlipCard;
    std::shared_ptr<Card> mNewCard;
    std::function<void()> mEndCallBack;
    std::shared_ptr<engine::Sequence> _tipSeq;
    std::shared_ptr<WinAnimPlayer> _winAnim;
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
    bool _hasFailed = false;
    // Counts deals: a readiness call scheduled for an earlier deal does nothing.
    int32_t _dealSerial = 0;
    // The archive is written when the running move has settled.
    bool _archiveDirty = false;
};

}  // namespace solitaire
