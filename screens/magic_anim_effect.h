// MagicAnimEffect: the flight of the magic wand from the HUD's wand button to a card. The effect object
// scales up and moves to the target; then its animation plays, whose events ring the sparkle (PlayEffSound)
// and end the flight (AnimCompleted), which runs the caller's callback and fades the wand out. Done ends a
// running flight at once, callback included; a flight runs its callback once.
#pragma once

#include <functional>

#include "engine/anim/animation.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace solitaire {

class MagicAnimEffect : public engine::Behaviour {
public:
    static constexpr const char* kWandChild = "wand";
    static constexpr const char* kEffectChild = "effect";
    // The clip of the wand's stroke on the effect object's Animation.
    static constexpr const char* kClip = "magic_wand";
    static constexpr int kFlySound = 210013;
    static constexpr int kEffectSound = 210014;
    static constexpr float kScaleTime = 0.4f;
    static constexpr float kMoveTime = 0.5f;
    static constexpr float kFadeTime = 0.2f;

    bool isPlaying() const { return _playing; }

    // World positions; ignored while a flight runs.
    void Play(engine::Vector3 startPos, engine::Vector3 targetPos, std::function<void()> onCompleted);
    void Done();
    // Animation events.
    void PlayEffSound();
    void AnimCompleted();

    void OnDestroy() override;

    static void RegisterType();

private:
    void Init();

    engine::Ref<engine::Transform> _tran;
    engine::Ref<engine::RectTransform> _wandRt;
    engine::Ref<engine::Image> _wandImg;
    engine::Ref<engine::GameObject> _effect;
    engine::Ref<engine::Animation> _wandAnim;
    engine::Vector3 _defaultRotation{};
    bool _init = false;
    bool _playing = false;
    std::function<void()> _completedCallback;
};

}  // namespace solitaire
