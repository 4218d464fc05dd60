/*
 * Sums the playing voices into stereo frames, stepping each through its clip at a fractional
 * position. Callers hold only integer ids, and a call with an unknown id does nothing. One mutex
 * guards the voices and the master volume, and Render keeps it for a whole block, so a change is
 * heard from the next block on.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

int AudioMixer::CreateVoice() {
    std::lock_guard lock(mutex_);
    int id = nextId_++;
    voices_.emplace(id, Voice{});
    return id;
}

void AudioMixer::DestroyVoice(int id) {
    // Locals are destroyed in reverse order, so the lock goes first. If this was the last
    // reference, the samples are then freed without holding up the rendering thread.
    std::shared_ptr<const AudioClip> clip;  // released outside the lock
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(id); it != voices_.end()) {
        clip = std::move(it->second.clip);
        voices_.erase(it);
    }
}

// Call with mutex_ held; the pointer is good only until the voice is erased.
AudioMixer::Voice* AudioMixer::Find(int id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

void AudioMixer::Start(int id, std::shared_ptr<const AudioClip> clip, double seconds, float volume,
                       float pitch, bool loop) {
    std::shared_ptr<const AudioClip> old;
    std::lock_guard lock(mutex_);
    Voice* v = Find(id);
    if (!v) return;
    old = std::move(v->clip);
    v->clip = std::move(clip);
    // The cursor counts clip frames, not output frames: 0.5 s into a 44100 Hz clip is 22050.
    v->cursor = v->clip ? seconds * v->clip->Frequency() : 0;
    v->volume = volume;
    v->pitch = pitch;
    v->loop = loop;
    v->playing = v->clip != nullptr;
    v->paused = false;
}

void AudioMixer::Halt(int id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->playing = false;
}

void AudioMixer::SetPaused(int id, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->paused = paused;
}

void AudioMixer::SetVolume(int id, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->volume = volume;
}

void AudioMixer::SetPitch(int id, float pitch) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->pitch = pitch;
}

void AudioMixer::SetLoop(int id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->loop = loop;
}

void AudioMixer::Seek(int id, double seconds) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id); v && v->clip) v->cursor = seconds * v->clip->Frequency();
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = volume;
}

void AudioMixer::Render(float* out, int frames) {
    std::lock_guard lock(mutex_);
    for (auto& [id, v] : voices_)
        if (v.playing && !v.paused && v.clip) Mix(v, out, frames);
    // Clamping waits until all voices are added, so loud voices of opposite sign can still cancel
    // out.
    for (int i = 0; i < frames * kChannels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Mix(Voice& v, float* out, int frames) {
    const AudioClip& clip = *v.clip;
    const float* s = clip.Samples().data();
    const int64_t length = clip.Frames();
    const int channels = clip.Channels();
    // Clip frames per output frame: a 44100 Hz clip at pitch 1 in a 48000 Hz mix moves 0.91875
    // each time, and pitch 2 doubles that.
    const double step = static_cast<double>(v.pitch) * clip.Frequency() / frequency_;
    const float gain = v.volume * master_;
    // An empty clip has no frame to read and would make the fmod below divide by zero.
    if (length == 0) {
        v.playing = false;
        return;
    }
    for (int i = 0; i < frames; ++i) {
        if (v.cursor >= static_cast<double>(length)) {
            if (!v.loop) {
                v.playing = false;
                return;
            }
            // The overshoot is kept, so the loop does not slip: with 100 frames, 100.5 goes on at
            // 0.5.
            v.cursor = std::fmod(v.cursor, static_cast<double>(length));
        }
        auto at = static_cast<int64_t>(v.cursor);
        float frac = static_cast<float>(v.cursor - static_cast<double>(at));
        // The last frame blends into the first when looping, which joins the seam; otherwise it
        // blends with itself.
        int64_t next = at + 1 < length ? at + 1 : (v.loop ? 0 : at);
        for (int c = 0; c < kChannels; ++c) {
            int source = channels == 1 ? 0 : c;
            float a = s[at * channels + source], b = s[next * channels + source];
            out[i * kChannels + c] += (a + (b - a) * frac) * gain;
        }
        v.cursor += step;
    }
}

}  // namespace engine
