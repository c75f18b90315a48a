/*
 * Applies the two-bone solver to a chain of scene transforms. Evaluate saves the incoming pose,
 * solves at full strength, then mixes the saved and solved local rotations by the weight.
 */
#include "engine/animation/TwoBoneIKConstraint.h"

#include "engine/World.h"
#include "engine/animation/TwoBoneIK.h"

namespace engine {

namespace {

// A weight that is not finite counts as 0, so it switches its influence off.
float Weight01(float w) {
    return IsFinite(w) ? Clamp01(w) : 0.0f;
}

Vector3 Across(const Vector3& v, const Vector3& axis) {
    return v - axis * glm::dot(v, axis);
}

}  // namespace

bool TwoBoneIKConstraint::IsValid() const {
    return root && mid && tip && target;
}

void TwoBoneIKConstraint::Evaluate() {
    float w = Weight01(weight);
    if (w <= 0.0f || !isActiveAndEnabled() || !IsValid()) return;
    Transform& r = *root;
    Transform& m = *mid;
    Transform& t = *tip;

    const Quaternion rootBefore = r.localRotation();
    const Quaternion midBefore = m.localRotation();
    const Quaternion tipBefore = t.localRotation();
    // Taken before the solve, since turning the upper joints also swings the tip. With
    // targetRotationWeight 0 the tip gets this world orientation back.
    const Quaternion tipWorldBefore = t.rotation();

    Vector3 goal = Lerp(t.position(), target->position(), Weight01(targetPositionWeight));
    Vector3 axis = Normalized(goal - r.position());
    Vector3 bend = Across(m.position() - r.position(), axis);
    float hw = Weight01(hintWeight);
    if (hint && hw > 0.0f) {
        // Only the hint's offset across the root-to-goal line counts; sliding it along that line
        // does not change the bend.
        Vector3 toHint = Normalized(Across(hint->position() - r.position(), axis));
        bend = Lerp(Normalized(bend), toHint, hw);
    }
    if (!SolveTwoBoneIK(r, m, t, goal, bend, bend)) return;
    t.SetRotation(Slerp(tipWorldBefore, target->rotation(), Weight01(targetRotationWeight)));
    if (w >= 1.0f) return;

    const Quaternion rootSolved = r.localRotation();
    const Quaternion midSolved = m.localRotation();
    const Quaternion tipSolved = t.localRotation();
    r.SetLocalRotation(Slerp(rootBefore, rootSolved, w));
    m.SetLocalRotation(Slerp(midBefore, midSolved, w));
    t.SetLocalRotation(Slerp(tipBefore, tipSolved, w));
}

void TwoBoneIKConstraint::OnCopied(CopyMap& map) {
    map.Remap(root);
    map.Remap(mid);
    map.Remap(tip);
    map.Remap(target);
    map.Remap(hint);
}

}  // namespace engine
