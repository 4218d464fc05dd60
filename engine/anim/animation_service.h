// AnimationService: the app service that steps every clip player at the animation step of the frame, after
// the tweens, in scaled time. ClipPlayer is the base of the components it steps.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class App;

class ClipPlayer : public Behaviour {
public:
    ClipPlayer() = default;
    ClipPlayer(const ClipPlayer& other) : Behaviour(other) {}
    // Joins the current app's animation service.
    void Awake() override;

protected:
    friend class AnimationService;
    // One step while the player is active and enabled.
    virtual void Tick(float delta) = 0;
    // Whether a clip plays: the next frame moves it on.
    virtual bool Animating() const = 0;
};

class AnimationService {
public:
    explicit AnimationService(App& app);
    ~AnimationService();
    AnimationService(const AnimationService&) = delete;
    AnimationService& operator=(const AnimationService&) = delete;

    void Add(const std::shared_ptr<ClipPlayer>& player);
    void Update(float delta);
    int Count() const { return static_cast<int>(players_.size()); }

private:
    App& app_;
    int system_ = 0;
    int frameSource_ = 0;
    std::vector<std::weak_ptr<ClipPlayer>> players_;
};

}  // namespace engine
