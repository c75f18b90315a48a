/*
 * Lets a blade stick into a loose body, slide in it and come out again. A hard enough collision
 * leads to DoPuncture, which ties the struck body to a helper object with a fixed joint, while the
 * helper slides along the weapon's up axis on a configurable joint. From then on FixedUpdate
 * measures how far helper and struck body have drifted apart, moves the depth anchor to follow,
 * and releases on too strong a pull or a lost object. HasPunctured gates these steps, and
 * ReleasePuncture takes the joints down for the next stab.
 */
#include "weapons/PunctureCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "grab/Grabbable.h"

namespace Torvik {

namespace {
// A pull within this band (m) moves the depth neither way.
constexpr float kDeadBand = 0.001f;
constexpr float kZeroPull = 1e-4f;
constexpr float kHeldConnectedMassScale = 0.0001f;
constexpr float kResistanceThreshold = 0.0001f;
}  // namespace

void PunctureCollider::Start() {
    weaponCollider = GetComponent<engine::Collider>();
    weaponBody = weaponCollider ? weaponCollider->attachedRigidbody() : nullptr;
    weaponColliders.clear();
    // Colliders on child objects count too, since the whole weapon has to pass through the struck
    // collider.
    for (engine::Collider* c : GetComponentsInChildren<engine::Collider>())
        weaponColliders.emplace_back(c);
    punctureGrabbable = GetComponent<Grabbable>();
}

// The helper and joints belong to the original's stab, so the copy only forgets them and does not
// destroy them. It starts out unpunctured.
void PunctureCollider::OnCopied(engine::CopyMap& /*map*/) {
    HasPunctured = false;
    PuncturedObject.reset();
    PunctureValue = 0.0f;
    puncturedCollider.reset();
    jointHelper.reset();
    jointHelperBody.reset();
    slideJoint.reset();
    holdJoint.reset();
    previousPunctureValue = 0.0f;
}

void PunctureCollider::OnCollisionEnter(const engine::Collision& collision) {
    float step = engine::Time::fixedDeltaTime();
    // Impulse over step time gives the average force: an impulse of 3 in a step of 0.02 s is 150.
    // A step of zero counts as no force.
    float force = step > 0.0f ? engine::Magnitude(collision.impulse) / step : 0.0f;
    if (!collision.collider || force <= FRequiredPenetrationForce || HasPunctured) return;
    if (!CanPunctureObject(&collision.collider->gameObject())) return;
    engine::Vector3 point =
        collision.contactCount() > 0 ? collision.GetContact(0).point : transform().position();
    DoPuncture(collision.collider, point);
}

// Refuses kinematic and static objects. An object without a body can pass here, but DoPuncture
// turns it away when the collider has no attached body.
bool PunctureCollider::CanPunctureObject(engine::GameObject* go) {
    if (!go) return false;
    if (auto* body = go->GetComponent<engine::Rigidbody>(); body && body->isKinematic()) return false;
    return !go->isStatic;
}

void PunctureCollider::DoPuncture(engine::Collider* collider, const engine::Vector3& /*contactPoint*/) {
    engine::Rigidbody* struckBody = collider ? collider->attachedRigidbody() : nullptr;
    if (!struckBody) return;
    puncturedCollider = collider;
    // Has to be set before BuildJointHelper, which places the helper at this object's position.
    PuncturedObject = &struckBody->gameObject();
    for (const auto& own : weaponColliders)
        if (own) engine::Physics::IgnoreCollision(*own, *collider);
    if (!jointHelper) BuildJointHelper();
    if (auto* helperBody = jointHelperBody.get()) {
        auto& hold = PuncturedObject->AddComponent<engine::FixedJoint>();
        hold.SetConnectedBody(helperBody);
        holdJoint = &hold;
    }
    HasPunctured = true;
}

void PunctureCollider::BuildJointHelper() {
    engine::GameObject& helper = engine::World::Current().CreateGameObject("JointHelper");
    // Starting at the struck object's position makes the drift measured later begin at zero.
    // Taking the weapon's rotation lines the joint's free y axis up with the blade.
    helper.transform().SetPositionAndRotation(PuncturedObject->transform().position(),
                                              transform().rotation());
    jointHelper = &helper;
    jointHelperBody = &helper.AddComponent<engine::Rigidbody>();
    auto& slide = helper.AddComponent<engine::ConfigurableJoint>();
    slide.xMotion = engine::ConfigurableJointMotion::Locked;
    slide.yMotion = engine::ConfigurableJointMotion::Limited;
    slide.zMotion = engine::ConfigurableJointMotion::Locked;
    slide.angularXMotion = engine::ConfigurableJointMotion::Locked;
    slide.angularYMotion = engine::ConfigurableJointMotion::Locked;
    slide.angularZMotion = engine::ConfigurableJointMotion::Locked;
    // The engine works out the anchor when the body is connected, so this comes first. The y value
    // read afterwards is the zero point for all depths.
    slide.SetAutoConfigureConnectedAnchor(true);
    slide.SetConnectedBody(weaponBody.get());
    slideJoint = &slide;
    startAnchorY = slide.connectedAnchor().y;
    // A lower anchor is a deeper stab. With a start of 0.30, a minimum of 0.01 and a maximum of
    // 0.20, the anchor moves between 0.29 and 0.10.
    shallowAnchorY = startAnchorY - MinPenetration;
    deepAnchorY = startAnchorY - MaxPenetration;
    SetPenetration(MinPenetration);
}

// Sets the depth outright, measured from startAnchorY. MinPenetration must not exceed
// MaxPenetration, or std::clamp has no defined result.
void PunctureCollider::SetPenetration(float depth) {
    engine::ConfigurableJoint* slide = slideJoint.get();
    if (!slide) return;
    // Automatic configuration has to be off, or the engine could replace the anchor written below.
    slide->SetAutoConfigureConnectedAnchor(false);
    engine::Vector3 anchor = slide->connectedAnchor();
    anchor.y = startAnchorY - std::clamp(depth, MinPenetration, MaxPenetration);
    slide->SetConnectedAnchor(anchor);
}

// Raises the anchor, which makes the stab shallower, by the step time: 0.02 for a step of 0.02 s,
// so one unit per second at most.
void PunctureCollider::MovePunctureUp() {
    MoveDepthAnchor(engine::Time::fixedDeltaTime());
}

void PunctureCollider::MovePunctureDown() {
    MoveDepthAnchor(-engine::Time::fixedDeltaTime());
}

void PunctureCollider::MoveDepthAnchor(float change) {
    engine::ConfigurableJoint* slide = slideJoint.get();
    if (!slide) return;
    slide->SetAutoConfigureConnectedAnchor(false);
    engine::Vector3 anchor = slide->connectedAnchor();
    anchor.y = std::clamp(anchor.y + change, deepAnchorY, shallowAnchorY);
    slide->SetConnectedAnchor(anchor);
}

// The order matters: the later steps read the PunctureValue computed first, and a release made
// here leaves no slide joint for AdjustJointMass to change.
void PunctureCollider::FixedUpdate() {
    UpdatePunctureValue();
    CheckBreakDistance();
    CheckPunctureRelease();
    AdjustJointMass();
    ApplyResistanceForce();
}

// PunctureValue is the stretch between helper and struck object along the weapon's up axis, not
// the depth. A local y of -0.004 gives 0.004, which is beyond the dead band of 0.001, so the
// anchor rises one step.
void PunctureCollider::UpdatePunctureValue() {
    engine::GameObject* struck = PuncturedObject.get();
    engine::GameObject* helper = jointHelper.get();
    if (!HasPunctured || !struck || !helper) {
        PunctureValue = 0.0f;
        return;
    }
    engine::Vector3 drift = helper->transform().position() - struck->transform().position();
    float y = transform().InverseTransformDirection(drift).y;
    PunctureValue = std::abs(y) < kZeroPull ? 0.0f : -y;
    if (PunctureValue > kDeadBand)
        MovePunctureUp();
    else if (PunctureValue < -kDeadBand)
        MovePunctureDown();
}

// Only a positive stretch can break the stab, and a BreakDistance of 0 turns breaking off.
void PunctureCollider::CheckBreakDistance() {
    if (BreakDistance != 0.0f && HasPunctured && PuncturedObject && jointHelper &&
        PunctureValue > BreakDistance)
        ReleasePuncture();
}

void PunctureCollider::CheckPunctureRelease() {
    // Covers a struck object or helper that was destroyed during the stab.
    if (HasPunctured && (!PuncturedObject || !jointHelper)) ReleasePuncture();
}

bool PunctureCollider::WeaponHeld() const {
    Grabbable* g = punctureGrabbable.get();
    return g && g->BeingHeld;
}

void PunctureCollider::AdjustJointMass() {
    engine::ConfigurableJoint* slide = slideJoint.get();
    if (!punctureGrabbable || !slide) return;
    // The held weapon is almost immovable to the joint, so the stab follows the hand.
    slide->massScale = 1.0f;
    slide->connectedMassScale = HasPunctured && WeaponHeld() ? kHeldConnectedMassScale : 1.0f;
}

// The push acts along the blade: a world vector, so it points the same way however the weapon
// is turned.
void PunctureCollider::ApplyResistanceForce() {
    if (!HasPunctured) {
        // Makes the first step of the next stab compare with zero, not with the end of the last
        // one.
        previousPunctureValue = 0.0f;
        return;
    }
    // A stretch growing from 0.002 to 0.005 gives -0.003, a small push against the weapon's up
    // axis. A steady stretch gives none.
    float change = previousPunctureValue - PunctureValue;
    if (engine::Rigidbody* body = weaponBody.get();
        body && WeaponHeld() && std::abs(change) > kResistanceThreshold)
        body->AddForce(transform().up() * change, engine::ForceMode::VelocityChange);
    previousPunctureValue = PunctureValue;
}

// The joints are switched off before they lose their bodies: a joint without a connected body
// holds its own body to the world until it is gone, which would stop the once-struck body dead.
void PunctureCollider::ReleasePuncture() {
    // With nothing punctured, only the two resets at the end run.
    if (HasPunctured) {
        for (const auto& own : weaponColliders)
            if (own && puncturedCollider) engine::Physics::IgnoreCollision(*own, *puncturedCollider, false);
        if (engine::ConfigurableJoint* slide = slideJoint.get()) {
            slide->SetEnabled(false);
            slide->SetConnectedBody(nullptr);
            // Destroying the helper takes its body and the slide joint with it. The fixed joint
            // sits on the struck object and has to be destroyed separately.
            if (engine::GameObject* helper = jointHelper.get()) engine::Destroy(helper);
            // Gone at the end of the frame; a stab before then builds a new one.
            jointHelper.reset();
            jointHelperBody.reset();
            slideJoint.reset();
        }
        if (engine::FixedJoint* hold = holdJoint.get()) {
            hold->SetEnabled(false);
            hold->SetConnectedBody(nullptr);
            engine::Destroy(hold);
            holdJoint.reset();
        }
    }
    PuncturedObject.reset();
    HasPunctured = false;
}

}  // namespace Torvik
