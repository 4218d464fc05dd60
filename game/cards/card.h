// Card: the scene object of one playing card, or of a hint card (a tip card: a copy without a value of its
// own that shows where a suggested move goes). It draws its face or back in the themes in use and redraws on
// every theme change, lies at a position with a drawing order, moves, flips, shakes, follows the pointer
// while dragged and shows its suit's particle effect.
//
// States: idle, flip (a flip clip plays), shake, operate (dragged), move (tweening to a pile position). A
// card can be picked up when idle or shaking. A dragged card sits rigidly on the pointer: press position,
// pointer offset and a small lift, set the frame the pointer moves.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/animation.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/core/math.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sorting_group.h"
#include "engine/tween/tween.h"
#include "framework/objects/z_async_game_object.h"
#include "game/cards/card_view.h"
#include "game/data/card_data.h"

namespace solitaire {

class BaseSlot;
struct ThemeEvent;

class Card : public Zanvo::ZASyncGameObject {
public:
    enum class ECardState : int32_t {
        idle = 1,
        flip = 2,
        shake = 3,
        operate = 4,
        move = 6,
    };

    static constexpr const char* kAddress = "Assets/ZBundles/Prefabs/Card.prefab";
    // Where hidden cards wait: behind the desk camera.
    static constexpr engine::Vector3 kHiddenPos{0, 0, -99};
    // Raised on the first drag step, and the shadow's drag offset as a multiple of its resting one.
    static constexpr float kDragLift = 0.015f;
    static constexpr float kDragScaleUp = 0.12f;
    static constexpr float kDragShadowFactor = 5;
    static constexpr float kDragTweenTime = 0.05f;
    static constexpr int kTopOrder = 10000;

    // data null: a tip card without a value (or an error for a playing card). The object is requested
    // under that transform at Make.
    Card(std::shared_ptr<CardData> data, std::shared_ptr<engine::SpriteAtlas> atlas,
         const engine::Ref<engine::Transform>& under, bool isTip);

    void ZStart() override;
    void ZUpdate() override;
    void ZDestroy() override;

    // Back and face of the themes in use, the suit effect and the visible side.
    void RefreshCard();
    void OnThemeChanged(const ThemeEvent& e);
    void SetCardFront();
    void RefreshSuitEffect();
    void RefreshFlip();

    void SetData(const CardData& data);
    void SetSlot(const std::shared_ptr<BaseSlot>& slot) { _slot = slot; }

    void SetPosition(engine::Vector3 pos);
    // The object's world position (the stored one before the object exists).
    engine::Vector3 position() const;
    void SetSortOrder(int32_t order);
    int32_t order() const { return _order; }
    // Above every pile while moving.
    void SetTopOrder() { SetSortOrder(_order + kTopOrder); }
    void SetScale(float scale);
    float scale() const { return _scale; }
    void Hide();
    void ShowEffect();
    void SetIdle();
    // A tip card gets a plain move; any other card is in state move until the tween completes.
    std::shared_ptr<engine::Tween> MoveTo(engine::Vector3 pos, float duration);
    void Flip(bool toshow, bool anim);
    void DoShake();
    void StopShake();
    // One drag step, p being the pointer's offset from where it was pressed.
    void DragMove(engine::Vector3 p);
    // No pile, idle, face down, unrotated, casting its shadow.
    void Reset();
    bool IsSameColor(const Card& other) const;
    // Front, back, rank, small suit and centre picture hidden.
    void setCardPicNoVisible();

    std::shared_ptr<engine::Sprite> cardSprite() const;
    int32_t number() const { return _data ? _data->num() : 0; }
    ECardSuit suit() const { return _data ? _data->suit() : ECardSuit::Spades; }
    bool show() const { return _data && _data->show(); }
    int32_t code() const { return _data ? _data->code() : 0; }
    int32_t GetSaveCode() const { return _data ? _data->GetSaveCode() : 0; }
    std::shared_ptr<BaseSlot> slot() const { return _slot.lock(); }
    const std::shared_ptr<CardData>& data() const { return _data; }
    bool isTip() const { return _isTip; }
    ECardState state() const { return _state; }
    bool operatable() const { return static_cast<int32_t>(_state) % 2 == 1; }
    bool showShadow() const { return _showShadow; }
    void showShadow(bool show) { _showShadow = show; }
    const engine::Ref<engine::BoxCollider2D>& collider() const { return _collider; }
    const engine::Ref<CardView>& view() const { return _view; }
    engine::Vector3 targetPos() const { return _targetPos; }

    // By value: same suit and number when both have data, else the same object.
    bool Equals(const Card& other) const;
    // The signed save code in decimal.
    std::string ToString() const;

    engine::Vector2 shadowPos{0.001f, -0.0015f};

private:
    void KillTweens();

    std::shared_ptr<CardData> _data;
    std::shared_ptr<engine::SpriteAtlas> _cardAtlas;
    engine::Ref<engine::BoxCollider2D> _collider;
    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::SortingGroup> _sortingGroup;
    engine::Ref<CardView> _view;
    std::weak_ptr<BaseSlot> _slot;
    bool _showShadow = true;
    engine::Vector3 _pos{};
    ECardState _state = ECardState::idle;
    float _scale = 1;
    engine::Vector3 _targetPos{};
    bool _isTip = false;
    engine::Vector3 _oriPos{};
    int32_t _order = 0;
    bool _themeRegistered = false;
    // The shadow part, and whether it is shown now (applied once a frame from _showShadow).
    engine::Ref<engine::GameObject> _shadowObject;
    bool _shadowShown = false;
};

}  // namespace solitaire
