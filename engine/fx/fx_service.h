// FxService: the app service that steps particle systems and video players at the particles step of the
// frame, after the animation clips. FxPlayer is the base of the components it steps.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class App;

class FxPlayer : public Behaviour {
public:
    FxPlayer() = default;
    FxPlayer(const FxPlayer& other) : Behaviour(other) {}
    // Joins the current app's fx service.
    void Awake() override;

protected:
    friend class FxService;
    // One step while the player is active and enabled; each reads the frame time it runs on.
    virtual void Tick() = 0;
    // Whether it plays: the next frame moves it on.
    virtual bool Animating() const = 0;
    // While it plays, the seconds until what it shows next changes (0: every frame).
    virtual double SecondsToChange() const { return 0; }
};

class FxService {
public:
    explicit FxService(App& app);
    ~FxService();
    FxService(const FxService&) = delete;
    FxService& operator=(const FxService&) = delete;

    void Add(const std::shared_ptr<FxPlayer>& player);
    void Update();

private:
    App& app_;
    int system_ = 0;
    int frameSource_ = 0;
    std::vector<std::weak_ptr<FxPlayer>> players_;
};

}  // namespace engine
