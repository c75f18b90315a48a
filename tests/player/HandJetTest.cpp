/*
 * Drives a jet held in the right hand of a simulated player rig and checks its thrust, sound,
 * flame, haptic pulses and hold on gravity. JetScene builds the rig with the tool under the hand;
 * a test then calls Hold, writes trigger values to the input bridge, steps frames and reads the
 * result. A character controller body is checked by the distance it covers, a rigidbody by the
 * force and the speed it gains. Hold has to come before the trigger is pulled, because the jet
 * acts on the input of the hand that holds it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "player/HandJet.h"
#include "player/MovementToolScene.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using engine::Vector3;
using testing_support::Body;
using testing_support::ExpectNear;
using testing_support::kFrame;
using testing_support::RigOptions;
using testing_support::ToolScene;

// The rig a metre up with gravity, and a jet pointing along +x with its sound and flame in the
// right hand (without a collider, so the body never bumps into it).
struct JetScene : ToolScene {
    engine::GameObject* tool = nullptr;
    Grabbable* grabbable = nullptr;
    HandJet* jet = nullptr;
    engine::AudioSource* sound = nullptr;
    engine::ParticleSystem* flame = nullptr;

    // The body type picks between movement by distance and movement by force; holdGravity becomes
    // the jet's DisableGravityWhileHeld.
    explicit JetScene(Body body = Body::ControllerWithLocomotion, bool holdGravity = true)
        : ToolScene(RigOptions{.body = body, .gravity = true, .rootPosition = Vector3(0.0f, 1.0f, 0.0f)}) {
        player->MoveCharacterWithCamera = false;
        world.Build([&] {
            tool = &world.CreateGameObject("Jet", &right->transform());
            // A quarter turn about y points the tool's forward axis along +x, so thrust shows up
            // in x and stays apart from the pull of gravity in y.
            tool->transform().SetLocalRotation(engine::Euler(0.0f, 90.0f, 0.0f));
            grabbable = &tool->AddComponent<Grabbable>();
            grabbable->GrabPhysics = GrabPhysics::None;
            sound = &tool->AddComponent<engine::AudioSource>();
            sound->clip = engine::AudioClip::Create("jet", 1.0f);
            // Neither the sound nor the flame may start by itself, since the tests read isPlaying
            // as the sign that the jet started them.
            sound->playOnAwake = false;
            sound->loop = true;
            flame =
                &world.CreateGameObject("Flame", &tool->transform()).AddComponent<engine::ParticleSystem>();
            flame->Stop();
            jet = &tool->AddComponent<HandJet>();
            jet->JetFX = flame;
            jet->DisableGravityWhileHeld = holdGravity;
        });
        Frames(2);  // the capsule takes the head's height from the second frame on
    }
    // The grip is pressed first because a grabber with an open grip lets go again, which is how
    // the gravity test releases the jet. Pulses sent by the grab itself are thrown away, so later
    // counts hold only those of the thrust.
    void Hold() {
        bridge->RightGrip = 1.0f;
        right->GrabGrabbable(grabbable);
        TakePulses();
    }
    Vector3 position() const { return root->transform().position(); }
};

struct ThrustCase {
    const char* name;
    float trigger;
    bool thrusts;
};

class HandJetThrust : public ::testing::TestWithParam<ThrustCase> {};

// The expected distance is frames times 10 units per second times kFrame times the trigger: at
// 0.26 over five frames that is 13 * kFrame, and at 0.25 it is zero.
TEST_P(HandJetThrust, OnlyATriggerBeyondAQuarterThrustsInProportion) {
    const ThrustCase& c = GetParam();
    JetScene scene;
    scene.Hold();
    scene.Frames(1);
    int announced = 0;
    SmoothLocomotion::OnBeforeMove.AddListener([&] { ++announced; });
    scene.bridge->RightTrigger = c.trigger;
    const Vector3 start = scene.position();
    scene.Frames(5);
    EXPECT_NEAR(scene.position().x - start.x, c.thrusts ? 5.0f * 10.0f * kFrame * c.trigger : 0.0f, 1e-3f);
    EXPECT_EQ(scene.sound->isPlaying(), c.thrusts);
    EXPECT_EQ(scene.flame->isPlaying(), c.thrusts);
    // Only a lower bound, so moves announced by something other than the jet do no harm; for the
    // resting cases it demands nothing.
    EXPECT_GE(announced, c.thrusts ? 5 : 0) << "moved through smooth locomotion";
    const auto pulses = scene.TakePulses();
    // One pulse for each thrusting frame, with the same strength and length however far the
    // trigger is pulled.
    EXPECT_EQ(pulses.size(), c.thrusts ? 5u : 0u);
    for (const auto& pulse : pulses) {
        EXPECT_EQ(pulse.hand, ControllerHand::Right);
        EXPECT_FLOAT_EQ(pulse.amplitude, 0.5f);
        EXPECT_FLOAT_EQ(pulse.duration, 0.2f);
    }
}

// The pair 0.25 and 0.26 fixes the threshold as strictly greater than a quarter.
INSTANTIATE_TEST_SUITE_P(HandJet, HandJetThrust,
                         ::testing::Values(ThrustCase{"at a quarter", 0.25f, false},
                                           ThrustCase{"just beyond", 0.26f, true},
                                           ThrustCase{"full", 1.0f, true},
                                           ThrustCase{"resting", 0.0f, false}),
                         testsupport::CaseName());

TEST(HandJet, WithoutSoundOrFlameItStillThrusts) {
    JetScene scene;
    // Both are destroyed after the jet was built with them and before it is held, so the jet has
    // to cope with partners that vanish, not just with ones that were never set.
    engine::World::Current().Destroy(scene.sound);
    engine::World::Current().Destroy(&scene.flame->gameObject());
    scene.Frames(1);
    scene.Hold();
    scene.bridge->RightTrigger = 1.0f;
    const Vector3 start = scene.position();
    scene.Frames(3);
    EXPECT_NEAR(scene.position().x - start.x, 3.0f * 10.0f * kFrame, 1e-3f);
    // Letting go runs one more frame without the sound and flame; it only has to get through,
    // nothing is compared.
    scene.bridge->RightTrigger = 0.0f;
    scene.Frames(1);
}

TEST(HandJet, LettingTheTriggerGoStopsTheSoundAndFlame) {
    JetScene scene;
    scene.Hold();
    scene.bridge->RightTrigger = 1.0f;
    scene.Frames(3);
    // Without this the checks below would also pass for a jet that had never started.
    ASSERT_TRUE(scene.sound->isPlaying());
    scene.bridge->RightTrigger = 0.0f;
    // The test writes the bridge's fields itself, so it sets the release flag along with the new
    // trigger value.
    scene.bridge->RightTriggerUp = true;
    scene.Frames(1);
    EXPECT_FALSE(scene.sound->isPlaying());
    EXPECT_FALSE(scene.flame->isPlaying());
}

struct GravityCase {
    const char* name;
    bool disableWhileHeld;
    // The three checkpoints in the order the test reaches them: held with the trigger resting,
    // thrusting, and after both trigger and grip are let go.
    bool offHeldResting, offThrusting, offAfterRelease;
};

class HandJetGravity : public ::testing::TestWithParam<GravityCase> {};

// With disableWhileHeld false, gravity stays on while the jet is merely held, goes off with the
// trigger at 1 and returns on release. With it true, gravity is already off at the first
// checkpoint.
TEST_P(HandJetGravity, IsOffWhileHeldOrWhileThrusting) {
    const GravityCase& c = GetParam();
    JetScene scene(Body::ControllerWithLocomotion, c.disableWhileHeld);
    scene.Hold();
    scene.Frames(2);
    EXPECT_EQ(!scene.gravity->GravityEnabled, c.offHeldResting) << "held, trigger resting";
    scene.bridge->RightTrigger = 1.0f;
    scene.Frames(2);
    EXPECT_EQ(!scene.gravity->GravityEnabled, c.offThrusting) << "thrusting";
    scene.bridge->RightTrigger = 0.0f;
    scene.bridge->RightGrip = 0.0f;
    scene.Frames(2);
    EXPECT_EQ(!scene.gravity->GravityEnabled, c.offAfterRelease) << "released";
}

INSTANTIATE_TEST_SUITE_P(HandJet, HandJetGravity,
                         ::testing::Values(GravityCase{"off while held", true, true, true, false},
                                           GravityCase{"off while thrusting", false, false, true, false}),
                         testsupport::CaseName());

TEST(HandJet, PushesARigidBodyPlayerWithAForceEachPhysicsStep) {
    JetScene scene(Body::RigidbodyWithLocomotion);
    auto* body = scene.root->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // Drag would eat into the speed gained and break the straight force-over-mass sum below.
    body->SetDrag(0.0f);
    scene.locomotion->DisableMovement();  // no walking forces or drag changes
    scene.Hold();
    scene.bridge->RightTrigger = 0.5f;
    // Half a trigger gives half of the full force of 10, so 5 along +x. This frame also sets the
    // force before the starting speed is read.
    scene.Frames(1);
    ExpectNear(scene.jet->RigidbodyJetForce(), Vector3(5.0f, 0.0f, 0.0f));
    const float before = body->velocity().x;
    scene.Frames(10);
    // 5 N on the body's mass, for ten steps.
    EXPECT_NEAR(body->velocity().x - before, 5.0f / body->mass() * 10.0f * kFrame, 1e-3f);
    scene.bridge->RightTrigger = 0.0f;
    // The force must drop to zero within a frame of release, or the body would go on accelerating.
    scene.Frames(1);
    ExpectNear(scene.jet->RigidbodyJetForce(), Vector3(0.0f));
}

// Uses the plain ToolScene because JetScene creates its jet in the constructor, while the root
// still has its player tag. Here the tag is removed first, so the jet finds no player when it
// starts.
TEST(HandJet, WithoutAPlayerItLogsSoAndThrustsNothing) {
    ToolScene scene;
    scene.root->SetTag("Untagged");
    HandJet* jet = nullptr;
    Grabbable* grabbable = nullptr;
    scene.world.Build([&] {
        engine::GameObject& tool = scene.world.CreateGameObject("Jet");
        tool.AddComponent<engine::BoxCollider>();
        grabbable = &tool.AddComponent<Grabbable>();
        grabbable->GrabPhysics = GrabPhysics::None;
        jet = &tool.AddComponent<HandJet>();
    });
    scene.Frames(1);
    EXPECT_TRUE(scene.world.log().Contains("No player object found."));
    scene.bridge->RightGrip = 1.0f;
    scene.right->GrabGrabbable(grabbable);
    scene.bridge->RightTrigger = 1.0f;
    const Vector3 start = scene.root->transform().position();
    scene.Frames(3);
    ExpectNear(scene.root->transform().position(), start);
    // A rig without a gravity component passes as well; where there is one, the jet must not have
    // switched it off.
    EXPECT_TRUE(scene.gravity == nullptr || scene.gravity->GravityEnabled);
}

}  // namespace
}  // namespace Torvik
