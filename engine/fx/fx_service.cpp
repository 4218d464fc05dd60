#include "engine/fx/fx_service.h"

#include "engine/app/app.h"
#include "engine/core/behaviour_list.h"

namespace engine {

void FxPlayer::Awake() {
    if (App* app = App::Current())
        app->Service<FxService>().Add(std::static_pointer_cast<FxPlayer>(shared_from_this()));
}

FxService::FxService(App& app) : app_(app) {
    system_ = app_.AddSystem(Phase::Particles, [this] { Update(); });
    frameSource_ = app_.AddFrameSource([this] {
        return AnyLive(players_, [](const FxPlayer& p) { return p.Animating(); }) ? 0.0 : App::kNoFrame;
    });
}

FxService::~FxService() {
    app_.RemoveSystem(system_);
    app_.RemoveFrameSource(frameSource_);
}

void FxService::Add(const std::shared_ptr<FxPlayer>& player) {
    players_.push_back(player);
}

void FxService::Update() {
    TickLive(players_, "effect step", [](FxPlayer& p) { p.Tick(); });
}

}  // namespace engine
