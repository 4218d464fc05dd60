/*
 * Connects clip players to the app's frame loop. A player adds itself in Awake, and the service
 * ticks the live ones in the animation phase.
 */
#include "engine/anim/animation_service.h"

#include "engine/app/app.h"
#include "engine/core/internal/behaviour_list.h"
#include "engine/core/time.h"

namespace engine {

void ClipPlayer::Awake() {
    if (App* app = App::Current())
        app->Service<AnimationService>().Add(std::static_pointer_cast<ClipPlayer>(shared_from_this()));
}

AnimationService::AnimationService(App& app) : app_(app) {
    system_ = app_.AddSystem(Phase::Animation, [this] { Update(Time::DeltaTime()); });
    // Asks for a frame at once while a live player is animating, and for none otherwise.
    frameSource_ = app_.AddFrameSource([this] {
        return AnyLive(players_, [](const ClipPlayer& p) { return p.Animating(); }) ? 0.0 : App::kNoFrame;
    });
}

AnimationService::~AnimationService() {
    // Both callbacks capture this, so they must be gone before the service is.
    app_.RemoveSystem(system_);
    app_.RemoveFrameSource(frameSource_);
}

void AnimationService::Add(const std::shared_ptr<ClipPlayer>& player) {
    // Held weakly: the list does not keep a player alive.
    players_.push_back(player);
}

void AnimationService::Update(float delta) {
    TickLive(players_, "animation step", [delta](ClipPlayer& p) { p.Tick(delta); });
}

}  // namespace engine
