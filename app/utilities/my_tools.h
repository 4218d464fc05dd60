// MyTools: the stateless helpers the game, the screens and the features share: an animation state played
// with a completion callback, delayed calls and curved flights as routines of the entry object, Bezier
// points, the screen's orientation class, a reward's icon and a canvas's sorting order; and
// GameObjectExtend.ActiveSelf, the show-and-hide call that leaves an object already in that state alone.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/device/device.h"

namespace solitaire {

class MyTools {
public:
    MyTools() = delete;

    // Enables the animator, plays the state from its start and, once its length has passed, disables it and
    // calls func, unless the animator or its object is gone or inactive by then. The length in seconds.
    static float PlayAnimarion(const engine::Ref<engine::Animator>& animator, const std::string& name,
                               std::function<void()> func);
    // The length of the first clip of that name; 0 when there is none.
    static float GetLengthByName(const engine::Ref<engine::Animator>& animator, const std::string& name);
    // Waits delay seconds of scaled game time, then calls action.
    static engine::Routine IE_DelayTimeFunc(float delay, std::function<void()> action);
    // Flies startTrans to where targetTrans was at the first step, on an arc above the higher end, scaling it
    // to endScale (in-cubic) over duration seconds; then calls completeFunc.
    static engine::Routine IE_Move(float duration, engine::Ref<engine::Transform> startTrans,
                                   engine::Ref<engine::Transform> targetTrans,
                                   std::function<void()> completeFunc, float endScale);
    // The Bezier curve through the control points at rate; the coefficients C(n-1, k) when none are given.
    static engine::Vector2 GetBesierPoint(const std::vector<int>* pascalTriangle,
                                          const std::vector<engine::Vector2>& pathPoints, float rate);
    // C(length-1, k) for k = 0 .. length-1.
    static std::vector<int> CountPascalTriangle(int length);
    // LandscapeLeft when the screen is wider than high, else Portrait.
    static engine::ScreenOrientation GetNowScreenType();
    // The icon of a reward: type 1 a theme (id its kind, num its theme id), type 0 an item the archive holds
    // (id its key); the empty text otherwise.
    static std::string getIconPath(int type, int id, int num);
    // The object's canvas (added when missing) draws at orderID.
    static void addCanvasOrder(const engine::Ref<engine::GameObject>& object, int orderID);
};

struct GameObjectExtend {
    // Changes the object's own active flag only when it differs, so no activation callbacks run otherwise.
    static void ActiveSelf(const engine::Ref<engine::GameObject>& object, bool active) {
        if (object && object->ActiveSelf() != active) object->SetActive(active);
    }
};

}  // namespace solitaire
