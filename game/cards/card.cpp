/*
 * Drives a card's scene object from its value and the chosen themes. The setters store position,
 * scale and order and touch the object only once it exists; ZStart then finds the components,
 * draws the card and parks it out of view. RefreshCard rebuilds back, face, suit effect and
 * visible side, on start, on new data and on a theme change. Flip, DoShake, MoveTo and DragMove
 * set _state; ZUpdate ends the two clip states, and SetIdle ends a move or a drag. The theme
 * registration lasts from ZStart to ZDestroy.
 */
#include "game/cards/card.h"

#include "app/archive/archive.h"
#include "app/records/theme_data.h"
#include "app/utilities/msg_event_system.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "framework/entry/z.h"
#include "framework/objects/z_extends.h"
#include "game/cards/theme_sprites.h"
#include "game/desk/table_orientation.h"

namespace solitaire {

namespace {

// Ignores a missing part, so a template may leave parts unset, and skips the call when the object
// already has the wanted state.
void SetActive(const engine::Ref<engine::Transform>& part, bool active) {
    if (!part) return;
    auto go = part->GetGameObject();
    if (go && go->ActiveSelf() != active) go->SetActive(active);
}

// Switches the component's whole object, not just the component. A Ref<Transform> goes to the
// plain overload above.
template <class C>
void SetActive(const engine::Ref<C>& component, bool active) {
    if (component) SetActive(component->GetTransform(), active);
}

std::shared_ptr<Archive> TheArchive() {
    return Zanvo::Z::ArchiveModule<Archive>();
}

}  // namespace

// The data object is shared with the caller, so a later Flip or Reset changes it there too;
// SetData swaps in a copy of the card's own.
Card::Card(std::shared_ptr<CardData> data, std::shared_ptr<engine::SpriteAtlas> atlas,
           const engine::Ref<engine::Transform>& under, bool isTip)
    : ZASyncGameObject(kAddress, under),
      _data(std::move(data)),
      _cardAtlas(std::move(atlas)),
      _isTip(isTip) {}

void Card::ZStart() {
    ZASyncGameObject::ZStart();
    // Replaces any scale set before the start, whereas an order set earlier is kept and applied
    // below.
    _scale = TableOrientation::CardScale();
    if (_transform) _transform->SetLocalScale({_scale, _scale, _scale});
    if (_gameobject) {
        _view = _gameobject->GetComponent<CardView>();
        _anim = _gameobject->GetComponent<engine::Animation>();
        _sortingGroup = _gameobject->GetComponent<engine::SortingGroup>();
        _collider = _gameobject->GetComponent<engine::BoxCollider2D>();
    }
    if (_sortingGroup) _sortingGroup->SetSortingOrder(_order);
    if (_view && _view->shadow_transform) {
        _shadowObject = _view->shadow_transform->GetGameObject();
        _shadowShown = _shadowObject->ActiveSelf();
    }
    RefreshCard();
    // A tip card has no value to refresh, but its collider goes off like a face-down card's.
    if (!_data) RefreshFlip();
    // Also overwrites a position set before the start, so a card has to be placed after ZStart has
    // run.
    Hide();
    if (_view && _view->tip_spriterenderer) {
        _view->tip_spriterenderer->SetEnabled(_isTip);
        SetActive(_view->tip_spriterenderer, _isTip);
    }
    if (_view) SetActive(_view->effect_particlesystem, false);
    if (!_themeRegistered) {
        MsgEventSystem::instance().Register<ThemeEvent>(SharedSelf<Card>(), &Card::OnThemeChanged);
        _themeRegistered = true;
    }
}

void Card::ZUpdate() {
    ZASyncGameObject::ZUpdate();
    // The end of a clip is polled here. Without an animation component the state ends at the next
    // update, so the card does not stay in flip or shake.
    if (_state == ECardState::flip || _state == ECardState::shake) {
        auto* anim = _anim.Get();
        if (!anim || !anim->IsPlaying()) {
            if (_state == ECardState::flip) RefreshFlip();
            _state = ECardState::idle;
        }
    }
    if (_shadowShown != _showShadow && _shadowObject) {
        _shadowObject->SetActive(_showShadow);
        _shadowShown = _showShadow;
    }
}

void Card::ZDestroy() {
    if (_themeRegistered) {
        MsgEventSystem::instance().Cancle<ThemeEvent>(SharedSelf<Card>(), &Card::OnThemeChanged);
        _themeRegistered = false;
    }
    if (!_isDestroyed) KillTweens();
    ZASyncGameObject::ZDestroy();
}

void Card::RefreshCard() {
    if (!_data) {
        if (!_isTip) Zanvo::Z::LogError("牌没有数据");
        return;
    }
    auto archive = TheArchive();
    // Without an archive, a style table or a current row, the back keeps the sprite it has.
    if (_view && _view->back_spriterenderer && archive && archive->cardBackStyleDataDict())
        if (auto back = archive->cardBackStyleDataDict()->curStyleRowData())
            _view->back_spriterenderer->SetSprite(ThemeSprites::BackSprite(_cardAtlas, *back));
    SetCardFront();
    RefreshSuitEffect();
    RefreshFlip();
}

void Card::OnThemeChanged(const ThemeEvent&) {
    RefreshCard();
}

void Card::SetCardFront() {
    if (!_data || !_view) return;
    auto archive = TheArchive();
    auto style = archive && archive->cardFrontStyleDataDict()
                     ? archive->cardFrontStyleDataDict()->curStyleRowData()
                     : nullptr;
    if (!style) return;
    auto names = ThemeSprites::FaceNames(*style, static_cast<int32_t>(_data->suit()), _data->num());
    auto face = ThemeSprites::FaceSprites(_cardAtlas, names);
    // A whole-face picture already contains rank and suit, so the separate parts go off; after a
    // change to a composed theme the same lines bring them back.
    SetActive(_view->num_spriterenderer, face.composed);
    SetActive(_view->suit_spriterenderer, face.composed);
    SetActive(_view->bigSuit_spriterenderer, face.composed);
    if (auto& front = _view->front_spriterenderer) {
        front->SetSprite(face.front);
        front->SetDrawMode(engine::SpriteDrawMode::Sliced);
        // The two kinds of face differ in size, so it is set on each redraw; otherwise a theme
        // change would keep the size of the previous kind.
        front->SetSize(face.composed ? ThemeSprites::kComposedFaceSize : ThemeSprites::kWholeFaceSize);
    }
    if (!face.composed) return;
    if (_view->num_spriterenderer) _view->num_spriterenderer->SetSprite(face.num);
    if (_view->suit_spriterenderer) _view->suit_spriterenderer->SetSprite(face.suit);
    if (_view->bigSuit_spriterenderer) _view->bigSuit_spriterenderer->SetSprite(face.bigSuit);
}

void Card::RefreshSuitEffect() {
    if (!_data || !_view || !_view->effect_particlesystem) return;
    const bool red = rules::IsRed(static_cast<int>(_data->suit()));
    _view->effect_particlesystem->SetStartColor(red ? engine::Color{1, 0, 0, 1} : engine::Color{0, 0, 0, 1});
    // The particles take the shape of the suit.
    auto sprite = Zanvo::ZExtends::GetSpriteOptimize(
        _cardAtlas, std::string("Card-Color-") + ThemeSprites::SuitName(static_cast<int32_t>(_data->suit())));
    auto& sheet = _view->effect_particlesystem->GetTextureSheet();
    if (sprite) sheet.SetSprite(0, sprite);
}

void Card::RefreshFlip() {
    const bool faceUp = show();
    // Only a face-up playing card can be hit. A card without data counts as face down, because
    // show() is false for it.
    if (_collider) _collider->SetEnabled(!_isTip && faceUp);
    if (!_view) return;
    SetActive(_view->front_transform, faceUp);
    SetActive(_view->back_transform, !faceUp);
}

void Card::SetData(const CardData& data) {
    _data = std::make_shared<CardData>(data);
    RefreshCard();
}

void Card::SetPosition(engine::Vector3 pos) {
    _pos = pos;
    if (_transform) _transform->SetPosition(pos);
}

engine::Vector3 Card::position() const {
    // Tweens move the transform without updating _pos, so the transform is the one to read while
    // it exists.
    return _transform ? _transform->Position() : _pos;
}

void Card::SetSortOrder(int32_t order) {
    // SetTopOrder adds to this stored value: a card at 7 goes to 10007, and a second call would
    // give 20007. Set the pile order again between two moves.
    _order = order;
    if (_sortingGroup) _sortingGroup->SetSortingOrder(order);
}

void Card::SetScale(float scale) {
    _scale = scale;
    if (_transform) _transform->SetLocalScale({scale, scale, scale});
}

void Card::Hide() {
    if (_view) SetActive(_view->effect_particlesystem, false);
    SetPosition(kHiddenPos);
}

void Card::ShowEffect() {
    if (!_view || !_view->effect_particlesystem) return;
    // The object has to be active before Play, since ZStart, Hide and SetIdle switch it off.
    SetActive(_view->effect_particlesystem, true);
    _view->effect_particlesystem->Play();
}

// A drag tweens both the card's scale and the shadow's offset, so both targets are cleared.
void Card::KillTweens() {
    if (_transform) engine::tween::Kill(_transform);
    if (_view && _view->shadow_transform) engine::tween::Kill(_view->shadow_transform);
}

void Card::SetIdle() {
    StopShake();
    // Tweens are killed before scale and shadow are restored; one still running would write over
    // the resting values.
    KillTweens();
    _state = ECardState::idle;
    if (_transform) _transform->SetLocalScale({_scale, _scale, _scale});
    if (_view && _view->shadow_transform)
        _view->shadow_transform->SetLocalPosition({shadowPos.x, shadowPos.y, 0});
    if (_view) SetActive(_view->effect_particlesystem, false);
}

std::shared_ptr<engine::Tween> Card::MoveTo(engine::Vector3 pos, float duration) {
    auto tween = engine::tween::Move(_transform, pos, duration);
    if (_isTip) return tween;
    _state = ECardState::move;
    // The tween holds only a weak pointer, so it does not keep a discarded card alive, and the
    // callback does nothing once the card is gone or destroyed.
    std::weak_ptr<ZLogic> weak = weak_from_this();
    tween->OnComplete([weak] {
        if (auto self = std::static_pointer_cast<Card>(weak.lock()); self && !self->isDestroyed())
            self->SetIdle();
    });
    return tween;
}

void Card::Flip(bool toshow, bool anim) {
    if (!_data || _data->show() == toshow) return;
    // The value changes at once, so show() and the save code give the new side while the clip
    // still plays.
    _data->SetShow(toshow);
    if (!anim) {
        RefreshFlip();
        _state = ECardState::idle;
        return;
    }
    if (_anim) _anim->Play(toshow ? "card_show" : "card_hide");
    _state = ECardState::flip;
    // The collider follows the new side immediately; RefreshFlip settles the front and back parts
    // when ZUpdate sees the clip end.
    if (_collider) _collider->SetEnabled(!_isTip && toshow);
}

void Card::DoShake() {
    // Accepted only when idle, so a shake cannot interrupt a flip, a move or a drag.
    if (_state != ECardState::idle) return;
    if (_anim) _anim->Play("card_shake");
    _state = ECardState::shake;
}

void Card::StopShake() {
    if (_state != ECardState::shake) return;
    if (_anim) _anim->JumpToEnd();
    _state = ECardState::idle;
}

void Card::DragMove(engine::Vector3 p) {
    // Only an idle card starts a drag. A shaking one counts as operatable but ends in the error
    // below, so call StopShake first.
    if (show() && _state == ECardState::idle) {
        // The reference is taken before the offset, so the card keeps its place under the pointer.
        _oriPos = position() + engine::Vector3{0, kDragLift, 0};
        // From a card at y 0.1 the reference is 0.115; a pointer offset of -0.02 then puts it at
        // 0.095. Later steps add to the same reference, so offsets do not accumulate.
        _targetPos = _oriPos + p;
        SetPosition(_targetPos);
        const float lifted = _scale + kDragScaleUp;
        engine::tween::Scale(_transform, lifted, kDragTweenTime);
        if (_view && _view->shadow_transform)
            engine::tween::LocalMove(
                _view->shadow_transform,
                engine::Vector3{shadowPos.x * kDragShadowFactor, shadowPos.y * kDragShadowFactor, 0},
                kDragTweenTime);
        _state = ECardState::operate;
        return;
    }
    if (_state == ECardState::operate) {
        _targetPos = _oriPos + p;
        SetPosition(_targetPos);
        return;
    }
    Zanvo::Z::LogError(std::to_string(GetSaveCode()) + "无法移动的状态");
}

void Card::Reset() {
    _slot.reset();
    _showShadow = true;
    SetIdle();
    // SetIdle ends only a shake clip; a flip clip may still be playing and is finished here,
    // before RefreshFlip sets the sides from the data.
    if (_anim && _anim->IsPlaying()) _anim->JumpToEnd();
    if (_data) _data->SetShow(false);
    RefreshFlip();
    if (_transform) _transform->SetLocalRotation(engine::Quaternion::Identity());
}

bool Card::IsSameColor(const Card& other) const {
    // A card without data takes part as Spades.
    return rules::SameColour(static_cast<int>(suit()), static_cast<int>(other.suit()));
}

// Lasts until the next redraw. RefreshFlip brings back only the front or back part; rank and suit
// need SetCardFront.
void Card::setCardPicNoVisible() {
    if (!_view) return;
    SetActive(_view->front_transform, false);
    SetActive(_view->back_transform, false);
    SetActive(_view->suit_spriterenderer, false);
    SetActive(_view->num_spriterenderer, false);
    SetActive(_view->bigSuit_spriterenderer, false);
}

std::shared_ptr<engine::Sprite> Card::cardSprite() const {
    return _view && _view->front_spriterenderer ? _view->front_spriterenderer->GetSprite() : nullptr;
}

bool Card::Equals(const Card& other) const {
    if (_data && other._data) return _data->Equals(*other._data);
    return this == &other;
}

std::string Card::ToString() const {
    return std::to_string(GetSaveCode());
}

}  // namespace solitaire
