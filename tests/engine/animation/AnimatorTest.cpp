/*
 * Checks how an Animator behaves inside a stepped World: stored parameters and triggers, the rest
 * pose written each frame, the IK pass with its goals and weights, layers, and what happens when
 * animators are disabled, copied or destroyed. The fixture builds a humanoid avatar that carries
 * an Animator and a Probe. A test hangs lambdas on the probe and calls world.Step; the probe runs
 * them at the matching point of the frame and adds a line to a shared journal. Call order and call
 * counts are then read back from that journal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/animation/Animator.h"

using namespace engine;
using B = HumanBodyBones;

namespace {

// Null outside a running test, which turns Note into a no-op. While a test runs it points at the
// fixture's notes vector, so it must be cleared before the fixture goes away.
std::vector<std::string>* journal = nullptr;
void Note(const std::string& s) {
    if (journal) journal->push_back(s);
}

// Runs the given callbacks at the frame steps and in the IK pass.
class Probe : public Behaviour {
public:
    // Read at every call, so a test may rename a probe after AddComponent and later entries carry
    // the new name.
    std::string label = "probe";
    // Any callback may be left empty and is then skipped. Tests store lambdas that capture locals
    // by reference, so a callback must not run after those locals have gone out of scope.
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;
    std::function<void(int)> onIK;
    void Update() override {
        // The entry is written before the callback runs, so the journal shows the call even with
        // no callback set, and anything the callback notes comes after it.
        Note(label + ".Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        Note(label + ".LateUpdate");
        if (onLateUpdate) onLateUpdate();
    }
    void OnAnimatorIK(int layer) override {
        // The layer index is part of the entry: layer 0 on a probe labelled "off" gives "off.IK0".
        Note(label + ".IK" + std::to_string(layer));
        if (onIK) onIK(layer);
    }
};

// The avatar, animator and probe pointers own nothing. They dangle once the avatar is destroyed,
// until SetUp is called again and points them at a fresh one.
struct AnimatorTest : ::testing::Test {
    std::vector<std::string> notes;
    World world;
    GameObject* avatar = nullptr;
    Animator* animator = nullptr;
    Probe* probe = nullptr;

    // Also called by hand in the middle of a test to rebuild the avatar, so it has to work on a
    // world that has already been stepped.
    void SetUp() override {
        journal = &notes;
        avatar = &world.CreateGameObject("Avatar");
        animator = &avatar->AddComponent<Animator>();
        animator->avatar = HumanoidSkeleton::Build(*avatar, 1.65f);
        probe = &avatar->AddComponent<Probe>();
    }
    void TearDown() override { journal = nullptr; }
    // Dereferences without a check, so it may only be asked for bones that the built skeleton has.
    Transform& Bone(B bone) { return *animator->GetBoneTransform(bone); }
    int Count(const std::string& s) const {
        return static_cast<int>(std::count(notes.begin(), notes.end(), s));
    }
};

// Parameters need no declaration: a name that was never set reads as 0 or false.
TEST_F(AnimatorTest, UnknownParametersReadAsZeroAndSetValuesReadBack) {
    EXPECT_EQ(animator->GetFloat("Flex"), 0.0f);
    EXPECT_EQ(animator->GetInteger("Pose"), 0);
    EXPECT_FALSE(animator->GetBool("TrackersActive"));
    EXPECT_FALSE(animator->GetTrigger("Run"));

    animator->SetFloat("ForwardVelocity", 0.4f);
    animator->SetInteger("Pose", 50);
    animator->SetBool("TrackersActive", true);
    world.Step(0.02f);
    // Values are kept across updates; only triggers are consumed.
    EXPECT_EQ(animator->GetFloat("ForwardVelocity"), 0.4f);
    EXPECT_EQ(animator->GetInteger("Pose"), 50);
    EXPECT_TRUE(animator->GetBool("TrackersActive"));
    animator->SetBool("TrackersActive", false);
    EXPECT_FALSE(animator->GetBool("TrackersActive"));
}

// The animator's update lies between Update and LateUpdate. "Run" is set in Update of frame 1, so
// it is visible there and already gone in LateUpdate. Both flags start at the opposite of the
// expected value, so a callback that never ran would fail the test.
TEST_F(AnimatorTest, TriggerSurvivesUntilTheNextUpdateConsumesIt) {
    bool seenInUpdate = false, seenInLateUpdate = true;
    probe->onUpdate = [&] {
        if (world.frameCount() == 1) animator->SetTrigger("Run");
        seenInUpdate = animator->GetTrigger("Run");
    };
    probe->onLateUpdate = [&] { seenInLateUpdate = animator->GetTrigger("Run"); };
    world.Step(0.02f);
    EXPECT_TRUE(seenInUpdate);
    EXPECT_FALSE(seenInLateUpdate);
    EXPECT_EQ(animator->consumedTriggers(), std::vector<std::string>{"Run"});

    // Set after the animator's update: still pending in the next frame's step, consumed at its update.
    probe->onUpdate = nullptr;
    // LateUpdate of frame 2 comes after that frame's animator update, so "Hit" has to wait for the
    // update in frame 3.
    probe->onLateUpdate = [&] {
        if (world.frameCount() == 2) animator->SetTrigger("Hit");
    };
    world.Step(0.02f);
    EXPECT_TRUE(animator->GetTrigger("Hit"));
    probe->onLateUpdate = nullptr;
    world.Step(0.02f);
    EXPECT_FALSE(animator->GetTrigger("Hit"));
    EXPECT_EQ(animator->consumedTriggers(), std::vector<std::string>{"Hit"});
    // A step with nothing pending empties consumedTriggers, which holds just the last update's
    // triggers, while triggerHistory keeps both names in order.
    world.Step(0.02f);
    EXPECT_TRUE(animator->consumedTriggers().empty());
    EXPECT_EQ(animator->triggerHistory(), (std::vector<std::string>{"Run", "Hit"}));
}

// A pending trigger is a flag and not a counter: "Die" is set twice and one reset withdraws it.
// The history records each SetTrigger call, repeated or withdrawn ones included, hence three
// entries.
TEST_F(AnimatorTest, ResetTriggerWithdrawsAPendingTrigger) {
    animator->SetTrigger("Die");
    animator->SetTrigger("Die");
    animator->SetTrigger("Celebrate");
    animator->ResetTrigger("Die");
    EXPECT_FALSE(animator->GetTrigger("Die"));
    world.Step(0.02f);
    EXPECT_EQ(animator->consumedTriggers(), std::vector<std::string>{"Celebrate"});
    EXPECT_EQ(animator->triggerHistory().size(), 3u);
}

// Update bends the arm by 80 degrees, and the animator must overwrite that before the IK pass. The
// rest values are read before the first step, while the bones still stand as Build left them. The
// hand hangs below the arm, so its position in the pass shows whether the whole chain was
// restored.
TEST_F(AnimatorTest, EnabledAnimatorWritesTheRestPoseBeforeTheIKPass) {
    Transform& hand = Bone(B::LeftHand);
    Transform& arm = Bone(B::LeftUpperArm);
    Vector3 restHand = hand.position();
    Quaternion restArm = arm.localRotation();
    Vector3 handInPass;
    probe->onUpdate = [&] { arm.SetLocalRotation(Euler(0, 0, 80)); };
    probe->onIK = [&](int) { handInPass = hand.position(); };
    world.Step(0.02f);
    EXPECT_EQ(arm.localRotation(), restArm);
    EXPECT_LT(Distance(handInPass, restHand), 1e-5f);
    EXPECT_EQ(animator->updateCount(), 1);
}

// The head is scaled to zero in Update, before the animator writes its pose in the same frame. It
// stays hidden only because the rest pose leaves scale alone.
TEST_F(AnimatorTest, BonesHiddenByScaleStayHidden) {
    probe->onUpdate = [&] { Bone(B::Head).SetLocalScale(Vec3::zero); };
    world.Step(0.02f);
    EXPECT_EQ(Bone(B::Head).localScale(), Vec3::zero);
}

TEST_F(AnimatorTest, DisabledAnimatorWritesNothingRaisesNoIKPassAndKeepsTriggers) {
    struct Case {
        const char* name;
        // Takes the fixture as an argument because SetUp replaces the avatar and animator for each
        // case; pointers captured when the table is built would be stale.
        std::function<void(AnimatorTest&)> switchOff;
    };
    const Case cases[] = {
        {"component off", [](AnimatorTest& t) { t.animator->SetEnabled(false); }},
        {"object inactive", [](AnimatorTest& t) { t.avatar->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh avatar with an update count of zero and an empty journal. The old
        // avatar, including the one made before the test body, has to go first, as SetUp
        // overwrites the pointer to it.
        world.DestroyImmediate(avatar);
        notes.clear();
        SetUp();
        c.switchOff(*this);
        // A hand-set rotation of 30 degrees must outlast two steps, which shows that no pose was
        // written.
        Bone(B::RightLowerArm).SetLocalRotation(Euler(30, 0, 0));
        animator->SetTrigger("Idle");
        world.Step(0.02f);
        world.Step(0.02f);
        EXPECT_EQ(Count("probe.IK0"), 0);
        EXPECT_LT(Angle(Bone(B::RightLowerArm).localRotation(), Euler(30, 0, 0)), 1e-3f);
        EXPECT_TRUE(animator->GetTrigger("Idle"));
        EXPECT_EQ(animator->updateCount(), 0);

        // Switches both back on, so one block serves both cases. A single step must then raise one
        // pass, consume the trigger that was kept and return the bone to its rest rotation.
        animator->SetEnabled(true);
        avatar->SetActive(true);
        world.Step(0.02f);
        EXPECT_EQ(Count("probe.IK0"), 1);
        EXPECT_FALSE(animator->GetTrigger("Idle"));
        EXPECT_TRUE(IsApproximatelyIdentity(Bone(B::RightLowerArm).localRotation()));
    }
}

TEST_F(AnimatorTest, IKPassRunsAfterUpdateAndRoutinesBeforeLateUpdate) {
    world.Step(0.02f);
    // Compares the whole journal, so an extra or repeated call fails as well as a wrong order.
    EXPECT_EQ(notes, (std::vector<std::string>{"probe.Update", "probe.IK0", "probe.LateUpdate"}));
}

// One probe is disabled on the avatar and one is enabled on an object without an animator; neither
// may get the pass.
TEST_F(AnimatorTest, IKPassReachesOnlyEnabledComponentsOfTheAnimatorsObject) {
    Probe& off = avatar->AddComponent<Probe>();
    off.label = "off";
    off.SetEnabled(false);
    GameObject& other = world.CreateGameObject("Other");
    other.AddComponent<Probe>().label = "other";
    world.Step(0.02f);
    EXPECT_EQ(Count("probe.IK0"), 1);
    EXPECT_EQ(Count("off.IK0"), 0);
    EXPECT_EQ(Count("other.IK0"), 0);

    // The journal is not cleared here, so a count that is still 1 means the second step added no
    // pass.
    animator->ikPass = false;
    world.Step(0.02f);
    EXPECT_EQ(Count("probe.IK0"), 1);
}

TEST_F(AnimatorTest, AnimatorsUpdateInCreationOrder) {
    // The child's animator is created first although the parent comes first in the hierarchy.
    GameObject& parent = world.CreateGameObject("Parent");
    GameObject& child = world.CreateGameObject("Child", &parent.transform());
    child.AddComponent<Animator>();
    child.AddComponent<Probe>().label = "child";
    parent.AddComponent<Animator>();
    parent.AddComponent<Probe>().label = "parent";
    world.Step(0.02f);
    // Gives the index of the first matching entry, so a smaller result means an earlier call.
    auto at = [&](const std::string& s) { return std::find(notes.begin(), notes.end(), s) - notes.begin(); };
    EXPECT_LT(at("probe.IK0"), at("child.IK0"));
    EXPECT_LT(at("child.IK0"), at("parent.IK0"));
}

// Each pass checks the goals and then leaves them offset, rotated and at full weight. The first
// step sees fresh goals; the second and third prove that position, rotation and weights are reset
// from the animated pose each time.
TEST_F(AnimatorTest, IKPassStartsFromTheAnimatedPoseWithWeightsZero) {
    const AvatarIKGoal goals[] = {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftHand,
                                  AvatarIKGoal::RightHand};
    // Runs parallel to goals: the same index must name the same limb in both arrays.
    const B ends[] = {B::LeftFoot, B::RightFoot, B::LeftHand, B::RightHand};
    std::vector<std::string> failures;
    probe->onIK = [&](int) {
        for (int i = 0; i < 4; ++i) {
            Transform& end = Bone(ends[i]);
            if (Distance(animator->GetIKPosition(goals[i]), end.position()) > 1e-5f ||
                Angle(animator->GetIKRotation(goals[i]), end.rotation()) > 1e-3f ||
                animator->GetIKPositionWeight(goals[i]) != 0.0f ||
                animator->GetIKRotationWeight(goals[i]) != 0.0f)
                failures.push_back(std::string(HumanBoneName(ends[i])) + " frame " +
                                   std::to_string(world.frameCount()));
            // Leave goals behind that the next pass must not start from.
            animator->SetIKPosition(goals[i], end.position() + Vector3(0.1f, 0.1f, 0.1f));
            animator->SetIKRotation(goals[i], Euler(0, 90, 0));
            animator->SetIKPositionWeight(goals[i], 1.0f);
            animator->SetIKRotationWeight(goals[i], 1.0f);
        }
        if (animator->lookAtWeight() != 0.0f) failures.push_back("look-at weight");
        animator->SetLookAtWeight(1.0f);
        animator->SetLookAtPosition(Vector3(5, 1, 0));
    };
    // Moves and turns the avatar so that goals kept in the avatar's own space would not match the
    // world-space bone positions.
    avatar->transform().SetPositionAndRotation({1, 0, 2}, Euler(0, 30, 0));
    world.Step(0.02f);
    world.Step(0.02f);
    world.Step(0.02f);
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty vector.
    EXPECT_TRUE(failures.empty()) << failures.front();
}

// Weights are limited to 0..1, so 3 becomes 1 and -1 becomes 0. A NaN position or an all-zero
// quaternion is dropped with a warning. The position and look-at weights are at 1, so a bad value
// that had been stored would go on into the bones.
TEST_F(AnimatorTest, WeightsAreClampedAndBadGoalsIgnored) {
    Vector3 nan(std::numeric_limits<float>::quiet_NaN(), 0, 0);
    probe->onIK = [&](int) {
        animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 3.0f);
        animator->SetIKRotationWeight(AvatarIKGoal::LeftHand, -1.0f);
        animator->SetIKPosition(AvatarIKGoal::LeftHand, nan);
        animator->SetIKRotation(AvatarIKGoal::LeftHand, Quaternion(0, 0, 0, 0));
        animator->SetLookAtPosition(nan);
        animator->SetLookAtWeight(1.0f);
    };
    world.Step(0.02f);
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1.0f);
    EXPECT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::LeftHand), 0.0f);
    EXPECT_TRUE(world.log().Contains(LogType::Warning, "IK position is not finite"));
    EXPECT_TRUE(world.log().Contains(LogType::Warning, "IK rotation is not a valid rotation"));
    EXPECT_TRUE(world.log().Contains(LogType::Warning, "look-at position is not finite"));
    // Walks every bone slot and skips those the skeleton does not fill, since one NaN in a parent
    // would spread to its children.
    for (int i = 0; i < HumanBoneCount; ++i)
        if (Transform* t = animator->avatar.GetBone(static_cast<B>(i))) {
            EXPECT_TRUE(IsFinite(t->position())) << HumanBoneName(static_cast<B>(i));
            EXPECT_TRUE(IsFinite(t->rotation())) << HumanBoneName(static_cast<B>(i));
        }
}

// A new animator has one layer of weight 1. Writing to a layer that does not exist logs a warning
// and stores nothing, and reading one gives 0, also for a negative index. Layers added by
// SetLayerCount start at weight 0, and layer 0 can be turned down like the others.
TEST_F(AnimatorTest, LayersStatesAndFlags) {
    EXPECT_EQ(animator->layerCount(), 1);
    EXPECT_EQ(animator->GetLayerWeight(0), 1.0f);
    animator->SetLayerWeight(2, 0.5f);
    EXPECT_TRUE(world.log().Contains(LogType::Warning, "layer 2 does not exist"));
    EXPECT_EQ(animator->GetLayerWeight(2), 0.0f);

    animator->SetLayerCount(3);
    EXPECT_EQ(animator->GetLayerWeight(1), 0.0f);
    animator->SetLayerWeight(1, 0.25f);
    animator->SetLayerWeight(2, 0.75f);
    animator->SetLayerWeight(0, 0.0f);
    EXPECT_EQ(animator->GetLayerWeight(0), 0.0f);
    EXPECT_EQ(animator->GetLayerWeight(1), 0.25f);
    EXPECT_EQ(animator->GetLayerWeight(2), 0.75f);
    EXPECT_EQ(animator->GetLayerWeight(-1), 0.0f);

    animator->Play("Attack");
    EXPECT_EQ(animator->currentStateName(), "Attack");
    EXPECT_TRUE(animator->isHuman());
    EXPECT_TRUE(animator->hasController);

    // Without an avatar the animator is generic: a bone lookup returns null, so callers have to
    // check before they dereference.
    Animator& generic = world.CreateGameObject("Hand").AddComponent<Animator>();
    EXPECT_FALSE(generic.isHuman());
    EXPECT_EQ(generic.GetBoneTransform(B::Head), nullptr);
    world.Step(0.02f);  // a generic animator updates without a skeleton
    EXPECT_EQ(generic.updateCount(), 1);
}

// The journal is cleared after the step that follows Destroy, so the test leaves open whether that
// step still raised a pass and checks only the one after it.
TEST_F(AnimatorTest, DestroyedAnimatorStopsUpdating) {
    world.Destroy(animator);
    world.Step(0.02f);
    notes.clear();
    world.Step(0.02f);
    EXPECT_EQ(Count("probe.IK0"), 0);
}

TEST_F(AnimatorTest, IKHandlersAddedLaterOrCopiedStillGetThePass) {
    GameObject& other = world.CreateGameObject("Plain");
    Animator& plain = other.AddComponent<Animator>();
    plain.avatar = HumanoidSkeleton::Build(other, 1.65f);
    world.Step(0.02f);
    // Added after the animator has already run a frame, so the set of pass receivers must not be
    // fixed at the first update.
    auto& late = other.AddComponent<Probe>();
    late.label = "late";
    world.Step(0.02f);
    EXPECT_EQ(Count("late.IK0"), 1);

    // The source is switched off before copying, and the copy is switched on only after it has its
    // own label, so its entries cannot be mistaken for the source's.
    other.SetActive(false);
    GameObject& copy = world.Instantiate(other);
    copy.GetComponent<Probe>()->label = "copy";
    copy.SetActive(true);
    world.Step(0.02f);
    EXPECT_EQ(Count("copy.IK0"), 1);
}

}  // namespace
