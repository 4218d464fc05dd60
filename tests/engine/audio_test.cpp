/*
 * Checks playback by stepping a test app through fixed time steps and comparing the mixed samples
 * and the source's reported time with hand-computed values. The clip builders make signals whose
 * value reveals the read position or the gain, and the fixture routes output to a capture buffer
 * that grows as the app steps. A test sets up the source, plays, steps, then reads the buffer,
 * clearing it first when earlier sound would disturb a count or an index. The last two tests work
 * without the fixture: one compares output modes, the other covers clip loading.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::TestApp;
using testing_support::TestAppOptions;

namespace {

// The literal counts below rely on this being 48000: one 0.01 s step mixes 480 frames, and 0.1 s
// of clip is 4800.
constexpr int kRate = AudioService::kFrequency;

TestAppOptions Delta(double delta) {
    TestAppOptions o;
    o.fixedDelta = delta;
    return o;
}

// A flat signal makes each output sample equal the value times the gains applied. Samples are
// interleaved, so the vector holds frames times channels entries.
std::shared_ptr<AudioClip> Constant(float value, double seconds, int channels = 1) {
    auto frames = static_cast<size_t>(seconds * kRate);
    return AudioClip::FromSamples("tone", std::vector<float>(frames * channels, value), channels, kRate);
}

// A ramp from 0 up by `step` per frame.
std::shared_ptr<AudioClip> Ramp(size_t frames, float step) {
    std::vector<float> s(frames);
    for (size_t i = 0; i < frames; ++i)
        s[i] = static_cast<float>(i) * step;
    return AudioClip::FromSamples("ramp", std::move(s), 1, kRate);
}

// A 16-bit PCM WAV file in memory.
std::vector<uint8_t> Wav(const std::vector<int16_t>& samples, int channels, int rate) {
    std::vector<uint8_t> out;
    auto put = [&](const void* p, size_t n) {
        auto* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    // Integers are copied in host byte order, so the result is a valid WAV only on a little-endian
    // machine.
    auto u32 = [&](uint32_t v) { put(&v, 4); };
    auto u16 = [&](uint16_t v) { put(&v, 2); };
    uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    // The RIFF size excludes its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data header make 36, plus the samples.
    put("RIFF", 4), u32(36 + data), put("WAVE", 4);
    put("fmt ", 4), u32(16), u16(1), u16(static_cast<uint16_t>(channels)), u32(rate);
    // Bytes per second, then bytes per frame, then bits per sample; the factor 2 is the size of a
    // 16-bit sample.
    u32(rate * channels * 2), u16(static_cast<uint16_t>(channels * 2)), u16(16);
    put("data", 4), u32(data), put(samples.data(), data);
    return out;
}

class AudioTest : public ::testing::Test {
protected:
    AudioTest() : app_(Delta(0.01)) {
        audio_ = &app_.App().Service<AudioService>();
        audio_->UseCapture();
        go_ = GameObject::Create("entry");
        source_ = go_->AddComponent<AudioSource>();
    }
    // Frames of the capture whose left channel is not silent.
    size_t Sounding() const {
        const auto& c = audio_->Captured();
        size_t n = 0;
        // The capture is interleaved stereo, hence the stride of 2. A frame whose sample is
        // exactly 0, such as the start of a ramp, counts as silent.
        for (size_t i = 0; i < c.size(); i += 2)
            n += c[i] != 0;
        return n;
    }
    // Declared first so that it is built before the objects that need it and destroyed after the
    // references below are released.
    TestApp app_;
    AudioService* audio_;
    Ref<GameObject> go_;
    Ref<AudioSource> source_;
};

}  // namespace

TEST_F(AudioTest, PitchResamplesAndStretchesTime) {
    EXPECT_EQ(audio_->GetOutput(), AudioService::Output::Capture);
    source_->SetClip(Constant(0.5f, 0.1));
    source_->Play();
    app_.StepFrames(20);
    EXPECT_EQ(Sounding(), 4800u);  // 0.1 s at pitch 1
    EXPECT_FALSE(source_->IsPlaying());

    audio_->ClearCaptured();
    source_->SetPitch(0.1f);
    source_->Play();
    // 50 steps are 0.5 s of output, which at pitch 0.1 consumes 0.05 s of the clip. The full 0.1 s
    // needs 100 steps, so the 60 that follow run past the end.
    app_.StepFrames(50);
    EXPECT_TRUE(source_->IsPlaying());
    EXPECT_NEAR(source_->Time(), 0.05f, 1e-4);
    app_.StepFrames(60);
    EXPECT_FALSE(source_->IsPlaying());
    EXPECT_NEAR(static_cast<double>(Sounding()), 48000, 2);  // ten times as long

    // Half speed reads the ramp half as fast, interpolating between its samples.
    audio_->ClearCaptured();
    source_->SetClip(Ramp(1000, 0.001f));
    source_->SetPitch(0.5f);
    source_->Play();
    app_.StepFrames(1);
    const auto& c = audio_->Captured();
    // Output frame 101 falls at clip position 50.5, midway between 0.050 and 0.051. An even frame
    // would land on a sample and not exercise interpolation.
    EXPECT_NEAR(c[2 * 101], 0.0505f, 1e-6);
    EXPECT_NEAR(c[2 * 101 + 1], 0.0505f, 1e-6);  // a mono clip sounds on both channels
}

TEST_F(AudioTest, VolumeLoopSeekAndPause) {
    source_->SetClip(Constant(0.8f, 0.05));
    source_->SetVolume(0.5f);
    source_->SetLoop(true);
    source_->Play();
    app_.StepFrames(12);  // 0.12 s: looped twice
    EXPECT_TRUE(source_->IsPlaying());
    // 0.12 s less two passes of 0.05 s leaves 0.02 s.
    EXPECT_NEAR(source_->Time(), 0.02f, 1e-4);
    EXPECT_EQ(Sounding(), 12u * 480);
    EXPECT_FLOAT_EQ(audio_->Captured()[100], 0.4f);

    // A refused value leaves the previous volume in force, so the gain of 0.5 still applies below.
    source_->SetVolume(std::nanf(""));
    EXPECT_EQ(source_->Volume(), 0.5f);
    EXPECT_TRUE(app_.Logs().Contains(LogLevel::Warning, "volume refused"));
    AudioListener::SetVolume(0.5f);
    app_.StepFrames(1);
    // Source and listener volumes multiply: 0.8 * 0.5 * 0.5 = 0.2. The listener is then put back
    // to 1, as the seek checks expect full volume.
    EXPECT_FLOAT_EQ(audio_->Captured().back(), 0.2f);
    AudioListener::SetVolume(1);

    source_->Pause();
    size_t before = Sounding();
    app_.StepFrames(5);
    EXPECT_EQ(Sounding(), before);
    EXPECT_FALSE(source_->IsPlaying());
    // The 0.02 s seen earlier plus the one step at reduced listener volume; the five paused steps
    // add nothing.
    EXPECT_NEAR(source_->Time(), 0.03f, 1e-4);
    source_->UnPause();
    app_.StepFrames(1);
    EXPECT_NEAR(source_->Time(), 0.04f, 1e-4);

    // Seek: the ramp is read from the time set.
    audio_->ClearCaptured();
    source_->SetClip(Ramp(4800, 1.0f / 4800));
    source_->SetLoop(false);
    source_->SetVolume(1);
    source_->SetTime(0.05f);
    source_->Play();
    app_.StepFrames(1);
    // 0.05 s is frame 2400 of 4800, where the ramp reads 0.5.
    EXPECT_NEAR(audio_->Captured()[0], 0.5f, 1e-5);
    EXPECT_NEAR(source_->Time(), 0.06f, 1e-4);
    source_->SetTime(0.02f);
    app_.StepFrames(1);
    // The capture was not cleared, so the second step starts at frame 480. Seeking while playing
    // takes effect there: 0.02 s is frame 960, and 960 / 4800 = 0.2.
    EXPECT_NEAR(audio_->Captured()[2 * 480], 0.2f, 1e-5);
    source_->Stop();
    EXPECT_EQ(source_->Time(), 0);
}

TEST_F(AudioTest, DisabledOrInactiveSourcesDoNotPlay) {
    source_->SetClip(Constant(0.5f, 1));
    source_->Play();
    app_.StepFrames(2);
    source_->SetEnabled(false);
    EXPECT_FALSE(source_->IsPlaying());
    source_->Play();
    EXPECT_FALSE(source_->IsPlaying());
    EXPECT_TRUE(app_.Logs().Contains(LogLevel::Warning, "cannot play"));
    source_->SetEnabled(true);
    // Playing again first makes the next check show that deactivating the object stops a source
    // that was running.
    source_->Play();
    go_->SetActive(false);
    EXPECT_FALSE(source_->IsPlaying());
    audio_->ClearCaptured();
    app_.StepFrames(3);
    EXPECT_EQ(Sounding(), 0u);
    // The fixture still holds references to the object and its source here, and the app must step
    // on after their destruction.
    DestroyImmediate(go_);
    app_.StepFrames(1);
}

// What game code sees is the same with a capture, with the device of the dummy driver and with no output.
TEST(Audio, OutputChangesNothingForGameCode) {
    // Set before an app is created so that opening the device in the third run uses SDL's dummy
    // driver.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto run = [](int output) {
        TestApp app(Delta(0.01));
        auto& audio = app.App().Service<AudioService>();
        if (output == 1) audio.UseCapture();
        if (output == 2) {
            EXPECT_TRUE(audio.OpenDevice());
        }
        auto source = GameObject::Create("entry")->AddComponent<AudioSource>();
        source->SetClip(Constant(0.25f, 0.3));
        source->SetPitch(0.5f);
        source->Play();
        std::vector<std::pair<float, bool>> seen;
        for (int i = 0; i < 70; ++i) {
            app.StepFrames(1);
            // Recorded before the seek at step 20, so the jump to 0.2 s first shows in the
            // following entry.
            seen.emplace_back(source->Time(), source->IsPlaying());
            if (i == 20) source->SetTime(0.2f);
        }
        EXPECT_EQ(audio.GetOutput(), output == 0   ? AudioService::Output::None
                                     : output == 1 ? AudioService::Output::Capture
                                                   : AudioService::Output::Device);
        return seen;
    };
    auto none = run(0);
    // The pairs are compared exactly, so even a rounding difference in time between outputs fails.
    EXPECT_EQ(none, run(1));
    EXPECT_EQ(none, run(2));
    EXPECT_TRUE(none[40].second);
    EXPECT_FALSE(none.back().second);
}

TEST(Audio, WavClips) {
    TestApp app;
    auto mono = Wav({0, 16384, -32768, 32767}, 1, 22050);
    auto clip = AudioClip::FromWav(mono.data(), mono.size(), "click.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Frames(), 4);
    // Samples are scaled by 1 / 32768: 16384 gives 0.5 and -32768 gives -1.
    EXPECT_FLOAT_EQ(clip->Samples()[1], 0.5f);
    EXPECT_FLOAT_EQ(clip->Samples()[2], -1);
    auto stereo = Wav(std::vector<int16_t>(2 * 441, 100), 2, 44100);
    clip = AudioClip::FromWav(stereo.data(), stereo.size(), "music.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Channels(), 2);
    // 882 interleaved samples are 441 stereo frames, or 0.01 s at 44100.
    EXPECT_FLOAT_EQ(clip->Length(), 0.01f);

    auto dir = testing_support::MakeTempDir();
    std::string path = dir + "/tone.wav";
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(mono.data(), 1, mono.size(), f);
    std::fclose(f);
    EXPECT_TRUE(AudioClip::LoadWav(path));
    std::filesystem::remove_all(dir);

    auto broken = mono;
    // Offset 8 holds the WAVE tag, after the RIFF tag and the size.
    std::memcpy(broken.data() + 8, "WAVX", 4);
    EXPECT_EQ(AudioClip::FromWav(broken.data(), broken.size(), "broken.wav"), nullptr);
    // Ten bytes end inside the WAVE tag.
    EXPECT_EQ(AudioClip::FromWav(mono.data(), 10, "short.wav"), nullptr);
    EXPECT_EQ(AudioClip::LoadWav("/nonexistent/x.wav"), nullptr);
    // Three samples cannot be divided into whole stereo frames.
    EXPECT_EQ(AudioClip::FromSamples("odd", {0, 0, 0}, 2, kRate), nullptr);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "broken.wav"));
}
