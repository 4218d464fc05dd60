/*
 * Flies the wand object to a target by tweens and then plays its stroke clip. Play starts the
 * move, the move's end starts the clip, and the clip's events, registered by name in RegisterType,
 * call PlayEffSound and AnimCompleted. _playing covers the time from Play to AnimCompleted or
 * Done, and whichever of the two comes first takes the callback out of its field.
 */
#include "screens/magic_anim_effect.h"

#include <utility>

#include "engine/anim/animation_registry.h"
#include "engine/assets/component_types.h"
#include "engine/tween/tweens.h"
#include "framework/audio/z_audio_module.h"
#include "framework/entry/z.h"

namespace solitaire {
namespace {

void PlaySound(int id) {
    if (auto audio = Zanvo::Z::AudioModule()) audio->Play(id);
}

}  // namespace

void MagicAnimEffect::RegisterType() {
    engine::ComponentTypes::Register<MagicAnimEffect>("MagicAnimEffect");
    // The event names must match those used in the clip, or the clip cannot reach these methods.
    engine::AnimationRegistry::RegisterEvent<MagicAnimEffect>("PlayEffSound", &MagicAnimEffect::PlayEffSound);
    engine::AnimationRegistry::RegisterEvent<MagicAnimEffect>("AnimCompleted",
                                                              &MagicAnimEffect::AnimCompleted);
}

void MagicAnimEffect::Init() {
    // Runs once: a later pass could take a rotation left by the clip for the default one.
    if (_init) return;
    _init = true;
    auto go = GetGameObject();
    _tran = go->GetTransform();
    _wandAnim = go->GetComponent<engine::Animation>();
    if (auto wand = go->Find(kWandChild)) {
        _wandRt = wand->GetComponent<engine::RectTransform>();
        _wandImg = wand->GetComponent<engine::Image>();
        _effect = wand->Find(kEffectChild);
        if (_wandRt) _defaultRotation = _wandRt->LocalEulerAngles();
    }
}

void MagicAnimEffect::Play(engine::Vector3 startPos, engine::Vector3 targetPos,
                           std::function<void()> onCompleted) {
    if (_playing) return;
    Init();
    _completedCallback = std::move(onCompleted);
    if (_effect) _effect->SetActive(false);
    engine::tween::Kill(_tran);
    if (_wandImg) {
        // A fade left from the last flight would go on lowering the alpha and then hide the wand,
        // so it is killed before both are reset.
        engine::tween::Kill(_wandImg);
        auto color = _wandImg->GetColor();
        color.a = 1;
        _wandImg->SetColor(color);
    }
    if (_wandRt) {
        _wandRt->SetLocalEulerAngles(_defaultRotation);
        _wandRt->GetGameObject()->SetActive(true);
    }
    _tran->SetPosition(startPos);
    // A target with a positive x mirrors the effect: for x = 2 the scale starts at (-1, 1, 1) and
    // grows to (-2, 2, 2).
    const engine::Vector3 scale = targetPos.x > 0 ? engine::Vector3{-1, 1, 1} : engine::Vector3{1, 1, 1};
    _tran->SetLocalScale(scale);
    engine::tween::Scale(_tran, scale * 2.0f, kScaleTime);
    PlaySound(kFlySound);
    engine::Ref<MagicAnimEffect> self = SelfRef<MagicAnimEffect>();
    engine::tween::Move(_tran, targetPos, kMoveTime)->OnComplete([self] {
        if (self && self->_wandAnim) self->_wandAnim->Play(kClip);
    });
    _playing = true;
}

void MagicAnimEffect::PlayEffSound() {
    PlaySound(kEffectSound);
}

void MagicAnimEffect::AnimCompleted() {
    // The field is emptied before the call, so the callback cannot run twice. _playing is still
    // true meanwhile, so a Play made from inside the callback is ignored.
    if (auto callback = std::exchange(_completedCallback, nullptr)) callback();
    _playing = false;
    if (!_wandImg) return;
    engine::Ref<engine::Image> image = _wandImg;
    engine::tween::Fade(_wandImg, 0.0f, kFadeTime)->OnComplete([image] {
        if (image) image->GetGameObject()->SetActive(false);
    });
}

void MagicAnimEffect::Done() {
    if (!_playing) return;
    engine::tween::Kill(_tran);
    if (_wandAnim) _wandAnim->Stop();
    if (_wandRt) _wandRt->GetGameObject()->SetActive(false);
    if (auto callback = std::exchange(_completedCallback, nullptr)) callback();
    _playing = false;
}

void MagicAnimEffect::OnDestroy() {
    if (_tran) engine::tween::Kill(_tran);
    // A flight cut off by destruction drops its callback without running it.
    _completedCallback = nullptr;
}

}  // namespace solitaire
