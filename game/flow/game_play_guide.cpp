// GamePlayManager: the tutorial deal: entering it from its saved record, the script's hint of each step, the
// input lock (only the expected card, the stock only where the script draws) and the step counter.
#include "app/archive/archive.h"
#include "app/records/game_play_data.h"
#include "app/records/play_guide_data.h"
#include "app/utilities/msg_event_system.h"
#include "framework/entry/z.h"
#include "game/cards/card.h"
#include "game/desk/game_desk.h"
#include "game/flow/game_play_manager.h"
#include "game/flow/game_play_ui_event.h"
#include "game/piles/card_collect_slot.h"
#include "game/piles/card_site_slot.h"

namespace solitaire {

// The lock holds only in tutorial mode and while the tutorial data asks for it.
bool GamePlayManager::GuideLocked() const {
    return _gameMode == EGameMode::NewGuide && _newGuidData && _newGuidData->inGuideLockOperate();
}

bool GamePlayManager::GuideAllows(const Card& card) const {
    // Without the lock every card is allowed. With it the card's code must equal the expected one,
    // so an expected value that is no card code blocks all cards.
    return !GuideLocked() || card.code() == _newGuidData->getCorrectHit();
}

void GamePlayManager::AddGuideStep() {
    if (!_newGuidData || _gameMode != EGameMode::NewGuide) return;
    // The tip refresh goes out only when addStepCount returns true. The status is cast to float
    // because the event carries its values as a list of floats.
    if (_newGuidData->addStepCount())
        MsgEventSystem::instance().Broadcast(GamePlayUIEvent(
            EGPEventType::NewGuideTipRefresh,
            std::vector<float>{static_cast<float>(static_cast<int32_t>(_newGuidData->CurrentStatus()))}));
}

// Called by EnterGame, which has already checked _archive and _newGuidData; both are used here
// without a test. Tries the saved tutorial first, then either closes a finished one or restarts
// it.
void GamePlayManager::EnterGuide() {
    auto main = _archive->mainGamePlayData();
    // Returns false before any card is moved if the record is unusable. Mode, layout, record and
    // scoring have been switched by then, so the code after a failure must set them again, as both
    // paths below do.
    auto lay = [this, &main] {
        _gameMode = EGameMode::NewGuide;
        _layoutId = PlayGuideData::_layoutID;
        _gameplayData = _newGuidData->getGuidePlayData(main);
        // The tutorial is scored as Normal, whatever the player chose for the main deals.
        _gameplayData->_scoreMode = EGameScoreMode::Normal;
        // InitGameData has already set up scoring from the main record, perhaps in another mode,
        // so the handler and the desk need setting again.
        _scoreHandle.InitMode(EGameScoreMode::Normal);
        if (_desk) _desk->SetScoreMode(EGameScoreMode::Normal);
        if (_gameplayData->layoutId() <= 0 || !_gameplayData->CardDataValid()) return false;
        LoadByData(*_gameplayData);
        OnGameReady();
        // A position saved at the last step is offered its auto-win again.
        _checkWinlose = true;
        return true;
    };
    if (lay()) return;
    Zanvo::Z::LogError("New Guide Data Error. ");
    if (_newGuidData->CurrentStep() == ENewGuideStep::Step_60) {
        // Won but not confirmed before the program stopped: the tutorial counts as passed.
        _newGuidData->_hasPassGuide.value(true);
        // Mode and content of the main record are reset before InitGameData, which reads both to
        // choose the next deal. _gameMode must also have left NewGuide by then, and Main_Winning
        // leads into the main branch there.
        main->ResetGameModeToMain();
        main->Clear();
        _gameMode = EGameMode::Main_Winning;
        InitGameData(false);
        LoadByLayout(false);
        return;
    }
    // Any other step starts the script again from its beginning and lays it out a second time.
    _newGuidData->Restart();
    lay();
}

// Gives the card or cards to show and their target for the current step. A null target tells
// ShowTip that there is no card move to show, and it then tries the stock hint.
void GamePlayManager::getCurrentTip(CardList& tipCards, std::shared_ptr<BaseSlot>& to) const {
    tipCards.clear();
    to = nullptr;
    if (!_newGuidData) return;
    // The target is the pile where the named card lies at this moment, so the script does not
    // depend on a pile number. A card that is in no pile gives null.
    auto pileOf = [this](int32_t code) -> std::shared_ptr<BaseSlot> {
        auto card = getCardByCode(code);
        return card ? card->slot() : nullptr;
    };
    auto site = [this](size_t i) -> std::shared_ptr<BaseSlot> {
        return i < _siteSlotList.size() ? _siteSlotList[i] : nullptr;
    };
    using S = ENewGuideStep;
    const S step = _newGuidData->CurrentStep();
    const int32_t hit = PlayGuideData::CorrectHitOf(step);
    switch (step) {
        case S::Step_10:
            to = _collectslotList.size() > 2 ? _collectslotList[2] : nullptr;
            break;
        case S::Step_13:
            to = _collectslotList.size() > 2 ? _collectslotList[2] : nullptr;
            // An empty foundation replaces the default, and the last one found wins: with 1 and 3
            // empty the target is 3. If none is empty, index 2 remains.
            for (const auto& pile : _collectslotList)
                if (pile->slotCount() == 0) to = pile;
            break;
        case S::Step_11:
            to = pileOf(101);
            break;
        case S::Step_12:
            to = pileOf(102);
            break;
        case S::Step_14:
            to = pileOf(201);
            break;
        case S::Step_15:
            to = pileOf(202);
            break;
        case S::Step_21:
            to = pileOf(208);
            break;
        case S::Step_22:
            to = pileOf(107);
            break;
        case S::Step_23:
            to = pileOf(206);
            break;
        case S::Step_31:
            to = pileOf(113);
            break;
        case S::Step_32:
            to = pileOf(212);
            break;
        case S::Step_33:
            to = pileOf(111);
            break;
        case S::Step_20:
            to = pileOf(109);
            break;
        case S::Step_30:
            to = site(0);
            break;
        case S::Step_40:
            // The one step that shows a whole pile. It returns early, because the common ending
            // would add the single expected card to the group.
            to = pileOf(210);
            if (auto pile = site(2)) pile->GetAllCard(tipCards);
            return;
        case S::Step_51:
            // The first of the two piles that is empty. If neither is, the target stays null and
            // no move is shown.
            if (site(0) && site(0)->slotCount() == 0)
                to = site(0);
            else if (site(1) && site(1)->slotCount() == 0)
                to = site(1);
            break;
        case S::Step_52:
            to = pileOf(213);
            break;
        case S::Step_54:
            to = pileOf(112);
            break;
        case S::Step_55:
            to = pileOf(211);
            break;
        case S::Step_56:
            to = pileOf(110);
            break;
        // Steps without a card move: both results stay empty.
        case S::Step_50:
        case S::Step_53:
        case S::Step_60:
            return;
    }
    // Card and target are given together or not at all. If the expected code is not positive or
    // the card is not found, a target already set is withdrawn.
    auto card = hit > 0 ? getCardByCode(hit) : nullptr;
    if (!card || !to) {
        to = nullptr;
        return;
    }
    tipCards.push_back(card);
}

}  // namespace solitaire
