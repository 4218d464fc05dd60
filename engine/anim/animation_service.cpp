#include "engine/anim/animation_service.h"

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

void ClipPlayer::Awake() {
    if (App* app = App::Current())
        app->Service<AnimationService>().Add(std::static_pointer_cast<ClipPlayer>(shared_from_this()));
}

AnimationService::AnimationService(App& app) : app_(app) {
    system_ = app_.AddSystem(Phase::Animation, [this] { Update(Time::DeltaTime()); });
}

AnimationService::~AnimationService() {
    app_.RemoveSystem(system_);
}

void AnimationService::Add(const std::shared_ptr<ClipPlayer>& player) {
    players_.push_back(player);
}

void AnimationService::Update(float delta) {
    size_t count = players_.size();  // players woken meanwhile start next frame
    bool gone = false;
    for (size_t i = 0; i < count; ++i) {
        auto p = players_[i].lock();
        if (!p || p->IsDestroyed()) {
            gone = true;
            continue;
        }
        if (p->IsActiveAndEnabled()) Guard("animation step", [&] { p->Tick(delta); });
    }
    if (gone)
        std::erase_if(players_, [](const std::weak_ptr<ClipPlayer>& w) {
            auto p = w.lock();
            return !p || p->IsDestroyed();
        });
}

}  // namespace engine
