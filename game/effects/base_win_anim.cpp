/*
 * Helpers shared by the win shows: one builds the object their effects hang under, the other uses
 * up an end callback.
 */
#include "game/effects/base_win_anim.h"

#include "framework/core/z_tools.h"
#include "framework/entry/z.h"
#include "game/desk/game_desk.h"

namespace solitaire {

engine::Ref<engine::GameObject> BaseWinAnim::MakeEffectParent(const char* name) const {
    auto deskObject = _desk ? _desk->gameobject() : nullptr;
    if (!deskObject) Zanvo::Z::LogError(std::string("GameDesk: no desk object for ") + name);
    auto parent = engine::GameObject::Create(name, deskObject);
    auto& t = parent->TransformRef();
    t.SetPosition({0, 0, 0});
    t.SetRotation(engine::Quaternion::Identity());
    if (deskObject) Zanvo::ZTools::SetLayer(parent, deskObject->Layer(), true);
    return parent;
}

void BaseWinAnim::RunOnce(std::function<void()>& callback) {
    // The member is emptied before the call, so a callback that stores a new one does not have it
    // wiped afterwards.
    auto call = std::move(callback);
    callback = nullptr;
    if (call) call();
}

}  // namespace solitaire
