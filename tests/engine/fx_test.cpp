/*
 * Runs the particle system and the video player through whole frames of a test app and checks
 * their state after a counted number of steps. Most tests fix the length of a frame, so that a
 * count of frames is an exact time. The first frame after Play is time 0: it gives off the burst
 * or shows the first picture, and time passes from the next one on. Tests of drawing set up a
 * camera and compare single pixels with the empty background taken beforehand.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/video_player.h"
#include "engine/render/camera.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::TestApp;
using testing_support::TestAppOptions;

namespace {

// Fixes the seconds that each frame lasts, whatever the real time is.
TestAppOptions Delta(double delta) {
    TestAppOptions o;
    o.fixedDelta = delta;
    return o;
}

// Starts nothing by itself and emits nothing, so the particles counted in a test come from what
// that test switches on.
ParticleSettings Quiet() {
    ParticleSettings s;
    s.rateOverTime = 0;
    s.playOnAwake = false;
    return s;
}

// A blank picture, as the video tests look just at its size and identity. The surface is handed to
// the texture and not freed here.
std::shared_ptr<Texture> Picture(int w, int h) {
    return Texture::FromSurface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), "frame");
}

}  // namespace

TEST(Particles, RateBurstsAndLifetime) {
    TestApp app(Delta(0.1));
    auto ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    auto s = Quiet();
    s.rateOverTime = 10;
    // Between two frames of 0.1 s, so rounding cannot move a death to another frame.
    s.startLifetime = {0.55f, 0.55f};
    s.bursts = {{0, 20}, {0.5f, 5}};
    s.duration = 1;
    ps->SetSettings(s);
    ps->Play();
    app.StepFrames(1);  // the cycle starts: the burst at 0
    EXPECT_EQ(ps->ParticleCount(), 20);
    app.StepFrames(5);  // 0.5 s: the burst's 20 still alive, 5 from the rate, 5 from the second burst
    EXPECT_EQ(ps->ParticleCount(), 30);
    app.StepFrames(1);  // 0.6 s: the first burst has died
    // 30 less the first 20, plus one more from the rate.
    EXPECT_EQ(ps->ParticleCount(), 11);
    app.StepFrames(5);  // 1.1 s: the second cycle burst again
    // The burst at 1.0 s gives 20 and the rate about five that still live. The rest is left open
    // for rounding.
    EXPECT_GE(ps->ParticleCount(), 25);
    EXPECT_TRUE(ps->IsPlaying());
}

TEST(Particles, MotionGravitySizeColourAndSprites) {
    TestApp app(Delta(0.1));
    auto go = GameObject::Create("fx");
    go->TransformRef().SetPosition({1, 2, 0});
    auto ps = go->AddComponent<ParticleSystem>();
    auto s = Quiet();
    s.bursts = {{0, 1}};
    // Equal ends of a range leave nothing to chance, and without spread the path is a straight
    // line.
    s.startSpeed = {3, 3};
    s.spreadDegrees = 0;
    s.direction = {1, 0, 0};
    s.startLifetime = {1, 1};
    s.startSize = {0.2f, 0.2f};
    s.endSize = 0;
    ps->SetSettings(s);
    ps->SetStartColor(Color{1, 0, 0, 1});
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>();
    ps->GetTextureSheet().enabled = true;
    // Slot 1 is set before slot 0, so the sheet has to accept slots in any order.
    ps->GetTextureSheet().SetSprite(1, b);
    ps->GetTextureSheet().SetSprite(0, a);
    ps->Play();
    app.StepFrames(1);
    ASSERT_EQ(ps->ParticleCount(), 1);
    EXPECT_EQ(ps->Particles()[0].position, (Vector3{1, 2, 0}));
    EXPECT_EQ(ps->Particles()[0].color, (Color{1, 0, 0, 1}));
    app.StepFrames(6);  // 0.6 s
    const Particle& p = ps->Particles()[0];
    EXPECT_NEAR(p.position.x, 1 + 3 * 0.6f, 1e-4);
    EXPECT_NEAR(p.position.y, 2, 1e-5);
    // Size goes from 0.2 to 0 over a life of 1 s, so 0.4 of it is left after 0.6 s. The alpha
    // fades in the same way.
    EXPECT_NEAR(p.size, 0.2f * 0.4f, 1e-5);
    EXPECT_NEAR(p.color.a, 0.4f, 1e-5);
    EXPECT_EQ(ps->GetTextureSheet().GetSprite(p.spriteSlot), b);

    // With gravity a particle thrown up comes back down.
    s.gravity = 10;
    s.direction = {0, 1, 0};
    ps->SetSettings(s);
    ps->Simulate(0);
    ps->Play();
    // Thrown up at 3 with a pull of 10, it is highest after 0.3 s. This looks at 0.2 s, about 0.4
    // up; the next look at 0.8 s finds it below its start.
    app.StepFrames(3);
    float high = ps->Particles()[0].position.y;
    EXPECT_GT(high, 2);
    app.StepFrames(6);
    EXPECT_LT(ps->Particles()[0].position.y, high);
}

TEST(Particles, PlayStopAndSimulateWithChildren) {
    TestApp app(Delta(0.1));
    auto root = GameObject::Create("effect");
    auto top = root->AddComponent<ParticleSystem>();
    auto child = GameObject::Create("sparks", root)->AddComponent<ParticleSystem>();
    auto s = Quiet();
    s.rateOverTime = 20;
    s.startLifetime = {0.3f, 0.3f};
    s.bursts = {{0, 3}};
    top->SetSettings(s);
    child->SetSettings(s);
    top->Play();
    app.StepFrames(3);
    EXPECT_TRUE(child->IsEmitting());
    EXPECT_GT(child->ParticleCount(), 0);
    // Stop ends the emission, here and in the children, but particles already out live on. Hence
    // IsAlive stays true until their 0.3 s are over.
    top->Stop();
    EXPECT_FALSE(child->IsEmitting());
    EXPECT_TRUE(child->IsAlive());
    app.StepFrames(4);  // what was alive has lived out its life
    EXPECT_FALSE(top->IsAlive());
    EXPECT_FALSE(child->IsPlaying());

    // With false the call is for this system alone and the child stays still.
    top->Play(false);
    app.StepFrames(2);
    EXPECT_FALSE(child->IsEmitting());
    // Reset to the start, then play: the burst at time 0 comes again.
    top->Simulate(0, true, true);
    EXPECT_EQ(top->ParticleCount(), 0);
    EXPECT_FALSE(top->IsPlaying());
    top->Play();
    app.StepFrames(1);
    // Just the burst of 3, as the rate has had no time to add to it.
    EXPECT_EQ(top->ParticleCount(), 3);
    EXPECT_EQ(child->ParticleCount(), 3);
    // The second argument also clears what is alive, at once and in the children too.
    top->Stop(true, true);
    EXPECT_EQ(child->ParticleCount(), 0);
}

TEST(Particles, OneShotInactiveAndBadSettings) {
    TestApp app(Delta(0.1));
    auto go = GameObject::Create("fx");
    auto ps = go->AddComponent<ParticleSystem>();
    auto s = Quiet();
    s.looping = false;
    s.duration = 0.2f;
    s.rateOverTime = 50;
    s.startLifetime = {0.2f, 0.2f};
    ps->SetSettings(s);
    ps->Play();
    // Past the 0.2 s of emission. The last particles live 0.2 s more, and the three further frames
    // cover that.
    app.StepFrames(4);
    EXPECT_FALSE(ps->IsEmitting());
    app.StepFrames(3);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 0);

    ps->Play();
    app.StepFrames(2);
    go->SetActive(false);  // switched off: cleared and not stepped
    EXPECT_EQ(ps->ParticleCount(), 0);
    app.StepFrames(5);
    EXPECT_EQ(ps->ParticleCount(), 0);

    // Each of the four bad fields is replaced by a usable value with a warning of its own: NaN
    // seconds become 1, a negative rate 0, an endless speed a finite one and a NaN colour white.
    s.duration = std::nanf("");
    s.startSpeed = {-1, INFINITY};
    s.rateOverTime = -5;
    s.startColor = Color{std::nanf(""), 0, 0, 1};
    ps->SetSettings(s);
    EXPECT_EQ(ps->Settings().duration, 1);
    EXPECT_EQ(ps->Settings().rateOverTime, 0);
    EXPECT_TRUE(std::isfinite(ps->Settings().startSpeed.max));
    EXPECT_EQ(ps->Settings().startColor, Color::White());
    EXPECT_GE(app.Logs().Count(LogLevel::Warning), 4);
}

TEST(Video, FramesEndAndLoop) {
    TestApp app(Delta(0.05));
    // Three pictures at ten a second last 0.3 s, or six frames of 0.05 s.
    auto clip = VideoClip::FromFrames("splash", {Picture(8, 4), Picture(8, 4), Picture(8, 4)}, 10);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->width, 8);
    EXPECT_EQ(clip->height, 4);
    EXPECT_FLOAT_EQ(clip->duration, 0.3f);
    auto go = GameObject::Create("video");
    auto video = go->AddComponent<VideoPlayer>();
    std::vector<int64_t> ends;
    video->AddEndListener([&](VideoPlayer&) { ends.push_back(Time::FrameCount()); });
    // Had the removal failed, a -1 would show up in the list compared below.
    int removed = video->AddEndListener([&](VideoPlayer&) { ends.push_back(-1); });
    video->RemoveEndListener(removed);
    video->SetClip(clip);
    video->Play();
    EXPECT_EQ(video->SecondsToChange(), 0);  // the frame that starts it
    std::vector<int> frames;
    std::vector<double> untilChange;
    for (int i = 0; i < 8; ++i) {
        app.StepFrames(1);
        frames.push_back(video->FrameIndex());
        untilChange.push_back(video->SecondsToChange());
    }
    // Frame 1 starts it; 0.3 s is reached at frame 7, where it stops on its last picture. Until then the next
    // picture, and last the end, is due 0.1 s after the previous one.
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 1, 2, 2, 2, 2}));
    // Just the first six frames are compared, since the video has stopped by the seventh.
    const double due[] = {0.1, 0.05, 0.1, 0.05, 0.1, 0.05};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(untilChange[i], due[i], 1e-6) << "after frame " << i + 1;
    EXPECT_EQ(ends, std::vector<int64_t>{7});
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_EQ(video->CurrentFrame(), clip->frames[2]);

    video->SetLooping(true);
    video->Stop();
    video->Play();
    // One frame to start and 18 of 0.05 s make 0.9 s, three times the clip. With the end from the
    // first run that makes four.
    app.StepFrames(1 + 18);  // three rounds
    EXPECT_EQ(ends.size(), 4u);
    EXPECT_TRUE(video->IsPlaying());

    // The launch video's way out: its end destroys its own object; time runs under time scale 0.
    auto still = VideoClip::Still("logo", Picture(16, 9), 0.1f);
    auto other = GameObject::Create("logo")->AddComponent<VideoPlayer>();
    bool done = false;
    // The listener destroys the player that is calling it, so the player must cope with being gone
    // when the call returns.
    other->AddEndListener([&](VideoPlayer& v) {
        done = true;
        DestroyImmediate(v.GetGameObject());
    });
    other->SetClip(still);
    other->Play();
    Time::SetTimeScale(0);
    app.StepFrames(4);
    EXPECT_TRUE(done);
    // A reference to a destroyed component tests as false.
    EXPECT_FALSE(other);
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);
}

TEST(Video, MissingClipOrFrames) {
    TestApp app;
    auto video = GameObject::Create("video")->AddComponent<VideoPlayer>();
    video->Play();
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_EQ(video->Width(), 0);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "no clip"));
    // A clip needs at least one picture, a rate above zero and a picture that is not null;
    // otherwise the result is null.
    EXPECT_EQ(VideoClip::FromFrames("empty", {}, 30), nullptr);
    EXPECT_EQ(VideoClip::FromFrames("bad rate", {Picture(2, 2)}, 0), nullptr);
    EXPECT_EQ(VideoClip::Still("no picture", nullptr, 1), nullptr);
}

TEST(Particles, AreDrawnByTheCameraAndClearedWhenGone) {
    TestApp t;  // 720 x 1280, camera of half-height 6.4: 100 pixels per unit
    auto camGo = GameObject::Create("cam");
    camGo->GetTransform()->SetPosition({0, 0, -10});
    camGo->AddComponent<Camera>()->SetOrthographicSize(6.4f);
    auto go = GameObject::Create("fx");
    // Inactive until its settings are in, so nothing plays on awake before playOnAwake is off.
    go->SetActive(false);
    auto ps = go->AddComponent<ParticleSystem>();
    ParticleSettings s = Quiet();
    s.startSpeed = {0, 0};
    s.startSize = {2, 2};
    s.startLifetime = {0.5f, 0.5f};
    s.startColor = Color(1, 0, 0, 1);
    // Opaque white at the end keeps the particle from fading while its pixel is compared.
    s.endColor = Color(1, 1, 1, 1);
    s.bursts = {{0, 1}};
    s.looping = false;
    ps->SetSettings(s);
    go->SetActive(true);
    t.StepFrames(1);
    // The background is read before Play, as the value that the later pixels must return to.
    uint32_t empty = t.PixelAt(360, 640);
    EXPECT_NE(empty, 0xFF0000FFu);
    ps->Play();
    t.StepFrames(2);
    EXPECT_EQ(ps->ParticleCount(), 1);
    EXPECT_EQ(t.PixelAt(360, 640), 0xFF0000FFu) << "a red square of 2 units at the centre";
    // Two units are 200 pixels, so the square ends 100 pixels from the centre.
    EXPECT_EQ(t.PixelAt(360 + 150, 640), empty) << "nothing outside it";
    t.StepFrames(40);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_EQ(t.PixelAt(360, 640), empty) << "the picture is cleared once the particle died";
}

TEST(Particles, FollowTheirObjectInLocalSpaceAndTrailByDistance) {
    TestApp app(Delta(0.1));
    auto make = [](const char* name, bool local) {
        auto ps = GameObject::Create(name)->AddComponent<ParticleSystem>();
        auto s = Quiet();
        s.startSpeed = {0, 0};
        s.startLifetime = {10, 10};
        s.bursts = {{0, 1}};
        s.localSpace = local;
        ps->SetSettings(s);
        ps->Play();
        return ps;
    };
    auto world = make("world", false), local = make("local", true);
    // The particles are born at the origin in this frame, before their objects move.
    app.StepFrames(1);
    for (auto& ps : {world, local})
        ps->GetGameObject()->TransformRef().SetPosition({3, 1, 0});
    EXPECT_EQ(world->WorldPosition(world->Particles()[0]), (Vector3{0, 0, 0})) << "left behind";
    EXPECT_EQ(local->WorldPosition(local->Particles()[0]), (Vector3{3, 1, 0})) << "carried along";

    auto trail = GameObject::Create("trail")->AddComponent<ParticleSystem>();
    auto s = Quiet();
    s.startLifetime = {10, 10};
    s.rateOverDistance = 10;
    trail->SetSettings(s);
    trail->Play();
    app.StepFrames(5);
    EXPECT_EQ(trail->ParticleCount(), 0) << "standing still leaves no trail";
    auto& t = trail->GetGameObject()->TransformRef();
    for (int i = 1; i <= 5; ++i) {
        t.SetPosition({0.1f * i, 0, 0});
        app.StepFrames(1);
    }
    // Half a unit at ten a unit is 5; one more or less is allowed for rounding along the way.
    EXPECT_NEAR(trail->ParticleCount(), 5, 1) << "ten a unit over half a unit";
    // Taken as a flight, these 99.5 units would leave some 995 particles.
    t.SetPosition({100, 0, 0});
    app.StepFrames(1);
    EXPECT_NEAR(trail->ParticleCount(), 5, 1) << "a jump is no flight";
}

TEST(Particles, SpritesKeepTheirProportions) {
    TestApp t;  // 100 pixels per unit, as above
    auto camGo = GameObject::Create("cam");
    camGo->GetTransform()->SetPosition({0, 0, -10});
    camGo->AddComponent<Camera>()->SetOrthographicSize(6.4f);
    auto surface = SDL_CreateRGBSurfaceWithFormat(0, 10, 20, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, 0xFFFFFFFFu);
    auto texture = Texture::FromSurface(surface, "tall");
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    sprite->rect = {0, 0, 10, 20};
    auto ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    ParticleSettings s = Quiet();
    s.startSpeed = {0, 0};
    // The size goes to the longer side: 10 x 20 pixels become 1 x 2 units, or 100 x 200 on the
    // screen.
    s.startSize = {2, 2};
    s.endColor = Color(1, 1, 1, 1);
    s.bursts = {{0, 1}};
    ps->SetSettings(s);
    ps->GetTextureSheet().enabled = true;
    ps->GetTextureSheet().SetSprite(0, sprite);
    t.StepFrames(1);
    const uint32_t empty = t.PixelAt(360 + 75, 640);
    ps->Play();
    t.StepFrames(2);
    // 75 pixels from the centre is inside the half height of 100 but outside the half width of 50,
    // while 40 is inside both.
    EXPECT_EQ(t.PixelAt(360, 640 + 75), 0xFFFFFFFFu) << "two units tall";
    EXPECT_EQ(t.PixelAt(360 + 75, 640), empty) << "one unit wide";
    EXPECT_EQ(t.PixelAt(360 + 40, 640), 0xFFFFFFFFu);
}
