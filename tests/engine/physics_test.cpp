// 2D ray tests against box colliders, and the layer collision switches.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/physics_2d.h"
#include "tests/support/test_app.h"

using namespace engine;

namespace {
// With no offset the box reaches half its size to each side of the position, so the default size
// at y 0.2 covers -0.3 to 0.7.
Ref<BoxCollider2D> Box(const std::string& name, Vector3 at, Vector2 size = {1, 1}) {
    auto go = GameObject::Create(name);
    go->GetTransform()->SetPosition(at);
    auto c = go->AddComponent<BoxCollider2D>();
    c->SetSize(size);
    return c;
}
}  // namespace

TEST(RayTest2D, ReturnsTheNearestEnabledColliderAlongTheRay) {
    testing_support::TestApp t;
    auto camGo = GameObject::Create("cam");
    camGo->GetTransform()->SetPosition({0, 0, -10});
    auto cam = camGo->AddComponent<Camera>();
    // A pile: each card 0.01 nearer the camera than the one under it.
    auto bottom = Box("bottom", {0, 0, 0});
    auto middle = Box("middle", {0, 0.2f, -0.01f});
    auto top = Box("top", {0, 0.4f, -0.02f});
    auto faceDown = Box("faceDown", {0, 0.3f, -0.03f});
    // Covers y -0.2 to 0.8 in front of top, so the ray at 0.35 would stop here if disabled
    // colliders counted.
    faceDown->SetEnabled(false);
    auto hiddenGo = Box("inactive", {0, 0, -0.5f})->GetGameObject();
    // Nearest of the pile and centred like bottom, so it would win all three pile rays if inactive
    // objects counted.
    hiddenGo->SetActive(false);
    // The offset moves the box to x 3.5 to 4.5: the ray at 3.8 hits, while 3.2, inside the
    // unshifted box, misses.
    Box("offset", {3, 0, 0})->SetOffset({1, 0});
    auto rotated = Box("rotated", {-3, 0, 0}, {4, 0.2f});
    // The quarter turn makes the 4 by 0.2 box tall: x -3.1 to -2.9, y -2 to 2. So (-3, 1.5) hits
    // and (-2, 0), inside the unturned box, misses.
    rotated->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    // This box of zero width and the one at NaN below are both placed before deepOnly; the ray at
    // y -3 has to pass them and still find it.
    Box("flat", {0, -3, -1})->GetTransform()->SetLocalScale({0, 1, 1});
    Box("nan", {NAN, -3, -2});
    auto deep = Box("deepOnly", {0, -3, 0});

    // Top covers y -0.1 to 0.9, middle -0.3 to 0.7 and bottom -0.5 to 0.5. At 0.35 all three
    // overlap and the nearest wins, at -0.2 top is out, and at -0.45 only bottom remains.
    struct Case {
        Vector3 world;  // where the ray through the camera meets the table
        const char* hit;
    } cases[] = {{{0, 0.35f, 0}, "top"},   {{0, -0.2f, 0}, "middle"}, {{0, -0.45f, 0}, "bottom"},
                 {{3.8f, 0, 0}, "offset"}, {{3.2f, 0, 0}, nullptr},   {{-3, 1.5f, 0}, "rotated"},
                 {{-2, 0, 0}, nullptr},    {{0, -3, 0}, "deepOnly"}};
    for (auto& c : cases) {
        Vector3 screen = cam->WorldToScreenPoint(c.world);
        auto hit = Physics2D::GetRayIntersection(cam->ScreenPointToRay(screen));
        if (!c.hit) {
            EXPECT_FALSE(hit) << c.world.x << "," << c.world.y << " hit "
                              << hit.collider->GetGameObject()->Name();
            continue;
        }
        ASSERT_TRUE(hit) << c.hit;
        EXPECT_EQ(hit.collider->GetGameObject()->Name(), c.hit);
    }
    auto hit = Physics2D::GetRayIntersection(cam->ScreenPointToRay(cam->WorldToScreenPoint({0, 0.35f, 0})));
    EXPECT_NEAR(hit.point.y, 0.35f, 1e-4);
    // Distance counts from the near plane, where the ray starts, not from the camera at z -10.
    EXPECT_NEAR(hit.distance, 10 - 0.02f - cam->NearClipPlane(), 1e-4);
    // A layer outside the mask, or a distance short of the collider, misses.
    top->GetGameObject()->SetLayer(8);
    // At y 0.8 top is the only enabled collider, as middle ends at 0.7, so masking out layer 8
    // leaves nothing to hit.
    hit = Physics2D::GetRayIntersection(cam->ScreenPointToRay(cam->WorldToScreenPoint({0, 0.8f, 0})), 100,
                                        ~(1u << 8));
    EXPECT_FALSE(hit);
    EXPECT_FALSE(
        Physics2D::GetRayIntersection(cam->ScreenPointToRay(cam->WorldToScreenPoint({0, -3, 0})), 5));
    (void)bottom, (void)middle, (void)deep;
}

TEST(LayerCollision, SwitchesAreStoredSymmetricallyFor2DAnd3D) {
    testing_support::TestApp t;
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) {
            Physics2D::IgnoreLayerCollision(a, b, true);
            Physics::IgnoreLayerCollision(a, b, true);
        }
    // Cleared for 3D only; the 2D pair stays ignored, so the two keep separate switches.
    Physics::IgnoreLayerCollision(0, 0, false);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(0, 0));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 0));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(31, 3));
    // Set as (3, 31) and read back as (31, 3), to show that the order of the layers does not
    // matter.
    Physics2D::IgnoreLayerCollision(3, 31, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(31, 3));
    Physics2D::IgnoreLayerCollision(32, 0);
    EXPECT_TRUE(t.Logs().Contains(LogLevel::Error, "layers are 0 to 31"));
}
