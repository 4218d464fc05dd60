/*
 * Plays animation clips parsed from JSON text on an app stepped by hand at 0.05 s a frame, and
 * checks the object's values, the events and the log after chosen frames. The fixture registers
 * the receiver's event functions and the alpha holder first, so that names in the clip text can
 * reach C++ members, then adds the parsed flip clip to the player. A step moves the player on, the
 * player writes to the transform or calls the receiver, and the receiver notes the frame number of
 * the call. The tests at the end evaluate curves directly and feed the parsers text they must turn
 * down.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/anim/animation_registry.h"
#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::TestApp;
using testing_support::TestAppOptions;

namespace {

// Notes each event with the frame it ran on, so one comparison checks order, number and timing.
// The onFlip hook lets a test act on the player from inside a running clip event.
struct Receiver : Behaviour {
    std::vector<std::pair<std::string, int64_t>> calls;
    std::function<void()> onFlip;
    void OnFlip() {
        // Recorded before the hook runs, so a hook that throws or stops the clip still leaves its
        // call in the list.
        calls.emplace_back("OnFlip", Time::FrameCount());
        if (onFlip) onFlip();
    }
    void OnComplete() { calls.emplace_back("OnComplete", Time::FrameCount()); }
};

// An alpha value on a plain component, so the "alpha" property can be tested without any UI type.
// Clips reach it through the RegisterAlpha call in the fixture.
struct FakeGroup : Component {
    float alpha = 1;
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
};

const char* kFlip = R"({"name": "card_show", "curves": [
    {"property": "scale.x", "keys": [[0, 1], [0.15, 0], [0.3, 1]]}],
    "events": [{"time": 0.3, "function": "OnComplete"}, {"time": 0.15, "function": "OnFlip"}]})";

TestAppOptions Delta(double delta) {
    TestAppOptions o;
    o.fixedDelta = delta;
    return o;
}

// Puts the player, the receiver and the flip clip on one object, since the clip's events are
// looked for on the object that plays it.
class AnimationTest : public ::testing::Test {
protected:
    // At 0.05 s a frame the clip's key times fall on whole steps: 0.15 s is three steps after the
    // start and 0.3 s is six. The registrations come before the tests play anything, as the clip
    // knows its functions only by name.
    AnimationTest() : app_(Delta(0.05)) {
        AnimationRegistry::RegisterEvent<Receiver>("OnFlip", &Receiver::OnFlip);
        AnimationRegistry::RegisterEvent<Receiver>("OnComplete", &Receiver::OnComplete);
        AnimationRegistry::RegisterAlpha<FakeGroup>();
        go_ = GameObject::Create("card");
        anim_ = go_->AddComponent<Animation>();
        receiver_ = go_->AddComponent<Receiver>();
        flip_ = AnimationClip::Parse(kFlip, "card_show.json");
        anim_->AddClip(flip_, "card_show");
    }
    TestApp app_;
    Ref<GameObject> go_;
    Ref<Animation> anim_;
    Ref<Receiver> receiver_;
    std::shared_ptr<AnimationClip> flip_;
};

}  // namespace

TEST_F(AnimationTest, FlipClipCallsItsEventOnceAndEnds) {
    ASSERT_TRUE(flip_);
    EXPECT_FLOAT_EQ(flip_->length, 0.3f);
    ASSERT_TRUE(anim_->Play("card_show"));
    int64_t endedAt = -1;
    std::vector<float> scales;
    // Ten frames go three past the end, so an event repeated after the end would show up in the
    // list.
    for (int i = 0; i < 10; ++i) {
        app_.StepFrames(1);
        scales.push_back(go_->TransformRef().LocalScale().x);
        // Keeps the first frame on which the player has stopped; later frames leave it alone.
        if (endedAt < 0 && !anim_->IsPlaying()) endedAt = Time::FrameCount();
    }
    // Frame 1 samples the start; 0.15 s is frame 4 and the end (0.3 s) frame 7.
    using Calls = std::vector<std::pair<std::string, int64_t>>;
    EXPECT_EQ(receiver_->calls, (Calls{{"OnFlip", 4}, {"OnComplete", 7}}));
    EXPECT_EQ(endedAt, 7);
    EXPECT_NEAR(scales[0], 1, 1e-5);
    // Index 2 is frame 3, at 0.10 s: two thirds of the way from 1 down to 0, so 1 - 0.10 / 0.15 =
    // 1/3.
    EXPECT_NEAR(scales[2], 1.0f / 3, 1e-4);
    EXPECT_NEAR(scales[3], 0, 1e-5);
    EXPECT_NEAR(scales[6], 1, 1e-5);
    EXPECT_FLOAT_EQ(anim_->NormalizedTime("card_show"), 1);
}

// A name without a clip is turned down with a warning and starts nothing. A clip without curves or
// length does start, reports itself as playing, and is over after one frame, so code that waits
// for it is not held up.
TEST_F(AnimationTest, MissingAndEmptyClipsEndByTheNextFrame) {
    EXPECT_FALSE(anim_->Play("card_hide"));
    EXPECT_FALSE(anim_->IsPlaying());
    EXPECT_TRUE(app_.Logs().Contains(LogLevel::Warning, "card_hide"));

    anim_->AddClip(AnimationClip::Parse(R"({"name": "blank"})", "blank"), "blank");
    ASSERT_TRUE(anim_->Play("blank"));
    EXPECT_TRUE(anim_->IsPlaying("blank"));
    app_.StepFrames(1);
    EXPECT_FALSE(anim_->IsPlaying());

    // An Animator without a controller knows no states: the length is 0 and Play leaves it idle
    // with no current state.
    auto animator = go_->AddComponent<Animator>();
    EXPECT_EQ(animator->GetClipLength("Gou_An"), 0);
    animator->Play("Gou_An");
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_TRUE(animator->CurrentState().empty());
}

// Curve paths start from the object that holds the player. The path "gone" leads to no object, yet
// its curve stays in the clip and the other curves still run.
TEST_F(AnimationTest, PropertiesOnChildrenByPath) {
    auto child = GameObject::Create("b", GameObject::Create("a", go_));
    auto badge = GameObject::Create("badge", go_);
    auto group = child->AddComponent<FakeGroup>();
    auto clip = AnimationClip::Parse(R"({"curves": [
        {"path": "a/b", "property": "position.y", "keys": [[0, 0], [1, 10]]},
        {"path": "a/b", "property": "alpha", "keys": [[0, 1], [1, 0]]},
        {"path": "", "property": "rotation.z", "keys": [[0, 0], [1, 90]]},
        {"path": "badge", "property": "active", "interpolation": "step", "keys": [[0, 1], [0.5, 0]]},
        {"path": "gone", "property": "scale.y", "keys": [[0, 1], [1, 2]]},
        {"path": "a/b", "property": "color.r", "keys": [[0, 1]]}],
        "wrap": "once"})",
                                     "props");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->curves.size(), 5u);  // the unknown property is skipped
    EXPECT_TRUE(app_.Logs().Contains(LogLevel::Warning, "color.r"));
    anim_->AddClip(clip, "props");
    anim_->Play("props");
    // The first frame samples time 0, so six frames reach 5 x 0.05 = 0.25 s. On curves one second
    // long that is a quarter of the way: y 2.5, alpha 0.75 and 22.5 degrees.
    app_.StepFrames(1 + 5);  // 0.25 s
    EXPECT_NEAR(child->TransformRef().LocalPosition().y, 2.5f, 1e-4);
    EXPECT_NEAR(group->alpha, 0.75f, 1e-4);
    EXPECT_NEAR(go_->TransformRef().LocalEulerAngles().z, 22.5f, 1e-3);
    // A step curve holds its last key, so the badge stays active up to 0.5 s and is not switched
    // by a value in between.
    EXPECT_TRUE(badge->ActiveSelf());
    app_.StepFrames(6);  // 0.55 s
    EXPECT_FALSE(badge->ActiveSelf());
    // Well past the one second length: the last keys must have been applied, not the sample of the
    // frame before.
    app_.StepFrames(20);
    EXPECT_NEAR(child->TransformRef().LocalPosition().y, 10, 1e-4);
    EXPECT_EQ(group->alpha, 0);
}

TEST_F(AnimationTest, LoopingClipRunsItsEventsEveryPass) {
    // A copy, because the fixture's clip is shared by pointer and a change of wrap would reach the
    // player's "card_show" as well.
    auto loop = std::make_shared<AnimationClip>(*flip_);
    loop->wrap = AnimationClip::Wrap::Loop;
    anim_->AddClip(loop, "shake");
    anim_->Play("shake");
    // Three passes of 0.3 s with two events each make six calls, including those that fall right
    // on the end of a pass.
    app_.StepFrames(1 + 18);  // 0.9 s: three passes
    EXPECT_EQ(receiver_->calls.size(), 6u);
    EXPECT_TRUE(anim_->IsPlaying());
    // At 1.0 s the fourth pass is 0.1 s old, and 0.1 / 0.3 = 1/3: the normalized time starts again
    // with each pass.
    app_.StepFrames(2);  // 1.0 s
    EXPECT_NEAR(anim_->NormalizedTime("shake"), 1.0f / 3, 1e-4);
}

// JumpToEnd applies the last values but calls none of the events it passes over. The rest of the
// test lets an event stop the clip, throw, or destroy the object while the player is in the middle
// of calling it.
TEST_F(AnimationTest, JumpToEndAndEventsThatChangeThePlayer) {
    anim_->Play("card_show");
    app_.StepFrames(2);
    anim_->JumpToEnd();
    EXPECT_FALSE(anim_->IsPlaying());
    EXPECT_EQ(go_->TransformRef().LocalScale().x, 1);
    app_.StepFrames(10);
    EXPECT_TRUE(receiver_->calls.empty());

    // An event that stops its clip, then one that destroys the whole object.
    receiver_->onFlip = [this] { anim_->Stop(); };
    // Stopped at 0.15 s, the clip does not reach OnComplete, so OnFlip is the one call.
    anim_->Play("card_show");
    app_.StepFrames(10);
    EXPECT_EQ(receiver_->calls.size(), 1u);
    receiver_->calls.clear();
    // An exception from an event is caught and logged as an error, and the clip keeps running.
    receiver_->onFlip = [] { throw std::runtime_error("flip failed"); };
    anim_->Play("card_show");
    app_.StepFrames(10);
    EXPECT_EQ(receiver_->calls.size(), 2u);  // the clip went on to its end event
    EXPECT_TRUE(app_.Logs().Contains(LogLevel::Error, "flip failed"));
    app_.Logs().Clear();
    // This destroys the player and the receiver while both are on the call stack, so after an
    // event the player may not touch its object without checking that it still exists.
    receiver_->onFlip = [this] { DestroyImmediate(go_); };
    anim_->Play("card_show");
    app_.StepFrames(10);
    EXPECT_FALSE(go_);
    EXPECT_EQ(app_.Logs().Count(LogLevel::Error), 0);
}

// An inactive object or a disabled component freezes the clip: it counts as playing, but its time
// stands still. Twenty frames would otherwise have finished a clip that needs seven.
TEST_F(AnimationTest, NotSteppedWhileInactiveOrDisabled) {
    anim_->Play("card_show");
    go_->SetActive(false);
    app_.StepFrames(10);
    EXPECT_TRUE(anim_->IsPlaying());
    go_->SetActive(true);
    anim_->SetEnabled(false);
    app_.StepFrames(10);
    EXPECT_TRUE(anim_->IsPlaying());
    anim_->SetEnabled(true);
    // Eight frames are enough for the whole clip, and the two calls show that no event was lost or
    // doubled by the pauses.
    app_.StepFrames(8);
    EXPECT_FALSE(anim_->IsPlaying());
    EXPECT_EQ(receiver_->calls.size(), 2u);
}

// "In" has no stated length and takes 0.5 s from its last key; "Idle" has no curves and gets its
// second from the text.
TEST_F(AnimationTest, AnimatorPlaysStatesOfItsController) {
    auto controller = AnimatorController::Parse(R"({"name": "icon", "clips": [
        {"name": "In", "curves": [{"property": "scale.y", "keys": [[0, 0], [0.5, 1]]}]},
        {"name": "Idle", "wrap": "loop", "length": 1}]})",
                                                "icon.json");
    ASSERT_TRUE(controller);
    auto animator = go_->AddComponent<Animator>();
    animator->SetController(controller);
    ASSERT_EQ(animator->Clips().size(), 2u);
    EXPECT_FLOAT_EQ(animator->GetClipLength("In"), 0.5f);
    EXPECT_FLOAT_EQ(animator->GetClipLength("Idle"), 1);
    // The last argument is a normalized start: 0.5 of 0.5 s begins at 0.25 s, where scale y is
    // already 0.5. Five more frames add 0.25 s and reach the end.
    animator->Play("In", 0, 0.5f);
    app_.StepFrames(1);
    EXPECT_NEAR(go_->TransformRef().LocalScale().y, 0.5f, 1e-5);
    app_.StepFrames(5);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_EQ(animator->CurrentState(), "In");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1);
    EXPECT_EQ(go_->TransformRef().LocalScale().y, 1);  // holds its last frame
    animator->Play("Idle");
    // Thirty frames last longer than the one second clip, so it is still playing because it loops.
    app_.StepFrames(30);
    EXPECT_TRUE(animator->IsPlaying());
}

TEST(AnimationData, CurvesEvaluate) {
    AnimationCurve smooth({{0, 0, 0, 0}, {1, 1, 0, 0}}, AnimationCurve::Interpolation::Smooth);
    AnimationCurve sloped({{0, 0, 2, 2}, {1, 1, 0, 0}}, AnimationCurve::Interpolation::Smooth);
    AnimationCurve step({{0, 3}, {1, 5}}, AnimationCurve::Interpolation::Step);
    AnimationCurve linear({{1, 2}, {3, 6}});
    // With flat tangents the curve is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 0.15625f);
    // The starting slope of 2 adds 0.125 x 2 = 0.25 to the flat curve's 0.5 at the middle.
    EXPECT_FLOAT_EQ(sloped.Evaluate(0.5f), 0.75f);
    // A step changes exactly at the next key's time, not before it.
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 3);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);
    // Before the first key and after the last the curve holds the end values, 2 and 6. Between
    // them 2.5 is three quarters of the way: 2 + 0.75 x 4 = 5. A curve without keys gives 0.
    EXPECT_FLOAT_EQ(linear.Evaluate(0), 2);
    EXPECT_FLOAT_EQ(linear.Evaluate(2.5f), 5);
    EXPECT_FLOAT_EQ(linear.Evaluate(9), 6);
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
}

// Bad text gives a null result and an error that names the source, not an exception. The cases
// cover broken JSON, a wrong top level, an unknown wrap, key times that go back, a number too
// large for a float, a wrong value type, no keys, an event without a function and a negative time.
TEST(AnimationData, BadTextActsAsMissing) {
    TestApp app;
    const char* badClips[] = {
        "not json",
        "[1, 2]",
        R"({"wrap": "sometimes"})",
        R"({"curves": [{"property": "scale.x", "keys": [[0.5, 1], [0.2, 0]]}]})",
        R"({"curves": [{"property": "scale.x", "keys": [[0, 1e99]]}]})",
        R"({"curves": [{"property": "scale.x", "keys": [[0, "1"]]}]})",
        R"({"curves": [{"property": "scale.x", "keys": []}]})",
        R"({"events": [{"time": 0.1}]})",
        R"({"events": [{"time": -1, "function": "F"}]})",
        R"({"length": "long"})",
    };
    for (const char* text : badClips) {
        SCOPED_TRACE(text);
        // Cleared each round, so the error found below belongs to this text and not to the one
        // before.
        app.Logs().Clear();
        EXPECT_EQ(AnimationClip::Parse(text, "bad.json"), nullptr);
        EXPECT_TRUE(app.Logs().Contains(LogLevel::Error, "bad.json"));
    }
    EXPECT_EQ(AnimationCurve::Parse(R"({"keys": [[0, 0]], "interpolation": "cubic"})", "curve.json"),
              nullptr);
    EXPECT_EQ(AnimatorController::Parse(R"({"clips": [{"wrap": 3}]})", "ctrl.json"), nullptr);
    // Keys with and without the two tangent numbers may be mixed in one curve. 0.3 is halfway to
    // the key at 0.6, so the value is half of 1.2.
    auto curve = AnimationCurve::Parse(R"({"keys": [[0, 0], [0.6, 1.2, 0, 0], [1, 1]]})", "winDashYCurve");
    ASSERT_TRUE(curve);
    EXPECT_FLOAT_EQ(curve->Evaluate(0.3f), 0.6f);
}
