/*
 * Plays the splash by using the video player as a clock: Awake gives it a clip that carries only a
 * size and a length, and Update turns the player's time into a picture index and puts that picture
 * on the surface. Start must fit the scale and camera before it plays. The clip's end, a click or
 * a missing clip all lead to Finish, which acts once and destroys the scene object; OnDestroy then
 * releases what is still loaded.
 */
#include "framework/launch/z_launch_video.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/assets/asset_loader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/fx/video_player.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "framework/entry/z.h"

namespace Zanvo {

ZLaunchVideo::ZLaunchVideo(const ZLaunchVideo& other) : engine::Behaviour(other) {
    engine::CopyListedFields(*this, other);
}

void ZLaunchVideo::Awake() {
    // An early return here makes no clip; Start ends the splash at once if the player then has
    // none.
    if (!_videoPlayer || _clipFrames.empty() || !engine::App::Current()) return;
    frameHandles_.resize(_clipFrames.size());
    frameSprites_.resize(_clipFrames.size());
    // The first picture is loaded now because the clip takes its width and height from it; it
    // stays loaded for the first Update.
    if (!FrameSprite(0)) return;
    auto first = frameHandles_[0].Result();
    if (!(_clipSeconds > 0)) {
        Z::LogError("The splash video " + GetGameObject()->Name() + " has no length");
        return;
    }
    auto clip = std::make_shared<engine::VideoClip>();
    clip->name = GetGameObject()->Name();
    clip->width = first->Width();
    clip->height = first->Height();
    clip->duration = _clipSeconds;
    _videoPlayer->SetPlayOnAwake(false);
    _videoPlayer->SetClip(clip);
}

std::shared_ptr<engine::Sprite> ZLaunchVideo::FrameSprite(size_t index) {
    if (index >= frameSprites_.size()) return nullptr;
    // Releasing everything before the index also covers pictures skipped by a slow frame. A failed
    // load leaves the slot empty, so the next call tries again.
    for (size_t i = 0; i < index; ++i) {
        frameHandles_[i].Release();
        frameSprites_[i] = nullptr;
    }
    if (frameSprites_[index]) return frameSprites_[index];
    auto handle = engine::AssetLoader::Get().LoadAsset<engine::Texture>(_clipFrames[index]);
    frameHandles_[index] = handle;
    auto texture = handle.Result();
    if (!texture) return nullptr;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = _clipFrames[index];
    sprite->texture = texture;
    sprite->rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    // Makes any picture 10 units wide: 1920 pixels give 192 pixels per unit.
    sprite->pixelsPerUnit = static_cast<float>(texture->Width()) / kSurfaceSide;
    frameSprites_[index] = sprite;
    return sprite;
}

void ZLaunchVideo::Start() {
    if (!_videoPlayer || !_videoPlayer->Clip() || !engine::App::Current()) {
        Z::LogError("The splash video has no player or no clip; the launch goes on without it");
        Finish();
        return;
    }
    auto* app = engine::App::Current();
    float sw = static_cast<float>(app->ScreenWidth()), sh = static_cast<float>(app->ScreenHeight());
    float cw = static_cast<float>(_videoPlayer->Width()), ch = static_cast<float>(_videoPlayer->Height());
    // A 1920 x 1080 clip gives scale (1.92, 1, 1.08) and camera size 5.4, half the surface's 10.8
    // units of height. On a 2400 x 1080 screen k is 1.25, so the scale becomes (2.4, 1, 1.35) and
    // the picture's top and bottom fall outside the view.
    engine::Vector3 scale{cw / 1000, 1, ch / 1000};
    if (_camera) _camera->SetOrthographicSize(ch / 1000 * 0.5f * 10);
    // A screen wider than the clip: the surface grows to cover its width.
    if (sw / cw > sh / ch) {
        float k = (sw / cw) / (sh / ch);
        scale = {scale.x * k, scale.y * k, scale.z * k};
    }
    _videoPlayer->GetTransform()->SetLocalScale(scale);
    if (_surface) {
        _surface->SetDrawMode(engine::SpriteDrawMode::Sliced);
        _surface->SetSize({kSurfaceSide, kSurfaceSide});
    }
    auto self = SelfRef<ZLaunchVideo>();
    endListener_ = _videoPlayer->AddEndListener([self](engine::VideoPlayer&) {
        if (auto video = self.Lock()) video->Finish();
    });
    if (_camera) _camera->SetEnabled(true);
    _videoPlayer->Play();
    // Shows the first picture now instead of waiting for the next update.
    Update();
}

void ZLaunchVideo::Update() {
    if (_isVedioComplete) return;
    auto* input = engine::Input::Current();
    if (input && input->GetMouseButtonDown(0)) {
        Finish();
        return;
    }
    auto clip = _videoPlayer ? _videoPlayer->Clip() : nullptr;
    if (!clip || !_surface || frameSprites_.empty()) return;
    // The pictures spread evenly over the clip, as the player's own frames would.
    int n = static_cast<int>(frameSprites_.size());
    // With 8 pictures over 4 seconds, time 1.5 gives index 3, and the next frame is asked for in
    // 0.5 seconds. The 1e-4 keeps a time that rounds just short of a boundary from showing the old
    // picture again; the clamp holds the last picture at the end.
    int index = std::clamp(static_cast<int>(_videoPlayer->Time() / clip->duration * n + 1e-4), 0, n - 1);
    auto sprite = FrameSprite(static_cast<size_t>(index));
    if (sprite && _surface->GetSprite() != sprite) _surface->SetSprite(sprite);
    // No frame is needed before the next picture.
    if (auto* app = engine::App::Current(); app && index + 1 < n)
        app->RequestFrameIn((index + 1) * clip->duration / n - _videoPlayer->Time());
}

void ZLaunchVideo::Finish() {
    if (_isVedioComplete) return;
    _isVedioComplete = true;
    engine::Destroy(GetGameObject());
    // The launch goes on in the frame that sees it gone.
    if (auto* app = engine::App::Current()) app->RequestFrame();
}

void ZLaunchVideo::OnDestroy() {
    if (_videoPlayer && endListener_) _videoPlayer->RemoveEndListener(endListener_);
    // The surface drops its sprite before the textures behind it are released.
    if (_surface) _surface->SetSprite(nullptr);
    frameSprites_.clear();
    for (auto& handle : frameHandles_)
        handle.Release();
    frameHandles_.clear();
}

}  // namespace Zanvo
