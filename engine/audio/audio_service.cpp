/*
 * Connects the mixer to an output and drives the sources' clocks. Each update renders the frame's
 * share if capturing, then advances the living sources by the same delta and drops the rest. A
 * device pulls from the mixer on SDL's thread instead, independently of the updates. Sources are
 * held weakly, so being listed here does not keep one alive.
 */
#include "engine/audio/audio_service.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/app/app.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

void DeviceCallback(void* mixer, Uint8* stream, int bytes) {
    // Render adds to what is there, so the stream must start as silence. A frame is two 4-byte
    // floats: 8192 bytes make 1024 frames.
    std::memset(stream, 0, static_cast<size_t>(bytes));
    static_cast<AudioMixer*>(mixer)->Render(reinterpret_cast<float*>(stream),
                                            bytes / static_cast<int>(sizeof(float) * AudioMixer::kChannels));
}

}  // namespace

AudioService::AudioService(App& app) : app_(app) {
    system_ = app_.AddSystem(Phase::Events, [this] { Update(Time::UnscaledDeltaTime()); });
    frameSource_ = app_.AddFrameSource([this] { return NextEnd(); });
    if (!app_.Headless()) OpenDevice();
}

AudioService::~AudioService() {
    // Both callbacks capture this and the device thread uses mixer_, so all are detached before
    // the members are destroyed.
    app_.RemoveSystem(system_);
    app_.RemoveFrameSource(frameSource_);
    CloseOutput();
}

AudioService* AudioService::Current() {
    App* app = App::Current();
    return app ? &app->Service<AudioService>() : nullptr;
}

bool AudioService::OpenDevice() {
    CloseOutput();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound: the audio system does not start: ") + SDL_GetError());
        return false;
    }
    // Set before the device is tried, so that CloseOutput also undoes the subsystem's start when
    // no device opens.
    sdlAudio_ = true;
    SDL_AudioSpec want{};
    want.freq = kFrequency;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = 1024;
    want.callback = DeviceCallback;
    want.userdata = &mixer_;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);  // SDL converts to what the device takes
    if (!device_) {
        Log::Warning(std::string("No sound: no audio device opens: ") + SDL_GetError());
        CloseOutput();
        return false;
    }
    output_ = Output::Device;
    // SDL opens devices paused; the callback begins to run from here.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioService::UseCapture() {
    CloseOutput();
    output_ = Output::Capture;
    pending_ = 0;
}

void AudioService::CloseOutput() {
    // Closing the device ends its callback, so it comes before the subsystem is shut down. Each
    // handle is reset, which makes a second call harmless.
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudio_ = false;
    output_ = Output::None;
}

void AudioService::SetMasterVolume(float volume) {
    if (!std::isfinite(volume)) {
        Log::Warning("Audio master volume refused: " + std::to_string(volume));
        return;
    }
    master_ = std::clamp(volume, 0.0f, 1.0f);
    mixer_.SetMasterVolume(master_);
}

void AudioService::Add(const std::shared_ptr<AudioSource>& source) {
    sources_.push_back(source);
}

double AudioService::NextEnd() const {
    double next = App::kNoFrame;
    for (const auto& w : sources_) {
        auto s = w.lock();
        // Looping sources and those at pitch 0 never reach an end; if no other source plays, the
        // result stays kNoFrame.
        if (!s || s->IsDestroyed() || !s->IsPlaying() || !s->clip_ || s->loop_ || s->pitch_ <= 0) continue;
        // Time left in the clip divided by pitch: 3 s long, at 1 s, pitch 2 gives 1 s.
        next = std::min(next, std::max(0.0, (s->clip_->Length() - s->time_) / s->pitch_));
    }
    return next;
}

void AudioService::Update(float unscaledDelta) {
    if (output_ == Output::Capture) {
        pending_ += static_cast<double>(unscaledDelta) * kFrequency;
        // Rounds to the nearest frame and carries the rest, which may be negative. Steps of 1/90 s
        // owe 533.33 frames each and render 533, 534, 533, exactly 1600 in three.
        auto frames = static_cast<int>(std::floor(pending_ + 0.5));
        pending_ -= frames;
        if (frames > 0) {
            size_t at = captured_.size();
            captured_.resize(at + static_cast<size_t>(frames) * AudioMixer::kChannels, 0.0f);
            mixer_.Render(captured_.data() + at, frames);
        }
    }
    bool gone = false;
    for (auto& w : sources_) {
        auto s = w.lock();
        if (!s || s->IsDestroyed()) {
            gone = true;
            continue;
        }
        s->Advance(unscaledDelta);
    }
    if (gone)
        std::erase_if(sources_, [](const std::weak_ptr<AudioSource>& w) {
            auto s = w.lock();
            return !s || s->IsDestroyed();
        });
}

}  // namespace engine
