// Animation clips on the real UI types: the "opening"/"closing" fades of panels.
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/anim/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::TestApp;

// The panel has both an Image and a CanvasGroup, and its alpha curve must go to the group: fading
// the image's colour too would apply the fade twice. The child has an Image alone, so there the
// curve drives the colour's alpha.
TEST(AnimationOnUi, AlphaCurvesFadeTheCanvasGroupBeforeAGraphic) {
    TestApp t;
    auto panel = GameObject::Create("panel");
    panel->AddComponent<RectTransform>();
    auto image = panel->AddComponent<Image>();
    auto group = panel->AddComponent<CanvasGroup>();
    auto lone = GameObject::Create("lone", panel);
    auto loneImage = lone->AddComponent<Image>();
    auto clip = AnimationClip::Parse(R"({"name": "closing", "curves": [
        {"path": "", "property": "alpha", "keys": [[0, 1], [0.25, 0]]},
        {"path": "lone", "property": "alpha", "keys": [[0, 1], [0.25, 0.5]]}]})",
                                     "closing");
    ASSERT_TRUE(clip);
    auto anim = panel->AddComponent<Animation>();
    anim->AddClip(clip, "closing");
    ASSERT_TRUE(anim->Play("closing"));
    // At the default 1/60 s a frame, 0.25 s takes fifteen steps after the first sample, so twenty
    // frames are past the end.
    t.StepFrames(20);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_FLOAT_EQ(image->GetColor().a, 1) << "the group took the curve";
    EXPECT_FLOAT_EQ(loneImage->GetColor().a, 0.5f);
}
