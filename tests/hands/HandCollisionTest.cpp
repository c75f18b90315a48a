/*
 * Checks when HandCollision switches a hand model's solid colliders on and off. Each parameter
 * case builds a HandScene with one solid and one trigger collider, feeds grip and trigger values
 * through the input bridge and lets game time pass. It then sets a held object or a recent drop
 * and steps one more frame before reading the colliders. A separate test covers the component
 * while it is switched off and after it loses its controller.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/physics/SphereCollider.h"
#include "hands/HandCollision.h"
#include "hands/HandControllerFixture.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using handtest::HandScene;
using handtest::kFrame;

struct CollisionCase {
    // GoogleTest finds this by argument-dependent lookup and prints the case name on failure
    // instead of the struct's raw bytes.
    friend void PrintTo(const CollisionCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    float grip;
    float trigger;  // 0 points the index (no touch support), 1 curls it
    bool holding;
    float droppedSecondsAgo;  // negative: never dropped since start
    bool onPoint = true;
    bool onFist = true;
    bool allPoses = false;
    bool duringGrab = false;
    // The scene's constructor has already stepped one frame, so the clock reads slightly more than
    // this at the check.
    float startAfter = 1.0f;  // seconds of game time before the check
    bool expectOn = false;
};

class HandCollisionPoses : public ::testing::TestWithParam<CollisionCase> {};

TEST_P(HandCollisionPoses, SwitchTheCollidersByPose) {
    const CollisionCase& c = GetParam();
    HandCollision* collision = nullptr;
    engine::SphereCollider* solid = nullptr;
    engine::SphereCollider* trigger = nullptr;
    // The lambda runs inside the scene's constructor, so it has to work through s: the variable
    // scene is still being built at that point.
    HandScene scene(HandPoserType::HandPoser, [&](HandScene& s) {
        solid = &s.model->root->AddComponent<engine::SphereCollider>();
        trigger = &s.model->root->AddComponent<engine::SphereCollider>();
        trigger->SetIsTrigger(true);
        collision = &s.handObject->AddComponent<HandCollision>();
        collision->HandControl = s.hand;
        collision->HandGrabber = s.grabber;
        collision->EnableCollisionOnPoint = c.onPoint;
        collision->EnableCollisionOnFist = c.onFist;
        collision->EnableCollisionOnAllPoses = c.allPoses;
        collision->EnableCollisionDuringGrab = c.duringGrab;
    });
    scene.bridge->RightGrip = c.grip;
    scene.bridge->RightTrigger = c.trigger;
    scene.Run(c.startAfter);
    // The hold and the drop are set after the run, so their effect has to show within the single
    // step below. The drop time counts back from the current clock: at 1 s, a value of 0.45 gives
    // a drop at 0.55 s.
    if (c.holding) scene.grabber->HeldGrabbable = &scene.MakeGrabbable("Held", HandPoseType::None);
    if (c.droppedSecondsAgo >= 0.0f) scene.grabber->LastDropTime = scene.world.time() - c.droppedSecondsAgo;
    scene.world.Step(kFrame);
    EXPECT_EQ(solid->enabled(), c.expectOn);
    EXPECT_TRUE(trigger->enabled());  // triggers are left alone
}

CollisionCase Case(std::string name, float grip, float trigger, bool expectOn) {
    CollisionCase c;
    c.name = std::move(name);
    c.grip = grip;
    c.trigger = trigger;
    c.holding = false;
    c.droppedSecondsAgo = -1.0f;
    c.expectOn = expectOn;
    return c;
}

// The case is taken by value, so the change is made to a copy. The lambdas below convert to the
// plain function pointer because they capture nothing.
CollisionCase With(CollisionCase c, void (*change)(CollisionCase&)) {
    change(c);
    return c;
}

// The drop cases lie on both sides of half a second. HoldingIsOff uses a full fist, which is on
// with an empty hand, so the held object is what turns it off.
INSTANTIATE_TEST_SUITE_P(
    Poses, HandCollisionPoses,
    ::testing::Values(
        Case("OpenHandIsOff", 0.0f, 0.5f, false), Case("FistIsOn", 1.0f, 1.0f, true),
        Case("PointingIsOn", 1.0f, 0.0f, true), Case("HalfFistIsOff", 0.85f, 1.0f, false),
        With(Case("PointingSwitchedOffIsOff", 1.0f, 0.0f, false),
             [](CollisionCase& c) { c.onPoint = false; }),
        With(Case("FistSwitchedOffIsOff", 1.0f, 1.0f, false), [](CollisionCase& c) { c.onFist = false; }),
        With(Case("AllPosesIsOn", 0.0f, 0.5f, true), [](CollisionCase& c) { c.allPoses = true; }),
        With(Case("HoldingIsOff", 1.0f, 1.0f, false), [](CollisionCase& c) { c.holding = true; }),
        With(Case("HoldingDuringGrabIsOn", 0.0f, 0.5f, true),
             [](CollisionCase& c) {
                 // This hand is open, which is off by pose alone, so the expected result has to
                 // come from the during-grab switch.
                 c.holding = true;
                 c.duringGrab = true;
             }),
        With(Case("FistJustAfterADropIsOff", 1.0f, 1.0f, false),
             [](CollisionCase& c) { c.droppedSecondsAgo = 0.45f; }),
        With(Case("FistLongAfterADropIsOn", 1.0f, 1.0f, true),
             [](CollisionCase& c) { c.droppedSecondsAgo = 0.55f; }),
        With(Case("FistJustAfterStartIsOff", 1.0f, 1.0f, false),
             [](CollisionCase& c) { c.startAfter = 0.3f; })),
    testsupport::CaseName());

TEST(HandCollision, SwitchedOffItLeavesTheColliders) {
    HandCollision* collision = nullptr;
    engine::SphereCollider* solid = nullptr;
    HandScene scene(HandPoserType::HandPoser, [&](HandScene& s) {
        solid = &s.model->root->AddComponent<engine::SphereCollider>();
        collision = &s.handObject->AddComponent<HandCollision>();
        collision->HandControl = s.hand;
        collision->EnableHandCollision = false;
    });
    scene.Run(1.0f);
    EXPECT_TRUE(solid->enabled());
    EXPECT_EQ(collision->GripAmount(), 0.0f);

    // Without a controller the amounts read 0 and no pose turns the colliders on.
    collision->EnableHandCollision = true;
    // Dropping the controller must not leave the colliders as they were: the enabled component
    // treats the missing input as an open hand.
    collision->HandControl.reset();
    scene.world.Step(kFrame);
    EXPECT_FALSE(solid->enabled());
    EXPECT_FALSE(collision->MakingFist());
}

}  // namespace
}  // namespace Torvik
