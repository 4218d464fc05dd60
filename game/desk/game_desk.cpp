/*
 * Finds the table's nodes in the loaded scene object and measures where the cards go. ZStart
 * subscribes to the events and starts ReInitView, which sets the camera and area for the
 * orientation, waits for the UI to fit and then calls InitView; a screen rotation runs the same
 * routine again, while a change of hand calls InitView directly. InitView refills the slot
 * positions and fires onInitView, so positions read before that event are empty or out of date.
 * The handlers it adds itself hold weak references, and ZDestroy undoes the subscriptions.
 */
#include "game/desk/game_desk.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "app/archive/archive.h"
#include "app/orientation/screen_rotate_module.h"
#include "app/records/i_daily_challenge_module.h"
#include "app/records/theme_data.h"
#include "app/utilities/msg_event_system.h"
#include "engine/app/app.h"
#include "engine/assets/asset_loader.h"
#include "engine/core/game_object.h"
#include "engine/render/fallback_sprite.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_scaler.h"
#include "framework/core/z_tools.h"
#include "framework/entry/z.h"
#include "framework/objects/z_extends.h"
#include "game/cards/theme_sprites.h"
#include "game/data/game_mode_extend.h"
#include "game/data/game_play_module.h"
#include "game/desk/table_orientation.h"
#include "game/flow/game_play_ui_event.h"

namespace solitaire {

using engine::Ref;
using engine::ScreenOrientation;

namespace {

template <class T>
Ref<T> Find(const Ref<engine::GameObject>& root, const char* path) {
    // A missing root, path or component all give null, so a scene object without some node still
    // loads and the users of that field test it.
    auto go = root ? root->Find(path) : nullptr;
    return go ? go->GetComponent<T>() : nullptr;
}

template <class C>
void SetActive(const Ref<C>& component, bool active) {
    if (!component) return;
    auto go = component->GetGameObject();
    if (go && go->ActiveSelf() != active) go->SetActive(active);
}

std::shared_ptr<Archive> TheArchive() {
    return Zanvo::Z::ArchiveModule<Archive>();
}

EHandType HandType() {
    auto archive = TheArchive();
    return archive && archive->playerData() ? archive->playerData()->HandType() : EHandType::Right;
}

// The date in the short form of the user's locale (the C locale's when it has none).
std::string ShortDateText(const engine::DateTime& date) {
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0: March 2024 is stored as 124 and 2.
    tm.tm_year = date.Year() - 1900;
    tm.tm_mon = date.Month() - 1;
    tm.tm_mday = date.Day();
    std::ostringstream out;
    try {
        // std::locale("") throws when the environment names a locale the system does not have.
        out.imbue(std::locale(""));
    } catch (const std::exception&) {
        out.imbue(std::locale::classic());
    }
    out << std::put_time(&tm, "%x");
    return out.str();
}

}  // namespace

GameDesk::GameDesk() : ZASyncGameObject(kAddress) {}

// Written so that it can run again: the bus flag, the arrow token and _loaded keep the
// subscriptions and the load event from being repeated, while the nodes are looked up and the
// layout started each time.
void GameDesk::ZStart() {
    ZASyncGameObject::ZStart();
    if (!_gameobject) return;
    Zanvo::ZTools::SetLayer(_gameobject, kDeskLayer, true);
    _camera = Find<engine::Camera>(_gameobject, "Camera");
    if (_camera) {
        _camera->SetDepth(kCameraDepth);
        _camera->SetRenderType(engine::CameraRenderType::Overlay);
    }
    _canvas = Find<engine::Canvas>(_gameobject, "Canvas");
    _canvasScaler = Find<engine::CanvasScaler>(_gameobject, "Canvas");
    _landscapeAreaTran = Find<engine::RectTransform>(_gameobject, "Canvas/Landscape");
    _portraitAreaTran = Find<engine::RectTransform>(_gameobject, "Canvas/Portrait");
    _cardParent = Find<engine::Transform>(_gameobject, "CardParent");
    _bgImg = Find<engine::Image>(_gameobject, "Canvas/bg");
    _waterMarkDaily = Find<engine::Image>(_gameobject, "Canvas/bg/waterMark_d");
    _waterMarkPuzzle = Find<engine::Image>(_gameobject, "Canvas/bg/waterMark_p");
    _dailyDateText = Find<engine::Text>(_gameobject, "Canvas/bg/waterMark_d/TextDate");
    _tipArrowRT = Find<engine::Transform>(_gameobject, "Canvas/tipArrow");
    _tipArrowAnim = Find<engine::Animation>(_gameobject, "Canvas/tipArrow/anim");
    _tipArrowAnimCallback = Find<AnimationCallback>(_gameobject, "Canvas/tipArrow/anim");
    SetActive(_landscapeAreaTran, false);
    SetActive(_portraitAreaTran, false);
    SetActive(_tipArrowRT, false);
    // The arrow takes itself away when its animation ends. The weak pointer keeps this
    // subscription from prolonging the desk's life.
    if (_tipArrowAnimCallback && !_arrowToken) {
        std::weak_ptr<ZLogic> weak = weak_from_this();
        _arrowToken = _tipArrowAnimCallback->onAnimComplete.Add([weak] {
            if (auto self = std::static_pointer_cast<GameDesk>(weak.lock())) self->HideArrow();
        });
    }
    // Tools on inactive objects too: the area that comes into use is waited for.
    _uifitToolDict.clear();
    if (_portraitAreaTran)
        _uifitToolDict[ScreenOrientation::Portrait] =
            _portraitAreaTran->GetGameObject()->GetComponentsInChildren<UIFitTool>(true);
    if (_landscapeAreaTran)
        _uifitToolDict[ScreenOrientation::LandscapeLeft] =
            _landscapeAreaTran->GetGameObject()->GetComponentsInChildren<UIFitTool>(true);
    // The routine waits for the end of a frame before InitView, so _loaded is already set when
    // InitView needs it. On the first run the AdapteBG inside LoadWaterMarkBG still returns early,
    // and InitView does the background sizing.
    StartReInitView(ScreenRotateModule::CurScreenOrientation());
    LoadWaterMarkBG();
    if (!_busRegistered) {
        auto self = SharedSelf<GameDesk>();
        MsgEventSystem::instance().Register<ThemeEvent>(self, &GameDesk::OnThemeChanged);
        MsgEventSystem::instance().Register<GamePlayUIEvent>(self, &GameDesk::OnGamePlayUIEvent);
        _busRegistered = true;
    }
    if (_camera) _camera->SetEnabled(false);
    if (_loaded) return;
    _loaded = true;
    std::weak_ptr<ZLogic> weak = weak_from_this();
    // The screen event is static and outlives the desk, so the token is kept for ZDestroy to
    // remove the handler.
    _rotateToken = ScreenRotateModule::onScreenRotate.Add([weak](ScreenOrientation orientation) {
        if (auto self = std::static_pointer_cast<GameDesk>(weak.lock())) self->OnScreenRotate(orientation);
    });
    if (auto archive = TheArchive(); archive && archive->playerData())
        _handToken = archive->playerData()->onHandTypeChanged.Add([weak](EHandType) {
            if (auto self = std::static_pointer_cast<GameDesk>(weak.lock())) self->OnHandTypeChanged();
        });
    // Listeners hear this once, before the first layout is measured; whoever needs card positions
    // has to wait for onInitView.
    onLoadCompleted.Invoke("GameDesk.onLoadCompleted");
}

// Handlers come off while the objects they were added to are still held, and the base's teardown
// runs last. The guard turns a repeated call into nothing.
void GameDesk::ZDestroy() {
    if (_isDestroyed) return;
    if (_busRegistered) {
        auto self = SharedSelf<GameDesk>();
        MsgEventSystem::instance().Cancle<ThemeEvent>(self, &GameDesk::OnThemeChanged);
        MsgEventSystem::instance().Cancle<GamePlayUIEvent>(self, &GameDesk::OnGamePlayUIEvent);
        _busRegistered = false;
    }
    if (_rotateToken) ScreenRotateModule::onScreenRotate.Remove(_rotateToken);
    if (auto archive = TheArchive(); _handToken && archive && archive->playerData())
        archive->playerData()->onHandTypeChanged.Remove(_handToken);
    _rotateToken = _handToken = 0;
    if (_tipArrowAnimCallback && _arrowToken) _tipArrowAnimCallback->onAnimComplete.Remove(_arrowToken);
    _arrowToken = 0;
    // Ends the flash without completing it, so a callback still waiting for the stock tip is not
    // run during teardown.
    if (_deckTipTween) _deckTipTween->Kill(false);
    _deckTipTween.reset();
    if (_camera) Zanvo::Z::RemoveCamera(_camera);
    // Gives back the loaded background. A load still under way is released by its own completion
    // handler once it finds the desk gone.
    if (_bgHandle.IsValid()) _bgHandle.Release();
    _bgSprite.reset();
    ZASyncGameObject::ZDestroy();
}

// The camera's enabled state and its place in Z's camera list change together here; switching only
// one of them elsewhere would leave the two out of step.
void GameDesk::EnabelDesk(bool e) {
    if (!_camera) return;
    _camera->SetEnabled(e);
    if (e)
        Zanvo::Z::InsertAtFirst(_camera);
    else
        Zanvo::Z::RemoveCamera(_camera);
}

void GameDesk::SetScoreMode(EGameScoreMode mode) {
    // The mode is stored even when there is no stock button yet, because InitView applies it again
    // to the button of the area in use.
    _scoreMode = mode;
    if (!_loaded || !_cardDeckBtn) return;
    auto image = _cardDeckBtn->GetComponent<engine::Image>();
    if (!image) return;
    const bool vegas = mode == EGameScoreMode::Vegas || mode == EGameScoreMode::Vegas_Cumulative;
    image->SetSprite(Zanvo::ZExtends::GetSpriteOrFallback(atlas(), vegas ? "card_ban" : "Card-Site-Empty"));
}

void GameDesk::ShowDeckTip(std::function<void()> callback) {
    if (!_deckTip) return;
    // While a flash is running, a further request is dropped together with its callback; the
    // running flash keeps its own. Without a tip image the callback is not run either.
    if (_deckTipTween && _deckTipTween->IsPlaying()) return;
    _deckTipCallback = std::move(callback);
    std::weak_ptr<ZLogic> weak = weak_from_this();
    auto complete = [weak] {
        auto self = std::static_pointer_cast<GameDesk>(weak.lock());
        if (!self) return;
        if (self->_deckTip) self->_deckTip->SetEnabled(false);
        // The callback is moved out and the field cleared before the call, so a callback that asks
        // for another flash can store a new one without it being wiped afterwards.
        auto shown = std::move(self->_deckTipCallback);
        self->_deckTipCallback = nullptr;
        if (shown) shown();
    };
    // A finished flash is still active because auto-kill is off, so it is replayed instead of
    // building a new tween.
    if (_deckTipTween && _deckTipTween->IsActive()) {
        _deckTipTween->OnComplete(complete);
        _deckTipTween->Restart();
        return;
    }
    _deckTip->SetColor({1, 1, 1, 0});
    _deckTipTween = engine::tween::Fade(_deckTip, 1, kDeckTipFadeTime);
    // Yoyo loops run the fade alternately forwards and backwards, so each pair of loops is one
    // flash from transparent to opaque and back.
    _deckTipTween->SetLoops(kDeckTipLoops, engine::LoopType::Yoyo)
        .SetAutoKill(false)
        .OnStart([weak] {
            if (auto self = std::static_pointer_cast<GameDesk>(weak.lock()); self && self->_deckTip)
                self->_deckTip->SetEnabled(true);
        })
        .OnComplete(complete);
}

void GameDesk::ShowArrow(engine::Vector3 worldPos) {
    if (!_tipArrowRT) return;
    // The arrow is moved before it is shown, so it does not appear at its last place. An animation
    // still running is stopped first so that the new hint starts over.
    _tipArrowRT->SetPosition(worldPos);
    SetActive(_tipArrowRT, true);
    if (!_tipArrowAnim) return;
    if (_tipArrowAnim->IsPlaying()) _tipArrowAnim->Stop();
    _tipArrowAnim->Play();
}

void GameDesk::HideArrow() {
    // The animation's end, a new layout and outside callers can all arrive here, so an arrow
    // already hidden is left alone.
    if (!_tipArrowRT || !_tipArrowRT->GetGameObject()->ActiveSelf()) return;
    if (_tipArrowAnim) _tipArrowAnim->Stop();
    SetActive(_tipArrowRT, false);
}

void GameDesk::StartReInitView(ScreenOrientation orientation) {
    auto entry = Zanvo::ZEntry::instance();
    if (!entry) {
        Zanvo::Z::LogError("GameDesk: no entry object to lay out the table on");
        return;
    }
    entry->StartRoutine(ReInitView(std::static_pointer_cast<GameDesk>(shared_from_this()), orientation));
}

// Holds the desk only weakly across its waits and locks it anew after each one, so the desk can be
// destroyed in between; the routine then ends without touching it. The steps before the first wait
// prepare the area, and those after the last one measure it.
engine::Routine GameDesk::ReInitView(std::weak_ptr<GameDesk> weak, ScreenOrientation orientation) {
    bool cameraWasOn = false;
    if (auto self = weak.lock(); self && !self->isDestroyed()) {
        self->AdapteCamera(orientation);
        if (self->_camera) {
            // The camera is on from here until InitView has projected the number position through
            // it, then returns to the state remembered in this local variable.
            cameraWasOn = self->_camera->Enabled();
            self->_camera->SetEnabled(true);
        }
        if (self->_canvasScaler)
            self->_canvasScaler->SetMatchWidthOrHeight(TableOrientation::IsLandscape(orientation) ? 1.0f
                                                                                                  : 0.0f);
        self->ChooseArea(orientation);
        // Every layout gets the full allowance of polls; left over from an earlier one, the
        // counter would end the wait too soon.
        self->waitFitTime = 0;
    } else {
        co_return;
    }
    // The area was only just switched on, so a frame passes before its fit tools are polled.
    // Another frame follows the last adjustment so that the positions read by InitView are
    // settled.
    co_await engine::WaitEndOfFrame{};
    engine::WaitUntil fitted{[weak] {
        auto self = weak.lock();
        // A desk that is gone ends the wait too; otherwise the routine would poll for good.
        return !self || self->isDestroyed() || self->WaitUIFit();
    }};
    co_await std::move(fitted);
    co_await engine::WaitEndOfFrame{};
    auto self = weak.lock();
    if (!self || self->isDestroyed()) co_return;
    self->InitView(orientation);
    if (self->_camera) self->_camera->SetEnabled(cameraWasOn);
    if (self->_tipArrowAnim) {
        const float s =
            TableOrientation::IsLandscape(orientation) ? kArrowScaleLandscape : kArrowScalePortrait;
        self->_tipArrowAnim->GetTransform()->SetLocalScale({s, s, s});
    }
    // The arrow's world position was given for the previous layout and may no longer point at a
    // card.
    self->HideArrow();
}

bool GameDesk::WaitUIFit() {
    // Each poll adds one to waitFitTime, and at the limit the layout goes ahead unfitted, so a
    // tool that never reports cannot block the table.
    if (waitFitTime >= kMaxFitWaitFrames) return true;
    ++waitFitTime;
    // Both landscape directions share the LandscapeLeft entry, the key under which ZStart stored
    // that area's tools.
    auto key =
        TableOrientation::IsLandscape() ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
    auto found = _uifitToolDict.find(key);
    if (found == _uifitToolDict.end()) return true;
    // Missing or disabled tools count as done, since they will not report an adjustment; an empty
    // list passes at once.
    return std::all_of(found->second.begin(), found->second.end(), [](const Ref<UIFitTool>& tool) {
        return !tool || !tool->Enabled() || tool->hasAdjust();
    });
}

void GameDesk::AdapteCamera(ScreenOrientation orientation) {
    if (!_camera) return;
    if (TableOrientation::IsLandscape(orientation)) {
        _camera->SetOrthographicSize(kLandscapeHalfHeight);
        return;
    }
    auto* app = engine::App::Current();
    const float w = app ? static_cast<float>(app->ScreenWidth()) : 9;
    const float h = app ? static_cast<float>(app->ScreenHeight()) : 16;
    // The orthographic size is half the visible height, so a fixed half width is divided by the
    // aspect ratio. At 1080 by 1920, w / h is 0.5625 and the size about 1.78 times
    // kPortraitHalfWidth; a narrower screen shows more height and the columns still fit.
    if (w > 0 && h > 0) _camera->SetOrthographicSize(kPortraitHalfWidth / (w / h));
}

void GameDesk::ChooseArea(ScreenOrientation orientation) {
    const bool landscape = TableOrientation::IsLandscape(orientation);
    // The other area goes off first, so the two are not shown together.
    SetActive(landscape ? _portraitAreaTran : _landscapeAreaTran, false);
    _areaTran = landscape ? _landscapeAreaTran : _portraitAreaTran;
    SetActive(_areaTran, true);
}

void GameDesk::InitView(ScreenOrientation orientation) {
    ChooseArea(orientation);
    if (!_areaTran) return;
    const auto hand = HandType();
    auto area = _areaTran->GetGameObject();
    // Positions are appended below, so without clearing, a second layout would add to the first
    // and the old indices would still point at the old places.
    _cardSlot.clear();
    _cardSite.clear();
    if (auto slots = Find<engine::RectTransform>(area, "cardSlot")) {
        _glowLoop = Find<engine::Transform>(slots->GetGameObject(), "glow_Loop");
        // The foundations go to the side opposite the stock: a right-handed player has them on the
        // left (0) and the stock and waste on the right (1). The side is set before the children's
        // positions are read, because they move with their parent.
        SetLeftOrRight(slots, hand == EHandType::Left ? 1.0f : 0.0f);
        for (const auto& child : slots->GetGameObject()->Children())
            _cardSlot.push_back(child->GetTransform()->Position());
    }
    // The order of the children in the scene decides the index of each column.
    if (auto sites = area->Find("cardSite"))
        for (const auto& child : sites->Children())
            _cardSite.push_back(child->GetTransform()->Position());
    const float stockSide = hand == EHandType::Right ? 1.0f : 0.0f;
    if (auto deck = Find<engine::RectTransform>(area, "cardDeck")) {
        _cardDeckBtn = deck->GetGameObject()->GetComponent<engine::Button>();
        SetLeftOrRight(deck, stockSide);
        auto tip = Find<engine::Image>(deck->GetGameObject(), "tip");
        // A flash on the other area's stock ends now, callback and all; the next one is made for this one.
        if (_deckTipTween && !(tip == _deckTip)) {
            _deckTipTween->Kill(true);
            _deckTipTween.reset();
        }
        _deckTip = tip;
        if (_deckTip) _deckTip->SetEnabled(false);
        _cardDeck = deck->Position();
        if (auto numPos = Find<engine::Transform>(deck->GetGameObject(), "numPos"); numPos && _camera)
            _deckNumPos = _camera->WorldToViewportPoint(numPos->Position());
    }
    if (auto draw = Find<engine::RectTransform>(area, "cardDraw")) {
        SetLeftOrRight(draw, stockSide);
        _cardDraw = draw->Position();
    }
    AdapteBG();
    // The stock button may now belong to the other area, whose image has not yet been given the
    // sprite of the current scoring mode.
    SetScoreMode(_scoreMode);
    // Fired last, when every position above has been refreshed, so listeners can place cards
    // straight away.
    onInitView.Invoke("GameDesk.onInitView");
}

void GameDesk::SetLeftOrRight(const Ref<engine::RectTransform>& rect, float side) {
    if (!rect) return;
    const auto anchored = rect->AnchoredPosition();
    const float y = rect->AnchorMax().y;
    rect->SetAnchorMin({side, y});
    rect->SetAnchorMax({side, y});
    // Taking the absolute value first lets this run any number of times: a distance of 120 becomes
    // -120 at the right edge and 120 at the left, whatever sign it had before. Only the horizontal
    // side changes; the anchors' height and the y offset stay.
    const float x = std::fabs(anchored.x);
    rect->SetAnchoredPosition({side >= 1 ? -x : x, anchored.y});
}

void GameDesk::AdapteBG() {
    if (!_loaded || !_bgImg || !_canvas) return;
    auto canvasRect = _canvas->GetRectTransform();
    auto bg = _bgImg->GetRectTransform();
    if (!canvasRect || !bg) return;
    const auto r = canvasRect->GetRect();
    // A square on the longer side covers the canvas in either orientation: 1920 by 1080 gives 1920
    // by 1920.
    const float side = std::max(r.width, r.height);
    bg->SetSizeDelta({side, side});
}

void GameDesk::LoadWaterMarkBG() {
    LoadBg();
    auto module = Zanvo::Z::Module<GamePlayModule>();
    const auto mode = module ? module->GetCurrentGameMode() : EGameMode::Main_Winning;
    SetActive(_waterMarkDaily, GameModeExtend::IsDailyChallenge(mode));
    SetActive(_waterMarkPuzzle, GameModeExtend::IsPuzzleActivity(mode));
    auto archive = TheArchive();
    auto row = archive && archive->GameBgDataDict() ? archive->GameBgDataDict()->curStyleRowData() : nullptr;
    if (row) {
        const auto c = row->wColor;
        // wAlfa is a percentage: 50 becomes 127 and 100 becomes 255. The clamp keeps values
        // outside 0 to 100 from wrapping in the byte.
        const int alpha = std::clamp(row->wAlfa, 0, 100) * 255 / 100;
        const auto colour = engine::Color32{c.r, c.g, c.b, static_cast<uint8_t>(alpha)}.ToColor();
        for (const auto& image : {_waterMarkDaily, _waterMarkPuzzle})
            if (image) image->SetColor(colour);
        if (_dailyDateText) _dailyDateText->SetColor(colour);
    }
    if (_dailyDateText)
        if (auto daily = IDailyChallengeModule::Find())
            _dailyDateText->SetText(ShortDateText(daily->selectDate()));
    AdapteBG();
}

void GameDesk::LoadBg() {
    auto archive = TheArchive();
    auto row = archive && archive->GameBgDataDict() ? archive->GameBgDataDict()->curStyleRowData() : nullptr;
    if (!row) return;
    const auto address = ThemeSprites::BackgroundAddress(*row);
    if (address.empty()) {
        SetBgSprite(engine::FallbackSprite());
        return;
    }
    auto handle = engine::AssetLoader::Get().LoadAssetAsync<engine::Sprite>(address);
    std::weak_ptr<ZLogic> weak = weak_from_this();
    // Only the latest request may change the picture.
    const int request = ++_bgRequest;
    handle.Completed([weak, request](const engine::AssetHandle<engine::Sprite>& done) {
        auto self = std::static_pointer_cast<GameDesk>(weak.lock());
        auto sprite = done.Result();
        // A result that comes too late, or without a sprite, must still release its handle here,
        // since nobody else holds it. If a second theme is chosen while the first loads, the first
        // result carries the older number and ends in this branch.
        if (!self || self->isDestroyed() || !sprite || request != self->_bgRequest) {
            if (done.Operation()) done.Operation()->Release();
            return;
        }
        // The previous background is kept until its successor has loaded, so there is no gap
        // without a picture during the load.
        if (self->_bgHandle.IsValid()) self->_bgHandle.Release();
        self->_bgHandle = done;
        self->SetBgSprite(sprite);
    });
}

void GameDesk::SetBgSprite(std::shared_ptr<engine::Sprite> sprite) {
    _bgSprite = std::move(sprite);
    if (_bgImg) _bgImg->SetSprite(_bgSprite);
}

void GameDesk::OnThemeChanged(const ThemeEvent& e) {
    if (e.type != EThemeType::GameBG) return;
    LoadWaterMarkBG();
    AdapteBG();
}

void GameDesk::OnGamePlayUIEvent(const GamePlayUIEvent& e) {
    if (e.Type() == EGPEventType::LoadWaterMarkAndDefaultBG) LoadWaterMarkBG();
    // Only the argument "1" shows the glow; any other text, or none, hides it. _glowLoop is the
    // one of the area InitView last measured.
    if (e.Type() == EGPEventType::setGlowLoopVisible)
        SetActive(_glowLoop, e.StringArg().has_value() && *e.StringArg() == "1");
}

void GameDesk::OnScreenRotate(ScreenOrientation orientation) {
    // Hides the old area at once, before the routine has waited for the new one to fit.
    SetActive(_areaTran, false);
    StartReInitView(orientation);
}

void GameDesk::OnHandTypeChanged() {
    // The area and camera stay as they are and only the sides swap, so no wait for the fit tools
    // is needed.
    InitView(ScreenRotateModule::CurScreenOrientation());
}

}  // namespace solitaire
