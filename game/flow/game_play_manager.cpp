/*
 * Runs the card table's life: it loads the desk, the piles, the atlas and the cards, steps input
 * and timers each frame, detects a win, and tears everything down. Loading is a chain of
 * callbacks, LoadBase to OnDeskLoaded to OnAtlasLoaded to OnCardLoaded, and the last card creates
 * the input handle and sets UnActive. From then on the numeric order of _state decides what
 * ZUpdate does, while _allowOperate separately blocks card input. Screens are told of changes
 * through Broadcast, whose values are a bare list of floats.
 */
#include "game/flow/game_play_manager.h"

#include <cmath>

#include "app/archive/archive.h"
#include "app/records/game_play_data.h"
#include "app/records/play_guide_data.h"
#include "app/records/player_data.h"
#include "app/ui/tools.h"
#include "app/utilities/msg_event_system.h"
#include "engine/assets/asset_loader.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "framework/entry/z.h"
#include "game/cards/card.h"
#include "game/data/game_play_module.h"
#include "game/desk/game_desk.h"
#include "game/desk/table_orientation.h"
#include "game/flow/game_play_ui_event.h"
#include "game/input/card_operate_handle.h"
#include "game/piles/card_collect_slot.h"
#include "game/piles/card_deck_slot.h"
#include "game/piles/card_draw_slot.h"
#include "game/piles/card_site_slot.h"
#include "game/rules/klondike_position.h"
#include "game/rules/klondike_rules.h"

namespace solitaire {
namespace {

constexpr int kCollectCount = 4;

// The values carry no names, so their order is a contract with the receivers: ScoreStep sends
// score and then step.
void Broadcast(EGPEventType type, std::vector<float> values = {}) {
    MsgEventSystem::instance().Broadcast(GamePlayUIEvent(type, std::move(values)));
}

}  // namespace

GamePlayManager::GamePlayManager() {
    _archive = Zanvo::Z::ArchiveModule<Archive>();
    if (_archive) _playerData = _archive->playerData();
    _secTimer = std::make_unique<TickTimer>();
}

// Defined here because the header only forward-declares CardOperateHandle, and destroying a
// unique_ptr needs the complete type.
GamePlayManager::~GamePlayManager() = default;

// Loading starts here and not in the constructor because weak_from_this yields an empty pointer
// until a shared_ptr owns the object.
void GamePlayManager::Constructed() {
    ZLogic::Constructed();
    LoadBase();
}

void GamePlayManager::LoadBase() {
    // The callbacks are stored in objects this manager owns, so capturing a shared_ptr would form
    // a cycle and keep the manager alive. Each callback locks the weak pointer and does nothing
    // once the manager is gone.
    std::weak_ptr<ZLogic> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<GamePlayManager>(weak.lock()); };
    // The idle hint and the auto-win offer fill these in.
    _autoTipTimer = _secTimer->Add(
        _tipTimeGap, [] {}, true);
    _autoWinTimer = _secTimer->Add(
        _autoWinTimeGap, [] {}, true);
    _secTimer->onSecCall.Add([self] {
        if (auto m = self()) {
            m->SendUITime();
            m->SendUITipState();
        }
    });
    _checkWinlose = true;
    _state = EGameState::Loading;
    // A desk that already exists has its listeners attached, so only the later stages run again;
    // subscribing twice would run each stage twice.
    if (_desk) {
        OnDeskLoaded();
        return;
    }
    _desk = Zanvo::Make<GameDesk>();
    _desk->onLoadCompleted.Add([self] {
        if (auto m = self()) m->OnDeskLoaded();
    });
    _desk->onInitView.Add([self] {
        if (auto m = self()) m->OnDeskViewInit();
    });
    AddToDirveList(_desk);
}

void GamePlayManager::OnDeskLoaded() {
    // LoadBase can lead here again with an existing desk, so the old piles are dropped before new
    // ones are added.
    _siteSlotList.clear();
    _collectslotList.clear();
    for (int i = 0; i < rules::kSiteCount; ++i)
        _siteSlotList.push_back(std::make_shared<CardSiteSlot>());
    for (int i = 0; i < kCollectCount; ++i)
        _collectslotList.push_back(std::make_shared<CardCollectSlot>());
    _drawSlot = std::make_shared<CardDrawSlot>();
    _deckSlot = std::make_shared<CardDeckSlot>();
    auto handle = engine::AssetLoader::Get().LoadAssetAsync<engine::SpriteAtlas>(
        Tools::GetAddress("card", EAsset::Atlas));
    std::weak_ptr<ZLogic> weak = weak_from_this();
    handle.Completed([weak](const engine::AssetHandle<engine::SpriteAtlas>& done) {
        auto m = std::static_pointer_cast<GamePlayManager>(weak.lock());
        // The load can finish after ZDestroy, which sets _desk to null, and OnAtlasLoaded
        // dereferences _desk.
        if (!m || m->isDestroyed()) return;
        if (!done.IsValid() || !done.Result()) throw std::runtime_error("card atlas load fail");
        // The previous handle must be released before it is overwritten, since afterwards nothing
        // here could release it.
        if (m->_cardAtlas.IsValid()) m->_cardAtlas.Release();
        m->_cardAtlas = done;
        m->OnAtlasLoaded(done.Result());
    });
}

void GamePlayManager::OnAtlasLoaded(const std::shared_ptr<engine::SpriteAtlas>& atlas) {
    _loadCardCount = 0;
    for (int i = 0; i < 13; ++i) {
        // Tip cards have no card data and no onInstanced listener, so they do not count towards
        // _loadCardCount.
        auto tip = Zanvo::Make<Card>(nullptr, atlas, _desk->cardParent(), true);
        _tipCardList.push_back(tip);
        AddToDirveList(tip);
    }
    std::weak_ptr<ZLogic> weak = weak_from_this();
    for (int suit = 0; suit < 4; ++suit)
        for (int number = 1; number <= 13; ++number) {
            // Suits 0 to 3 times numbers 1 to 13 give 52 cards. OnCardLoaded waits for exactly
            // rules::kCardCount calls, so the loops and that constant must agree or the table
            // never becomes ready.
            auto data = std::make_shared<CardData>(static_cast<ECardSuit>(suit), number, false);
            auto card = Zanvo::Make<Card>(data, atlas, _desk->cardParent(), false);
            AddToDirveList(card);
            card->onInstanced.Add([weak](const auto&) {
                if (auto m = std::static_pointer_cast<GamePlayManager>(weak.lock())) m->OnCardLoaded();
            });
            _allCardList.push_back(card);
            _code2CardDict[data->code()] = card;
        }
}

void GamePlayManager::OnCardLoaded() {
    // The exact comparison lets only the last expected card through, so the input handle is built
    // once and over the complete card list.
    if (++_loadCardCount != rules::kCardCount) return;
    _hitHandle = std::make_unique<CardOperateHandle>(_desk->Camera(), _allCardList);
    std::weak_ptr<ZLogic> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<GamePlayManager>(weak.lock()); };
    _hitHandle->onTapCards.Add([self](const std::shared_ptr<BaseSlot>& from, const CardList& list) {
        if (auto m = self()) m->OnTapCards(from, list);
    });
    _hitHandle->onDropCards.Add([self](const std::shared_ptr<BaseSlot>& from, const CardList& list) {
        if (auto m = self()) m->OnDropCards(from, list);
    });
    _hitHandle->onTapEmpty.Add([self] {
        if (auto m = self()) m->SendUITapEmpty();
    });
    _hitHandle->onOperate.Add([self](bool operate) {
        if (auto m = self()) m->OnOperate(operate);
    });
    // UnActive is -9, still below the -8 limit, so ZUpdate keeps returning early until a deal is
    // entered.
    _state = EGameState::UnActive;
    ScaleCards();
}

void GamePlayManager::ScaleCards() {
    const float scale = TableOrientation::CardScale();
    for (const auto* list : {&_allCardList, &_tipCardList})
        for (const auto& card : *list)
            card->SetScale(scale);
}

void GamePlayManager::OnDeskViewInit() {
    if (auto button = _desk->cardDeckBtn()) {
        auto self = std::static_pointer_cast<GamePlayManager>(shared_from_this());
        // Removing the listener first keeps one subscription when the view is initialised again;
        // otherwise one click would call OnClickDeck several times.
        button->onClick.RemoveListener(self, &GamePlayManager::OnClickDeck);
        button->onClick.AddListener(self, &GamePlayManager::OnClickDeck);
    }
    // With cards still missing this is skipped, and OnCardLoaded applies the scale when the last
    // one arrives.
    if (_loadCardCount == rules::kCardCount) ScaleCards();
    // An empty list means OnDeskLoaded has not run, so _drawSlot and _deckSlot, dereferenced
    // below, are still null.
    if (_siteSlotList.empty()) return;
    const float scale = TableOrientation::CardScale();
    for (size_t i = 0; i < _siteSlotList.size() && i < _desk->cardSite().size(); ++i) {
        _siteSlotList[i]->OnScreenChanged(_desk->cardSite()[i], scale);
        _siteSlotList[i]->Refresh();
    }
    for (size_t i = 0; i < _collectslotList.size() && i < _desk->cardSlot().size(); ++i) {
        _collectslotList[i]->OnScreenChanged(_desk->cardSlot()[i], scale);
        _collectslotList[i]->Refresh();
    }
    _drawSlot->OnScreenChanged(_desk->cardDraw(), scale);
    _drawSlot->Refresh();
    _deckSlot->OnScreenChanged(_desk->cardDeck(), scale);
    _deckSlot->Refresh();
    SendUIDeckPos();
    HideTip();
}

// Traced by state: UnActive (-9) returns at once; Win (-2) passes that test but gets no input,
// timers or play time; Active (0) ticks the timers; Ready (1) adds card input and the win test;
// Play (2) also adds to the deal's time.
void GamePlayManager::ZUpdate() {
    ZLogic::ZUpdate();
    if (static_cast<int32_t>(_state) < -8) return;
    if (_state >= EGameState::Active) {
        if (_hitHandle) _hitHandle->CheckHitEmpty();
        _secTimer->Update();
        if (_inOperateState()) {
            if (_allowOperate && _hitHandle) _hitHandle->DoOperate();
            if (_state == EGameState::Play && _gameplayData) _gameplayData->time += engine::Time::DeltaTime();
            if (_checkWinlose) {
                // Cleared before the call, so a request raised during the check survives to the
                // next frame.
                _checkWinlose = false;
                CheckWinLose();
            }
        }
    }
    // The win animation belongs to the effects; it is stepped by them once they are in.
}

void GamePlayManager::ZApplicationPause(bool isPause) {
    ZLogic::ZApplicationPause(isPause);
    if (isPause) SaveGamePlayLayout();
}

void GamePlayManager::ZApplicationQuit() {
    ZLogic::ZApplicationQuit();
    SaveGamePlayLayout();
}

void GamePlayManager::LimitOperate() {
    _allowOperate = false;
    _autoTipTimer->SetEnable(false, false);
    _autoWinTimer->SetEnable(false, false);
}

void GamePlayManager::BackGame() {
    // Outside Ready and Play nothing is unblocked: coming back after a win, with the state at -2,
    // leaves input off.
    if (!_inOperateState()) return;
    _allowOperate = true;
    _autoTipTimer->SetEnable(true, false);
}

void GamePlayManager::OnOperate(bool operate) {
    _autoTipTimer->SetEnable(!operate, false);
    _autoWinTimer->Reset(0);
    if (!operate) return;
    HideTip();
    if (_desk) _desk->HideArrow();
    SendUIOperated();
}

void GamePlayManager::dealNewGuideTip() {
    _autoWinTimer->Reset(_autoWinTimeGap);
}

void GamePlayManager::HideTip() {
    _autoTipTimer->SetEnable(true, true);
}

void GamePlayManager::QuitGame(bool stayActive) {
    // Loading, inactive and destroyed tables leave here, so a second quit after QuitGame(false)
    // does nothing.
    if (static_cast<int32_t>(_state) < -8) return;
    // The position must enter the record before WriteArchive, or the store would receive the older
    // one.
    SaveGamePlayLayout();
    WriteArchive();
    if (stayActive)
        for (const auto& card : _allCardList)
            card->Hide();
    if (_desk) _desk->EnabelDesk(stayActive);
    // Active keeps ZUpdate ticking the timers with the cards hidden, while UnActive stops it at
    // its first test.
    _state = stayActive ? EGameState::Active : EGameState::UnActive;
    _allowOperate = false;
    engine::Device::Current().SetScreenSleep(engine::ScreenSleep::SystemSetting);
}

void GamePlayManager::ZDestroy() {
    if (_isDestroyed) return;
    // NULL_ is -99, so a later ZUpdate or QuitGame returns before it touches the timers and desk
    // released below.
    _state = EGameState::NULL_;
    ZLogic::ZDestroy();
    if (_cardAtlas.IsValid()) _cardAtlas.Release();
    _hitHandle.reset();
    _history.Clear();
    _autoTipTimer = nullptr;
    _autoWinTimer = nullptr;
    _secTimer.reset();
    _tipCardList.clear();
    _allCardList.clear();
    _code2CardDict.clear();
    ClearSlot();
    _desk = nullptr;
}

void GamePlayManager::ClearSlot() {
    if (_drawSlot) _drawSlot->Clear();
    if (_deckSlot) _deckSlot->Clear();
    for (const auto& pile : _siteSlotList)
        pile->Clear();
    for (const auto& pile : _collectslotList)
        pile->Clear();
}

void GamePlayManager::ResetAllCards() {
    for (const auto& card : _allCardList)
        card->Reset();
}

// The order is tableau, foundations, waste, stock. With seven tableau piles that gives indexes 0
// to 6, 7 to 10, 11 and 12. Before the desk has loaded the result is empty.
std::vector<std::shared_ptr<BaseSlot>> GamePlayManager::AllSlots() const {
    std::vector<std::shared_ptr<BaseSlot>> piles(_siteSlotList.begin(), _siteSlotList.end());
    piles.insert(piles.end(), _collectslotList.begin(), _collectslotList.end());
    if (_drawSlot) piles.push_back(_drawSlot);
    if (_deckSlot) piles.push_back(_deckSlot);
    return piles;
}

std::shared_ptr<Card> GamePlayManager::getCardByCode(int32_t code) const {
    // The sign of a code is ignored, so 12 and -12 find the same card; an unknown code gives null.
    auto found = _code2CardDict.find(std::abs(code));
    return found == _code2CardDict.end() ? nullptr : found->second;
}

void GamePlayManager::CheckWinLose() {
    if (IsAllCollect()) ToWin();
}

bool GamePlayManager::IsAllCollect() const {
    size_t collected = 0;
    for (const auto& pile : _collectslotList)
        collected += static_cast<size_t>(pile->slotCount());
    // The emptiness test matters before the cards exist: 0 collected would equal 0 cards and count
    // as a win.
    return !_allCardList.empty() && collected == _allCardList.size();
}

void GamePlayManager::ToWin() {
    // The records, rewards and win animation of a won deal come with the win handling; until then the deal
    // ends here: the record is cleared and the victory screen opens.
    _allowOperate = false;
    _inWinDeal = true;
    _history.Clear();
    // The state changes before SendUITipState, which reads it: Win is not an operating state, so
    // the hint is sent as unavailable. The history is likewise emptied before its count is sent.
    _state = EGameState::Win;
    Broadcast(EGPEventType::Win);
    SendUITipState();
    SendUIUndoState();
    // Time, step and score are copied before the record is cleared below, as the victory screen
    // receives them through arg. The cast drops fractions, so 83.7 seconds become 83.
    WinArgStruct arg{_gameMode, static_cast<int32_t>(_gameplayData ? _gameplayData->time : 0),
                     _gameplayData ? _gameplayData->step : 0, _gameplayData ? _gameplayData->score : 0, 0};
    if (auto module = Zanvo::Z::Module<GamePlayModule>()) arg.coin = module->GetRewardCoin(_gameMode);
    if (_gameplayData) _gameplayData->Clear();
    WriteArchive();
    if (GameScreens::OpenWinPanel) GameScreens::OpenWinPanel(arg);
}

void GamePlayManager::WriteArchive() {
    // Any full save also covers a write still pending for a running move, so the flag is dropped
    // here.
    _archiveDirty = false;
    if (_archive) _archive->SaveAll();
}

// --- events to the screens

void GamePlayManager::SendUIReady() {
    _hadLoseTip = false;
    Broadcast(EGPEventType::ReadyPlay);
}

void GamePlayManager::SendUITime() {
    float time = _gameplayData ? _gameplayData->time : 0;
    // Whole seconds are sent: 59.9 goes out as 59, and a missing record as 0.
    Broadcast(EGPEventType::Time, {std::trunc(time)});
}

void GamePlayManager::SendUIScoreStep() {
    Broadcast(EGPEventType::ScoreStep, {static_cast<float>(_gameplayData ? _gameplayData->score : 0),
                                        static_cast<float>(_gameplayData ? _gameplayData->step : 0)});
}

void GamePlayManager::SendUITipState() {
    auto module = Zanvo::Z::Module<GamePlayModule>();
    // A missing module does not forbid hints; only the operating state then decides.
    bool can = _inOperateState() && (!module || module->CheckCanHint(_gameMode));
    Broadcast(EGPEventType::TipState, {can ? 1.0f : 0.0f});
}

void GamePlayManager::SendUIUndoState() {
    Broadcast(EGPEventType::UndoState, {static_cast<float>(_history.count())});
}

void GamePlayManager::SendUIDeckPos() {
    auto pos = _desk ? _desk->deckNumPos() : engine::Vector3{};
    Broadcast(EGPEventType::ViewRefresh, {pos.x, pos.y});
}

void GamePlayManager::SendUIDeckNum() {
    Broadcast(EGPEventType::DeckNum, {static_cast<float>(_deckSlot ? _deckSlot->slotCount() : 0)});
}

void GamePlayManager::SendUITapEmpty() {
    Broadcast(EGPEventType::TapEmpty);
}

void GamePlayManager::SendUIOperated() {
    Broadcast(EGPEventType::DoOperated);
}

void GamePlayManager::SendUIBGNeedReLoad(EGameMode) {
    Broadcast(EGPEventType::LoadWaterMarkAndDefaultBG);
}

}  // namespace solitaire
