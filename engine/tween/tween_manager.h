// TweenManager: the app service that plays every running tween at the tweens step of the frame.
// Tweens made while it plays wait for the next frame.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "engine/tween/tween.h"

namespace engine {

class App;

class TweenManager {
public:
    explicit TweenManager(App& app);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current app's manager, made on first use; null without an app.
    static TweenManager* Current();

    void Add(std::shared_ptr<Tween> tween);
    void Update(float delta, float unscaledDelta);
    // Kills every tween working on the object with this instance id, those inside sequences too.
    int KillTarget(int targetId, bool complete);
    void KillAll();
    // Tweens the manager plays itself (not those inside sequences).
    int Count() const { return static_cast<int>(tweens_.size()); }
    // Of those, the ones that end (not looping for ever).
    int EndingCount() const;
    // For text scrambling; apart from the game's shared generator so tweens do not change its sequence.
    Random& Rng() { return random_; }

private:
    int KillIn(Tween& tween, int targetId, bool complete);

    App& app_;
    int system_ = 0;
    int frameSource_ = 0;
    std::vector<std::shared_ptr<Tween>> tweens_;
    Random random_{20240301};
};

}  // namespace engine
