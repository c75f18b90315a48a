/*
 * Moves a body over a flat floor and checks when IKFootSolver lifts a foot, how high it rises and
 * where it comes down. FootScene builds the floor, the body and its feet, then runs one frame so
 * the feet are planted before a test begins. Tests shift the body in a single jump and step the
 * world, so the solver meets the whole displacement at once. A foot's transform follows the
 * solver's state one frame later, so checks of a landing position need one more step than checks
 * of IsMoving.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "hands/HandTestSupport.h"
#include "hands/IKFootSolver.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using engine::Vector3;
using handtest::ExpectNear;
using handtest::kFrame;

constexpr int kGroundLayer = 8;
constexpr float kFootHeight = 0.1f;  // footYPosOffset

// A body standing 1 m above a flat floor (top at y = 0) with one foot, or two, below it.
struct FootScene {
    engine::World world;
    engine::GameObject& body = world.CreateGameObject("Body");
    IKFootSolver* right = nullptr;
    IKFootSolver* left = nullptr;

    explicit FootScene(float bodyYaw = 0.0f, bool twoFeet = false, bool floor = true) {
        if (floor) {
            auto& ground = world.CreateGameObject("Floor");
            ground.SetLayer(kGroundLayer);
            ground.transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
            ground.AddComponent<engine::BoxCollider>().SetSize(Vector3(20.0f, 1.0f, 20.0f));
        }
        body.transform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));
        // The body gets its place and heading before the feet are attached, so they are planted
        // from its final pose.
        body.transform().SetRotation(engine::Euler(0.0f, bodyYaw, 0.0f));
        world.Build([&] {
            right = &MakeFoot("RightFoot", 0.1f);
            if (twoFeet) {
                left = &MakeFoot("LeftFoot", -0.1f);
                // The feet are linked inside the build, before the first frame, so neither steps
                // without knowing of the other. With one foot both links stay null.
                left->otherFoot = right;
                right->otherFoot = left;
            }
        });
        world.Step(kFrame);
    }

    IKFootSolver& MakeFoot(const char* name, float spacing) {
        auto& go = world.CreateGameObject(name, &body.transform());
        // With the body at 1 m, a local height of -1 puts the foot object at floor level, shifted
        // sideways by the spacing.
        go.transform().SetLocalPosition(Vector3(spacing, -1.0f, 0.0f));
        auto& foot = go.AddComponent<IKFootSolver>();
        foot.body = &body.transform();
        // This is a bit mask and not a layer number: layer 8 becomes 256, which matches the floor
        // made on that layer.
        foot.terrainLayer = 1 << kGroundLayer;
        return foot;
    }

    void MoveBody(const Vector3& localOffset) {
        engine::Transform& t = body.transform();
        // The offset is turned into the world by the body's rotation, so with a yaw of 90 degrees
        // a forward move runs along the world's x axis.
        t.SetPosition(t.position() + t.TransformDirection(localOffset));
    }

    // Steps until the foot has stepped and landed; returns the frames from lift-off to landing.
    int SettleFoot(float* highestLift = nullptr) {
        int frames = 0;
        for (int i = 0; i < 200; ++i) {
            world.Step(kFrame);
            // The foot's rest height is subtracted, so a planted foot counts as a lift of 0. The
            // value only grows, which means the caller has to initialise it.
            if (highestLift)
                *highestLift = std::max(*highestLift, right->transform().position().y - kFootHeight);
            // Frames before lift-off are not counted. The frame in which IsMoving turns false is
            // the landing and counts too, so 15 moving frames and a landing make 16. A foot that
            // does not step gives 0 after 200 frames.
            if (right->IsMoving()) {
                ++frames;
            } else if (frames > 0) {
                ++frames;
                break;
            }
        }
        world.Step(kFrame);  // the foot is placed at the start of a frame
        return frames;
    }
};

TEST(IKFootSolver, ShortDriftKeepsTheFootPlanted) {
    FootScene scene;
    const Vector3 planted = scene.right->transform().position();
    // 0.15 m stays below the distance that sets off a step, while the step cases below move by
    // 0.25 m or more.
    scene.MoveBody(Vector3(0.0f, 0.0f, 0.15f));
    for (int i = 0; i < 10; ++i)
        scene.world.Step(kFrame);
    EXPECT_FALSE(scene.right->IsMoving());
    ExpectNear(scene.right->transform().position(), planted);
}

struct StepCase {
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
    std::string name;
    float bodyYaw;
    Vector3 localMove;  // in the body's frame
    bool forward;
    float overshoot;
};

class IKFootSolverSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(IKFootSolverSteps, LandsExactlyBeyondTheGroundPoint) {
    const StepCase& c = GetParam();
    FootScene scene(c.bodyYaw);
    scene.MoveBody(c.localMove);
    const engine::Transform& body = scene.body.transform();
    // The point on the floor under the foot's place beside the body: 0.1 m along the body's right,
    // then down by the body's height of 1 m.
    const Vector3 ground = body.position() + body.right() * 0.1f - Vector3(0.0f, 1.0f, 0.0f);
    // Normalising makes the overshoot a length in metres, whatever the distance moved. Forward by
    // 0.25 lands at z 0.25 + 0.2 = 0.45.
    const Vector3 travel = engine::Normalized(body.TransformDirection(c.localMove));
    float lift = 0.0f;
    scene.SettleFoot(&lift);
    EXPECT_EQ(scene.right->isMovingForward, c.forward);
    ExpectNear(scene.right->transform().position(),
               ground + travel * c.overshoot + Vector3(0.0f, kFootHeight, 0.0f));
}

// Moves along the body's forward axis, in either direction, expect the longer overshoot of 0.2,
// sideways ones 0.1. The turned rows fail if the direction is judged by world axes instead of the
// body's.
INSTANTIATE_TEST_SUITE_P(
    Directions, IKFootSolverSteps,
    ::testing::Values(StepCase{"Forward", 0.0f, Vector3(0.0f, 0.0f, 0.25f), true, 0.2f},
                      StepCase{"Backward", 0.0f, Vector3(0.0f, 0.0f, -0.25f), true, 0.2f},
                      StepCase{"Sideways", 0.0f, Vector3(0.25f, 0.0f, 0.0f), false, 0.1f},
                      StepCase{"TurnedBodyForward", 90.0f, Vector3(0.0f, 0.0f, 0.25f), true, 0.2f},
                      StepCase{"TurnedBodySideways", 90.0f, Vector3(-0.25f, 0.0f, 0.0f), false, 0.1f},
                      StepCase{"SixtyDegreesTurnedBodyForward", 60.0f, Vector3(0.0f, 0.0f, 0.3f), true,
                               0.2f}),
    testsupport::CaseName());

TEST(IKFootSolver, AStepLastsAQuarterSecondAndLiftsAtItsMiddle) {
    FootScene scene;
    scene.MoveBody(Vector3(0.0f, 0.0f, 0.25f));
    float lift = 0.0f;
    const int frames = scene.SettleFoot(&lift);
    EXPECT_EQ(frames, 16);  // 0.25 s at 64 frames a second
    // Half of 16 frames is a whole number, so a frame falls exactly on the middle of the step and
    // the highest sample is the full lift.
    EXPECT_NEAR(lift, 0.3f, 1e-4f);
}

TEST(IKFootSolver, OnlyOneFootOfAPairStepsAtATime) {
    FootScene scene(0.0f, /*twoFeet=*/true);
    scene.MoveBody(Vector3(0.0f, 0.0f, 0.3f));
    bool rightStepped = false, leftStepped = false;
    for (int i = 0; i < 80; ++i) {
        scene.world.Step(kFrame);
        // Tested in each frame, since an overlap of a single frame would already break the rule.
        // The two flags below collect whether each foot stepped at some time, so a pair that
        // stands still cannot pass.
        EXPECT_FALSE(scene.right->IsMoving() && scene.left->IsMoving()) << "frame " << i;
        rightStepped |= scene.right->IsMoving();
        leftStepped |= scene.left->IsMoving();
    }
    EXPECT_TRUE(rightStepped);
    EXPECT_TRUE(leftStepped);
}

TEST(IKFootSolver, NoGroundWithinReachKeepsTheFeet) {
    {
        FootScene scene(0.0f, false, /*floor=*/false);
        const Vector3 planted = scene.right->transform().position();
        // A jump of 1 m is far beyond the step distance, so the missing floor is what holds the
        // foot back.
        scene.MoveBody(Vector3(0.0f, 0.0f, 1.0f));
        for (int i = 0; i < 20; ++i)
            scene.world.Step(kFrame);
        EXPECT_FALSE(scene.right->IsMoving());
        ExpectNear(scene.right->transform().position(), planted);
    }
    // Ground farther below than the ray reaches is no ground either.
    FootScene high;
    const Vector3 start = high.right->transform().position();
    // The floor is now 1.6 m below the body instead of 1 m. The forward metre would set off a step
    // if the ray still reached it.
    high.body.transform().SetPosition(Vector3(0.0f, 1.6f, 1.0f));
    for (int i = 0; i < 20; ++i)
        high.world.Step(kFrame);
    EXPECT_FALSE(high.right->IsMoving());
    ExpectNear(high.right->transform().position(), start);
}

TEST(IKFootSolver, SpeedOfZeroOrLessLandsAtOnceWithOneWarning) {
    for (float speed : {0.0f, -2.0f}) {
        SCOPED_TRACE(speed);
        FootScene scene;
        scene.right->speed = speed;
        scene.MoveBody(Vector3(0.0f, 0.0f, 0.25f));
        scene.world.Step(kFrame);
        // One frame is enough to start and finish the step; the next one moves the transform to
        // the landing point.
        EXPECT_FALSE(scene.right->IsMoving());
        scene.world.Step(kFrame);
        ExpectNear(scene.right->transform().position(), Vector3(0.1f, kFootHeight, 0.45f));
        scene.MoveBody(Vector3(0.0f, 0.0f, 0.45f));
        scene.world.Step(kFrame);
        scene.world.Step(kFrame);
        // The body now stands at 0.25 + 0.45 = 0.7, and the overshoot of 0.2 brings the foot to
        // 0.9.
        ExpectNear(scene.right->transform().position(), Vector3(0.1f, kFootHeight, 0.9f));
        // Two steps were taken at this speed, yet the warning is logged once.
        EXPECT_EQ(scene.world.log().Count("has a speed of 0 or less"), 1);
    }
}

}  // namespace
}  // namespace Torvik
