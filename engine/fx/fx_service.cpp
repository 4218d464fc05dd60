#include "engine/fx/fx_service.h"

#include "engine/app/app.h"
#include "engine/core/internal/behaviour_list.h"

namespace engine {

void FxPlayer::Awake() {
    if (App* app = App::Current())
        app->Service<FxService>().Add(std::static_pointer_cast<FxPlayer>(shared_from_this()));
}

FxService::FxService(App& app) : app_(app) {
    system_ = app_.AddSystem(Phase::Particles, [this] { Update(); });
}

FxService::~FxService() {
    app_.RemoveSystem(system_);
}

void FxService::Add(const std::shared_ptr<FxPlayer>& player) {
    players_.push_back(player);
}

void FxService::Update() {
    TickLive(players_, "effect step", [](FxPlayer& p) { p.Tick(); });
}

}  // namespace engine
