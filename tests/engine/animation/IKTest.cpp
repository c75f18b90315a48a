/*
 * Checks limb IK in two forms: goals that a script sets on the Animator during its IK pass, and
 * TwoBoneIKConstraint components that are evaluated directly or by a RigBuilder. The goal tests
 * compute a world-space target from the current bones, set it from the script's callback, step the
 * world and measure where the bones ended up. The constraint tests mostly use a bare three-joint
 * leg with no animator, so nothing puts its pose back between evaluations. The last ones put a rig
 * on an avatar, where the animator's rest pose and the rig have to run in the right order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RigBuilder.h"
#include "engine/animation/TwoBoneIKConstraint.h"

using namespace engine;
using B = HumanBodyBones;

namespace {

// Hands the callback the Animator on its own object. Goal weights return to zero before each pass,
// so the callback has to set its goals again in every step.
class IKScript : public Behaviour {
public:
    std::function<void(Animator&)> onIK;
    void OnAnimatorIK(int) override {
        if (onIK) onIK(*GetComponent<Animator>());
    }
};

struct Limb {
    AvatarIKGoal goal;
    B upper, lower, end;
};
// The order matters: tests use index 0 as the left arm and index 1 as the right arm.
constexpr Limb kLimbs[] = {
    {AvatarIKGoal::LeftHand, B::LeftUpperArm, B::LeftLowerArm, B::LeftHand},
    {AvatarIKGoal::RightHand, B::RightUpperArm, B::RightLowerArm, B::RightHand},
    {AvatarIKGoal::LeftFoot, B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot},
    {AvatarIKGoal::RightFoot, B::RightUpperLeg, B::RightLowerLeg, B::RightFoot},
};

struct IKGoalTest : ::testing::Test {
    World world;
    GameObject* avatar = nullptr;
    Animator* animator = nullptr;
    IKScript* script = nullptr;

    // The avatar is moved and turned so that mixing up world space and avatar space shows up in
    // the results.
    void SetUp() override { Make(Vector3(0.5f, 0, -1), Euler(0, 40, 0), 1.0f); }
    // Overwrites the three pointers without destroying what they pointed to, so a test that calls
    // it again must destroy the old avatar first.
    void Make(const Vector3& position, const Quaternion& rotation, float scale) {
        avatar = &world.CreateGameObject("Avatar");
        avatar->transform().SetPositionAndRotation(position, rotation);
        avatar->transform().SetLocalScale(Vec3::one * scale);
        animator = &avatar->AddComponent<Animator>();
        animator->avatar = HumanoidSkeleton::Build(*avatar, 1.65f);
        script = &avatar->AddComponent<IKScript>();
    }
    Transform& Bone(B bone) { return *animator->GetBoneTransform(bone); }
    // Measured between world positions, so the avatar's scale is included and the result is the
    // limb's real reach.
    float Length(const Limb& l) {
        return Distance(Bone(l.upper).position(), Bone(l.lower).position()) +
               Distance(Bone(l.lower).position(), Bone(l.end).position());
    }
    // A point at the given fraction of the limb's reach from its upper joint, in the avatar's frame.
    Vector3 PointInReach(const Limb& l, const Vector3& localDirection, float fraction) {
        // The direction is normalized, so only fraction sets the distance: 0.75 lies at three
        // quarters of the reach, and anything above 1 cannot be reached.
        return Bone(l.upper).position() +
               avatar->transform().TransformDirection(Normalized(localDirection)) * Length(l) * fraction;
    }
};

// Runs 2 scales, 4 limbs, 5 directions and 3 fractions, which makes 120 steps. The 0.99 case is
// nearly straight, where a small error in the bend angle is most likely to show.
TEST_F(IKGoalTest, GoalsWithinReachAreReachedWithinAMillimetre) {
    const Vector3 directions[] = {
        {0, -1, 0.3f}, {0, 0, 1}, {0.5f, -0.5f, 0.5f}, {-0.3f, 0.2f, 1}, {0, -1, -0.2f}};
    const float fractions[] = {0.4f, 0.75f, 0.99f};
    for (float scale : {1.0f, 1.2f}) {
        world.DestroyImmediate(avatar);
        Make(Vector3(0.5f, 0, -1), Euler(0, 40, 0), scale);
        for (const Limb& limb : kLimbs)
            for (const Vector3& dir : directions)
                for (float fraction : fractions) {
                    // Uses the bones as the previous round left them. That works because bending a
                    // limb does not move its upper joint or change its segment lengths.
                    Vector3 target = PointInReach(limb, dir, fraction);
                    Quaternion turn = Euler(20, -35, 10);
                    // Captures this round's locals by reference, so it is valid only until the
                    // round ends and is replaced before the next step.
                    script->onIK = [&](Animator& a) {
                        a.SetIKPosition(limb.goal, target);
                        a.SetIKRotation(limb.goal, turn);
                        a.SetIKPositionWeight(limb.goal, 1.0f);
                        a.SetIKRotationWeight(limb.goal, 1.0f);
                    };
                    world.Step(0.02f);
                    SCOPED_TRACE(std::string(HumanBoneName(limb.end)) + " fraction " +
                                 std::to_string(fraction) + " scale " + std::to_string(scale));
                    EXPECT_LT(Distance(Bone(limb.end).position(), target), 1e-3f);
                    EXPECT_LT(Angle(Bone(limb.end).rotation(), turn), 0.1f);
                }
    }
}

// The target is 2.5 limb lengths away. The end must stop one full length from the upper joint, and
// the middle and the end must both lie in the target's direction, which together mean a straight
// limb.
TEST_F(IKGoalTest, GoalOutOfReachGetsAStraightLimbPointingAtIt) {
    for (const Limb& limb : kLimbs) {
        SCOPED_TRACE(HumanBoneName(limb.end));
        float length = Length(limb);
        Vector3 target = PointInReach(limb, {0.2f, -0.4f, 1}, 2.5f);
        script->onIK = [&](Animator& a) {
            a.SetIKPosition(limb.goal, target);
            a.SetIKPositionWeight(limb.goal, 1.0f);
        };
        world.Step(0.02f);
        Vector3 upper = Bone(limb.upper).position();
        Vector3 end = Bone(limb.end).position();
        EXPECT_NEAR(Distance(upper, end), length, 1e-4f);
        EXPECT_LT(Angle(end - upper, target - upper), 0.05f);
        EXPECT_LT(Angle(Bone(limb.lower).position() - upper, target - upper), 0.05f);
    }
}

// At 0.6 of the reach the limb has to bend. With two equal segments of half the length, the middle
// joint would stand sqrt(0.25 - 0.09) = 0.4 lengths off the line.
TEST_F(IKGoalTest, KneesBendForwardsAndElbowsBackwards) {
    for (const Limb& limb : kLimbs) {
        SCOPED_TRACE(HumanBoneName(limb.end));
        bool isLeg = limb.goal == AvatarIKGoal::LeftFoot || limb.goal == AvatarIKGoal::RightFoot;
        Vector3 target = PointInReach(limb, {0, -1, 0}, 0.6f);
        script->onIK = [&](Animator& a) {
            a.SetIKPosition(limb.goal, target);
            a.SetIKPositionWeight(limb.goal, 1.0f);
        };
        world.Step(0.02f);
        Vector3 mid = avatar->transform().InverseTransformPoint(Bone(limb.lower).position());
        Vector3 upper = avatar->transform().InverseTransformPoint(Bone(limb.upper).position());
        // The sign flips for arms, so one comparison covers knees in front of the hip and elbows
        // behind the shoulder, measured along the avatar's own z axis.
        EXPECT_GT((mid.z - upper.z) * (isLeg ? 1.0f : -1.0f), 0.05f);
    }
}

// At weight 0.5 the hand must land halfway between its animated position and the target. Both
// points are within the arm's reach of the shoulder, so the midpoint is too. The hand must also
// keep its animated world rotation, although the arm above it has turned.
TEST_F(IKGoalTest, PartialPositionWeightBlendsFromTheAnimatedPose) {
    const Limb& limb = kLimbs[0];
    Vector3 animated = Bone(limb.end).position();
    Vector3 target = PointInReach(limb, {0, 0, 1}, 0.9f);
    Quaternion animatedRotation = Bone(limb.end).rotation();
    script->onIK = [&](Animator& a) {
        a.SetIKPosition(limb.goal, target);
        a.SetIKPositionWeight(limb.goal, 0.5f);
        a.SetIKRotation(limb.goal, Euler(0, 90, 0));  // rotation weight stays 0
    };
    world.Step(0.02f);
    EXPECT_LT(Distance(Bone(limb.end).position(), (animated + target) * 0.5f), 1e-3f);
    EXPECT_LT(Angle(Bone(limb.end).rotation(), animatedRotation), 0.1f);
}

// Turning the body carries the shoulder along, so the arm has to be solved after the look-at;
// solved before it, the hand would be swept off its target. The chest angle is checked to make
// sure the body really turned.
TEST_F(IKGoalTest, HandsStillReachTheirGoalsWhenTheBodyLooksAround) {
    Vector3 target = PointInReach(kLimbs[1], {0.3f, -0.2f, 1}, 0.8f);
    script->onIK = [&](Animator& a) {
        a.SetLookAtWeight(1.0f, 1.0f, 1.0f, 0.0f, 0.0f);
        a.SetLookAtPosition(avatar->transform().TransformPoint({-3, 1, 1}));
        a.SetIKPosition(AvatarIKGoal::RightHand, target);
        a.SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
    };
    world.Step(0.02f);
    EXPECT_GT(Angle(Bone(B::Chest).rotation(), avatar->transform().rotation()), 5.0f);
    EXPECT_LT(Distance(Bone(B::RightHand).position(), target), 1e-3f);
}

TEST_F(IKGoalTest, LookAtTurnsTheHeadAndWeightedEyes) {
    Transform& head = Bone(B::Head);
    Vector3 point = avatar->transform().TransformPoint({1.5f, 2.0f, 1.0f});
    // A bone's own axes need not match the direction it faces, so the skeleton supplies the
    // forward axis in the bone's frame.
    auto facing = [&](Transform& t) { return t.rotation() * animator->avatar.ForwardAxisInBone(B::Head); };

    script->onIK = [&](Animator& a) {
        a.SetLookAtPosition(point);
        a.SetLookAtWeight(1.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    };
    world.Step(0.02f);
    EXPECT_LT(Angle(facing(head), point - head.position()), 0.1f);
    Transform& eye = Bone(B::LeftEye);
    // Measured from the eye's own position, which differs from the head's, so the eye needs its
    // own aim and cannot just follow the head.
    EXPECT_LT(Angle(eye.rotation() * animator->avatar.ForwardAxisInBone(B::LeftEye), point - eye.position()),
              0.1f);

    // Clamp 0.5 allows at most 90 degrees; a point behind the head is not reached.
    Vector3 behind =
        head.position() - avatar->transform().forward() * 2.0f + avatar->transform().right() * 0.1f;
    // The point is about 177 degrees from straight ahead. The small offset to the right gives the
    // turn a definite side, which a point exactly behind would not.
    script->onIK = [&](Animator& a) {
        a.SetLookAtPosition(behind);
        a.SetLookAtWeight(1.0f);
    };
    world.Step(0.02f);
    EXPECT_NEAR(Angle(facing(head), avatar->transform().forward()), 90.0f, 0.5f);

    // Weight 0: the head keeps its animated pose.
    script->onIK = [&](Animator& a) {
        a.SetLookAtPosition(point);
        a.SetLookAtWeight(0.0f);
    };
    world.Step(0.02f);
    // The bones' rest rotations add nothing, so an unturned head has the avatar's world rotation.
    EXPECT_LT(Angle(head.rotation(), avatar->transform().rotation()), 1e-3f);
}

// Zero scale collapses the whole arm into one point, so its segments have no length and no
// direction. The goal cannot be reached; the test asks only that no NaN or infinity gets into the
// bones. The scale set here lasts through the step because the rest pose does not write scale.
TEST_F(IKGoalTest, ZeroScaledShoulderDoesNotBreakTheArm) {
    Bone(B::LeftShoulder).SetLocalScale(Vec3::zero);
    script->onIK = [&](Animator& a) {
        a.SetIKPosition(AvatarIKGoal::LeftHand, Vector3(0, 1, 1));
        a.SetIKPositionWeight(AvatarIKGoal::LeftHand, 1.0f);
        a.SetIKRotationWeight(AvatarIKGoal::LeftHand, 1.0f);
    };
    world.Step(0.02f);
    EXPECT_TRUE(IsFinite(Bone(B::LeftHand).position()));
    EXPECT_TRUE(IsFinite(Bone(B::LeftUpperArm).rotation()));
}

// ---- Two-bone constraints

struct IKConstraintTest : ::testing::Test {
    World world;
    GameObject* rig = nullptr;
    // The root, mid and tip transforms form a parent chain, so rotating one joint carries those
    // below it. The target and hint stand outside the rig and stay put while the leg moves.
    Transform* root = nullptr;
    Transform* mid = nullptr;
    Transform* tip = nullptr;
    Transform* target = nullptr;
    Transform* hint = nullptr;
    TwoBoneIKConstraint* constraint = nullptr;

    // A straight leg of 0.4 + 0.4 m hanging down from (0, 1, 0).
    void SetUp() override {
        rig = &world.CreateGameObject("Rig");
        root = &world.CreateGameObject("Thigh", &rig->transform()).transform();
        root->SetLocalPosition({0, 1, 0});
        mid = &world.CreateGameObject("Shin", root).transform();
        mid->SetLocalPosition({0, -0.4f, 0});
        tip = &world.CreateGameObject("Foot", mid).transform();
        tip->SetLocalPosition({0, -0.4f, 0});
        target = &world.CreateGameObject("FootTarget").transform();
        // This is sqrt(0.01 + 0.25 + 0.04) = 0.55 from the thigh, within the leg's reach of 0.8.
        target->SetPosition({0.1f, 0.5f, 0.2f});
        hint = &world.CreateGameObject("KneeHint").transform();
        hint->SetPosition({0, 0.8f, 1});
        // A child of the rig, so that a RigBuilder added to the rig finds the constraint.
        GameObject& holder = world.CreateGameObject("LegConstraint", &rig->transform());
        constraint = &holder.AddComponent<TwoBoneIKConstraint>();
        constraint->root = root;
        constraint->mid = mid;
        constraint->tip = tip;
        constraint->target = target;
        constraint->hint = hint;
    }
    // Which side of the root-tip line the mid joint is on, measured along the hint's direction.
    float MidTowardsHint() {
        // Removes the part along the root-tip line from both offsets and compares what is left.
        // The result is a cosine: 1 means the mid joint bends straight towards the hint, -1 away
        // from it. It means something only when the leg is bent, since on a straight leg the mid
        // joint has no offset to compare.
        Vector3 axis = Normalized(tip->position() - root->position());
        auto across = [&](const Vector3& p) {
            Vector3 v = p - root->position();
            return v - axis * Dot(v, axis);
        };
        return Dot(Normalized(across(mid->position())), Normalized(across(hint->position())));
    }
};

// All 12 combinations run on the same leg, each starting from the pose the last one left, so the
// result must not depend on the starting pose. The farthest target is 0.7 from the root, so each
// can be reached.
TEST_F(IKConstraintTest, FullWeightPutsTheTipOnTheTargetWithTheMidOnTheHintSide) {
    const Vector3 hints[] = {{0, 0.8f, 1}, {0, 0.8f, -1}, {1, 0.7f, 0}, {-1, 0.6f, 0.3f}};
    const Vector3 targets[] = {{0.1f, 0.5f, 0.2f}, {0, 1.0f, 0.6f}, {-0.2f, 0.4f, -0.3f}};
    for (const Vector3& h : hints)
        for (const Vector3& t : targets) {
            SCOPED_TRACE(testing::Message() << "hint " << h.x << "," << h.y << "," << h.z << " target " << t.x
                                            << "," << t.y << "," << t.z);
            hint->SetPosition(h);
            target->SetPositionAndRotation(t, Euler(10, 70, -5));
            constraint->Evaluate();
            EXPECT_LT(Distance(tip->position(), t), 1e-3f);
            // A cosine of 0.9 allows about 26 degrees between the bend and the hint's direction.
            EXPECT_GT(MidTowardsHint(), 0.9f);
            EXPECT_LT(Angle(tip->rotation(), target->rotation()), 0.1f);
            // The solver may only rotate joints; a changed thigh length would mean it had moved
            // the mid joint.
            EXPECT_NEAR(Distance(root->position(), mid->position()), 0.4f, 1e-5f);
        }
}

TEST_F(IKConstraintTest, ZeroWeightChangesNothing) {
    // Starts from a bent knee, so that resetting the joints would be noticed as well as solving
    // them.
    mid->SetLocalRotation(Euler(-20, 0, 0));
    Quaternion r = root->localRotation(), m = mid->localRotation(), t = tip->localRotation();
    constraint->weight = 0.0f;
    constraint->Evaluate();
    EXPECT_EQ(root->localRotation(), r);
    EXPECT_EQ(mid->localRotation(), m);
    EXPECT_EQ(tip->localRotation(), t);
}

// The tip starts sqrt(0.01 + 0.09 + 0.04) = 0.37 from the target. At half weight it must come
// below 0.30 but not arrive.
TEST_F(IKConstraintTest, PartialWeightBlendsBetweenPoseAndSolution) {
    float before = Distance(tip->position(), target->position());
    constraint->weight = 0.5f;
    constraint->Evaluate();
    float after = Distance(tip->position(), target->position());
    EXPECT_LT(after, before * 0.8f);
    EXPECT_GT(after, 0.01f);
}

TEST_F(IKConstraintTest, OutOfReachTheLegPointsAtTheTarget) {
    // About 1.87 from the root, more than twice the leg's 0.8, so the leg must be straight and the
    // tip must stop at 0.8.
    target->SetPosition({0.5f, -0.5f, 1.0f});
    constraint->Evaluate();
    EXPECT_NEAR(Distance(root->position(), tip->position()), 0.8f, 1e-4f);
    EXPECT_LT(Angle(tip->position() - root->position(), target->position() - root->position()), 0.05f);
}

// Evaluate must do nothing when the target is null or the component is disabled, even when called
// directly.
TEST_F(IKConstraintTest, MissingPartsOrSwitchedOffSkip) {
    Vector3 before = tip->position();
    constraint->target = nullptr;
    constraint->Evaluate();
    EXPECT_EQ(tip->position(), before);
    constraint->target = target;
    constraint->SetEnabled(false);
    constraint->Evaluate();
    EXPECT_EQ(tip->position(), before);
    // The constraint's hint field is not cleared here, so the constraint itself has to notice that
    // the object is gone. The leg is still straight at this point, as no earlier call moved it.
    world.DestroyImmediate(&hint->gameObject());
    constraint->SetEnabled(true);
    constraint->Evaluate();  // without a hint the knee keeps its side
    EXPECT_LT(Distance(tip->position(), target->position()), 1e-3f);
}

// Adding the builder to a live object builds its list at once, hence a build count of 1 before the
// first step.
TEST_F(IKConstraintTest, StandaloneRigBuilderEvaluatesEveryFrameAndRebuilds) {
    RigBuilder& builder = rig->AddComponent<RigBuilder>();
    ASSERT_EQ(builder.constraints.size(), 1u);
    EXPECT_EQ(builder.buildCount(), 1);
    world.Step(0.02f);
    EXPECT_LT(Distance(tip->position(), target->position()), 1e-3f);
    target->SetPosition({0, 0.6f, 0.4f});
    world.Step(0.02f);
    EXPECT_LT(Distance(tip->position(), target->position()), 1e-3f);

    // A second constraint is picked up only by a rebuild.
    GameObject& armTarget = world.CreateGameObject("ArmTarget");
    armTarget.transform().SetPosition({0.3f, 1.3f, 0.5f});
    GameObject& arm = world.CreateGameObject("Arm", &rig->transform());
    Transform& shoulder = world.CreateGameObject("Upper", &arm.transform()).transform();
    // World positions are set from the shoulder down, because moving a parent afterwards would
    // carry its children away.
    shoulder.SetPosition({0.2f, 1.5f, 0});
    Transform& elbow = world.CreateGameObject("Lower", &shoulder).transform();
    // The elbow is set back by 0.02, which gives an arm without a hint a side to bend to. The arm
    // is about 0.5515 long and its target 0.5477 away, so it can only just be reached.
    elbow.SetPosition({0.2f, 1.2f, -0.02f});
    Transform& hand = world.CreateGameObject("Hand", &elbow).transform();
    hand.SetPosition({0.2f, 0.95f, 0});
    auto& armIK = arm.AddComponent<TwoBoneIKConstraint>();
    armIK.root = &shoulder;
    armIK.mid = &elbow;
    armIK.tip = &hand;
    armIK.target = &armTarget.transform();
    // The new constraint is not in the list yet, so the hand must stay where it was placed.
    world.Step(0.02f);
    EXPECT_GT(Distance(hand.position(), armTarget.transform().position()), 0.1f);
    builder.Build();
    EXPECT_EQ(builder.buildCount(), 2);
    ASSERT_EQ(builder.constraints.size(), 2u);
    world.Step(0.02f);
    EXPECT_LT(Distance(hand.position(), armTarget.transform().position()), 1e-3f);

    builder.SetEnabled(false);
    // With the builder off the foot stays at the previous target, about 0.32 from this one.
    target->SetPosition({0, 0.7f, 0.1f});
    world.Step(0.02f);
    EXPECT_GT(Distance(tip->position(), target->position()), 0.01f);
}

// The world.Build call puts off waking until the callback returns, so the list is filled before
// the builder wakes. A builder that finds entries keeps them and does not search, hence a build
// count of 0. The constraint sits under a different object, so a search below OtherRig would not
// find it.
TEST_F(IKConstraintTest, ExplicitListSetBeforeWakeIsKept) {
    world.Build([&] {
        GameObject& other = world.CreateGameObject("OtherRig");
        auto& builder = other.AddComponent<RigBuilder>();
        builder.constraints.push_back(constraint);
    });
    auto* builder = world.FindObjectOfType<RigBuilder>();
    ASSERT_NE(builder, nullptr);
    ASSERT_EQ(builder->constraints.size(), 1u);
    EXPECT_EQ(builder->constraints[0].get(), constraint);
    EXPECT_EQ(builder->buildCount(), 0);
    world.Step(0.02f);
    EXPECT_LT(Distance(tip->position(), target->position()), 1e-3f);
}

// A leg constraint on an avatar: it runs after the rest pose, and not while the animator is off.
TEST_F(IKConstraintTest, RigOnAnAnimatedAvatarFollowsItsAnimator) {
    GameObject& avatar = world.CreateGameObject("Avatar");
    Animator& animator = avatar.AddComponent<Animator>();
    animator.avatar = HumanoidSkeleton::Build(avatar, 1.65f);
    Transform& thigh = *animator.GetBoneTransform(B::LeftUpperLeg);
    Transform& shin = *animator.GetBoneTransform(B::LeftLowerLeg);
    Transform& foot = *animator.GetBoneTransform(B::LeftFoot);
    GameObject& footTarget = world.CreateGameObject("LeftFootTarget");
    footTarget.transform().SetPosition(thigh.position() + Vector3(0, -0.5f, 0.35f));
    GameObject& legs = world.CreateGameObject("LeftLeg", &avatar.transform());
    auto& leg = legs.AddComponent<TwoBoneIKConstraint>();
    leg.root = &thigh;
    leg.mid = &shin;
    leg.tip = &foot;
    leg.target = &footTarget.transform();
    leg.hint = hint;
    hint->SetPosition(thigh.position() + Vector3(0, 0, 1));
    // Added after the constraint is set up, because adding the builder collects the constraints at
    // once.
    RigBuilder& builder = avatar.AddComponent<RigBuilder>();
    ASSERT_EQ(builder.constraints.size(), 1u);

    world.Step(0.02f);
    EXPECT_LT(Distance(foot.position(), footTarget.transform().position()), 1e-3f);
    EXPECT_GT(shin.position().z, thigh.position().z);

    // With the animator off the rig must pause too, although the builder itself is still enabled;
    // otherwise it would pull the thigh away from the 90 degrees set by hand.
    animator.SetEnabled(false);
    thigh.SetLocalRotation(Euler(90, 0, 0));
    world.Step(0.02f);
    EXPECT_LT(Angle(thigh.localRotation(), Euler(90, 0, 0)), 1e-3f);

    // At zero weight the rig leaves the leg alone, so the thigh going from 90 degrees back to rest
    // shows that the animator is writing its pose again.
    leg.weight = 0.0f;
    animator.SetEnabled(true);
    world.Step(0.02f);
    EXPECT_TRUE(IsApproximatelyIdentity(thigh.localRotation()));  // the rest pose, untouched by the rig
}

TEST_F(IKConstraintTest, ACopiedAvatarsRigFollowsItsOwnAnimatorAndStopsWithItsLastBuilder) {
    GameObject* original = nullptr;
    // Waking is held back until the avatar, the constraint and the builder are all in place, so
    // the builder finds a finished rig.
    world.Build([&] {
        original = &world.CreateGameObject("Avatar");
        Animator& animator = original->AddComponent<Animator>();
        animator.avatar = HumanoidSkeleton::Build(*original, 1.65f);
        GameObject& legs = world.CreateGameObject("LeftLeg", &original->transform());
        auto& leg = legs.AddComponent<TwoBoneIKConstraint>();
        leg.root = animator.GetBoneTransform(B::LeftUpperLeg);
        leg.mid = animator.GetBoneTransform(B::LeftLowerLeg);
        leg.tip = animator.GetBoneTransform(B::LeftFoot);
        leg.target = target;
        leg.hint = hint;
        original->AddComponent<RigBuilder>();
    });
    // Switched off so that only the copy can pull a leg towards the shared target, and so that the
    // copy stays inactive until it is switched on.
    original->SetActive(false);
    GameObject& copy = world.Instantiate(*original, Vector3(0, 0, 0), Quaternion(1, 0, 0, 0));
    copy.SetActive(true);
    Animator& animator = *copy.GetComponent<Animator>();
    Transform& thigh = *animator.GetBoneTransform(B::LeftUpperLeg);
    Transform& foot = *animator.GetBoneTransform(B::LeftFoot);
    // Makes sure the copy has a leg of its own; otherwise the checks below would be measuring the
    // original's bones.
    ASSERT_NE(&thigh, original->GetComponent<Animator>()->GetBoneTransform(B::LeftUpperLeg));
    target->SetPosition(thigh.position() + Vector3(0, -0.5f, 0.35f));
    hint->SetPosition(thigh.position() + Vector3(0, 0, 1));

    world.Step(0.02f);
    EXPECT_LT(Distance(foot.position(), target->position()), 1e-3f);

    // A second builder on the object: destroying one keeps the rig, destroying both ends it.
    RigBuilder& second = copy.AddComponent<RigBuilder>();
    world.Destroy(copy.GetComponents<RigBuilder>().front());
    world.Step(0.02f);
    EXPECT_LT(Distance(foot.position(), target->position()), 1e-3f);
    world.Destroy(&second);
    // The first step lets the removal take effect; the second shows a frame without any builder,
    // in which the animator's rest pose is no longer overridden.
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_TRUE(IsApproximatelyIdentity(thigh.localRotation()));  // back to the rest pose
}

}  // namespace
