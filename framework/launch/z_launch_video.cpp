#include "framework/launch/z_launch_video.h"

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
    if (!_videoPlayer || _clipFrames.empty() || !engine::App::Current()) return;
    auto& loader = engine::AssetLoader::Get();
    std::vector<std::shared_ptr<engine::Texture>> frames;
    for (const auto& address : _clipFrames) {
        auto handle = loader.LoadAsset<engine::Texture>(address);
        frameHandles_.push_back(handle);
        auto texture = handle.Result();
        if (!texture) return;
        frames.push_back(texture);
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = address;
        sprite->texture = texture;
        sprite->rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
        sprite->pixelsPerUnit = static_cast<float>(texture->Width()) / kSurfaceSide;
        frameSprites_.push_back(sprite);
    }
    float fps = _clipSeconds > 0 ? static_cast<float>(frames.size()) / _clipSeconds : 0;
    if (auto clip = engine::VideoClip::FromFrames(GetGameObject()->Name(), std::move(frames), fps)) {
        _videoPlayer->SetPlayOnAwake(false);
        _videoPlayer->SetClip(clip);
    }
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
    Update();
}

void ZLaunchVideo::Update() {
    if (_isVedioComplete) return;
    auto* input = engine::Input::Current();
    if (input && input->GetMouseButtonDown(0)) {
        Finish();
        return;
    }
    if (!_videoPlayer || !_surface || frameSprites_.empty()) return;
    size_t index = static_cast<size_t>(_videoPlayer->FrameIndex());
    if (index < frameSprites_.size() && _surface->GetSprite() != frameSprites_[index])
        _surface->SetSprite(frameSprites_[index]);
}

void ZLaunchVideo::Finish() {
    if (_isVedioComplete) return;
    _isVedioComplete = true;
    engine::Destroy(GetGameObject());
}

void ZLaunchVideo::OnDestroy() {
    if (_videoPlayer && endListener_) _videoPlayer->RemoveEndListener(endListener_);
    if (_surface) _surface->SetSprite(nullptr);
    frameSprites_.clear();
    for (auto& handle : frameHandles_)
        handle.Release();
    frameHandles_.clear();
}

}  // namespace Zanvo
