/*
 * Moves a CharacterController capsule through small worlds of box colliders and checks climbing,
 * sliding, slopes, triggers, grounding and teleports. Movement happens inside Move, which the
 * tests call with a displacement per frame, followed by World::Step to advance time and deliver
 * events. Gravity is not added by Move, so each test supplies its own downward part. Two of the
 * tests are parameterised, running the same scene on either side of a limit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.02f;

GameObject& MakeBlock(World& world, const char* name, const Vector3& position, const Vector3& size,
                      const Quaternion& rotation = Quaternion(1, 0, 0, 0)) {
    // The block is centred on position, so a floor 1 m thick has to sit at y = -0.5 for its top to
    // be at zero.
    GameObject& go = world.CreateGameObject(name);
    go.transform().SetPositionAndRotation(position, rotation);
    go.AddComponent<BoxCollider>().SetSize(size);
    return go;
}

// Standing on the floor: the capsule's bottom one skin width above y = 0.
GameObject& MakePlayer(World& world, const Vector3& feet = Vector3(0.0f)) {
    GameObject& go = world.CreateGameObject("Player");
    auto& cc = go.AddComponent<CharacterController>();
    // The capsule's centre is 1 m above its bottom. The skin width is read from the component,
    // which is why that is added before the position is set.
    go.transform().SetPosition(feet + Vector3(0, 1.0f + cc.skinWidth, 0));
    return go;
}

// Counts events on whichever object it is added to; the trigger test puts one on the zone and one
// on the player.
class HitLog : public Behaviour {
public:
    int controllerHits = 0;
    int triggerEnters = 0;
    Vector3 lastNormal{0.0f};
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        ++controllerHits;
        lastNormal = hit.normal;
    }
    void OnTriggerEnter(Collider&) override { ++triggerEnters; }
};

// Walks forward (+z) in steps while gravity pulls down.
void Walk(World& world, CharacterController& cc, const Vector3& perFrame, int frames) {
    for (int i = 0; i < frames; ++i) {
        // A constant 0.098 m down per frame instead of an accelerating fall. It keeps the capsule
        // pressed to the ground, so that isGrounded stays meaningful while walking.
        cc.Move(perFrame + Vector3(0, -9.81f * kFrame * 0.5f, 0));
        world.Step(kFrame);
    }
}

struct StepCase {
    float height;
    bool climbs;
};

class CharacterControllerSteps : public testing::TestWithParam<StepCase> {};

TEST_P(CharacterControllerSteps, ClimbsOnlyStepsUpToTheStepOffset) {
    World world;
    MakeBlock(world, "Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    float h = GetParam().height;
    // Centred at half its height, so it stands on the floor with its top at h.
    MakeBlock(world, "Step", Vector3(0, h * 0.5f, 2.0f), Vector3(4, h, 2));  // front face at z = 1
    GameObject& player = MakePlayer(world, Vector3(0, 0, 0.3f));
    auto& cc = *player.GetComponent<CharacterController>();
    world.Step(kFrame);
    // From z = 0.3 a free walk ends at 1.3, past the step's front face.
    Walk(world, cc, Vector3(0, 0, 0.1f), 10);  // 1 m forward
    // Undoes the offset from MakePlayer to get the height of the ground under the capsule.
    float feet = player.transform().position().y - 1.0f - cc.skinWidth;
    if (GetParam().climbs) {
        EXPECT_NEAR(feet, h, 0.03f);
        EXPECT_GT(player.transform().position().z, 1.0f);
    } else {
        EXPECT_NEAR(feet, 0.0f, 0.03f);
        // A blocked capsule's centre stays one radius short of the face at z = 1.
        EXPECT_LT(player.transform().position().z, 1.0f - cc.radius() + 0.01f);
        // The walk asks for 0.1 / 0.02 = 5 m/s, so a forward speed under 0.5 also shows that the
        // step blocked it.
        EXPECT_TRUE(HasFlag(cc.collisionFlags(), CollisionFlags::Sides) || cc.velocity().z < 0.5f);
    }
    EXPECT_TRUE(cc.isGrounded());
}

INSTANTIATE_TEST_SUITE_P(Heights, CharacterControllerSteps,
                         testing::Values(StepCase{0.25f, true}, StepCase{0.4f, false}), [](const auto& info) {
                             // Test names may hold no decimal point, so the height is given in
                             // whole centimetres: 0.25 becomes Step25cm.
                             return "Step" + std::to_string(static_cast<int>(info.param.height * 100)) + "cm";
                         });

TEST(CharacterController, SlidesAlongAWallAndReportsTheHit) {
    World world;
    MakeBlock(world, "Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    GameObject& wall = MakeBlock(world, "Wall", Vector3(1.5f, 1, 0), Vector3(1, 2, 20));  // face at x = 1
    GameObject& player = MakePlayer(world);
    auto& log = player.AddComponent<HitLog>();
    auto& cc = *player.GetComponent<CharacterController>();
    world.Step(kFrame);
    Walk(world, cc, Vector3(0.1f, 0, 0.1f), 10);
    Vector3 p = player.transform().position();
    // Ten frames ask for 1 m in x, but the wall must hold the centre one radius away from its
    // face, while most of the 1 m in z is kept.
    EXPECT_LE(p.x, 1.0f - cc.radius() + 0.005f);
    EXPECT_GT(p.z, 0.8f);  // kept moving along the wall
    EXPECT_GT(log.controllerHits, 0);
    (void)wall;
}

struct SlopeCase {
    float degrees;
    bool slides;
};

class CharacterControllerSlopes : public testing::TestWithParam<SlopeCase> {};

TEST_P(CharacterControllerSlopes, StandsOnWalkableSlopesAndSlidesOffSteepOnes) {
    World world;
    float a = GetParam().degrees;
    Quaternion tilt = AngleAxis(a, Vector3(1, 0, 0));
    MakeBlock(world, "Slope", Vector3(0.0f), Vector3(20, 1, 40), tilt);
    Vector3 normal = tilt * Vector3(0, 1, 0);
    GameObject& player = world.CreateGameObject("Player");
    auto& cc = player.AddComponent<CharacterController>();
    cc.slopeLimit = 45.0f;
    // The block is centred on the origin and 1 m thick, so its upper face lies 0.5 m along the
    // tilted normal.
    Vector3 surface = tilt * Vector3(0, 0.5f, 0);
    Vector3 bottomSphere = surface + normal * (cc.radius() + cc.skinWidth + 0.005f);
    // Places the capsule by its lower sphere, which is what touches a slope. The sphere's centre
    // is 1 m minus the radius below the capsule's centre, and 5 mm of extra clearance avoids
    // starting in contact.
    player.transform().SetPosition(bottomSphere + Vector3(0, 1.0f - cc.radius(), 0));
    world.Step(kFrame);
    Vector3 start = player.transform().position();
    float fall = 0.0f;
    for (int i = 0; i < 60; ++i) {
        // Measuring starts after ten frames, so the small drop onto the surface does not count as
        // sliding.
        if (i == 10) start = player.transform().position();  // settled into its skin
        fall += -9.81f * kFrame;
        cc.Move(Vector3(0, fall * kFrame, 0));
        // On a walkable slope landing ends the fall, as a game would do it. On the steep one the
        // fall speed keeps building, so the capsule is driven down the slope.
        if (cc.isGrounded() && !GetParam().slides) fall = 0.0f;
        world.Step(kFrame);
    }
    float slid = Distance(player.transform().position(), start);
    if (GetParam().slides)
        EXPECT_GT(slid, 0.3f);
    else
        EXPECT_LT(slid, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Angles, CharacterControllerSlopes,
                         testing::Values(SlopeCase{40.0f, false}, SlopeCase{50.0f, true}),
                         [](const auto& info) {
                             return "Slope" + std::to_string(static_cast<int>(info.param.degrees)) +
                                    "Degrees";
                         });

TEST(CharacterController, EnteringAStaticTriggerRaisesEnterOnBoth) {
    World world;
    MakeBlock(world, "Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    GameObject& zone = MakeBlock(world, "Zone", Vector3(0, 1, 2), Vector3(2, 2, 1));
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto& zoneLog = zone.AddComponent<HitLog>();
    GameObject& player = MakePlayer(world);
    auto& playerLog = player.AddComponent<HitLog>();
    auto& cc = *player.GetComponent<CharacterController>();
    world.Step(kFrame);
    // 2 m forward ends near the middle of the zone, which spans z from 1.5 to 2.5. It is entered
    // once and not left.
    Walk(world, cc, Vector3(0, 0, 0.1f), 20);
    EXPECT_EQ(zoneLog.triggerEnters, 1);
    EXPECT_EQ(playerLog.triggerEnters, 1);
    EXPECT_GT(player.transform().position().z, 1.9f);  // triggers do not block
}

TEST(CharacterController, GroundedVelocityAndTeleportByTransform) {
    World world;
    MakeBlock(world, "Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    GameObject& player = MakePlayer(world, Vector3(0, 2, 0));
    auto& cc = *player.GetComponent<CharacterController>();
    world.Step(kFrame);
    // Starts 2 m up, so a 1 cm move finds no floor. At 0.1 m per move the loop then needs about 20
    // moves; its limit of 100 keeps a failure from hanging the test.
    cc.Move(Vector3(0, -0.01f, 0));
    EXPECT_FALSE(cc.isGrounded());
    for (int i = 0; i < 100 && !cc.isGrounded(); ++i)
        cc.Move(Vector3(0, -0.1f, 0));
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(player.transform().position().y, 1.0f + cc.skinWidth, 0.03f);

    world.Step(kFrame);
    cc.Move(Vector3(0.05f, 0, 0));
    // Velocity is the distance moved over the frame time: 0.05 / 0.02 = 2.5 m/s.
    EXPECT_NEAR(cc.velocity().x, 0.05f / world.deltaTime(), 0.1f);

    player.transform().SetPosition(Vector3(5, 1.0f + cc.skinWidth, 5));
    // No step is taken after the transform was written, so Move has to start from the new position
    // itself and not from where the controller last was.
    cc.Move(Vector3(0, -0.01f, 0));
    EXPECT_NEAR(player.transform().position().x, 5.0f, 1e-4f);
    EXPECT_TRUE(cc.isGrounded());

    EXPECT_TRUE(cc.SimpleMove(Vector3(1, 0, 0)));
}

}  // namespace
