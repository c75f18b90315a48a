/*
 * Keeps the parameters, triggers, layer weights and state name that other components set, and once
 * per update rebuilds the pose of a humanoid skeleton. Evaluate drives the pose work in a fixed
 * order: take the pending triggers, write the rest pose, reset the IK goals from it, let the
 * components' callbacks change them, solve, then run the rigs. The goals and the look-at are the
 * state shared between the callbacks and the solvers. Because they are reset at the start of each
 * pass, values set outside the callbacks do not reach the solvers.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <atomic>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/animation/Animation.h"
#include "engine/animation/TwoBoneIK.h"

namespace engine {

namespace {

// Shared by all animators of the process, whatever their world; atomic, so animators constructed
// on different threads still get distinct stamps.
std::atomic<uint64_t> nextCreationStamp{0};

struct Limb {
    HumanBodyBones upper, lower, end;
    bool isLeg;
};

// The right hand leaves the switch and takes the final return, so a value outside the enum would
// yield the right arm too.
Limb LimbOf(AvatarIKGoal goal) {
    switch (goal) {
        case AvatarIKGoal::LeftFoot:
            return {HumanBodyBones::LeftUpperLeg, HumanBodyBones::LeftLowerLeg, HumanBodyBones::LeftFoot,
                    true};
        case AvatarIKGoal::RightFoot:
            return {HumanBodyBones::RightUpperLeg, HumanBodyBones::RightLowerLeg, HumanBodyBones::RightFoot,
                    true};
        case AvatarIKGoal::LeftHand:
            return {HumanBodyBones::LeftUpperArm, HumanBodyBones::LeftLowerArm, HumanBodyBones::LeftHand,
                    false};
        case AvatarIKGoal::RightHand:
            break;
    }
    return {HumanBodyBones::RightUpperArm, HumanBodyBones::RightLowerArm, HumanBodyBones::RightHand, false};
}

// Feet are solved before hands, in this order.
constexpr AvatarIKGoal kGoals[] = {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftHand,
                                   AvatarIKGoal::RightHand};

// NaN and both infinities become 0, so a broken weight switches its effect off; positive infinity
// does not count as full weight.
float ClampWeight(float w) {
    return IsFinite(w) ? Clamp01(w) : 0.0f;
}

// The turn of `from` onto `to`, limited to maxDegrees.
Quaternion LimitedTurn(const Vector3& from, const Vector3& to, float maxDegrees) {
    if (maxDegrees <= 0.0f) return Quaternion();
    Quaternion turn = PreciseFromToRotation(from, to);
    float angle = Angle(from, to);
    // Slerp from the identity scales the angle: with 120 degrees to turn and a limit of 90, the
    // factor is 0.75 and the result turns 90 degrees about the same axis.
    if (angle > maxDegrees && angle > 0.0f) turn = Slerp(Quaternion(), turn, maxDegrees / angle);
    return turn;
}

}  // namespace

// The copy constructor delegates here, so a copied animator draws a new, later number and sorts
// after its source.
Animator::CreationStamp::CreationStamp() : value(nextCreationStamp++) {}

Animator::Animator() = default;

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    return isHuman() ? avatar.GetBone(bone) : nullptr;
}

// ---- Parameters

void Animator::SetFloat(const std::string& name, float value) {
    // Floats, integers and bools live in separate maps, so one name can hold an independent value
    // of each kind.
    floats[name] = value;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats.find(name);
    return it == floats.end() ? 0.0f : it->second;
}

void Animator::SetInteger(const std::string& name, int value) {
    integers[name] = value;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = integers.find(name);
    return it == integers.end() ? 0 : it->second;
}

void Animator::SetBool(const std::string& name, bool value) {
    bools[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools.find(name);
    return it != bools.end() && it->second;
}

// Two calls with the same name before an update add two entries to the history but only one
// pending trigger.
void Animator::SetTrigger(const std::string& name) {
    firedTriggers.push_back(name);
    if (!GetTrigger(name)) pendingTriggers.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
    std::erase(pendingTriggers, name);
}

bool Animator::GetTrigger(const std::string& name) const {
    return std::find(pendingTriggers.begin(), pendingTriggers.end(), name) != pendingTriggers.end();
}

// Replaces the previous list even when nothing is pending, so the consumed list always describes
// the latest update. A trigger set during the IK pass comes after this step and waits for the next
// update.
void Animator::ConsumeTriggers() {
    lastConsumed = std::move(pendingTriggers);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    pendingTriggers.clear();
}

// ---- Layers

void Animator::SetLayerCount(int count) {
    // Existing weights survive and new layers start at 0: weights {1, 0.5} become {1, 0.5, 0} for
    // count 3, and {1} for count 0, since layer 0 cannot be removed.
    layerWeights.resize(static_cast<size_t>(std::max(1, count)), 0.0f);
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) {
        Debug::LogWarning("Animator on \"" + name() + "\": layer " + std::to_string(layer) +
                          " does not exist (layer count " + std::to_string(layerCount()) + ")");
        return;
    }
    // Stored as given; unlike the IK weights it is not clamped.
    layerWeights[static_cast<size_t>(layer)] = weight;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layerWeights[static_cast<size_t>(layer)] : 0.0f;
}

void Animator::Play(const std::string& state) {
    stateName = state;
}

// ---- IK goals

Animator::Goal* Animator::GoalOf(AvatarIKGoal goal) {
    // The enum value is the array index. A value out of range gives null, which the setters ignore
    // and the getters answer with a default.
    int i = static_cast<int>(goal);
    return i >= 0 && i < AvatarIKGoalCount ? &goals[static_cast<size_t>(i)] : nullptr;
}

const Animator::Goal* Animator::GoalOf(AvatarIKGoal goal) const {
    return const_cast<Animator*>(this)->GoalOf(goal);
}

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
    Goal* g = GoalOf(goal);
    if (!g) return;
    if (!IsFinite(position)) {
        Debug::LogWarning("Animator on \"" + name() + "\": IK position is not finite; ignored");
        return;
    }
    g->position = position;
}

void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
    Goal* g = GoalOf(goal);
    if (!g) return;
    // A quaternion of almost no length has no direction to normalize, so it is refused before the
    // division.
    if (!IsFinite(rotation) || glm::length(rotation) < 1e-6f) {
        Debug::LogWarning("Animator on \"" + name() + "\": IK rotation is not a valid rotation; ignored");
        return;
    }
    g->rotation = Normalize(rotation);
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    if (Goal* g = GoalOf(goal)) g->positionWeight = ClampWeight(weight);
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    if (Goal* g = GoalOf(goal)) g->rotationWeight = ClampWeight(weight);
}

Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const {
    const Goal* g = GoalOf(goal);
    return g ? g->position : Vec3::zero;
}

Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const {
    const Goal* g = GoalOf(goal);
    return g ? g->rotation : Quaternion();
}

float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
    const Goal* g = GoalOf(goal);
    return g ? g->positionWeight : 0.0f;
}

float Animator::GetIKRotationWeight(AvatarIKGoal goal) const {
    const Goal* g = GoalOf(goal);
    return g ? g->rotationWeight : 0.0f;
}

void Animator::SetLookAtPosition(const Vector3& position) {
    if (!IsFinite(position)) {
        Debug::LogWarning("Animator on \"" + name() + "\": look-at position is not finite; ignored");
        return;
    }
    lookAt.position = position;
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
    lookAt.weight = ClampWeight(weight);
    lookAt.body = ClampWeight(bodyWeight);
    lookAt.head = ClampWeight(headWeight);
    lookAt.eyes = ClampWeight(eyesWeight);
    lookAt.clamp = ClampWeight(clampWeight);
}

// ---- Update

void Animator::Evaluate() {
    if (!isActiveAndEnabled()) return;
    ConsumeTriggers();
    // Must precede the IK pass: the goals start from these bone poses, and the look-at multiplies
    // its turn onto the current rotation, which would build up from frame to frame without a fresh
    // pose.
    avatar.WriteRestPose();
    if (ikPass) {
        BeginIKPass();
        RaiseIKPass();
        SolveIK();
    }
    ++updates;
    // Last, so the rigs work on the pose after IK; they run even when the IK pass is off.
    Animation::EvaluateRigsOn(*this);
}

void Animator::BeginIKPass() {
    for (AvatarIKGoal goal : kGoals) {
        Goal& g = *GoalOf(goal);
        Transform* end = GetBoneTransform(LimbOf(goal).end);
        // A generic animator or an unmapped bone starts the goal at the object's own transform, so
        // callbacks still read a usable pose.
        g.position = end ? end->position() : transform().position();
        g.rotation = end ? end->rotation() : transform().rotation();
        // Kept apart because a callback may overwrite the goal rotation, while SolveLimb still
        // needs the animated one.
        g.animatedRotation = g.rotation;
        g.positionWeight = 0.0f;
        g.rotationWeight = 0.0f;
    }
    Transform* head = GetBoneTransform(HumanBodyBones::Head);
    lookAt = LookAt{};
    lookAt.position =
        head ? head->position() + transform().forward() : transform().position() + transform().forward();
}

void Animator::RaiseIKPass() {
    // By index: a callback may add components to this object.
    GameObject& object = gameObject();
    // Without a component that handles the pass nothing is called, so nothing can add one either.
    if (!object.mayHandleAnimatorIK()) return;
    for (size_t i = 0; i < object.AllComponents().size(); ++i) {
        Component* c = object.AllComponents()[i].get();
        if (c->overridesAnimatorIK() && c->isActiveAndEnabled()) c->OnAnimatorIK(0);
    }
}

void Animator::SolveIK() {
    // A generic animator has already had its callbacks raised; only the solving is skipped.
    if (!isHuman()) return;
    // The body turns first, so that the hands still reach their goals afterwards.
    SolveLookAt();
    for (AvatarIKGoal goal : kGoals)
        SolveLimb(goal);
}

void Animator::SolveLookAt() {
    Transform* head = GetBoneTransform(HumanBodyBones::Head);
    if (lookAt.weight <= 0.0f || !head) return;
    float maxDegrees = 180.0f * (1.0f - lookAt.clamp);
    // Measures from the bone's current facing, so turns already made by its parents count and only
    // the rest is added. The turn is in world space, hence multiplied on the left.
    auto turnTowards = [&](HumanBodyBones bone, Transform& t, const Vector3& eye, float weight) {
        if (weight <= 0.0f) return;
        Vector3 facing = t.rotation() * avatar.ForwardAxisInBone(bone);
        Quaternion turn = LimitedTurn(facing, lookAt.position - eye, maxDegrees);
        t.SetRotation(Normalize(Slerp(Quaternion(), turn, weight) * t.rotation()));
    };

    std::vector<std::pair<HumanBodyBones, Transform*>> spine;
    for (HumanBodyBones b : {HumanBodyBones::Spine, HumanBodyBones::Chest, HumanBodyBones::UpperChest})
        if (Transform* t = GetBoneTransform(b)) spine.emplace_back(b, t);
    for (size_t i = 0; i < spine.size(); ++i) {
        // Each spine bone takes an equal share of what is left of the body's turn.
        float share = lookAt.weight * lookAt.body / static_cast<float>(spine.size() - i);
        // With three bones and a total of 1 the shares are 1/3, 1/2 and 1: each bone makes about a
        // third of the original turn. The head position is read again each time because the
        // previous bone moved it.
        turnTowards(spine[i].first, *spine[i].second, head->position(), share);
    }
    // The head follows the spine and the eyes follow the head, so each corrects what the earlier
    // turns left over.
    turnTowards(HumanBodyBones::Head, *head, head->position(), lookAt.weight * lookAt.head);
    for (HumanBodyBones b : {HumanBodyBones::LeftEye, HumanBodyBones::RightEye})
        if (Transform* eye = GetBoneTransform(b))
            turnTowards(b, *eye, eye->position(), lookAt.weight * lookAt.eyes);
}

void Animator::SolveLimb(AvatarIKGoal goal) {
    const Goal& g = *GoalOf(goal);
    if (g.positionWeight <= 0.0f && g.rotationWeight <= 0.0f) return;
    Limb limb = LimbOf(goal);
    Transform* upper = GetBoneTransform(limb.upper);
    Transform* lower = GetBoneTransform(limb.lower);
    Transform* end = GetBoneTransform(limb.end);
    // One unmapped bone leaves the whole limb alone, including the rotation of its end.
    if (!upper || !lower || !end) return;
    if (g.positionWeight > 0.0f) {
        // Blends from where the end bone is now, after the body turn: at weight 0.5, a hand at
        // height 1.0 with a goal at 1.4 aims for 1.2.
        Vector3 target = Lerp(end->position(), g.position, g.positionWeight);
        // Knees bend forwards and elbows backwards when the animated limb is straight.
        Vector3 fallback = limb.isLeg ? transform().forward() : -transform().forward();
        SolveTwoBoneIK(*upper, *lower, *end, target, lower->position() - upper->position(), fallback);
    }
    // Solving the upper bones swings the end bone along, so its rotation is set afresh from the
    // animated one. With rotation weight 0, a foot moved by position alone keeps its animated
    // world orientation.
    end->SetRotation(Slerp(g.animatedRotation, g.rotation, g.rotationWeight));
}

// ---- Lifecycle

void Animator::Awake() {
    gameObject().world().Service<Animation>().Register(*this);
}

void Animator::OnDestroy() {
    // Looks the service up without creating one, since there is nothing to unregister from if it
    // does not exist.
    if (auto* service = gameObject().world().FindService<Animation>()) service->Unregister(*this);
}

// Resets only the trigger lists and the update count; parameters, layer weights and the state name
// are left as they are.
void Animator::OnCopied(CopyMap& map) {
    avatar.Remap(map);
    pendingTriggers.clear();
    firedTriggers.clear();
    lastConsumed.clear();
    updates = 0;
}

}  // namespace engine
