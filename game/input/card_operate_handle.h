// CardOperateHandle: turns the pointer into card operations. A press on a card its pile lets go lifts it with
// the cards above it; moving the pointer drags them; the release reports a tap (the card barely moved) or a
// drop, with the pile they came from. A short, still touch on empty table below the screen's top third is
// reported on its own. It decides no move: the controller and the move rules do.
//
// The pointer is the engine's primary pointer (the mouse is touch 0); cards are found by a 2D ray through
// the desk camera, and only face-up playing cards have their colliders on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/utilities/action_list.h"
#include "engine/core/math.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "game/piles/base_slot.h"

namespace solitaire {

class CardOperateHandle {
public:
    enum class EHandleState : int32_t {
        None = 0,
        Operate = 1,
    };

    // World units of the desk camera: the pointer move that starts a drag, and the card move below which a
    // release is a tap.
    static constexpr float kDragThreshold = 0.005f;
    static constexpr float kTapThreshold = 0.02f;
    // A touch ending above this fraction of the screen height (from the bottom) is no tap on the table.
    static constexpr float kTapEmptyMaxHeight = 2.0f / 3.0f;

    CardOperateHandle(const engine::Ref<engine::Camera>& camera, const CardList& list);

    ActionList<const std::shared_ptr<BaseSlot>&, const CardList&> onTapCards;
    ActionList<const std::shared_ptr<BaseSlot>&, const CardList&> onDropCards;
    ActionList<bool> onOperate;
    ActionList<> onTapEmpty;

    // While the tutorial locks the input, only a card it accepts can be lifted; empty: no lock.
    std::function<bool(const Card&)> guideAllows;

    // Once a frame while a deal runs and input is allowed: the press check, or the drag and release step.
    void DoOperate();
    // Once a frame before DoOperate while the table is live.
    void CheckHitEmpty();

    EHandleState state() const { return _state; }
    const CardList& operateCards() const { return _operateCardList; }

private:
    void CheckHitCard();
    void Operate();
    // The lifted cards are all still in the pile they were lifted from.
    bool LiftStands() const;
    // Ends a lift without reporting it; cards still in their pile go back to their places.
    void DropLift();
    // The pointer's position on the table plane.
    engine::Vector2 PointerWorld() const;

    engine::Ref<engine::Camera> _camera;
    std::unordered_map<int, std::shared_ptr<Card>> _instanceId2Card;
    EHandleState _state = EHandleState::None;
    engine::Ray _ray;
    engine::RaycastHit2D _hitRes;
    std::shared_ptr<Card> _hitCard;
    std::shared_ptr<BaseSlot> _fromSlot;
    engine::Vector2 _cardOriginPos{};
    engine::Vector2 _lastPos{};
    CardList _operateCardList;
    bool _hitUI = false;
};

}  // namespace solitaire
