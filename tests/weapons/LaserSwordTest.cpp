/*
 * Checks a LaserSword's blade: growing and retracting with the trigger or the B button, stopping
 * at obstacles, and reporting missing partners. SwordRange builds the sword, hand and controllers;
 * the tests set inputs on the scene's bridge and step frames, and then read the blade's local Y
 * scale as its length. Input counts only while the sword is held, so most tests call Hold first.
 * The cut tests also read the sparks, the hum's pitch and the haptic pulses, which change together
 * with the blade's contact.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/Debug.h"
#include "engine/render/ParticleSystem.h"
#include "support/CaseNames.h"
#include "weapons/LaserSword.h"
#include "weapons/WeaponTestScene.h"

namespace Torvik {
namespace {

using namespace weapon_test;

// A sword at the origin whose blade points up, held in the right hand, with sparks under a holder
// of their own and a hum. The sword stays where it is (its grabbable does not follow the hand).
struct SwordRange {
    // Comes first because the controllers and the hand are created from it.
    GrabScene scene;
    Controllers controllers{scene.world};
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 0, 0));
    LaserSword* swordPtr = nullptr;
    engine::Transform* blade = nullptr;
    engine::ParticleSystem* sparks = nullptr;
    engine::AudioSource* hum = nullptr;

    // Without sparks the sword has no CollisionParticle, which the cut tests use to turn the whole
    // obstacle reaction off.
    explicit SwordRange(bool withSparks = true) {
        scene.world.Build([&] {
            engine::GameObject& go = scene.world.CreateGameObject("Sword");
            go.AddComponent<Grabbable>().GrabPhysics = GrabPhysics::None;
            hum = &go.AddComponent<engine::AudioSource>();
            swordPtr = &go.AddComponent<LaserSword>();
            blade = &scene.world.CreateGameObject("Blade", &go.transform()).transform();
            // A Y scale of 0 is a fully retracted blade and 1 a fully grown one.
            blade->SetLocalScale(Vector3(1, 0, 1));
            engine::GameObject& ray = scene.world.CreateGameObject("RayStart", &go.transform());
            swordPtr->BladeTransform = blade;
            swordPtr->RaycastTransform = &ray.transform();
            swordPtr->CollisionAudio = hum;
            // A layer mask with only bit 0 set, so the blade is stopped by objects on layer 0
            // alone.
            swordPtr->LaserCollision = 1 << 0;
            if (withSparks) {
                engine::GameObject& holder = scene.world.CreateGameObject("SparkHolder");
                sparks = &scene.world.CreateGameObject("Sparks", &holder.transform())
                              .AddComponent<engine::ParticleSystem>();
                swordPtr->CollisionParticle = sparks;
            }
        });
        scene.Step();
    }

    LaserSword& sword() { return *swordPtr; }
    Grabbable& grabbable() { return *swordPtr->GetComponent<Grabbable>(); }
    void Hold() { scene.Hold(hand, grabbable()); }
    // Mimics a real press: the down flag lasts for one frame while the button itself stays held
    // for two. Tests need a single press to toggle the blade once.
    void PressB() {
        scene.bridge.BButton = true;
        scene.bridge.BButtonDown = true;
        scene.Step();
        scene.bridge.BButtonDown = false;
        scene.Step();
        scene.bridge.BButton = false;
    }
    float Length() const { return blade->localScale().y; }
};

struct TriggerCase {
    std::string name;
    float trigger;
    bool grows;
    friend void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }
};

// The parameter is the trigger value; the sword is built in the test body.
class LaserSwordTrigger : public ::testing::TestWithParam<TriggerCase> {};

// From 0, one frame at 10 per second gives 10/72, about 0.139. Letting go of the trigger shrinks
// the blade again, and it is switched off once retracted.
TEST_P(LaserSwordTrigger, GrowsTheBladeAtTenPerSecondAboveAFifth) {
    const TriggerCase& c = GetParam();
    SwordRange range;
    range.Hold();
    range.scene.Step();
    EXPECT_FALSE(range.blade->gameObject().activeSelf()) << "a retracted blade is switched off";

    range.scene.bridge.RightTrigger = c.trigger;
    range.scene.Step();
    EXPECT_EQ(range.sword().BladeEnabled, c.grows);
    if (!c.grows) {
        // Ten more frames make sure the blade is really off and not just slow to start.
        range.scene.Step(10);
        EXPECT_EQ(range.Length(), 0.0f);
        EXPECT_FALSE(range.blade->gameObject().activeSelf());
        return;
    }
    EXPECT_NEAR(range.Length(), 10.0f * kFrame, 1e-5f) << "one frame of growth";
    EXPECT_TRUE(range.blade->gameObject().activeSelf());
    range.scene.StepSeconds(0.5f);
    EXPECT_GT(range.Length(), 0.99f);

    range.scene.bridge.RightTrigger = 0.0f;
    range.scene.StepSeconds(0.6f);
    EXPECT_LT(range.Length(), 0.01f);
    EXPECT_FALSE(range.blade->gameObject().activeSelf());
}

// The two values sit on either side of the limit; exactly 0.2 still counts as off.
INSTANTIATE_TEST_SUITE_P(TriggerValues, LaserSwordTrigger,
                         ::testing::Values(TriggerCase{"at 0.2 off", 0.2f, false},
                                           TriggerCase{"at 0.21 on", 0.21f, true}),
                         testsupport::CaseName());

// The order of steps carries the proof: a press before the grab does nothing, the first press in
// the hand turns the blade on, and after a release and a new grab a single press turns it off,
// which only works if the toggle was kept.
TEST(LaserSwordToggle, TheRightBButtonTogglesTheBladeWhileHeldAndTheToggleOutlastsARelease) {
    SwordRange range(true);
    range.PressB();
    range.scene.StepSeconds(0.5f);
    EXPECT_EQ(range.Length(), 0.0f) << "B does nothing while the sword lies";

    range.Hold();
    range.PressB();
    range.scene.StepSeconds(0.5f);
    EXPECT_GT(range.Length(), 0.99f) << "on without the trigger";

    range.scene.Open(ControllerHand::Right);
    range.scene.StepSeconds(0.5f);
    EXPECT_GT(range.Length(), 0.99f) << "still on once let go";

    range.Hold();
    range.PressB();
    range.scene.StepSeconds(0.6f);
    EXPECT_LT(range.Length(), 0.01f);
}

struct CutCase {
    std::string name;
    bool sparks;
    friend void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }
};

class LaserSwordCut : public ::testing::TestWithParam<CutCase> {};

// The blade is tested against a wall 0.5 m above the sword. With sparks, contact sets the length,
// pitch, particles and haptics together; without them none of this happens and the blade simply
// grows.
TEST_P(LaserSwordCut, TheBladeStopsAtAnObstacleEvenWhileGrowingWithSparksAPulseAndAHigherPitch) {
    const CutCase& c = GetParam();
    SwordRange range(c.sparks);
    MakeWall(range.scene.world, "Wall", Vector3(0, 0.6f, 0), Vector3(1, 0.2f, 1));  // face at 0.5 m
    range.Hold();
    range.scene.Step();
    // The pulses are compared as a whole list later, so anything recorded while grabbing has to be
    // cleared first.
    range.scene.world.Service<engine::XRDevices>().ClearHapticImpulses();

    range.scene.bridge.RightTrigger = 1.0f;
    range.scene.Step();
    if (!c.sparks) {
        // With no particle set, the length is just one frame of growth, though the same wall is in
        // the way.
        EXPECT_NEAR(range.Length(), 10.0f * kFrame, 1e-5f) << "not cut";
        EXPECT_FALSE(range.sword().Colliding);
        EXPECT_EQ(range.hum->pitch, 1.0f);
        EXPECT_TRUE(Controllers::Pulses(range.scene.world, *range.controllers.right).empty());
        return;
    }
    // Growth alone would give only 0.139 by now, so the length comes from the distance to the wall
    // and not from the growth.
    EXPECT_NEAR(range.Length(), 0.5f, 1e-4f) << "cut at the wall on the first frame";
    EXPECT_TRUE(range.sword().Colliding);
    EXPECT_EQ(range.hum->pitch, 2.0f);
    EXPECT_TRUE(range.sparks->isPlaying());
    // The sword moves the parent of the sparks and not the sparks themselves. It goes to the point
    // of contact with its up axis along the surface normal, which points down from the wall's
    // underside.
    engine::Transform& holder = *range.sparks->transform().parent();
    ExpectNear(holder.position(), Vector3(0, 0.5f, 0), 1e-4f);
    ExpectNear(holder.up(), Vector3(0, -1, 0), 1e-4f);
    EXPECT_EQ(Controllers::Pulses(range.scene.world, *range.controllers.right), (std::vector<float>{0.1f}));

    range.scene.Step(10);
    EXPECT_NEAR(range.Length(), 0.5f, 1e-4f) << "held at the wall";

    range.scene.world.Destroy(range.scene.world.Find("Wall"));
    // Destroy takes effect at the end of the frame, so the first step may still meet the wall and
    // the second finds the way clear.
    range.scene.Step(2);
    EXPECT_FALSE(range.sword().Colliding);
    EXPECT_EQ(range.hum->pitch, 1.0f);
    EXPECT_TRUE(range.sparks->isPaused());
    EXPECT_GT(range.Length(), 0.5f) << "grows on";
}

INSTANTIATE_TEST_SUITE_P(Sparks, LaserSwordCut,
                         ::testing::Values(CutCase{"with sparks", true}, CutCase{"without sparks", false}),
                         testsupport::CaseName());

// The partners are removed after the scene's first step, and the blade then runs for ten frames.
// Each missing one must be reported once, not once per frame, and must not stop the others from
// being reported.
TEST(LaserSwordPartners, EachMissingPartnerIsOneErrorNamingTheSword) {
    SwordRange range;
    range.sword().BladeTransform = nullptr;
    range.sword().RaycastTransform = nullptr;
    range.sword().CollisionAudio = nullptr;
    range.Hold();
    range.scene.bridge.RightTrigger = 1.0f;
    range.scene.Step(10);

    auto& log = range.scene.world.log();
    EXPECT_EQ(log.Count("LaserSword on \"Sword\" has no BladeTransform"), 1);
    EXPECT_EQ(log.Count("LaserSword on \"Sword\" has no RaycastTransform"), 1);
    EXPECT_EQ(log.Count("LaserSword on \"Sword\" has no CollisionAudio"), 1);
}

}  // namespace
}  // namespace Torvik
