// The audio module on the engine mixer: clips load by address from a small asset folder, the mixer renders
// into a capture buffer, and rows come from an audio sheet read as the loader reads it.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/asset_loader.h"
#include "engine/audio/audio_service.h"
#include "engine/core/game_object.h"
#include "framework/audio/z_audio_module.h"
#include "framework/entry/z.h"
#include "framework/entry/z_entry.h"
#include "tests/framework/quiet_ui_module.h"
#include "tests/framework/sheet_fixture.h"
#include "tests/support/asset_fixture.h"
#include "tests/support/test_app.h"

using namespace Zanvo;
using engine::json::Json;
using testing_support::TestApp;
using testing_support::TestAppOptions;

namespace {

// The module looks rows up through the sheet cached in Z, so the tests need a concrete sheet type
// over the audio row.
class TestAudioSheet final : public ZSheetDataOf<AudioRowBase> {};

constexpr int kRate = engine::AudioService::kFrequency;
// A constant level makes loudness countable: one unit peaks at 0.25, two at 0.5, and a third would
// show as 0.75. As a 16-bit sample it is 0.25 * 32768 = 8192, which is exact.
constexpr float kTone = 0.25f;  // every clip's constant level

constexpr int kEffect = 1, kMusic = 0;
constexpr int kCapTwo = 200001, kCapNone = 200002, kNeverPlays = 200003, kShortFaded = 200004,
              kLoopedMusic = 300001, kOtherMusic = 300002, kQuietEffect = 200005;

// One sheet row as JSON. For an effect the first entry of typeParams is the cap on units sounding
// at once, given as text. With the default random of 10000 a row here plays; kNeverPlays passes 0
// and is never drawn.
Json Row(int key, int soundType, std::vector<std::string> typeParams, const char* path, float volume = 1,
         float fadeIn = 0, float fadeOut = 0, int loopCount = 1, int random = 10000) {
    return {{"key", key},
            {"soundType", soundType},
            {"typeParams", typeParams},
            {"delayTime", 0},
            {"fadeInTime", fadeIn},
            {"fadeOutTime", fadeOut},
            {"volume", volume},
            {"loopCount", loopCount},
            {"interval", 0},
            {"random", random},
            {"path", path}};
}

// Two loop counts are deliberately out of the ordinary: kCapNone has 0 and kLoopedMusic has -1,
// and the tests read back what the module turns them into. kShortFaded asks for 0.3 s + 0.3 s of
// fades on a 0.4 s clip, so its fades cannot both fit.
Json Rows() {
    return Json::array({
        Row(kCapTwo, kEffect, {"2"}, "Assets/Test/tone.wav"),
        Row(kCapNone, kEffect, {}, "Assets/Test/tone.wav", 1, 0, 0, 0),
        Row(kNeverPlays, kEffect, {"3"}, "Assets/Test/tone.wav", 1, 0, 0, 1, 0),
        Row(kShortFaded, kEffect, {"1"}, "Assets/Test/short.wav", 1, 0.3f, 0.3f),
        Row(kQuietEffect, kEffect, {"1"}, "Assets/Test/tone.wav", 0.8f),
        Row(kLoopedMusic, kMusic, {}, "Assets/Test/loop.wav", 1, 0.1f, 0, -1),
        Row(kOtherMusic, kMusic, {}, "Assets/Test/other.wav", 1, 0, 0, 3),
    });
}

// A mono 16-bit WAV at the mixer's rate holding one level.
void WriteWav(const std::filesystem::path& file, double seconds) {
    auto frames = static_cast<uint32_t>(seconds * kRate);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader can open it.
    std::ofstream(file, std::ios::binary)
        << testing_support::MonoWav(frames, kRate, static_cast<int16_t>(kTone * 32768));
}

// With a fixed delta, frame counts are durations: at 0.01 s a frame, StepFrames(5) is 0.05 s
// however long the step takes in real time.
TestAppOptions Options(double delta = 0.01) {
    TestAppOptions o;
    o.fixedDelta = delta;
    return o;
}

// A running entry object with the audio module, its sheet and clips: tone 0.5 s, short 0.4 s, loop 0.2 s,
// other 0.3 s.
class AudioRig {
public:
    // The order of the steps matters. Z is reset before the app exists, the stored volumes are
    // written before the module is made so that it starts from them, and the catalog is on disk
    // before the content is opened.
    explicit AudioRig(TestAppOptions options = Options(),
                      const std::vector<std::pair<const char*, float>>& stored = {})
        : folder_(testing_support::MakeTempDir("audio")) {
        Z::Reset();
        app = std::make_unique<TestApp>(options);
        for (const auto& [key, value] : stored)
            app->App().Store().SetFloat(key, value);
        Json entries = Json::array();
        for (auto [name, seconds] : {std::pair{"tone", 0.5}, {"short", 0.4}, {"loop", 0.2}, {"other", 0.3}}) {
            WriteWav(std::filesystem::path(folder_) / (std::string(name) + ".wav"), seconds);
            entries.push_back({{"address", "Assets/Test/" + std::string(name) + ".wav"},
                               {"file", std::string(name) + ".wav"},
                               {"type", "audioclip"},
                               {"labels", {"default"}}});
        }
        std::ofstream(std::filesystem::path(folder_) / "catalog.json") << Json{{"entries", entries}}.dump();
        EXPECT_TRUE(app->App().Service<engine::AssetLoader>().OpenContent(folder_));
        audio_ = &app->App().Service<engine::AudioService>();
        // Rendering goes to the capture buffer from before the first unit plays; CaptureMark and
        // PeakSince read that buffer.
        audio_->UseCapture();
        // The rig keeps the same sheet it caches, so RowOf returns the very row objects the module
        // plays. Tests can therefore compare them by pointer and see the values that playing
        // writes into them.
        sheet = sheets_.Read<TestAudioSheet>("Audio", Rows());
        Z::CacheSheetData(sheet);
        entry = engine::GameObject::Create("Entry")->AddComponent<ZEntry>();
        entry->AddModule(Make<testing_support::QuietUIModule>());
        app->StepFrames(1);
        module = Z::AudioModule();
        // If the entry already brought an audio module up in its first frame, the tests use that
        // one; otherwise the rig adds its own.
        if (!module) {
            module = Make<ZAudioModule>();
            entry->AddModule(module);
        }
    }
    // Tears down in reverse: the module goes before the app it plays on, and the folder goes last,
    // once the app that reads clips from it is gone. The error_code overload keeps a failed
    // removal from throwing out of the destructor.
    ~AudioRig() {
        module.reset();
        app.reset();
        Z::Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    std::shared_ptr<AudioRowBase> RowOf(int key) { return sheet->GetRowData(key); }
    // Steps until the unit is in the state; clips load on loader threads, which need real time.
    bool Until(const std::shared_ptr<ZAudio>& unit, EAudioState state) {
        // Stops on the very frame the state appears, so frame counts in the tests start from
        // there, and steps no frame if the unit is already in it. A load that never ends gives up
        // after 3000 rounds of at least 1 ms, about three seconds.
        for (int i = 0; i < 3000 && unit->state() != state; ++i) {
            app->StepFrames(1);
            if (unit->state() != state) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return unit->state() == state;
    }
    bool UntilPlaying(const std::shared_ptr<ZAudio>& unit) { return Until(unit, EAudioState::Playing); }
    // A mark is an index into the growing capture buffer; frames must be stepped between taking it
    // and asking for the peak.
    size_t CaptureMark() const { return audio_->Captured().size(); }
    // The loudest left-channel sample rendered since the mark.
    float PeakSince(size_t mark) const {
        const auto& c = audio_->Captured();
        // With nothing rendered since the mark the result is 0, the same as for silence.
        float peak = 0;
        // Samples are interleaved left and right, so a step of 2 stays on the left channel as long
        // as the mark is even.
        for (size_t i = mark; i < c.size(); i += 2)
            peak = std::max(peak, std::fabs(c[i]));
        return peak;
    }
    // Each unit has its own AudioSource component on the entry's object, so this count shows
    // whether a unit was newly made or reused.
    size_t SourcesOnEntry() const {
        return entry->GetGameObject()->GetComponents<engine::AudioSource>().size();
    }

    std::unique_ptr<TestApp> app;
    std::shared_ptr<TestAudioSheet> sheet;
    engine::Ref<ZEntry> entry;
    std::shared_ptr<ZAudioModule> module;

private:
    std::string folder_;
    testing_support::SheetFixture sheets_;
    // Owned by the app, so it is valid only until the destructor resets app.
    engine::AudioService* audio_ = nullptr;
};

}  // namespace

TEST(AudioModule, AnEffectAtItsCapPlaysThatManyAndNeverCutsOneThatSounds) {
    AudioRig rig;
    auto first = rig.module->Play(kCapTwo);
    auto second = rig.module->Play(kCapTwo);
    EXPECT_FALSE(rig.module->Play(kCapTwo));  // both are still loading
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    ASSERT_TRUE(rig.UntilPlaying(second));
    size_t mark = rig.CaptureMark();
    // 0.05 s of a 0.5 s clip.
    rig.app->StepFrames(5);
    EXPECT_NEAR(rig.PeakSince(mark), 2 * kTone, 1e-3);  // two units, not three
    EXPECT_FALSE(rig.module->Play(kCapTwo));            // both are playing

    // Once the clips end, the units fall asleep and the next pass sweeps them into the pool.
    ASSERT_TRUE(rig.app->StepUntil([&] { return rig.module->idleAudioUnitList().size() == 2; }, 80));
    EXPECT_TRUE(rig.module->playingSoundEffectConfigList().empty());
    // A pooled unit keeps its source, so playing the row again must leave this count as it is.
    size_t sources = rig.SourcesOnEntry();
    auto again = rig.module->Play(kCapTwo);
    EXPECT_TRUE(again == first || again == second);  // taken from the pool
    EXPECT_EQ(rig.SourcesOnEntry(), sources);
    EXPECT_TRUE(rig.UntilPlaying(again));
}

TEST(AudioModule, ARowWithoutACapPlaysOnceAtATimeAndAgainOnceItsUnitIsBack) {
    AudioRig rig;
    // The row has no type parameters, which makes its cap 1.
    auto unit = rig.module->Play(kCapNone);
    ASSERT_TRUE(rig.UntilPlaying(unit));
    EXPECT_EQ(rig.RowOf(kCapNone)->loopCount, 1);  // 0 plays once
    EXPECT_FALSE(rig.module->Play(kCapNone));
    ASSERT_TRUE(rig.app->StepUntil([&] { return rig.module->idleAudioUnitList().size() == 1; }, 80));
    EXPECT_EQ(unit->state(), EAudioState::Sleeping);
    // The only unit made so far is asleep in the pool, so the same object comes back rather than a
    // new one.
    EXPECT_EQ(rig.module->Play(kCapNone), unit);
}

TEST(AudioModule, TheCapIsTheFirstTypeParameterWhenItIsAWholeNumberOfOneOrMore) {
    struct Case {
        std::vector<std::string> params;
        int cap;
    };
    // Spaces around the number and a plus sign are accepted, and parameters after the first are
    // ignored. Zero, negatives, fractions, words and a number too large for an int all fall back
    // to a cap of 1.
    const Case cases[] = {{{}, 1},     {{"2"}, 2},   {{" 3 ", "9"}, 3}, {{"+4"}, 4}, {{"0"}, 1},
                          {{"-2"}, 1}, {{"2.5"}, 1}, {{"two"}, 1},      {{""}, 1},   {{"99999999999"}, 1}};
    for (const auto& c : cases) {
        AudioRowBase row;
        row.typeParams = c.params;
        // The message checks for an empty list first, because params[0] on an empty vector is
        // undefined.
        EXPECT_EQ(ZAudioModule::EffectCap(row), c.cap) << (c.params.empty() ? "(none)" : c.params[0]);
    }
}

TEST(AudioModule, ARowNotDrawnOrNotThereNeverSounds) {
    AudioRig rig;
    auto unit = rig.module->Play(kNeverPlays);
    // A row that is not drawn still returns a unit, already asleep, and the next frame moves it to
    // the pool. A key without a row returns null and logs an error instead.
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->state(), EAudioState::Sleeping);
    rig.app->StepFrames(1);
    EXPECT_EQ(rig.module->idleAudioUnitList().size(), 1u);
    EXPECT_TRUE(rig.module->playingSoundEffectConfigList().empty());

    EXPECT_FALSE(rig.module->Play(123456));
    EXPECT_TRUE(rig.app->Logs().Contains(engine::LogLevel::Error, "key=123456"));
}

TEST(AudioModule, LoopedMusicFadesInLoopsAndStopsByHalving) {
    AudioRig rig;
    auto music = rig.module->Play(kLoopedMusic);
    ASSERT_TRUE(music);
    // Music becomes current as soon as it is asked for, while its clip is still loading. It is
    // held apart from the effects, so UnitsOf finds nothing for its row.
    EXPECT_EQ(rig.module->currentMusic(), music);
    EXPECT_TRUE(rig.module->UnitsOf(rig.RowOf(kLoopedMusic)).empty());
    EXPECT_EQ(rig.RowOf(kLoopedMusic)->loopCount, ZAudio::kMaxLoopCount);  // -1 loops for good
    ASSERT_TRUE(rig.UntilPlaying(music));
    auto source = music->source();
    EXPECT_TRUE(source->Loop());
    // The fade-in starts from silence, so the first playing frame has volume 0 and the volume then
    // rises linearly to the target.
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    rig.app->StepFrames(5);
    EXPECT_NEAR(source->Volume(), 0.5f, 1e-4);  // 0.05 s into a 0.1 s fade
    rig.app->StepFrames(45);                    // past two lengths of the clip
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    EXPECT_TRUE(source->IsPlaying());
    size_t mark = rig.CaptureMark();
    rig.app->StepFrames(1);
    EXPECT_NEAR(rig.PeakSince(mark), kTone, 1e-3);

    rig.module->Stop(kLoopedMusic, false);
    std::vector<float> volumes;
    // The bound of 40 turns a source that never stops into a failed count instead of an endless
    // loop. Testing source first matters because the reference goes empty once the unit gives the
    // component back.
    while (source && source->IsPlaying() && volumes.size() < 40) {
        rig.app->StepFrames(1);
        volumes.push_back(source->Volume());
    }
    ASSERT_EQ(volumes.size(), 11u);  // ten halvings to below 0.001, then the stop
    // The volume halves once a frame, whatever the fade-out time of the row: 0.5, 0.25 and so on.
    // The ninth value, 2^-9 = 0.00195, is still above 0.001; the tenth, 2^-10 = 0.00098, is the
    // first below it.
    for (size_t i = 0; i < 10; ++i)
        EXPECT_FLOAT_EQ(volumes[i], std::ldexp(1.0f, -static_cast<int>(i) - 1));
    // Stopped music falls asleep and is then destroyed, not pooled as an effect would be, which
    // takes these further frames.
    rig.app->StepFrames(2);
    EXPECT_FALSE(rig.module->currentMusic());
    EXPECT_TRUE(music->isDestroyed());
    EXPECT_FALSE(source);  // the dropped unit gave its sound source back
    mark = rig.CaptureMark();
    rig.app->StepFrames(2);
    EXPECT_EQ(rig.PeakSince(mark), 0.0f);
}

TEST(AudioModule, MusicAgainRestartsAndAnotherMusicRowReplacesIt) {
    AudioRig rig;
    auto music = rig.module->Play(kLoopedMusic);
    ASSERT_TRUE(rig.UntilPlaying(music));
    // 0.08 s into a 0.2 s clip, so the play position has moved on but not yet wrapped round to the
    // start.
    rig.app->StepFrames(8);
    EXPECT_GT(music->source()->Time(), 0.05f);
    EXPECT_EQ(rig.module->Play(kLoopedMusic), music);
    EXPECT_FLOAT_EQ(music->source()->Time(), 0.0f);

    // A different row reuses the same unit: it lets go of the old clip at once and waits in
    // Loading for the new one. The same row, as above, only rewinds.
    EXPECT_EQ(rig.module->Play(kOtherMusic), music);
    EXPECT_EQ(music->state(), EAudioState::Loading);
    EXPECT_FALSE(music->source()->Clip());
    ASSERT_TRUE(rig.UntilPlaying(music));
    EXPECT_EQ(music->config(), rig.RowOf(kOtherMusic));
    EXPECT_NEAR(music->source()->Clip()->Length(), 0.3f, 1e-4);
    // Three loops of 0.3 s, then the unit sleeps and is dropped.
    EXPECT_TRUE(rig.app->StepUntil([&] { return !rig.module->currentMusic(); }, 150));
}

TEST(AudioModule, VolumesFollowTheStoreAndOnlyTheGlobalOneChanges) {
    // No effect volume is stored, so that one starts at its default of 1.
    AudioRig rig(Options(), {{"Global_volume", 0.5f}, {"Music_volume", 0.5f}});
    EXPECT_FLOAT_EQ(rig.module->golbalVolume(), 0.5f);
    EXPECT_FLOAT_EQ(rig.module->music_volume(), 0.5f);
    EXPECT_FLOAT_EQ(rig.module->effect_volume(), 1.0f);
    auto effect = rig.module->Play(kQuietEffect);
    auto music = rig.module->Play(kOtherMusic);
    ASSERT_TRUE(rig.UntilPlaying(effect) && rig.UntilPlaying(music));
    rig.app->StepFrames(1);
    // The source volume is the row's volume times that of its kind times the global one: 0.8 * 1 *
    // 0.5 = 0.4 for the effect and 1 * 0.5 * 0.5 = 0.25 for the music.
    EXPECT_FLOAT_EQ(effect->source()->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(music->source()->Volume(), 0.25f);

    // Values above 1 are clamped to 1, and the clamped value is what gets stored.
    rig.module->golbalVolume(1.7f);
    EXPECT_FLOAT_EQ(rig.module->golbalVolume(), 1.0f);
    EXPECT_FLOAT_EQ(rig.app->App().Store().GetFloat("Global_volume"), 1.0f);
    rig.app->StepFrames(1);
    EXPECT_FLOAT_EQ(effect->source()->Volume(), 0.8f);  // on the unit's next frame
    // NaN is turned down with a warning and the previous volume stays.
    rig.module->golbalVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(rig.module->golbalVolume(), 1.0f);
    EXPECT_TRUE(rig.app->Logs().Contains(engine::LogLevel::Warning, "global volume"));

    rig.module->golbalVolume(0.0f);
    rig.app->StepFrames(1);
    EXPECT_FLOAT_EQ(effect->source()->Volume(), 0.0f);
    rig.app->Restart();
    // The default of 1 differs from the stored 0, so a value lost in the restart would show.
    EXPECT_FLOAT_EQ(rig.app->App().Store().GetFloat("Global_volume", 1), 0.0f);
}

TEST(AudioModule, FadesLongerThanTheClipShareItAndAZeroFadeIsNone) {
    {
        // The first rig lives in its own scope because each rig resets the global Z when it is
        // made and when it ends; two at once would disturb each other.
        AudioRig rig;
        auto unit = rig.module->Play(kShortFaded);
        ASSERT_TRUE(rig.UntilPlaying(unit));
        // The two fades of 0.3 s split the 0.4 s clip evenly, 0.2 s each, and the shortened times
        // are written into the row.
        EXPECT_FLOAT_EQ(rig.RowOf(kShortFaded)->fadeInTime, 0.2f);
        EXPECT_FLOAT_EQ(rig.RowOf(kShortFaded)->fadeOutTime, 0.2f);
        // After 0.2 s the fade-in has just reached the top and the fade-out is about to begin.
        rig.app->StepFrames(20);
        EXPECT_NEAR(unit->source()->Volume(), 1.0f, 1e-4);
        rig.app->StepFrames(10);
        EXPECT_NEAR(unit->source()->Volume(), 0.5f, 1e-4);  // 0.1 s before the end of a 0.2 s fade-out
    }
    // Frames of no time: a fade of 0 leaves the volume at its target instead of dividing by zero.
    AudioRig still(Options(0.0));
    auto unit = still.module->Play(kCapTwo);
    ASSERT_TRUE(still.UntilPlaying(unit));
    // No time passes in these frames, so elapsed time over a fade of 0 would be 0 / 0, which is
    // NaN.
    still.app->StepFrames(3);
    EXPECT_FLOAT_EQ(unit->source()->Volume(), 1.0f);
    EXPECT_FALSE(still.app->Logs().Contains("refused"));
}

TEST(AudioModule, AStopWhileLoadingHoldsOnlyUntilTheNextPlay) {
    AudioRig rig;
    auto unit = rig.module->Play(kCapNone);
    // Stop does not cancel the load; it only keeps the unit from starting once the clip arrives.
    rig.module->Stop(kCapNone, false);
    EXPECT_TRUE(rig.Until(unit, EAudioState::Ready));  // loaded, silent
    rig.app->StepFrames(2);
    EXPECT_EQ(unit->state(), EAudioState::Ready);
    EXPECT_FALSE(unit->source()->IsPlaying());
    EXPECT_EQ(rig.module->Play(kCapNone), unit);  // a Ready unit at the cap replays
    // The clip is already loaded, so the replay starts within the call and no frame is needed.
    EXPECT_EQ(unit->state(), EAudioState::Playing);

    // A unit cleaned while loading goes to the pool and plays the next row it is given.
    auto first = rig.module->Play(kCapTwo);
    // With false, Clean takes the units of this row only; with true it takes those of every effect
    // row except this one.
    rig.module->Clean(kCapTwo, false);
    EXPECT_EQ(rig.module->idleAudioUnitList().front(), first);
    // The pool is shared between rows, so a unit made for one row can be handed to another.
    auto reused = rig.module->Play(kQuietEffect);
    EXPECT_EQ(reused, first);
    EXPECT_TRUE(rig.UntilPlaying(reused));
}

TEST(AudioModule, CleanPoolsTheUnitsOfItsRowsAndDestroyGivesEverySourceBack) {
    AudioRig rig;
    auto a = rig.module->Play(kCapTwo);
    auto b = rig.module->Play(kCapTwo);
    auto c = rig.module->Play(kQuietEffect);
    auto music = rig.module->Play(kOtherMusic);
    ASSERT_TRUE(rig.UntilPlaying(c) && rig.UntilPlaying(music));
    EXPECT_EQ(rig.SourcesOnEntry(), 4u);

    rig.module->Clean(kQuietEffect, true);  // every row but this one
    EXPECT_EQ(rig.module->idleAudioUnitList().size(), 2u);
    EXPECT_EQ(a->state(), EAudioState::Sleeping);
    // A pooled unit lets go of its row.
    EXPECT_FALSE(a->config());
    EXPECT_EQ(c->state(), EAudioState::Playing);
    EXPECT_EQ(music->state(), EAudioState::Playing);  // music is left alone
    ASSERT_EQ(rig.module->playingSoundEffectConfigList().size(), 1u);
    EXPECT_EQ(rig.module->playingSoundEffectConfigList()[0], rig.RowOf(kQuietEffect));

    rig.module->Stop(kQuietEffect, false);
    rig.app->StepFrames(1);
    // One frame is a single halving, so the unit is still on its way to silence when the entry is
    // destroyed below.
    EXPECT_EQ(c->state(), EAudioState::Stoping);

    engine::DestroyImmediate(rig.entry->GetGameObject());
    EXPECT_TRUE(rig.module->isDestroyed());
    // The test still holds these units, so they can be asked after the module has let go of them.
    // Pooled, stopping and playing units must all be destroyed.
    for (const auto& unit : {a, b, c, music})
        EXPECT_TRUE(unit->isDestroyed());
    EXPECT_EQ(rig.app->Logs().Count(engine::LogLevel::Error), 0);
}
