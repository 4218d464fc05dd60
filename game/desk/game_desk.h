// GameDesk: the card table as a scene object: its own orthographic camera (first of the overlay cameras,
// so every panel draws over it), one layout area per orientation whose anchor objects give every pile's
// world position, the theme's background picture with the watermarks of the daily and puzzle modes, the
// stock button with its empty-stock picture and flash, the hint arrow, and the glow loop around the
// foundations that a setGlowLoopVisible event shows ("1") or hides (any other text).
//
// The layout is computed again after a rotation (once the area in use has been fitted to the screen's edges,
// at most 10 frames later) and at once after a change of hand side, which moves the foundations and the
// stock and waste to the opposite edges; onInitView follows every layout.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/records/game_enums.h"
#include "app/ui/animation_callback.h"
#include "app/ui/ui_fit_tool.h"
#include "engine/anim/animation.h"
#include "engine/assets/asset_handle.h"
#include "engine/core/routine.h"
#include "engine/device/device.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/objects/z_async_game_object.h"
#include "framework/objects/z_event.h"

namespace solitaire {

struct ThemeEvent;
class GamePlayUIEvent;

class GameDesk : public Zanvo::ZASyncGameObject {
public:
    static constexpr const char* kAddress = "Assets/ZBundles/Prefabs/GameDesk.prefab";
    // The layer of the desk and every card under it: only the desk camera sees it.
    static constexpr int kDeskLayer = 8;
    static constexpr float kCameraDepth = 1;
    // Half the visible height in landscape, and the visible width of every portrait screen over two.
    static constexpr float kLandscapeHalfHeight = 1;
    static constexpr float kPortraitHalfWidth = 0.5625f;
    static constexpr int kMaxFitWaitFrames = 10;
    static constexpr float kDeckTipFadeTime = 0.5f;
    static constexpr int kDeckTipLoops = 4;
    static constexpr float kArrowScalePortrait = 0.1f;
    static constexpr float kArrowScaleLandscape = 0.2f;

    GameDesk();

    void ZStart() override;
    void ZDestroy() override;

    // Camera on and first in the overlay stack, or off and out of it.
    void EnabelDesk(bool e);
    // Vegas scoring shows "card_ban" on the empty stock, any other "Card-Site-Empty".
    void SetScoreMode(EGameScoreMode mode);
    // Flashes the stock's tip picture; a second call while it flashes is dropped with its callback.
    void ShowDeckTip(std::function<void()> callback);
    void ShowArrow(engine::Vector3 worldPos);
    void HideArrow();

    // Background picture (a refused address draws the fallback picture), watermarks and the date.
    void LoadWaterMarkBG();
    // The anchors of the area in use, mirrored for the hand side.
    void InitView(engine::ScreenOrientation orientation);
    void AdapteCamera(engine::ScreenOrientation orientation);
    void AdapteBG();
    // Hangs the rectangle from the right (1) or left (0) edge of its parent, keeping its inset.
    static void SetLeftOrRight(const engine::Ref<engine::RectTransform>& rect, float side);

    const std::vector<engine::Vector3>& cardSlot() const { return _cardSlot; }
    const std::vector<engine::Vector3>& cardSite() const { return _cardSite; }
    engine::Vector3 cardDeck() const { return _cardDeck; }
    engine::Vector3 cardDraw() const { return _cardDraw; }
    const engine::Ref<engine::Button>& cardDeckBtn() const { return _cardDeckBtn; }
    const engine::Ref<engine::Transform>& cardParent() const { return _cardParent; }
    const engine::Ref<engine::Camera>& Camera() const { return _camera; }
    engine::Vector3 deckNumPos() const { return _deckNumPos; }
    bool loaded() const { return _loaded; }
    const engine::Ref<engine::RectTransform>& areaTran() const { return _areaTran; }
    const engine::Ref<engine::Image>& bgImg() const { return _bgImg; }
    const engine::Ref<engine::Transform>& tipArrow() const { return _tipArrowRT; }
    // The stock's redeal flash.
    const engine::Ref<engine::Image>& deckTip() const { return _deckTip; }
    // "glow_Loop" of the foundations in the area in use.
    const engine::Ref<engine::Transform>& glowLoop() const { return _glowLoop; }

    Zanvo::ZEvent<> onLoadCompleted;
    Zanvo::ZEvent<> onInitView;

    int32_t waitFitTime = kMaxFitWaitFrames;
    const std::string bgPath = "Assets/ZBundles/Textures/gameBg/{0}";

private:
    static engine::Routine ReInitView(std::weak_ptr<GameDesk> weak, engine::ScreenOrientation orientation);
    bool WaitUIFit();
    void ChooseArea(engine::ScreenOrientation orientation);
    void LoadBg();
    void SetBgSprite(std::shared_ptr<engine::Sprite> sprite);
    void OnThemeChanged(const ThemeEvent& e);
    void OnGamePlayUIEvent(const GamePlayUIEvent& e);
    void OnScreenRotate(engine::ScreenOrientation orientation);
    void OnHandTypeChanged();
    void StartReInitView(engine::ScreenOrientation orientation);

    std::shared_ptr<engine::Sprite> _bgSprite;
    engine::AssetHandle<engine::Sprite> _bgHandle;
    int _bgRequest = 0;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::CanvasScaler> _canvasScaler;
    engine::Ref<engine::RectTransform> _landscapeAreaTran, _portraitAreaTran, _areaTran;
    engine::Ref<engine::Transform> _cardParent;
    engine::Ref<engine::Button> _cardDeckBtn;
    engine::Ref<engine::Image> _bgImg;
    engine::Ref<engine::Transform> _tipArrowRT;
    engine::Ref<engine::Animation> _tipArrowAnim;
    engine::Ref<AnimationCallback> _tipArrowAnimCallback;
    std::vector<engine::Vector3> _cardSlot;
    std::vector<engine::Vector3> _cardSite;
    engine::Vector3 _cardDeck{};
    engine::Vector3 _cardDraw{};
    engine::Vector3 _deckNumPos{};
    engine::Ref<engine::Image> _deckTip;
    std::shared_ptr<engine::Tween> _deckTipTween;
    std::function<void()> _deckTipCallback;
    EGameScoreMode _scoreMode = EGameScoreMode::Normal;
    engine::Ref<engine::Image> _waterMarkDaily, _waterMarkPuzzle;
    engine::Ref<engine::Text> _dailyDateText;
    engine::Ref<engine::Transform> _glowLoop;
    bool _loaded = false;
    std::map<engine::ScreenOrientation, std::vector<engine::Ref<UIFitTool>>> _uifitToolDict;

    int _arrowToken = 0, _rotateToken = 0, _handToken = 0;
    bool _busRegistered = false;
};

}  // namespace solitaire
