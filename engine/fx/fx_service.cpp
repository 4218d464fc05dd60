#include "engine/fx/fx_service.h"

#include "engine/app/app.h"
#include "engine/core/log.h"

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
    size_t count = players_.size();
    bool gone = false;
    for (size_t i = 0; i < count; ++i) {
        auto p = players_[i].lock();
        if (!p || p->IsDestroyed()) {
            gone = true;
            continue;
        }
        if (p->IsActiveAndEnabled()) Guard("effect step", [&] { p->Tick(); });
    }
    if (gone)
        std::erase_if(players_, [](const std::weak_ptr<FxPlayer>& w) {
            auto p = w.lock();
            return !p || p->IsDestroyed();
        });
}

}  // namespace engine
