/*
 * Runs tweens and sequences inside a TestApp, often with a fixed time step, and checks values,
 * callback order and log lines at known frames. A tween begins at time zero in its first update,
 * so with step d the time s is reached after s / d + 1 frames; the frame counts below rest on
 * this. Small fake components hold plain values for the tween kinds to read and write. Sequences
 * are tested for placement, easing and loops, and the KillTest fixture stops one half way to see
 * what still runs. The last tests cover tweens started from completions and callbacks that throw.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::TestApp;
using testing_support::TestAppOptions;

namespace {

// Stand-ins for the UI components, offering only the accessors the tween kinds use.
struct FakeImage : Component {
    // Fade must change alpha alone, so the other three channels are expected to stay at 1.
    Color color{1, 1, 1, 1};
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
};
struct FakeGroup : Component {
    float alpha = 1;
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
};
// Offers whole-vector access and nothing per axis, so a tween of x has to read the vector and
// write it back with y kept.
struct FakeRect : Component {
    Vector2 anchored{};
    Vector2 AnchoredPosition() const { return anchored; }
    void SetAnchoredPosition(Vector2 p) { anchored = p; }
};
struct FakeText : Component {
    std::string text;
    std::string GetText() const { return text; }
    void SetText(std::string t) { text = std::move(t); }
};
struct FakeSlider : Component {
    float value = 0;
    float Value() const { return value; }
    void SetValue(float v) { value = v; }
};
// The per-axis setters write into the same vector as the whole-vector one, so a tween of one axis
// must leave the other as it was.
struct FakeScroll : Component {
    Vector2 pos{};
    Vector2 NormalizedPosition() const { return pos; }
    void SetNormalizedPosition(Vector2 p) { pos = p; }
    float HorizontalNormalizedPosition() const { return pos.x; }
    void SetHorizontalNormalizedPosition(float v) { pos.x = v; }
    float VerticalNormalizedPosition() const { return pos.y; }
    void SetVerticalNormalizedPosition(float v) { pos.y = v; }
};

TestAppOptions WithDelta(double delta) {
    TestAppOptions o;
    o.fixedDelta = delta;
    return o;
}

// Steps until `seconds` of tween time have passed for a tween made before the first of these frames: its
// first update begins it, each later frame adds the delta.
void StepTo(TestApp& app, double seconds, double delta, int& framesRun) {
    // The target is a total since the start, not a step: 0.3 s at 0.1 gives 3 + 1 = 4 frames, and
    // 0.5 s afterwards adds 2 more. Rounding matters because 0.3 / 0.1 falls just below 3 in
    // floating point. Samples must come in rising time order.
    int target = static_cast<int>(std::lround(seconds / delta)) + 1;
    app.StepFrames(target - framesRun);
    framesRun = target;
}

}  // namespace

// Checks each family at one known value, then through the symmetries that tie its three curves
// together.
TEST(Ease, ValuesAndSymmetries) {
    const float e = 1e-4f;
    struct Family {
        Ease in, out, inOut;
        float inAtHalf;
        // Switched off for Back and Elastic, whose in-out curves do not follow this rule.
        bool inOutRunsIn = true;  // the first half is the in curve at double speed
    };
    const Family families[] = {
        {Ease::Linear, Ease::Linear, Ease::Linear, 0.5f},
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, 0.292893f},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, 0.25f},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, 0.125f},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, 0.0625f},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, 0.03125f},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, 0.03125f},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, 0.133975f},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, -0.087698f, false},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, -0.015625f, false},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, 0.234375f},
    };
    for (const auto& f : families) {
        SCOPED_TRACE(static_cast<int>(f.in));
        EXPECT_NEAR(EaseValue(f.in, 0.5f), f.inAtHalf, e);
        for (Ease ease : {f.in, f.out, f.inOut}) {
            // Compared exactly, with no tolerance, because a tween should begin and land on its
            // end values without a remainder.
            EXPECT_EQ(EaseValue(ease, 0), 0);
            EXPECT_EQ(EaseValue(ease, 1), 1);
        }
        for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            // The out curve is the in curve turned half round: for the quad family at 0.3, 1 - 0.7
            // * 0.7 = 0.51.
            EXPECT_NEAR(EaseValue(f.out, t), 1 - EaseValue(f.in, 1 - t), e) << t;
            EXPECT_NEAR(EaseValue(f.inOut, t), 1 - EaseValue(f.inOut, 1 - t), e) << t;
            if (t < 0.5f && f.inOutRunsIn) {
                // For the quad family at 0.3 the in curve gives 0.6 * 0.6 = 0.36, and half of it
                // is 0.18. Past the middle, 2 * t would leave the curve's range.
                EXPECT_NEAR(EaseValue(f.inOut, t), EaseValue(f.in, 2 * t) / 2, e) << t;
            }
        }
    }
}

TEST(Tween, SampledAtFixedTimes) {
    const double dt = 0.1;
    // Rises to 1 and falls back to 0, so the tween that uses it finishes at x = 0 although its end
    // value is 10.
    auto bump = std::make_shared<AnimationCurve>(std::vector<Keyframe>{{0, 0}, {0.5f, 1}, {1, 0}});
    struct Case {
        // The trailing members have defaults, so a row names them just where it differs from a
        // completing move at normal time scale from x = 0.
        const char* name;
        std::function<void(Tween&)> setup;
        std::vector<std::pair<double, float>> samples;  // (seconds, x); a move of x from 0 to 10 over 1 s
        float timeScale = 1;
        bool completesAtEnd = true;
        float startX = 0;
    };
    // Some samples traced: the endless yoyo at 3.2 s is 0.2 into its fourth pass, which runs
    // backwards, so x is 10 - 2 = 8. With a delay of 0.5, the time 1.0 is half way through the
    // move. The relative row starts at 2 and adds 10, so it passes 7 and ends at 12.
    const Case cases[] = {
        {"linear", [](Tween& t) { t.SetEase(Ease::Linear); }, {{0, 0}, {0.3, 3}, {0.5, 5}, {1.0, 10}}},
        {"default ease is out-quad", [](Tween&) {}, {{0.5, 7.5f}, {1.0, 10}}},
        {"in-cubic", [](Tween& t) { t.SetEase(Ease::InCubic); }, {{0.5, 1.25f}, {1.0, 10}}},
        {"in-out-back overshoots", [](Tween& t) { t.SetEase(Ease::InOutBack); }, {{0.1, -0.375f}, {1.0, 10}}},
        {"custom curve", [&](Tween& t) { t.SetEase(bump); }, {{0.2, 4}, {0.5, 10}, {0.7, 6}, {1.0, 0}}},
        {"delay", [](Tween& t) { t.SetEase(Ease::Linear).SetDelay(0.5f); }, {{0.4, 0}, {1.0, 5}, {1.5, 10}}},
        {"yoyo twice",
         [](Tween& t) { t.SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo); },
         {{0.5, 5}, {1.0, 10}, {1.3, 7}, {2.0, 0}}},
        {"restart three times",
         [](Tween& t) { t.SetEase(Ease::Linear).SetLoops(3, LoopType::Restart); },
         {{0.5, 5}, {1.2, 2}, {2.7, 7}, {3.0, 10}}},
        {"endless yoyo",
         [](Tween& t) { t.SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo); },
         {{2.5, 5}, {3.2, 8}, {9.9, 1}},
         1,
         false},
        {"relative",
         [](Tween& t) { t.SetEase(Ease::Linear).SetRelative(); },
         {{0.5, 7}, {1.0, 12}},
         1,
         true,
         2},
        {"scaled time under time scale 0",
         [](Tween& t) { t.SetEase(Ease::Linear); },
         {{0.5, 0}, {3, 0}},
         0,
         false},
        {"unscaled time under time scale 0",
         [](Tween& t) { t.SetEase(Ease::Linear).SetIgnoreTimeScale(); },
         {{0.5, 5}, {1.0, 10}},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp app(WithDelta(dt));
        // Set for each row, so a scale of 0 from one row does not carry into the next.
        Time::SetTimeScale(c.timeScale);
        auto tr = GameObject::Create("mover")->GetTransform();
        tr->SetPosition({c.startX, 4, -1});
        int completions = 0;
        auto t = tween::MoveX(tr, 10, 1);
        // Applied before the first frame, while ease, delay and loops can still shape the whole
        // run.
        c.setup(*t);
        t->OnComplete([&] { ++completions; });
        int frames = 0;
        for (auto [seconds, x] : c.samples) {
            StepTo(app, seconds, dt, frames);
            EXPECT_NEAR(tr->Position().x, x, 1e-3) << "at " << seconds << " s";
            // A move of x must leave the other two axes alone throughout.
            EXPECT_EQ(tr->Position().y, 4);
            EXPECT_EQ(tr->Position().z, -1);
        }
        // Extra frames after the last sample would show a completion that fires a second time.
        app.StepFrames(3);
        EXPECT_EQ(completions, c.completesAtEnd ? 1 : 0);
        // A finished tween is dropped by default, while one that is endless or held by time scale
        // 0 stays active.
        EXPECT_EQ(t->IsActive(), !c.completesAtEnd);
    }
}

TEST(Tween, StartValueIsTakenWhenTheDelayEnds) {
    TestApp app(WithDelta(0.1));
    auto tr = GameObject::Create("mover")->GetTransform();
    auto t = tween::MoveX(tr, 10, 1);
    t->SetEase(Ease::Linear).SetDelay(0.5f);
    // Three frames are 0.2 s, still inside the delay, so the jump to x = 4 comes before the start
    // value is read.
    app.StepFrames(3);
    tr->SetPosition({4, 0, 0});
    app.StepFrames(8);  // 1.0 s in: half way from 4
    // From 4 to 10, half way is 7. A start value read at creation would give 5 instead.
    EXPECT_NEAR(tr->Position().x, 7, 1e-3);
}

TEST(Tween, EveryKindReachesItsEnd) {
    TestApp app(WithDelta(0.1));
    auto go = GameObject::Create("ui");
    auto tr = go->GetTransform();
    auto child = GameObject::Create("child", go)->GetTransform();
    // Moves the parent after the child was made, so the child's world position below depends on
    // the parent's offset, scale and turn together.
    go->TransformRef().SetPosition({1, 1, 1});
    auto image = go->AddComponent<FakeImage>();
    auto group = go->AddComponent<FakeGroup>();
    auto rect = go->AddComponent<FakeRect>();
    auto slider = go->AddComponent<FakeSlider>();
    auto scroll = go->AddComponent<FakeScroll>();
    float value = 2;
    // Scale and rotation run on the same transform at once, and neither stops the other.
    tween::Scale(tr, Vector3{2, 3, 1}, 0.5f);
    tween::Rotate(tr, Vector3{0, 0, 90}, 0.5f);
    tween::LocalMove(child, Vector3{1, 2, 3}, 0.5f);
    tween::Fade(image, 0.25f, 0.5f);
    tween::Fade(group, 0.5f, 0.5f);
    tween::AnchorPosX(rect, 30, 0.5f);
    tween::Value(slider, 0.75f, 0.5f);
    tween::ScrollPosY(scroll, 1, 0.5f);
    // The start value comes from the getter, and each update goes through the setter. Both capture
    // a local, which has to outlive the frames stepped below.
    tween::To([&] { return value; }, [&](float v) { value = v; }, 8, 0.5f);
    // Seven frames are 0.6 s, one step past the 0.5 s durations.
    app.StepFrames(7);
    EXPECT_EQ(tr->LocalScale(), (Vector3{2, 3, 1}));
    EXPECT_NEAR(tr->LocalEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(child->LocalPosition(), (Vector3{1, 2, 3}));
    // The local (1, 2, 3) is scaled to (2, 6, 3), turned by 90 degrees to (-6, 2, 3) and offset by
    // (1, 1, 1), which gives (-5, 3, 4).
    EXPECT_LT(Vector3::Distance(child->Position(), {-5, 3, 4}), 1e-4);  // under the moved parent
    EXPECT_EQ(image->color, (Color{1, 1, 1, 0.25f}));
    EXPECT_EQ(group->alpha, 0.5f);
    EXPECT_EQ(rect->anchored, (Vector2{30, 0}));
    EXPECT_EQ(slider->value, 0.75f);
    EXPECT_EQ(scroll->pos, (Vector2{0, 1}));
    EXPECT_EQ(value, 8);

    // Second round: the whole-vector forms and the world moves.
    tween::Move(tr, Vector3{5, 6, 7}, 0.5f);
    tween::ColorTo(image, Color{0, 0.5f, 1, 1}, 0.5f);
    tween::AnchorPos(rect, Vector2{-1, -2}, 0.5f);
    tween::ScrollPos(scroll, Vector2{0.5f, 0.25f}, 0.5f);
    // A single number scales all three axes alike, unlike the vector form used in the first round.
    tween::Scale(child, 0.5f, 0.5f);
    app.StepFrames(7);
    EXPECT_EQ(tr->Position(), (Vector3{5, 6, 7}));
    EXPECT_EQ(image->color, (Color{0, 0.5f, 1, 1}));
    EXPECT_EQ(rect->anchored, (Vector2{-1, -2}));
    EXPECT_EQ(scroll->pos, (Vector2{0.5f, 0.25f}));
    EXPECT_EQ(child->LocalScale(), (Vector3{0.5f, 0.5f, 0.5f}));
    // Starts from where the world move ended, so x and z must still read 5 and 7 afterwards.
    tween::MoveY(tr, -3, 0.2f);
    tween::ScrollPosX(scroll, 1, 0.2f);
    app.StepFrames(4);
    EXPECT_EQ(tr->Position(), (Vector3{5, -3, 7}));
    EXPECT_EQ(scroll->pos, (Vector2{1, 0.25f}));
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning), 0);
}

TEST(Tween, TextTypingAndCounting) {
    TestApp app(WithDelta(0.1));
    auto go = GameObject::Create("texts");
    auto typed = GameObject::Create("typed", go)->AddComponent<FakeText>();
    auto cjk = GameObject::Create("cjk", go)->AddComponent<FakeText>();
    auto scrambled = GameObject::Create("scrambled", go)->AddComponent<FakeText>();
    auto plain = GameObject::Create("plain", go)->AddComponent<FakeText>();
    auto count = GameObject::Create("count", go)->AddComponent<FakeText>();
    typed->text = " ";
    // The count starts from the number inside the tags: 100 towards 200 reads 150 at half time,
    // and the tags are gone from the result.
    count->text = "<b>100</b>";
    // 11 visible characters; the tags are whole and take no time.
    tween::TypeText(typed, "Hello <color=#FF0000>wor</color>ld", 1.1f)->SetEase(Ease::Linear);
    // Three characters in 0.3 s, one each 0.1 s. Progress counts characters and not bytes, so no
    // partial UTF-8 sequence appears.
    tween::TypeText(cjk, "日本語", 0.3f)->SetEase(Ease::Linear);
    tween::TypeText(scrambled, "12345", 0.5f, true, tween::Scramble::Numerals)->SetEase(Ease::Linear);
    // With rich text off the tag is ordinary text: five characters in 0.5 s, so "a<b>" stands
    // after 0.4 s.
    tween::TypeText(plain, "a<b>c", 0.5f, false)->SetEase(Ease::Linear);
    tween::CountText(count, 200, 1)->SetEase(Ease::Linear);
    app.StepFrames(2);  // 0.1 s
    EXPECT_EQ(cjk->text, "日");
    EXPECT_EQ(typed->text, "H");
    // The characters not yet reached are filled with random digits, so the length is already the
    // final one and the test can check just the kind of character.
    EXPECT_EQ(scrambled->text.size(), 5u);
    EXPECT_EQ(scrambled->text.find_first_not_of("0123456789"), std::string::npos);
    app.StepFrames(3);  // 0.4 s
    EXPECT_EQ(plain->text, "a<b>");
    app.StepFrames(1);  // 0.5 s
    EXPECT_EQ(typed->text, "Hello");
    EXPECT_EQ(count->text, "150");
    EXPECT_EQ(scrambled->text, "12345");
    app.StepFrames(2);  // 0.7 s
    // Seven visible characters, the space included. The opening tag appears whole with the first
    // letter it colours, and the closing tag is not there yet.
    EXPECT_EQ(typed->text, "Hello <color=#FF0000>w");
    app.StepFrames(5);
    EXPECT_EQ(typed->text, "Hello <color=#FF0000>wor</color>ld");
    EXPECT_EQ(count->text, "200");
}

// Covers a NaN end value, a NaN duration, an infinite end value and a negative duration. Each is
// expected to complete without moving anything.
TEST(Tween, BadValuesAreRefusedAndCompleteAtOnce) {
    TestApp app;
    auto tr = GameObject::Create("mover")->GetTransform();
    tr->SetPosition({1, 2, 3});
    const float nan = std::nanf(""), inf = INFINITY;
    int completions = 0;
    // The completion is attached after the bad tween was made, so it must not fire during
    // creation; it runs in the next frame.
    tween::Move(tr, Vector3{nan, 0, 0}, 1)->OnComplete([&] { ++completions; });
    tween::MoveX(tr, 5, nan)->OnComplete([&] { ++completions; });
    tween::MoveY(tr, inf, 1)->OnComplete([&] { ++completions; });
    tween::MoveX(tr, 5, -1)->OnComplete([&] { ++completions; });
    auto delayed = tween::MoveX(tr, 5, 1);
    // A bad delay does not spoil the tween; the delay falls back to 0 and the move stays valid.
    delayed->SetDelay(nan);
    EXPECT_EQ(delayed->Delay(), 0);
    app.StepFrames(1);
    EXPECT_EQ(completions, 4);
    EXPECT_TRUE(IsFinite(tr->Position()));
    EXPECT_EQ(tr->Position().y, 2);
    // One warning for each of the four refused tweens and one for the delay.
    EXPECT_GE(app.Logs().Count(LogLevel::Warning), 5);
}

TEST(Tween, DestroyedTargetStopsSilently) {
    TestApp app;
    auto go = GameObject::Create("mover");
    auto other = GameObject::Create("other")->GetTransform();
    int completions = 0, seqCompletions = 0;
    auto lone = tween::MoveX(go->GetTransform(), 10, 0.5f);
    lone->OnComplete([&] { ++completions; });
    auto inner = tween::MoveY(go->GetTransform(), 10, 0.5f);
    inner->OnComplete([&] { ++completions; });
    auto seq = tween::NewSequence();
    // The joined move belongs to another object, so the sequence still has work left once the
    // first target is destroyed.
    seq->Append(inner).Join(tween::MoveY(other, 10, 0.5f)).OnComplete([&] { ++seqCompletions; });
    app.StepFrames(10);
    DestroyImmediate(go);
    app.StepFrames(40);
    // Neither tween of the destroyed object reports completion, yet the sequence that held one of
    // them finishes once.
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(lone->IsActive());
    EXPECT_EQ(seqCompletions, 1);
    EXPECT_EQ(other->Position().y, 10);
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);
}

TEST(Tween, RestartAutoKillOffAndReplaceableCompletion) {
    TestApp app(WithDelta(0.1));
    auto image = GameObject::Create("tip")->AddComponent<FakeImage>();
    image->color = Color{1, 1, 1, 0};
    int starts = 0;
    std::vector<std::string> done;
    // Fade in and out twice (2 s in all), kept after completion.
    auto flash = tween::Fade(image, 1, 0.5f);
    // Without auto-kill a finished tween stays active but stops playing, which is what makes the
    // Restart below possible.
    flash->SetLoops(4, LoopType::Yoyo).SetAutoKill(false).SetEase(Ease::Linear);
    flash->OnStart([&] { ++starts; }).OnComplete([&] { done.push_back("first"); });
    app.StepFrames(6);  // 0.5 s
    EXPECT_NEAR(image->color.a, 1, 1e-4);
    EXPECT_TRUE(flash->IsPlaying());
    // 22 frames in all are 2.1 s, past the four passes; an even number of yoyo passes ends back at
    // alpha 0.
    app.StepFrames(16);
    EXPECT_EQ(done, std::vector<std::string>{"first"});
    EXPECT_NEAR(image->color.a, 0, 1e-4);
    EXPECT_TRUE(flash->IsActive());
    EXPECT_FALSE(flash->IsPlaying());

    // Replaces the earlier callback and does not add to it, so "first" appears once in the final
    // list.
    flash->OnComplete([&] { done.push_back("second"); });
    flash->Restart();
    // The first frame after Restart begins it at zero again, so four frames are 0.3 s, and 0.3 /
    // 0.5 = 0.6.
    app.StepFrames(4);
    EXPECT_TRUE(flash->IsPlaying());
    EXPECT_NEAR(image->color.a, 0.6f, 1e-4);
    app.StepFrames(20);
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
    // A restart counts as a new start, so the start callback runs once for each run.
    EXPECT_EQ(starts, 2);
}

TEST(Tween, PausedTweenWaitsAndCanBeInsertedLater) {
    TestApp app(WithDelta(0.1));
    auto tr = GameObject::Create("card")->GetTransform();
    auto move = tween::MoveX(tr, 10, 0.5f);
    move->SetEase(Ease::Linear).Pause();
    EXPECT_FALSE(move->IsPlaying());
    app.StepFrames(5);
    EXPECT_EQ(tr->Position().x, 0);

    auto running = tween::MoveY(tr, 1, 1);
    // One frame is enough to start the second move, and a started tween can no longer be placed in
    // a sequence.
    app.StepFrames(1);
    auto seq = tween::NewSequence();
    seq->AppendInterval(0.2f).Append(move).Append(running);  // a running tween is refused
    // Neither the interval nor the refused tween counts as a child.
    EXPECT_EQ(seq->ChildCount(), 1);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Warning, "refused"));
    app.StepFrames(5);  // 0.4 s into the sequence, 0.2 into the move
    EXPECT_NEAR(tr->Position().x, 4, 1e-3);
    // The sequence drives the move now, which ends its pause without a separate call to resume it.
    EXPECT_TRUE(move->IsPlaying());
    // Nine frames are 0.8 s, past the sequence's 0.2 + 0.5 = 0.7 s; its end also ends the move
    // inside it.
    app.StepFrames(4);
    EXPECT_EQ(tr->Position().x, 10);
    EXPECT_FALSE(seq->IsActive());
    EXPECT_FALSE(move->IsActive());
}

TEST(Sequence, CallbacksFireOnceAtTheirFrames) {
    TestApp app(WithDelta(0.05));
    auto tr = GameObject::Create("mover")->GetTransform();
    std::vector<std::pair<std::string, int64_t>> log;
    float xAtFirstCallback = -1;
    auto seq = tween::NewSequence();
    // The interval is added after the move's end, so the length is 0.3 + 0.2 = 0.5. The later
    // callback is inserted first, to show that time and not insertion order decides.
    seq->Insert(0, tween::MoveX(tr, 10, 0.3f))
        .AppendInterval(0.2f)
        .InsertCallback(0.35f, [&] { log.emplace_back("b", Time::FrameCount()); })
        .InsertCallback(0.1f, [&] {
            log.emplace_back("a", Time::FrameCount());
            xAtFirstCallback = tr->Position().x;
        });
    seq->OnComplete([&] { log.emplace_back("done", Time::FrameCount()); });
    EXPECT_EQ(seq->Duration(), 0.5f);
    app.StepFrames(20);
    // Frame 1 begins the sequence; 0.1 s is frame 3, 0.35 s frame 8, 0.5 s frame 11.
    using Log = std::vector<std::pair<std::string, int64_t>>;
    EXPECT_EQ(log, (Log{{"a", 3}, {"b", 8}, {"done", 11}}));
    // At 0.1 s the move is a third of the way through, and the callback already sees the position
    // of that moment.
    EXPECT_NEAR(xAtFirstCallback, 10 * EaseValue(Tween::kDefaultEase, 1.0f / 3), 1e-3);
    EXPECT_EQ(tr->Position().x, 10);
}

TEST(Sequence, PlacementOperations) {
    TestApp app(WithDelta(0.1));
    auto tr = GameObject::Create("mover")->GetTransform();
    std::vector<std::pair<std::string, double>> log;
    // The name is captured by value because the returned callback runs long after this call has
    // ended.
    auto at = [&](std::string name) {
        return [&log, name] { log.emplace_back(name, Time::TimeSinceStart()); };
    };
    auto seq = tween::NewSequence();
    auto move = [&](float x) {
        // OnStart returns a reference to the tween, while the list operations used here take a
        // shared pointer, hence the conversion.
        return tween::MoveX(tr, x, 0.2f)->OnStart(at("move" + std::to_string(int(x)))).shared_from_this();
    };
    seq->Append(move(1));                                       // [0, 0.2]
    seq->Join(tween::MoveY(tr, 1, 0.4f)->OnStart(at("join")));  // [0, 0.4]
    seq->AppendCallback(at("after join"));                      // 0.4
    seq->Prepend(move(2));                                      // everything 0.2 later
    seq->PrependInterval(0.1f);                                 // and 0.1 more
    seq->Append(move(3));                                       // [0.7, 0.9]
    // Its own delay counts from the place where it is inserted: 0.2 + 0.1 = 0.3.
    auto delayed = move(4);
    delayed->SetDelay(0.1f);
    seq->Insert(0.2f, delayed);  // starts at 0.3
    EXPECT_NEAR(seq->Duration(), 0.9f, 1e-6);
    double t0 = Time::TimeSinceStart() + 0.1;  // the frame that begins it
    app.StepFrames(12);
    // At equal times the tween starts come in the order they were added. The callback at 0.7 was
    // added before the third move, yet it is recorded after that move starts.
    std::vector<std::pair<std::string, double>> expected = {
        {"move2", 0.1}, {"move1", 0.3}, {"join", 0.3}, {"move4", 0.3}, {"move3", 0.7}, {"after join", 0.7}};
    ASSERT_EQ(log.size(), expected.size());
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].first, expected[i].first);
        EXPECT_NEAR(log[i].second - t0, expected[i].second, 1e-4) << log[i].first;
    }
    // The last move of x to finish is the one towards 3, so the overlapping moves before it leave
    // no trace.
    EXPECT_EQ(tr->Position(), (Vector3{3, 1, 0}));
}

TEST(Sequence, EaseAndLoops) {
    TestApp app(WithDelta(0.1));
    auto tr = GameObject::Create("mover")->GetTransform();
    int ticks = 0;
    auto seq = tween::NewSequence();
    seq->Append(tween::MoveX(tr, 10, 1)->SetEase(Ease::Linear)).InsertCallback(0.5f, [&] { ++ticks; });
    // This ease bends the time of the whole sequence, on top of the linear ease of the move
    // inside.
    seq->SetEase(Ease::InQuad).SetLoops(3, LoopType::Yoyo);
    app.StepFrames(6);  // 0.5 s: eased to 0.25 of the way
    EXPECT_NEAR(tr->Position().x, 2.5f, 1e-3);
    app.StepFrames(7);  // 1.2 s: the way back mirrors the way there
    // 0.2 s into the way back mirrors 0.8 on the way there: 0.8 * 0.8 = 0.64, so x is 6.4.
    EXPECT_NEAR(tr->Position().x, 6.4f, 1e-3);
    app.StepFrames(20);
    // Three yoyo passes end on a forward one, so x finishes at 10 and not at 0.
    EXPECT_EQ(tr->Position().x, 10);
    EXPECT_EQ(ticks, 3);  // passed once per pass
    EXPECT_FALSE(seq->IsActive());

    auto restart = tween::NewSequence();
    restart->Append(tween::MoveY(tr, 10, 1)->SetEase(Ease::Linear)).SetLoops(2);
    // 0.3 s into the second pass gives y = 3, which needs the move to begin again from 0 and not
    // from 10.
    app.StepFrames(14);  // 1.3 s: the second pass rewound the move
    EXPECT_NEAR(tr->Position().y, 3, 1e-3);
}

// Leaves a sequence 0.2 s in: callback "a" has run, the first move is two thirds done, and "b",
// "c" and the completion are still ahead. Each test then ends it in a different way. The app is
// declared first, so it is built before the objects and destroyed after the members that refer to
// them.
class KillTest : public ::testing::Test {
protected:
    KillTest() : app_(WithDelta(0.05)) {
        tr_ = GameObject::Create("mover")->GetTransform();
        other_ = GameObject::Create("other")->GetTransform();
        seq_ = tween::NewSequence();
        auto& move =
            tween::MoveX(tr_, 10, 0.3f)->SetEase(Ease::Linear).OnComplete([this] { log_.push_back("move"); });
        seq_->Insert(0, move)
            .Insert(0, tween::MoveX(other_, 5, 0.6f)->SetEase(Ease::Linear))
            .InsertCallback(0.1f, [this] { log_.push_back("a"); })
            .InsertCallback(0.35f, [this] { log_.push_back("b"); })
            .InsertCallback(0.45f, [this] { log_.push_back("c"); });
        seq_->OnComplete([this] { log_.push_back("done"); });
        app_.StepFrames(5);  // 0.2 s
    }
    TestApp app_;
    Ref<Transform> tr_, other_;
    std::shared_ptr<Sequence> seq_;
    std::vector<std::string> log_;
};

TEST_F(KillTest, WithoutCompletion) {
    seq_->Kill();
    app_.StepFrames(20);
    EXPECT_EQ(log_, std::vector<std::string>{"a"});
    // The value stays where the kill caught it, at about 6.67, and does not jump to either end.
    EXPECT_NEAR(tr_->Position().x, 10 * 0.2f / 0.3f, 1e-3);
    EXPECT_FALSE(seq_->IsActive());
}

TEST_F(KillTest, WithCompletionRunsWhatIsLeftInTimeOrder) {
    seq_->Kill(true);
    // All of it has happened when Kill returns, with no frame stepped. The move ends at 0.3, so
    // its completion comes before "b" at 0.35.
    EXPECT_EQ(log_, (std::vector<std::string>{"a", "move", "b", "c", "done"}));
    EXPECT_EQ(tr_->Position().x, 10);
    EXPECT_EQ(other_->Position().x, 5);
    app_.StepFrames(20);
    // Later frames must not run anything a second time.
    EXPECT_EQ(log_.size(), 5u);
}

TEST_F(KillTest, ByTargetReachesIntoSequences) {
    // Counts the one move of this target inside the sequence. The sequence itself goes on, so its
    // callbacks and the other object's move still finish.
    EXPECT_EQ(tween::Kill(tr_), 1);
    app_.StepFrames(20);
    EXPECT_EQ(log_, (std::vector<std::string>{"a", "b", "c", "done"}));  // the move's completion never ran
    EXPECT_NEAR(tr_->Position().x, 10 * 0.2f / 0.3f, 1e-3);
    EXPECT_EQ(other_->Position().x, 5);
}

TEST_F(KillTest, ByTargetWithCompletion) {
    // A completion that starts the next move of the same target: that move is not killed.
    auto lone = tween::MoveY(tr_, 4, 0.1f);
    lone->OnComplete([this] { tween::MoveY(tr_, 8, 0.1f); });
    // Two are completed, the move inside the sequence and the lone one. The move started by the
    // completion is not counted, so y is 4 right after the call and reaches 8 in later frames.
    EXPECT_EQ(tween::Kill(tr_, true), 2);
    EXPECT_EQ(tr_->Position(), (Vector3{10, 4, 0}));
    // Just the move was completed, not its sequence, so "b" and "c" have not run yet.
    EXPECT_EQ(log_, (std::vector<std::string>{"a", "move"}));
    app_.StepFrames(10);
    EXPECT_EQ(tr_->Position().y, 8);
}

TEST_F(KillTest, CallbackKillingItsOwnSequence) {
    int completions = 0;
    auto self = tween::NewSequence();
    // The callback finishes its own sequence while that sequence is being updated. The last
    // callback must then run exactly once, from the kill, and not again when the update carries
    // on. The lambdas capture the local pointer by reference, which holds as long as frames are
    // stepped inside this test.
    self->AppendInterval(0.1f).InsertCallback(0.05f, [&] { self->Kill(true); }).AppendCallback([&] {
        log_.push_back("late");
    });
    self->OnComplete([&] {
        ++completions;
        self->Kill();  // killing a completing sequence again is harmless
    });
    auto plain = tween::NewSequence();
    // The same call from a sequence that reached its end in the normal way.
    plain->AppendInterval(0.1f).OnComplete([&] { plain->Kill(); });
    app_.StepFrames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(self->IsActive());
    EXPECT_FALSE(plain->IsActive());
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "late"), 1);
}

TEST(Tween, ChainStartedFromCompletions) {
    TestApp app;
    auto tr = GameObject::Create("card")->GetTransform();
    std::vector<float> startedAt;
    // Captured by reference so that it can call itself; the step number is captured by value
    // because each completion runs after its call has returned.
    std::function<void(int)> next = [&](int step) {
        if (step > 3) return;
        startedAt.push_back(tr->Position().x);
        tween::Move(tr, Vector3{float(step), float(step) * 2, 0}, 0.2f)->OnComplete([&, step] {
            next(step + 1);
        });
    };
    next(1);
    app.StepFrames(60);
    // Each move starts from the previous end value, so that value is already written when the
    // completion runs.
    EXPECT_EQ(startedAt, (std::vector<float>{0, 1, 2}));
    EXPECT_EQ(tr->Position(), (Vector3{3, 6, 0}));
    // Finished tweens leave the manager, including those whose completion added a new one.
    EXPECT_EQ(TweenManager::Current()->Count(), 0);
}

TEST(Tween, FailingCallbacksAreContained) {
    TestApp app;
    auto tr = GameObject::Create("mover")->GetTransform();
    int ran = 0;
    auto fail = [] { throw std::runtime_error("boom"); };
    // Neither failure stops the move: x still reaches 1, and both errors are logged under separate
    // names.
    tween::MoveX(tr, 1, 0.1f)->OnStart(fail).OnComplete(fail);
    tween::To([] { return 0.0f; }, [](float) { throw std::runtime_error("setter"); }, 1, 0.5f)
        ->OnComplete([&] {
            ++ran;  // a tween whose setter fails stops without completing
        });
    auto seq = tween::NewSequence();
    seq->AppendCallback(fail).AppendInterval(0.1f).AppendCallback([&] { ++ran; });
    seq->OnComplete([&] { ++ran; });
    app.StepFrames(40);
    // One count is from the callback after the failing one, the other from the sequence's
    // completion. The tween with the throwing setter adds none.
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(tr->Position().x, 1);
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "tween start: boom"));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "tween completion: boom"));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "tween value: setter"));
    EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "sequence callback: boom"));
}
