/*
 * Keeps weak links to players that join as they wake, steps them in the particles phase, and tells
 * the app how soon the next frame is needed.
 */
#include "engine/fx/fx_service.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/core/internal/behaviour_list.h"

namespace engine {

void FxPlayer::Awake() {
    if (App* app = App::Current())
        app->Service<FxService>().Add(std::static_pointer_cast<FxPlayer>(shared_from_this()));
}

FxService::FxService(App& app) : app_(app) {
    system_ = app_.AddSystem(Phase::Particles, [this] { Update(); });
    frameSource_ = app_.AddFrameSource([this] {
        double due = App::kNoFrame;
        AnyLive(players_, [&due](const FxPlayer& p) {
            // The soonest change among the playing ones wins; at 0 no other player can ask for an
            // earlier frame.
            if (p.Animating()) due = std::min(due, p.SecondsToChange());
            return due <= 0;
        });
        return due;
    });
}

FxService::~FxService() {
    // Both callbacks capture this, so they must go before the object does.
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
