// GamePlayManager: the end of a deal: the check after each move (won, auto-win on offer, or no move left),
// the win in its fixed order (records, daily day or puzzle piece, the tutorial's end, experience, the win
// animation, the victory screen), the no-moves event, and the four level analytics events.
#include <cmath>

#include "app/archive/archive.h"
#include "app/notifications/notific_module.h"
#include "app/records/activity_data_dict.h"
#include "app/records/game_play_data.h"
#include "app/records/game_play_record.h"
#include "app/records/i_daily_challenge_module.h"
#include "app/records/i_puzzle_activity_module.h"
#include "app/records/level_exp_data.h"
#include "app/records/play_guide_data.h"
#include "app/records/player_data.h"
#include "app/records/theme_module.h"
#include "app/utilities/msg_event_system.h"
#include "framework/entry/z.h"
#include "game/cards/card.h"
#include "game/data/game_mode_extend.h"
#include "game/data/game_play_module.h"
#include "game/effects/win_anim_player.h"
#include "game/flow/game_play_manager.h"
#include "game/flow/game_play_ui_event.h"
#include "game/piles/card_collect_slot.h"
#include "game/piles/card_site_slot.h"
#include "sdk/events/kzd_event.h"
#include "sdk/facade/kuzo_sdk.h"

namespace solitaire {
namespace {

// Decides after a move whether the deal is won, can be finished automatically or has no move left,
// and takes a win to its end. A win runs from CheckWinLose through ToWin and ShowWinAnim to
// AnimEnd, while a tutorial win finishes inside ToWin. _inWinDeal keeps ToWin from starting twice,
// and _state lets AnimEnd through once. Records, analytics and the victory screen read the deal's
// time, steps and score, so these are cleared only after all of them have been served.
constexpr const char* kBeforeWinNode = "n_beforeWin";

// A kind sent without numbers still carries a value list that is present but empty, so listeners
// can tell it from a text event.
void Broadcast(EGPEventType type, std::vector<float> values = {}) {
    MsgEventSystem::instance().Broadcast(GamePlayUIEvent(type, std::move(values)));
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

std::string OrientationName(engine::ScreenOrientation orientation) {
    switch (orientation) {
        case engine::ScreenOrientation::Unknown:
            return "Unknown";
        case engine::ScreenOrientation::Portrait:
            return "Portrait";
        case engine::ScreenOrientation::PortraitUpsideDown:
            return "PortraitUpsideDown";
        case engine::ScreenOrientation::LandscapeLeft:
            return "LandscapeLeft";
        case engine::ScreenOrientation::LandscapeRight:
            return "LandscapeRight";
        case engine::ScreenOrientation::AutoRotation:
            return "AutoRotation";
    }
    // A value outside the named ones is reported as its number.
    return std::to_string(static_cast<int>(orientation));
}

}  // namespace

// --- the check after a move

void GamePlayManager::CheckWinLose() {
    // Comes first because a finished board also has every site pile face up and would otherwise be
    // taken for an auto-win offer.
    if (IsAllCollect()) {
        ToWin();
        return;
    }
    _canAutoWin = false;
    // The offer needs every site pile to be fully face up, so one hidden card is enough to
    // withdraw it. Vegas scoring never gets the offer.
    if (!GameModeExtend::IsVegasScoreMode(_scoreHandle.mode())) {
        _canAutoWin = true;
        for (const auto& pile : _siteSlotList)
            if (!pile->IsAllShow()) _canAutoWin = false;
    }
    if (_canAutoWin) {
        _autoWinTimer->SetEnable(true, true);
        return;
    }
    _autoWinTimer->SetEnable(false, false);
    if (!CheckAnyValidMove()) {
        // The check can find the same dead end again after later moves. The analytics event is
        // sent once per started level, and passing false leaves the player's setting and
        // _hadLoseTip to decide about the message.
        KZDLvFailed();
        SendUILose(false);
    }
    _autoWinTimer->SetEnable(true, true);
}

bool GamePlayManager::IsAllCollect() const {
    size_t collected = 0;
    for (const auto& pile : _collectslotList)
        collected += static_cast<size_t>(pile->slotCount());
    // Before a deal both numbers are 0 and would match, so an empty card list must not count as a
    // win.
    return !_allCardList.empty() && collected == _allCardList.size();
}

// With tip set, the event goes out regardless. Without it, the player must have the fail tip
// switched on and _hadLoseTip must still be false. The result tells whether the event was sent,
// and each sending sets _hadLoseTip, which silences later automatic calls.
bool GamePlayManager::SendUILose(bool tip) {
    const bool failTip = _playerData && _playerData->gameFailTip();
    if (!tip && !(failTip && !_hadLoseTip)) return false;
    Broadcast(EGPEventType::Lose);
    _hadLoseTip = true;
    return true;
}

// --- the win

void GamePlayManager::ToWin() {
    // A second call during a running win would record the victory and add the experience again.
    if (_inWinDeal) return;
    _inAutoWin = false;
    _allowOperate = false;
    _inWinDeal = true;
    // A failed cancellation is reported and the win goes on: it never stops half-way with input blocked.
    try {
        if (auto notific = Zanvo::Z::Module<NotificModule>())
            notific->CanclePush(Kuzo::KZCOPSNode::push_halfGame);
    } catch (const std::exception& e) {
        Zanvo::Z::LogError(std::string("Wrong In CanclePush ") + e.what());
    }
    const int32_t seconds = _gameplayData ? static_cast<int32_t>(_gameplayData->time) : 0;
    const int32_t steps = _gameplayData ? _gameplayData->step : 0;
    const int32_t score = _gameplayData ? _gameplayData->score : 0;
    const bool tutorial = _gameMode == EGameMode::NewGuide;
    // The tutorial's win is no won deal of the play records.
    if (_archive && _gameplayData && !tutorial)
        _archive->GamePlayRecord()->OnGameVictory(_gameMode, _gameplayData->scoreMode(), score, seconds,
                                                  steps);
    if (GameModeExtend::IsDailyChallenge(_gameMode)) {
        if (auto daily = IDailyChallengeModule::Find()) daily->PassChallenge();
    } else if (GameModeExtend::IsPuzzleActivity(_gameMode)) {
        if (auto puzzle = IPuzzleActivityModule::Find()) puzzle->PassLevel();
    }
    // The tutorial ends here: it marks the guide as passed, clears the deal and returns.
    // Experience, the completion event, the animation and the victory screen are all skipped, so
    // AnimEnd does not do the clearing for it.
    if (tutorial) {
        if (_newGuidData) _newGuidData->_hasPassGuide.value(true);
        Broadcast(EGPEventType::NewGuideFinish);
        Broadcast(EGPEventType::Win);
        // Cleared before WriteArchive, so the archive is written after the finished deal has been
        // emptied.
        if (_gameplayData) _gameplayData->Clear();
        _history.Clear();
        SendUITipState();
        SendUIUndoState();
        WriteArchive();
        return;
    }
    if (_archive) {
        // OnGameVictory has already run for this win, so the count is the one the record holds
        // afterwards. Counts of 0 and 1 give true, 2 and above give false.
        ExpArg arg{seconds, steps, _archive->GamePlayRecord()->todayVictory() < 2};
        // The mode's number is reused as the experience source, so the two enums must keep
        // matching values; renumbering one alone would credit the wrong source.
        _archive->GameLevelData()->AddExpBySource(static_cast<ELevelExpSource>(_gameMode), arg);
    }
    // Runs after the experience is added, so the level it reports is the one reached with this
    // win, and before AnimEnd clears the score, steps and time.
    KZDLvComplete();
    if (_archive) _archive->ActivityDataDict()->GetActivityOpenByOPG(EActivity::Puzzle);
    ShowWinAnim();
}

void GamePlayManager::ShowWinAnim() {
    Kuzo::KuzoSDK::AdNgsShow(kBeforeWinNode);
    // Must be set before AnimEnd can be reached, since AnimEnd returns in any other state. Without
    // an animation player it is called directly below.
    _state = EGameState::WinAnim;
    Broadcast(EGPEventType::WinAnim);
    if (!_winAnim) {
        AnimEnd();
        return;
    }
    // The win animations hide rank and suit pictures; the next deal redraws them.
    std::weak_ptr<ZLogic> weak = weak_from_this();
    // The animation can outlast the manager; the weak pointer and the destroyed check make a late
    // end do nothing.
    _winAnim->ShowWinAnim(_allCardList, [weak] {
        if (auto m = std::static_pointer_cast<GamePlayManager>(weak.lock()); m && !m->isDestroyed())
            m->AnimEnd();
    });
}

void GamePlayManager::AnimEnd() {
    // Once per win: a skip and the animation's own end both land here.
    if (_state != EGameState::WinAnim) return;
    // Changed before anything else, so a second arrival stops at the check above and cannot open
    // another victory screen.
    _state = EGameState::Win;
    Broadcast(EGPEventType::Win);
    // Copies the numbers out before Clear runs below. The coin reward starts at 0 and stays there
    // if the game play module is absent.
    WinArgStruct arg{_gameMode, _gameplayData ? static_cast<int32_t>(_gameplayData->time) : 0,
                     _gameplayData ? _gameplayData->step : 0, _gameplayData ? _gameplayData->score : 0, 0};
    if (auto module = Zanvo::Z::Module<GamePlayModule>()) arg.coin = module->GetRewardCoin(_gameMode);
    if (GameScreens::OpenWinPanel) GameScreens::OpenWinPanel(arg);
    if (_gameplayData) _gameplayData->Clear();
    _history.Clear();
    // Lets ToWin run again for the next deal.
    _inWinDeal = false;
    ClearSlot();
    SendUITipState();
    SendUIUndoState();
    WriteArchive();
}

void GamePlayManager::SkipWinAnim() {
    // If the player takes the skip, the ending is left to it. Otherwise AnimEnd is called here,
    // and it does nothing unless a win animation is the current state.
    if (_winAnim && _winAnim->SkipWinAnim()) return;
    AnimEnd();
}

// --- level analytics

void GamePlayManager::KZDLvStartEvent() {
    // Re-arms KZDLvFailed, which reports at most one failure per started level.
    _hasFailed = false;
    auto module = Zanvo::Z::Module<GamePlayModule>();
    Kuzo::KZHashtable sets;
    sets.Set("lv", _layoutId);
    sets.Set("lvTopic", ModeToKZCString());
    sets.Set("lvSkin", ThemeModule::GetThemeString());
    sets.Set("lvMode", UserPrefrence());
    // Falls back to drawing one card when the module is absent, as OnClickDeck does.
    sets.Set("lv_friendly_open", module ? module->GetDrawCount(_gameMode) : 1);
    sets.Set("lv_friendly_level",
             static_cast<int32_t>(_gameplayData ? _gameplayData->scoreMode() : EGameScoreMode::Normal));
    if (GameModeExtend::IsDailyChallenge(_gameMode))
        if (auto daily = IDailyChallengeModule::Find())
            sets.Set("lvDate", formatDateTime(daily->selectDate()));
    Kuzo::KZDEvent::Instance().lvStart(&sets);
}

namespace {

// Builds the values shared by the complete, failed and quit events. Without deal data each is 0,
// so the events can still be sent. Callers must run before the deal data is cleared.
Kuzo::KZHashtable LevelSets(const GamePlayData* data) {
    Kuzo::KZHashtable sets;
    sets.Set("lvScore", data ? data->score : 0);
    sets.Set("lvStep", data ? data->step : 0);
    sets.Set("lvCostTime", data ? static_cast<int32_t>(data->time) : 0);
    return sets;
}

}  // namespace

void GamePlayManager::KZDLvComplete() {
    auto sets = LevelSets(_gameplayData.get());
    sets.Set("current_userConfig", std::to_string(_archive ? _archive->GameLevelData()->Level() : 0));
    Kuzo::KZDEvent::Instance().lvComplete(&sets);
}

void GamePlayManager::KZDLvFailed() {
    if (_hasFailed) return;
    _hasFailed = true;
    auto sets = LevelSets(_gameplayData.get());
    Kuzo::KZDEvent::Instance().lvFailed(&sets);
}

void GamePlayManager::KZDLvQuit(Kuzo::KZCString node) {
    // Leaving the tutorial is not reported as quitting a level.
    if (_gameMode == EGameMode::NewGuide) return;
    auto sets = LevelSets(_gameplayData.get());
    Kuzo::KZDEvent::Instance().lvQuit(node, &sets);
}

// Maps the game mode to its analytics topic. A mode without a topic, such as the tutorial, is
// logged as an error and reported under its own name, so the event still carries a text.
std::string GamePlayManager::ModeToKZCString() const {
    using Kuzo::KZCString;
    KZCString text;
    switch (_gameMode) {
        case EGameMode::Main_Winning:
            text = KZCString::lvTopic_mainGame;
            break;
        case EGameMode::Main_Random:
            text = KZCString::lvTopic_randomDeal;
            break;
        case EGameMode::Daily_Easy:
            text = KZCString::lvTopic_dailyChallenge_1;
            break;
        case EGameMode::Daily_Medium:
            text = KZCString::lvTopic_dailyChallenge_2;
            break;
        case EGameMode::Daily_Hard:
            text = KZCString::lvTopic_dailyChallenge_3;
            break;
        case EGameMode::PuzzleActivity:
            text = KZCString::lvTopic_event;
            break;
        default:
            Zanvo::Z::LogError("unknow mode " + NameOf(_gameMode));
            return NameOf(_gameMode);
    }
    return std::string(Kuzo::NameOf(text));
}

// Packs the player's settings into one comma-separated text of name_value pairs, starting for
// example with ad_False,autoTip_True,autoWin_True. Without player data, the flags read from it
// become False, the hand Right and the screen Portrait; the ad flag comes from the SDK and is
// unaffected.
std::string GamePlayManager::UserPrefrence() const {
    const auto* p = _playerData.get();
    std::string text = "ad_";
    text += BoolText(Kuzo::KuzoSDK::UserHasRemoveAds());
    text += ",autoTip_";
    text += BoolText(p && p->Hint());
    text += ",autoWin_";
    text += BoolText(p && p->autoWinTip());
    text += ",loseTip_";
    text += BoolText(p && p->gameFailTip());
    text += ",auto_collect_";
    text += BoolText(p && p->autoCollect());
    text += ",sound_";
    text += BoolText(p && p->Sound());
    text += ",score_";
    text += BoolText(p && p->_showGameScore.value());
    text += ",ts_";
    text += BoolText(p && p->_showGameTimeMove.value());
    text += ",hand_";
    // The whole && expression is the condition of the choice, so missing player data gives Right.
    text += p && p->HandType() == EHandType::Left ? "Left" : "Right";
    text += ",screen_";
    text += OrientationName(p ? p->ScreenOrientation() : engine::ScreenOrientation::Portrait);
    return text;
}

// Month and day are not padded: year 2000, month 3, day 5 gives 2000-3-5, so these texts do not
// sort by date.
std::string GamePlayManager::formatDateTime(const engine::DateTime& date) {
    return std::to_string(date.Year()) + "-" + std::to_string(date.Month()) + "-" +
           std::to_string(date.Day());
}

}  // namespace solitaire
