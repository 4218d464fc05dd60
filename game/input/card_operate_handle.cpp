/*
 * A press, drag and release state machine polled through DoOperate: in None it looks for a press
 * with CheckHitCard, in Operate it follows the pointer until the button is up. The lift lives in
 * _operateCardList, _fromSlot and _hitCard, filled by CheckHitCard and ended by Operate or
 * DropLift. onOperate fires true once a lift is set up and false once it is over, after the tap or
 * drop report if there is one. CheckHitEmpty reads _state and _hitCard to keep out of a lift, and
 * follows its own touch through _hitUI.
 */
#include "game/input/card_operate_handle.h"

#include <cmath>
#include <limits>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "framework/entry/z.h"
#include "game/cards/card.h"

namespace solitaire {

namespace {

float Distance(engine::Vector2 a, engine::Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

engine::Vector2 Flat(engine::Vector3 v) {
    return {v.x, v.y};
}

}  // namespace

CardOperateHandle::CardOperateHandle(const engine::Ref<engine::Camera>& camera, const CardList& list)
    : _camera(camera) {
    // The instance ID of the game object is the link from a collider hit by the ray back to its
    // card. Null cards and cards without an object are left out.
    for (const auto& card : list)
        if (card && card->gameobject()) _instanceId2Card[card->gameobject()->GetInstanceID()] = card;
}

void CardOperateHandle::DoOperate() {
    if (_state == EHandleState::None)
        CheckHitCard();
    else
        Operate();
}

engine::Vector2 CardOperateHandle::PointerWorld() const {
    auto* input = engine::Input::Current();
    if (!input || !_camera) return {};
    auto screen = input->MousePosition();
    return Flat(_camera->ScreenToWorldPoint({screen.x, screen.y, 0}));
}

void CardOperateHandle::CheckHitCard() {
    auto* input = engine::Input::Current();
    if (!input || !_camera || !input->GetMouseButtonDown(0)) return;
    auto screen = input->MousePosition();
    _ray = _camera->ScreenPointToRay({screen.x, screen.y, 0});
    _hitRes = engine::Physics2D::GetRayIntersection(_ray, std::numeric_limits<float>::infinity(),
                                                    _camera->CullingMask());
    // Cleared before the early returns, so a press that hits nothing leaves _hitCard null, as
    // CheckHitEmpty needs to take the touch for one on the table.
    _hitCard = nullptr;
    _fromSlot = nullptr;
    if (!_hitRes) return;
    auto hitObject = _hitRes.collider->GetGameObject();
    auto found = hitObject ? _instanceId2Card.find(hitObject->GetInstanceID()) : _instanceId2Card.end();
    if (found == _instanceId2Card.end()) {
        Zanvo::Z::LogError("不存在该牌对象？" + (hitObject ? hitObject->Name() : std::string()));
        return;
    }
    // A refused card stays recorded, so this touch never counts as a tap on the empty table.
    _hitCard = found->second;
    auto slot = _hitCard->slot();
    if (!slot || !slot->CanOperate(*_hitCard)) return;
    if (guideAllows && !guideAllows(*_hitCard)) return;
    // The stock answers with an empty list, which ends the press here before a lift begins.
    slot->GetTapList(_hitCard, _operateCardList);
    if (_operateCardList.empty()) return;
    _fromSlot = slot;
    // The card's start decides tap or drop at the release; the pointer's start in _lastPos is the
    // base of the drag offset.
    _cardOriginPos = Flat(_hitCard->position());
    _lastPos = PointerWorld();
    for (const auto& card : _operateCardList) {
        card->SetIdle();
        card->SetTopOrder();
    }
    _state = EHandleState::Operate;
    onOperate.Invoke("CardOperateHandle.onOperate", true);
}

bool CardOperateHandle::LiftStands() const {
    if (!_fromSlot) return false;
    // One card that has gone elsewhere voids the whole lift.
    for (const auto& card : _operateCardList)
        if (!card || card->slot() != _fromSlot) return false;
    return true;
}

void CardOperateHandle::DropLift() {
    _state = EHandleState::None;
    // Tested before the members are cleared, because LiftStands reads both the pile and the list.
    if (LiftStands()) _fromSlot->ReSortPos();
    _hitCard = nullptr;
    _fromSlot = nullptr;
    _operateCardList.clear();
    onOperate.Invoke("CardOperateHandle.onOperate", false);
}

void CardOperateHandle::Operate() {
    auto* input = engine::Input::Current();
    if (!input) return;
    // Input was blocked while cards were lifted: a new press means their release went unseen, and lifted
    // cards that left their pile meanwhile (an automatic move, a new deal) are no longer the player's to
    // move. The old lift is put back unreported; a new press is a press.
    if (input->GetMouseButtonDown(0) || !LiftStands()) {
        // DropLift leaves the state at None, so CheckHitCard can start a new lift in the same
        // frame; without a new press it returns at once.
        DropLift();
        CheckHitCard();
        return;
    }
    // A release that came while the handle was not polled counts as one now, so no card stays lifted.
    if (input->GetMouseButton(0) && !input->GetMouseButtonUp(0)) {
        auto w = PointerWorld();
        if (Distance(w, _lastPos) < kDragThreshold) return;
        // _lastPos stays at the press point for the whole drag, so the offset is the total way
        // from there, not the step since the last frame: pressed at x 1.0 and now at 1.3, it is
        // 0.3.
        engine::Vector3 offset{w.x - _lastPos.x, w.y - _lastPos.y, 0};
        for (const auto& card : _operateCardList)
            card->DragMove(offset);
        return;
    }
    _state = EHandleState::None;
    // Measured on the card, not the pointer: a card 0.01 from its start is a tap, one at 0.03 a
    // drop. A card dragged away and brought back within 0.02 is a tap again.
    const bool tap = !_hitCard || Distance(Flat(_hitCard->position()), _cardOriginPos) < kTapThreshold;
    // Local copies, so the pile and list handed to the listeners stay valid if the members change
    // meanwhile.
    auto from = _fromSlot;
    CardList cards = _operateCardList;
    if (tap)
        onTapCards.Invoke("CardOperateHandle.onTapCards", from, cards);
    else
        onDropCards.Invoke("CardOperateHandle.onDropCards", from, cards);
    _hitCard = nullptr;
    onOperate.Invoke("CardOperateHandle.onOperate", false);
}

void CardOperateHandle::CheckHitEmpty() {
    auto* input = engine::Input::Current();
    if (_state == EHandleState::Operate || _hitCard || !input || input->TouchCount() == 0) return;
    auto touch = input->GetTouch(0);
    switch (touch.phase) {
        case engine::TouchPhase::Began: {
            std::vector<engine::RaycastResult> hits;
            if (auto events = engine::EventSystem::Current()) events->RaycastAll(touch.position, hits);
            _hitUI = !hits.empty();
            break;
        }
        // Movement sets the same flag as a touch that began on UI, so the touch cannot end as a
        // tap; the next Began sets the flag anew.
        case engine::TouchPhase::Moved:
            _hitUI = true;
            break;
        case engine::TouchPhase::Ended: {
            auto* app = engine::App::Current();
            const float height = app ? static_cast<float>(app->ScreenHeight()) : 0;
            // With a screen height of 1200, a touch may end at y 800 at most. Without an app the
            // height is 0, and a touch ending above the bottom edge is ignored.
            if (!_hitUI && touch.position.y <= height * kTapEmptyMaxHeight)
                onTapEmpty.Invoke("CardOperateHandle.onTapEmpty");
            break;
        }
        default:
            break;
    }
}

}  // namespace solitaire
