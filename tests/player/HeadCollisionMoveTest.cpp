/*
 * Checks that a rig whose headset has gone into a wall is shifted back sideways, until the eye
 * stands over the head collider that the wall stopped. Each case builds the wall, rig, eye and
 * head in a fresh world, steps it a few times and reads the rig's position. The cases vary the
 * wall's tag and the component's two switches; a last test leaves the rig and eye unset.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "player/HeadCollisionMove.h"

namespace Torvik {
namespace {

using engine::Vector3;

constexpr float kStep = 0.02f;

// A head collider held against a wall while the headset (under the rig) has gone on into it.
struct HeadCase {
    // Becomes part of the test's name unchanged, so it may hold only letters, digits and
    // underscores.
    const char* name;
    std::string wallTag;
    bool onlyWorld;
    bool enabled;
    bool expectShift;
};

class HeadCollisionMoveTest : public ::testing::TestWithParam<HeadCase> {};

// The shift is the head's position minus the eye's without the height: (0, 0.8) - (0.1, 1.15) in x
// and z gives (-0.1, -0.35). The 0.1 difference in y is left out, so the rig keeps its height.
TEST_P(HeadCollisionMoveTest, ShiftsTheRigSidewaysBackToTheHeadCollider) {
    const HeadCase& c = GetParam();
    engine::World world;
    engine::GameObject* rig = nullptr;
    engine::Transform* eye = nullptr;
    world.Build([&] {
        auto& wall = world.CreateGameObject("Wall");
        wall.SetTag(c.wallTag);
        wall.transform().SetPosition(Vector3(0, 1.5f, 1.0f));
        wall.AddComponent<engine::BoxCollider>().SetSize(Vector3(4, 4, 0.2f));

        rig = &world.CreateGameObject("Rig");
        eye = &world.CreateGameObject("CenterEye", &rig->transform()).transform();
        eye->SetLocalPosition(Vector3(0.1f, 1.6f, 1.15f));

        auto& head = world.CreateGameObject("HeadCollider");
        // The wall's near face is at z 0.9 and the head's radius of 0.11 reaches 0.91, a slight
        // overlap that makes the contact.
        head.transform().SetPosition(Vector3(0, 1.5f, 0.8f));
        auto& body = head.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        // The head must stay where it is, since the expected shift is measured from its position.
        body.SetConstraints(engine::RigidbodyConstraints::FreezeAll);
        head.AddComponent<engine::SphereCollider>().SetRadius(0.11f);
        auto& move = head.AddComponent<HeadCollisionMove>();
        move.cameraRig = rig;
        move.centerEyeAnchor = eye;
        move.OnlyCollideAgainstWorld = c.onlyWorld;
        move.CollisionEnabled = c.enabled;
    });
    // Several frames also show that the shift does not pile up: once the eye is over the head, the
    // difference is zero.
    for (int i = 0; i < 5; ++i)
        world.Step(kStep);
    const Vector3 rigPosition = rig->transform().position();
    if (c.expectShift) {
        EXPECT_NEAR(rigPosition.x, -0.1f, 1e-4f) << c.name;
        EXPECT_NEAR(rigPosition.z, -0.35f, 2e-3f) << c.name;
        EXPECT_FLOAT_EQ(rigPosition.y, 0.0f) << c.name << ": height unchanged";
    } else {
        EXPECT_EQ(rigPosition, Vector3(0, 0, 0)) << c.name;
    }
}

// An untagged wall counts only when the world-only switch is off, and a disabled component ignores
// even a tagged one.
INSTANTIATE_TEST_SUITE_P(Cases, HeadCollisionMoveTest,
                         ::testing::Values(HeadCase{"world", "World", true, true, true},
                                           HeadCase{"notWorld", "Untagged", true, true, false},
                                           HeadCase{"anything", "Untagged", false, true, true},
                                           HeadCase{"switchedOff", "World", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HeadCollisionMoveWithoutPartners, SkipsTheShift) {
    engine::World world;
    world.Build([&] {
        auto& wall = world.CreateGameObject("Wall");
        wall.SetTag("World");
        wall.transform().SetPosition(Vector3(0, 0, 0.2f));
        wall.AddComponent<engine::BoxCollider>();
        auto& head = world.CreateGameObject("HeadCollider");
        auto& body = head.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetConstraints(engine::RigidbodyConstraints::FreezeAll);
        head.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
        // cameraRig and centerEyeAnchor stay null, while the wall has the tag that would allow a
        // shift; the component has to skip it without using either.
        head.AddComponent<HeadCollisionMove>();
    });
    for (int i = 0; i < 3; ++i)
        world.Step(kStep);
    EXPECT_EQ(world.Find("HeadCollider")->transform().position(), Vector3(0, 0, 0));
}

}  // namespace
}  // namespace Torvik
