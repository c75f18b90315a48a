/*
 * LateUpdate aims while the grapple is held and idle, recording the collider, body and marker
 * position of the hit. OnTrigger then turns a pull into Fire on the first call and Reel on later
 * ones, and a release of the trigger into DropGrapple. Reel relies on what the last aim recorded,
 * so aiming stops while grappling. The marker doubles as the hook: the distance, the player's pull
 * and the drawn line are measured to it.
 */
#include "player/GrappleShot.h"

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "player/Climbable.h"
#include "player/PlayerClimbing.h"

namespace Torvik {
namespace {
using engine::Vector3;

// Share of the offset to the muzzle that is added as velocity per call: an object 5 units away
// gains 0.5.
constexpr float kObjectPullFactor = 0.1f;
constexpr float kMaxVelocityChange = 1.0f;  // per frame, for the velocity-change reel

void DrawLine(engine::LineRenderer& line, const Vector3& from, const Vector3& to) {
    line.SetEnabled(true);
    line.SetPositionCount(2);
    line.SetPosition(0, from);
    line.SetPosition(1, to);
}
}  // namespace

void GrappleShot::Start() {
    parts.Find();
    audioSource = GetComponent<engine::AudioSource>();
}

bool GrappleShot::Held() const {
    const Grabbable* held = grab.get();
    return held && held->BeingHeld;
}

void GrappleShot::OnGrab(Grabber* grabber) {
    GrabbableEvents::OnGrab(grabber);
}

void GrappleShot::OnRelease() {
    DropGrapple();
    GrabbableEvents::OnRelease();
}

// After all frame updates, so the rig and the hand are where this frame leaves them.
void GrappleShot::LateUpdate() {
    // After a shot, aiming waits until the trigger has been let go. A grapple that ends with the
    // trigger still pulled therefore finds no new target to fire at.
    if (grappling || !Held() || triggerHeldSinceShot)
        HideAim();
    else
        Aim();
    UpdateGrappleLine();
}

void GrappleShot::Aim() {
    const engine::Transform* muzzle = MuzzleTransform.get();
    engine::RaycastHit hit;
    // The order matters: the ray needs the muzzle, and the name is read only once a collider was
    // hit. An object whose name starts with "Grapple" counts as a miss.
    if (!muzzle || !HitTargetPrefab ||
        !engine::Physics::Raycast(muzzle->position(), muzzle->forward(), hit, MaxRange, GrappleLayers,
                                  engine::QueryTriggerInteraction::Ignore) ||
        !hit.collider || engine::StartsWith(hit.collider->gameObject().name(), "Grapple")) {
        HideAim();
        validTarget = pullingObject = false;
        return;
    }
    ShowTarget(hit);
}

void GrappleShot::ShowTarget(const engine::RaycastHit& hit) {
    engine::Collider& collider = *hit.collider;
    engine::GameObject& object = collider.gameObject();
    engine::Rigidbody* body = hit.rigidbody.get();
    targetRigidbody = body;
    targetCollider = &collider;
    // Only a body that is not kinematic and is under gravity gets pulled to the grapple; for other
    // hits the player is the one who moves.
    pullingObject = body && !body->isKinematic() && body->useGravity();

    engine::Transform& marker = *HitTargetPrefab;
    // Detached first, so the pose and the scale of 1 are set free of the previous host's scale.
    marker.SetParent(nullptr);
    marker.gameObject().SetActive(true);
    marker.SetPositionAndRotation(hit.point, engine::FromToRotation(engine::Vec3::forward, hit.normal));
    marker.SetLocalScale(engine::Vec3::one);
    // A marker under a non-uniformly scaled object would be sheared by it.
    const Vector3 scale = object.transform().localScale();
    // A loose object takes the marker along whatever its scale, so the hook stays on it while it
    // is reeled in.
    if (scale.x == scale.y || pullingObject) {
        marker.SetParent(&object.transform());
        WatchHost(&object);
    } else {
        WatchHost(nullptr);
    }
    if (engine::LineRenderer* line = HelperLine.get())
        DrawLine(*line, MuzzleTransform->position(), hit.point);
    validTarget = true;
    // Kept because CatchObject moves the body under the grapple, and PullObject and DropGrapple
    // must put it back.
    targetParent = pullingObject ? body->transform().parent() : nullptr;
}

void GrappleShot::HideAim() {
    if (engine::Transform* marker = HitTargetPrefab.get()) marker->gameObject().SetActive(false);
    if (engine::LineRenderer* line = HelperLine.get()) line->SetEnabled(false);
}

void GrappleShot::UpdateGrappleLine() {
    engine::LineRenderer* line = GrappleLine.get();
    if (!line) return;
    const engine::Transform* muzzle = MuzzleTransform.get();
    const engine::Transform* marker = HitTargetPrefab.get();
    if (grappling && validTarget && Held() && muzzle && marker)
        DrawLine(*line, muzzle->position(), marker->position());
    else
        line->SetEnabled(false);
}

void GrappleShot::OnTrigger(float value) {
    const engine::Transform* muzzle = MuzzleTransform.get();
    const engine::Transform* marker = HitTargetPrefab.get();
    // Measured before the branches because Reel compares it with MinReelDistance; it is 0 while
    // not grappling.
    currentGrappleDistance =
        grappling && muzzle && marker ? engine::Distance(muzzle->position(), marker->position()) : 0.0f;
    if (value >= kTriggerThreshold) {
        if (grappling)
            Reel(value);
        else
            Fire();
    } else {
        grappling = triggerHeldSinceShot = false;
    }
    // Letting the trigger go clears grappling but not grappleShot, so this drops the grapple once;
    // DropGrapple then clears both.
    if (!grappling && grappleShot) DropGrapple();
    GrabbableEvents::OnTrigger(value);
}

void GrappleShot::Fire() {
    if (!validTarget) return;
    if (engine::AudioSource* sound = audioSource.get(); sound && GrappleShotSound) {
        sound->pitch = engine::Time::timeScale();
        sound->PlayOneShot(GrappleShotSound);
    }
    // Fire only sets flags and uses the target Aim already recorded; the first reel comes with the
    // next OnTrigger call.
    grappling = grappleShot = triggerHeldSinceShot = true;
}

void GrappleShot::Reel(float triggerValue) {
    if (!validTarget) return;
    // A target switched off or destroyed under the hook ends the grapple as letting go does.
    const engine::Collider* target = targetCollider.get();
    if (!target || !target->isActiveAndEnabled()) {
        DropGrapple();
        return;
    }
    // Null both when the player is reeled and when a loose target's body is gone; the check below
    // ends the grapple in the second case.
    engine::Rigidbody* body = pullingObject ? targetRigidbody.get() : nullptr;
    if (pullingObject && !body) {
        DropGrapple();
        return;
    }
    // With the default 0.25, a hook 3 units away keeps reeling; at 0.25 or nearer the object is
    // caught or the player hangs.
    if (currentGrappleDistance > MinReelDistance) {
        if (body)
            PullObject(*body);
        else
            PullPlayer(triggerValue);
    } else if (body) {
        CatchObject(*body);
    } else if (!hangingFromHook) {
        HangFromHook();
    }
}

void GrappleShot::PullObject(engine::Rigidbody& body) {
    // Undoes CatchObject, so an object that gets beyond the reel distance again is freed and
    // pulled once more. Gravity stays off until DropGrapple.
    body.SetIsKinematic(false);
    body.transform().SetParent(targetParent.get());
    body.SetUseGravity(false);
    body.AddForce((MuzzleTransform->position() - body.transform().position()) * kObjectPullFactor,
                  engine::ForceMode::VelocityChange);
}

void GrappleShot::PullPlayer(float triggerValue) {
    // The pull grows with distance: a hook 10 units away and a reel force of 0.5 give 5, so Move
    // gets 5 times the frame time at full trigger.
    const Vector3 pull = (HitTargetPrefab->position() - MuzzleTransform->position()) * GrappleReelForce;
    parts.ToggleGravity(false, *this);
    if (!parts.IsRigidbodyPlayer()) {
        parts.Move(pull * engine::Time::deltaTime() * triggerValue);
        return;
    }
    engine::Rigidbody* body = parts.Rigidbody();
    if (!body) return;
    // VelocityChange mode steers the velocity toward a target instead of adding to it: a pull of
    // 5, a GrappleForce of 3 and a physics step of 0.02 aim for a speed of 0.3.
    if (GrappleForceMode != engine::ForceMode::VelocityChange)
        body->AddForce(pull * GrappleForce, GrappleForceMode);
    else
        body->SetVelocity(engine::MoveTowards(
            body->velocity(), pull * GrappleForce * engine::Time::fixedDeltaTime(), kMaxVelocityChange));
}

void GrappleShot::CatchObject(engine::Rigidbody& body) {
    body.SetVelocity(engine::Vec3::zero);
    // Kinematic, so physics no longer moves the object while it rides under the grapple.
    body.SetIsKinematic(true);
    body.transform().SetParent(&transform());
}

void GrappleShot::HangFromHook() {
    Climbable* helper = ClimbHelper.get();
    PlayerClimbing* climbing = parts.playerClimbing.get();
    Grabber* hand = thisGrabber.get();
    // Leaves hangingFromHook false, so the next Reel within range tries again.
    if (!helper || !climbing || !hand) return;
    helper->transform().SetLocalPosition(engine::Vec3::zero);
    climbing->AddClimber(*helper, *hand);
    hangingFromHook = true;
}

// OnRelease calls this even when nothing was fired, so each step copes with a missing target. The
// flags are cleared last because pullingObject decides whether there is a body to restore.
void GrappleShot::DropGrapple() {
    parts.ToggleGravity(true, *this);
    if (engine::Rigidbody* body = pullingObject ? targetRigidbody.get() : nullptr) {
        body->SetUseGravity(true);
        body->SetIsKinematic(false);
        body->transform().SetParent(targetParent.get());
        if (Grabbable* grabbable = body->GetComponent<Grabbable>()) grabbable->ResetParent();
    }
    if (Climbable* helper = ClimbHelper.get()) helper->transform().SetLocalPosition(engine::Vec3::zero);
    if (PlayerClimbing* climbing = parts.playerClimbing.get())
        if (Grabber* hand = thisGrabber.get()) climbing->RemoveClimber(*hand);
    hangingFromHook = grappling = grappleShot = validTarget = pullingObject = false;
}

// Keeps at most one host listened to: the old listener is removed before the new one is added, and
// the same host again changes nothing.
void GrappleShot::WatchHost(engine::GameObject* next) {
    if (host.get() == next) return;
    if (engine::GameObject* previous = host.get()) previous->onDestroying.RemoveListener(hostToken);
    host = next;
    if (next) hostToken = next->onDestroying.AddListener(*this, &GrappleShot::OnHostDestroying);
}

// The marker would die with what it is parented to, and the grapple would never aim again: it
// is taken off and hidden, and a grapple hooked there is dropped.
void GrappleShot::OnHostDestroying() {
    WatchHost(nullptr);
    if (engine::Transform* marker = HitTargetPrefab.get()) {
        marker->SetParent(nullptr);
        marker->gameObject().SetActive(false);
    }
    if (grappleShot) DropGrapple();
    // Needed even without a shot: aiming alone sets both flags, and Fire would accept the lost
    // target.
    validTarget = pullingObject = false;
}

void GrappleShot::OnCopied(engine::CopyMap& map) {
    map.Remap(MuzzleTransform);
    map.Remap(HitTargetPrefab);
    map.Remap(GrappleLine);
    map.Remap(HelperLine);
    map.Remap(ClimbHelper);
    map.Remap(audioSource);
    parts.Remap(map);
    grappling = grappleShot = validTarget = pullingObject = triggerHeldSinceShot = hangingFromHook = false;
    targetRigidbody = nullptr;
    targetCollider = nullptr;
    targetParent = nullptr;
    // Only forgotten, not unsubscribed, since the listener was registered for the source object.
    // The copy starts idle.
    host = nullptr;
    hostToken = 0;
}

}  // namespace Torvik
