/*
 * Each Update moves the slide by hand, by blowback or back to rest, then clamps it between its two
 * stops. slideForward remembers which stop was reached last, so a stop reports once per stroke,
 * and the rear one charges the weapon. Two states override this movement: a teleport freeze, fed
 * by the static PlayerTeleport events, and the lock at the rear. FixedUpdate separately switches
 * the body's mass with the weapon's grab state.
 */
#include "weapons/WeaponSlide.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "grab/Grabbable.h"
#include "input/VRUtils.h"
#include "player/PlayerTeleport.h"
#include "weapons/RaycastWeapon.h"

namespace Torvik {

namespace {
constexpr float kWeightlessMass = 0.0001f;
constexpr float kHeldSlideSpeed = 5.0f;
constexpr float kUnfreezeDelay = 0.2f;
}  // namespace

// The body is looked up here, not at start: the first switch-on comes before the start, and only
// a slide with a body follows the teleport.
void WeaponSlide::OnEnable() {
    if (!body) body = GetComponent<engine::Rigidbody>();
    if (!body) return;
    beforeTeleportToken =
        PlayerTeleport::OnBeforeTeleport.AddListener(*this, &WeaponSlide::LockSlidePosition);
    afterTeleportToken =
        PlayerTeleport::OnAfterTeleport.AddListener(*this, &WeaponSlide::UnlockSlidePosition);
}

void WeaponSlide::OnDisable() {
    if (beforeTeleportToken) PlayerTeleport::OnBeforeTeleport.RemoveListener(beforeTeleportToken);
    if (afterTeleportToken) PlayerTeleport::OnAfterTeleport.RemoveListener(afterTeleportToken);
    // Zero means not subscribed, so a second switch-off removes nothing and the next OnEnable
    // stores new tokens.
    beforeTeleportToken = afterTeleportToken = 0;
}

void WeaponSlide::Start() {
    // This is the rest position: the slide returns to it, and SetLocalZ takes x and y from it.
    initialLocalPosition = transform().localPosition();
    audioSource = GetComponent<engine::AudioSource>();
    FindPartners();
    body = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* rb = body.get())
        initialMass = rb->mass();
    else
        noRigidbody = true;
    engine::Collider* own = GetComponent<engine::Collider>();
    engine::Collider* weaponCollider = weapon ? weapon->GetComponent<engine::Collider>() : nullptr;
    // The slide runs along the weapon, so contacts between their two colliders would push them
    // against each other.
    if (own && weaponCollider) engine::Physics::IgnoreCollision(*own, *weaponCollider, true);
}

void WeaponSlide::FindPartners() {
    slideGrabbable = GetComponent<Grabbable>();
    engine::Transform* parent = transform().parent();
    if (!parent) return;
    weapon = parent->GetComponent<RaycastWeapon>();
    weaponGrabbable = parent->GetComponent<Grabbable>();
}

void WeaponSlide::OnCopied(engine::CopyMap& /*map*/) {
    // A copy must not keep the original's tokens, or its OnDisable would remove the original's
    // listeners. The freeze goes too, since the routine that ends it was not started on the copy.
    beforeTeleportToken = afterTeleportToken = 0;
    positionFrozen = false;
}

bool WeaponSlide::SlideOrWeaponHeld() const {
    return (slideGrabbable && slideGrabbable->BeingHeld) || (weaponGrabbable && weaponGrabbable->BeingHeld);
}

void WeaponSlide::SetLocalZ(float z) {
    transform().SetLocalPosition(engine::Vector3(initialLocalPosition.x, initialLocalPosition.y, z));
}

void WeaponSlide::Update() {
    Grabbable* handle = slideGrabbable.get();
    if (!grabbablePartner.Check(handle != nullptr, *this)) return;
    // The freeze comes before all other movement and rewrites the position each frame, so nothing
    // else that shifts the slide during a teleport lasts.
    if (positionFrozen) {
        transform().SetLocalPosition(frozenLocalPosition);
        return;
    }
    if (LockSlide && LockedBack) {
        SetLocalZ(MinLocalZ);
        // Grabbing clears LockedBack at once, so the slide already follows the hand in this same
        // frame.
        if (handle->BeingHeld) UnlockBack();
    }
    if (LockedBack) return;
    // With any other grab physics the slide is not moved here; only the clamping below applies to
    // it. A running blowback takes precedence over the hand.
    if (handle->GrabPhysics == GrabPhysics::None) {
        if (!handle->BeingHeld || doingBlowBack)
            UpdateSlideAnimation();
        else
            UpdateHeldSlide();
    }
    float z = transform().localPosition().z;
    if (z <= MinLocalZ) {
        SetLocalZ(MinLocalZ);
        // slideForward lets a pull charge once, however long the slide is held back. A blowback
        // must not charge: blowbackFinished covers the frame in which the animation has just
        // cleared doingBlowBack while the slide is still at the rear.
        if (slideForward && !doingBlowBack && !blowbackFinished) OnRearStop();
    } else if (z >= MaxLocalZ) {
        SetLocalZ(MaxLocalZ);
        if (!slideForward) {
            blowbackFinished = false;
            if (!doingBlowBack) OnFrontStop();
        }
    }
}

void WeaponSlide::OnRearStop() {
    if (SlideOrWeaponHeld()) PlaySoundSegment(0.0f, 0.2f, 0.9f);
    if (RaycastWeapon* w = weapon.get()) w->OnWeaponCharged(true);
    slideForward = false;
}

void WeaponSlide::OnFrontStop() {
    if (SlideOrWeaponHeld()) PlaySoundSegment(0.2f, 0.35f, 1.0f);
    slideForward = true;
}

// Both stop sounds are cut from one clip: 0 to 0.2 s for the rear, 0.2 to 0.35 s for the front.
// The end is set on the audio clock, so the front sound stops 0.15 s after it starts.
void WeaponSlide::PlaySoundSegment(float from, float to, float volume) {
    engine::AudioSource* audio = audioSource.get();
    if (!audio) return;
    if (audio->isPlaying()) audio->Stop();
    audio->pitch = engine::Time::timeScale();
    audio->SetTime(from);
    audio->volume = volume;
    audio->Play();
    audio->SetScheduledEndTime(engine::AudioSettings::dspTime() + (to - from));
}

void WeaponSlide::UpdateHeldSlide() {
    doingBlowBack = false;
    Grabbable* handle = slideGrabbable.get();
    float dt = engine::Time::deltaTime();
    if (handle && handle->BeingHeld) {
        // A slide with a body is not moved here while held; only one without a body is drawn to
        // the hand.
        if (!noRigidbody) return;
        engine::Vector3 target = handle->GetGrabberVector3(handle->GetPrimaryGrabber(), false);
        transform().SetPosition(engine::MoveTowards(transform().position(), target, kHeldSlideSpeed * dt));
        // The hand can pull in any direction, so x and y are put back and only the travel along z
        // remains.
        SetLocalZ(transform().localPosition().z);
    } else {
        transform().SetLocalPosition(
            engine::MoveTowards(transform().localPosition(), initialLocalPosition, AnimateSlideReturn * dt));
    }
}

void WeaponSlide::UpdateSlideAnimation() {
    float now = engine::Time::time();
    float dt = engine::Time::deltaTime();
    // The wait runs from the shot, not from reaching the rear. At speed 10 the 0.03 of travel
    // takes about 3 ms, so with the default 0.1 s the slide mostly rests at the rear before it
    // returns.
    bool waitedOut = now >= blowbackStartTime + fireSlideBackDuration;
    if (doingBlowBack) {
        engine::Vector3 rear(initialLocalPosition.x, initialLocalPosition.y, MinLocalZ);
        transform().SetLocalPosition(
            engine::MoveTowards(transform().localPosition(), rear, BlowbackSpeed * dt));
        if (transform().localPosition().z <= MinLocalZ && waitedOut) {
            doingBlowBack = false;
            blowbackFinished = true;
        }
    } else if (waitedOut) {
        transform().SetLocalPosition(
            engine::MoveTowards(transform().localPosition(), initialLocalPosition, slideSpeedForward * dt));
        if (transform().localPosition().z >= initialLocalPosition.z && blowbackFinished)
            blowbackFinished = false;
    }
}

void WeaponSlide::BlowbackSlide(float /*duration*/) {
    // A further shot during a blowback restarts the wait.
    blowbackStartTime = engine::Time::time();
    doingBlowBack = true;
    blowbackFinished = false;
}

void WeaponSlide::LockBack() {
    if (LockedBack) return;
    if (SlideOrWeaponHeld())
        VRUtils::Instance().PlaySpatialClipAt(LockedBackSound, transform().position(), 1.0f, 0.8f, 0.0f);
    LockedBack = true;
    // Held at the rear stop it counts as pulled back: when it is let go, the release chambers and
    // the rear stop does not charge again (which would throw that round out).
    slideForward = false;
}

void WeaponSlide::UnlockBack() {
    if (!LockedBack) return;
    if (SlideOrWeaponHeld())
        VRUtils::Instance().PlaySpatialClipAt(SlideReleaseSound, transform().position(), 1.0f, 0.9f, 0.0f);
    LockedBack = false;
    if (RaycastWeapon* w = weapon.get()) w->OnWeaponCharged(false);
}

void WeaponSlide::LockSlidePosition() {
    bool weaponHeld = weaponGrabbable && weaponGrabbable->BeingHeld;
    bool slideHeld = slideGrabbable && slideGrabbable->BeingHeld;
    // A slide in the hand follows the hand instead. The last test keeps the position stored first
    // if a second teleport begins before the freeze has ended.
    if (!weaponHeld || slideHeld || positionFrozen) return;
    frozenLocalPosition = transform().localPosition();
    positionFrozen = true;
}

void WeaponSlide::UnlockSlidePosition() {
    if (positionFrozen) StartCoroutine(UnlockSlideRoutine());
}

engine::Routine WeaponSlide::UnlockSlideRoutine() {
    // The freeze outlasts the teleport by this delay, so the slide stays put while the moved
    // weapon settles.
    co_await engine::WaitForSeconds(kUnfreezeDelay);
    positionFrozen = false;
}

void WeaponSlide::FixedUpdate() {
    engine::Rigidbody* rb = body.get();
    if (noRigidbody || !rb || !ZeroMassWhenNotHeld) return;
    bool weaponHeld = weaponGrabbable && weaponGrabbable->BeingHeld;
    // The mass is set anew each physics step, so grabbing or releasing the weapon takes effect at
    // the next one.
    rb->SetMass(weaponHeld ? initialMass : kWeightlessMass);
}

}  // namespace Torvik
