/*
 * Plays a win show by tweening the cards themselves while reused particle trails ride on them.
 * Make builds the parent, the trails and the curve request once. PlayAnim lends the trails to the
 * cards and fills one sequence, whose completion runs OnAnimComplete to take the trails back and
 * report the end. Skipping goes through that same completion, and a set _seq marks a show in
 * progress.
 */
#include "game/effects/dash_win_anim.h"

#include "engine/assets/asset_loader.h"
#include "engine/core/random.h"
#include "engine/tween/tweens.h"
#include "framework/entry/z.h"
#include "game/cards/card.h"
#include "game/data/card_data.h"
#include "game/desk/game_desk.h"

namespace solitaire {

std::shared_ptr<DashWinAnim> DashWinAnim::Make(std::shared_ptr<GameDesk> desk) {
    auto anim = std::make_shared<DashWinAnim>(std::move(desk));
    anim->_effParent = anim->MakeEffectParent("cardDash");
    auto parent = anim->_effParent->GetTransform();
    for (int suit = 0; suit < 4; ++suit)
        for (int num = 1; num <= 13; ++num) {
            // Suit 2, number 11 gives code 211 and list index 2 x 13 + 10 = 36, the index of its
            // card in PlayAnim.
            const int32_t code = suit * 100 + num;
            auto effect = Zanvo::Make<CardDashEffect>(code, parent);
            anim->_effectList.push_back(effect);
            anim->_code2EffectDict[code] = effect;
        }
    std::weak_ptr<BaseWinAnim> weak = anim;
    auto handle = engine::AssetLoader::Get().LoadAssetAsync<TweenCurveScriptableObject>(
        TweenCurveScriptableObject::kAddress);
    handle.Completed([weak](const engine::AssetHandle<TweenCurveScriptableObject>& done) {
        auto self = std::static_pointer_cast<DashWinAnim>(weak.lock());
        if (!self) {
            if (done.Operation()) done.Operation()->Release();
            return;
        }
        // The stored handle is normally this same one, and the comparison keeps it from being
        // released just as it arrives.
        if (self->_tweenCurveHandle.IsValid() && !(self->_tweenCurveHandle == done))
            self->_tweenCurveHandle.Release();
        self->_tweenCurveHandle = done;
    });
    anim->_tweenCurveHandle = handle;
    return anim;
}

DashWinAnim::DashWinAnim(std::shared_ptr<GameDesk> desk) : BaseWinAnim(std::move(desk)) {}

std::shared_ptr<const engine::AnimationCurve> DashWinAnim::winDashYCurve() const {
    if (!_tweenCurveHandle.IsValid() || !_tweenCurveHandle.IsDone()) return nullptr;
    auto data = _tweenCurveHandle.Result();
    return data ? data->winDashYCurve : nullptr;
}

bool DashWinAnim::isPlaying() const {
    return _seq && _seq->IsPlaying();
}

void DashWinAnim::PlayAnim(const CardList& allCard, std::function<void()> onAnimEnd) {
    if (_seq) {
        Zanvo::Z::LogError("正在播放动画");
        return;
    }
    // Here the callback runs at once, so the caller is not left waiting for a show that never
    // starts.
    if (static_cast<int>(allCard.size()) < kCardCount || !_desk || !_desk->Camera()) {
        Zanvo::Z::LogError("DashWinAnim: a show needs the desk camera and 52 cards");
        if (onAnimEnd) onAnimEnd();
        return;
    }
    _onAnimEndCallback = std::move(onAnimEnd);
    const auto& camera = _desk->Camera();
    const engine::Vector3 bottomRight = camera->ViewportToWorldPoint({1, 0, 0});
    const float xl = camera->ViewportToWorldPoint({0, 0, 0}).x;
    const float xr = bottomRight.x, yb = bottomRight.y;
    const float h = CardDefine::height, w = CardDefine::width;
    auto curve = winDashYCurve();
    auto& random = engine::Random::Global();

    _seq = engine::tween::NewSequence();
    _seq->AppendInterval(kLeadTime);
    for (int i = 1; i <= 4; ++i)
        for (int c = 1; c <= 13; ++c) {
            // Turns the rank order round: i = 1, c = 1 gives 12, the first suit's King, and c = 13
            // gives 0, its Ace.
            const size_t index = static_cast<size_t>((i - 1) * 13 + 13 - c);
            const auto& card = allCard[index];
            if (!card) continue;
            const auto& effect = _effectList[index];
            effect->SetParent(card->transform());
            effect->SetSprite(card->cardSprite());
            effect->Play();
            // Either side is equally likely, and the end lies one to two card widths past the
            // edge.
            const float endX =
                random.Value() >= 0.5f ? random.Range(xr + w, xr + 2 * w) : random.Range(xl - 2 * w, xl - w);
            const float duration = random.Range(kMinDuration, kMaxDuration);
            // Insert takes absolute times, so the lead interval does not shift them: the second
            // suit's Jack (i = 2, c = 3) starts at 0.3 + 1.5 = 1.8 s.
            const float t = (i - 1) * kSuitStep + c * kRankStep;
            auto fall = engine::tween::MoveY(card->transform(), yb + h * 0.5f, duration);
            // The curve shapes only the drop; the sideways tween keeps the default easing.
            fall->SetEase(curve);
            _seq->Insert(t, fall);
            _seq->Insert(t, engine::tween::MoveX(card->transform(), endX, duration));
        }
    std::weak_ptr<BaseWinAnim> weak = weak_from_this();
    _seq->OnComplete([weak] {
        if (auto self = std::static_pointer_cast<DashWinAnim>(weak.lock())) self->OnAnimComplete();
    });
}

void DashWinAnim::OnAnimComplete() {
    // Cleared before the end callback runs, so that callback can start a new show.
    _seq.reset();
    auto parent = _effParent ? _effParent->GetTransform() : nullptr;
    for (const auto& effect : _effectList) {
        effect->Stop();
        effect->SetParent(parent);
    }
    RunOnce(_onAnimEndCallback);
}

void DashWinAnim::SkipAnim() {
    // The local copy keeps the sequence alive while its completion resets _seq.
    if (auto seq = _seq) seq->Kill(true);
}

void DashWinAnim::Destroy() {
    // Must come first: the completion it triggers still uses the trails and their parent.
    SkipAnim();
    for (const auto& effect : _effectList)
        effect->ZDestroy();
    _effectList.clear();
    _code2EffectDict.clear();
    if (_tweenCurveHandle.IsValid()) _tweenCurveHandle.Release();
    if (_effParent) engine::Destroy(_effParent);
    _effParent = nullptr;
}

}  // namespace solitaire
