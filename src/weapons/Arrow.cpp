/*
 * Carries an arrow from the shot to its impact. ShootArrow frees the body, launches it and starts
 * two routines, one that enables the shaft collider and one that removes the arrow later. While
 * Flying is set, FixedUpdate turns the arrow along its path and counts the flight time, which
 * OnCollisionEnter uses to pass over early contacts. An accepted hit may deal damage, then stick
 * the arrow, and it ends the flight. Being held blocks the steering, the hits and the removal.
 */
#include "weapons/Arrow.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "grab/Grabbable.h"
#include "weapons/Damageable.h"
#include "weapons/Projectile.h"

namespace Torvik {

namespace {
// Applies to the carrier that Start adds when the arrow has none.
constexpr float kDefaultDamage = 50.0f;
// Below this forward speed (m/s) a hit is a graze: no damage, no sticking.
constexpr float kPointFirstSpeed = 0.02f;
constexpr float kEarlyFlightSeconds = 1.0f;
// Counted in physics steps: at 0.02 s a step, the wait is about 0.06 s.
constexpr int kShaftColliderSteps = 3;
// The arrow's clip carries its impact sound in this window.
constexpr float kImpactSoundStart = 2.462f, kImpactSoundEnd = 2.68f;

// The unsigned char parameter matters: tolower is undefined for negative values other than EOF,
// which plain char can yield for non-ASCII bytes.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The limit is on the squared distance, so about 0.00001 in length: a scale of (1, 1, 1.001) gives
// 0.000001 and fails.
bool IsUnitScale(const engine::Vector3& scale) {
    return engine::SqrMagnitude(scale - engine::Vector3(1.0f)) < 1e-10f;
}
}  // namespace

// A fresh copy is nocked before its first start, so its partners are found at wake already.
void Arrow::Awake() {
    FindPartners();
}

void Arrow::Start() {
    FindPartners();
    if (!ProjectileObject) {
        auto& carrier = gameObject().AddComponent<Projectile>();
        carrier.Damage = kDefaultDamage;
        carrier.StickToObject = true;
        // The added carrier stays disabled; Start needs it just for its damage value.
        carrier.SetEnabled(false);
        ProjectileObject = &carrier;
    }
    // Damage is read once here, so a later change to the carrier does not alter this arrow's hits.
    arrowDamage = ProjectileObject->Damage;
}

void Arrow::FindPartners() {
    arrowBody = GetComponent<engine::Rigidbody>();
    arrowAudio = GetComponent<engine::AudioSource>();
    ShaftCollider = GetComponent<engine::Collider>();
    arrowGrab = GetComponent<Grabbable>();
}

void Arrow::OnCopied(engine::CopyMap& map) {
    map.Remap(ProjectileObject);
    map.Remap(ShaftCollider);
}

bool Arrow::IsHeld() const {
    Grabbable* g = arrowGrab.get();
    return g && g->BeingHeld;
}

void Arrow::ShootArrow(const engine::Vector3& force) {
    engine::Rigidbody* body = arrowBody.get();
    if (!body) {
        engine::Debug::LogError("Arrow on \"" + gameObject().name() +
                                "\" has no Rigidbody: it cannot be shot");
        return;
    }
    // Resetting the time reopens the early window in PassesEarly for each shot.
    flightTime = 0.0f;
    Flying = true;
    transform().SetParent(nullptr, true);
    // This must come before AddForce, because a kinematic body does not respond to forces.
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    // A fast, thin arrow could otherwise pass through a thin object between two steps.
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    body->SetConstraints(engine::RigidbodyConstraints::None);
    // VelocityChange ignores mass, so a force of (0, 0, 30) adds 30 m/s whatever the arrow weighs.
    body->AddForce(force, engine::ForceMode::VelocityChange);
    StartCoroutine(EnableShaftColliderDelayed());
    // A new shot starts a new countdown.
    if (destroyRoutine.IsRunning()) StopCoroutine(destroyRoutine);
    destroyRoutine = StartCoroutine(QueueDestroy());
}

engine::Routine Arrow::EnableShaftColliderDelayed() {
    // A shaft that was disabled before the shot stays so for these steps, which lets the arrow
    // move clear first.
    for (int i = 0; i < kShaftColliderSteps; ++i)
        co_await engine::WaitForFixedUpdate();
    if (engine::Collider* shaft = ShaftCollider.get()) shaft->SetEnabled(true);
}

engine::Routine Arrow::QueueDestroy() {
    co_await engine::WaitForSeconds(destroyDelay);
    // An arrow that is held or has a parent when the delay ends is kept. One fixed by a joint or
    // frozen in the world has no parent and is removed.
    if (arrowGrab && !IsHeld() && !transform().parent()) engine::Destroy(&gameObject());
}

void Arrow::FixedUpdate() {
    engine::Rigidbody* body = arrowBody.get();
    if (!IsHeld() && body) {
        engine::Vector3 velocity = body->velocity();
        // ZVel still holds the value from the previous step, so the arrow starts turning one step
        // after it gains forward speed. The zero test is needed because a zero velocity gives no
        // direction to look along.
        if (!engine::IsZero(velocity) && Flying && ZVel > kPointFirstSpeed)
            body->SetRotation(engine::LookRotation(velocity));
    }
    if (body) ZVel = engine::Dot(body->velocity(), transform().forward());
    if (Flying) flightTime += engine::Time::fixedDeltaTime();
    // An arrow picked up is no longer destroyed.
    if (destroyRoutine.IsRunning() && IsHeld()) StopCoroutine(destroyRoutine);
}

// In its first second an arrow passes what is named as a bow, an arrow or the player: the pair
// never collides again.
bool Arrow::PassesEarly(const engine::Collision& collision) {
    // The name is tested in lower case and in part: "Crossbow" is passed at 0.5 s of flight, but
    // can be hit at 1.2 s.
    if (flightTime >= kEarlyFlightSeconds || !collision.gameObject) return false;
    std::string name = Lower(collision.gameObject->name());
    bool passes = name.find("arrow") != std::string::npos || name.find("bow") != std::string::npos ||
                  name.find("player") != std::string::npos;
    if (!passes) return false;
    if (engine::Collider* shaft = ShaftCollider.get(); shaft && collision.collider)
        engine::Physics::IgnoreCollision(*collision.collider, *shaft);
    // Ignoring the pair affects later contacts; this result makes the caller drop the present one.
    return true;
}

void Arrow::OnCollisionEnter(const engine::Collision& collision) {
    engine::Transform* parent = transform().parent();
    // Contact with the arrow's own parent, such as the object it is stuck in, is not a new hit.
    if (parent && collision.transform == parent) return;
    if (IsHeld() || !collision.collider || collision.collider->isTrigger()) return;
    if (PassesEarly(collision)) return;
    engine::Rigidbody* body = arrowBody.get();
    if (!body) return;

    // Measured point first with the speed before the impact; read after it, the arrow has already
    // been stopped.
    float speed = std::abs(engine::Dot(body->velocityBeforeStep(), transform().forward()));
    bool stick = true;
    // Flying is not asked for here, so an arrow that moves fast enough without having been shot
    // can still do damage; sticking and the impact sound do need it.
    if (speed > kPointFirstSpeed && !body->isKinematic()) {
        if (auto* target =
                collision.gameObject ? collision.gameObject->GetComponent<Damageable>() : nullptr) {
            // Without contact points, the arrow's own position stands in and the normal stays
            // empty.
            engine::Vector3 point =
                collision.contactCount() > 0 ? collision.GetContact(0).point : transform().position();
            std::optional<engine::Vector3> normal;
            if (collision.contactCount() > 0) normal = collision.GetContact(0).normal;
            target->DealDamage(arrowDamage, point, normal, true, &gameObject(),
                               &collision.collider->gameObject());
            // An arrow that kills its target falls instead of sticking.
            if (target->Health <= 0.0f) stick = false;
        }
    }
    if (body->isKinematic() || speed <= kPointFirstSpeed || !Flying) return;
    if (stick) StickArrow(collision);
    // Ending the flight stops the steering and makes later contacts leave before the sticking and
    // the sound, so each shot does these once at most.
    Flying = false;
    PlayArrowSound(kImpactSoundStart, kImpactSoundEnd);
}

void Arrow::StickArrow(const engine::Collision& collision) {
    engine::Rigidbody& body = *arrowBody;
    // This looks on the collider's own object. A body that sits on a parent is not found, and the
    // hit is then treated as one without a body.
    engine::Rigidbody* struckBody =
        collision.collider ? collision.collider->GetComponent<engine::Rigidbody>() : nullptr;
    engine::Transform* struck = collision.transform;
    // Detached first, so that the branches below that set no parent leave the arrow at the top
    // level in its present pose.
    transform().SetParent(nullptr, true);
    // A static object does not move, so freezing the arrow where it is suffices, without a parent.
    if (collision.gameObject && collision.gameObject->isStatic) {
        body.SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
        body.SetIsKinematic(true);
        return;
    }
    // A moving body keeps its own physics, so a joint ties the arrow to it while both stay
    // simulated. The largest float as break limit keeps ordinary loads from tearing it loose.
    if (struckBody && !struckBody->isKinematic()) {
        auto& joint = gameObject().AddComponent<engine::FixedJoint>();
        joint.SetEnableCollision(false);
        joint.breakForce = std::numeric_limits<float>::max();
        joint.breakTorque = std::numeric_limits<float>::max();
        joint.SetConnectedBody(struckBody);
        return;
    }
    // Parenting under a stretched object can distort the arrow, so a struck scale of (2, 1, 1)
    // goes to the last branch. Just the struck object's local scale is tested.
    bool unitScale = struck && IsUnitScale(struck->localScale());
    if (struckBody && unitScale) {
        transform().SetParent(struck, true);
        body.SetUseGravity(false);
        body.SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
        body.SetIsKinematic(true);
        body.SetConstraints(engine::RigidbodyConstraints::FreezeAll);
        body.WakeUp();
        return;
    }
    // Every unit-scale case with a body has returned by now, so what was struck has none on its
    // collider. The arrow follows it as a child with all its axes locked.
    if (unitScale) {
        transform().SetParent(struck, true);
        body.SetConstraints(engine::RigidbodyConstraints::FreezeAll);
        return;
    }
    // What remains is a scaled object or no transform: the arrow freezes in the world and does not
    // follow.
    body.SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
    body.SetUseGravity(false);
    body.SetIsKinematic(true);
}

void Arrow::PlayArrowSound(float startTime, float endTime) {
    engine::AudioSource* audio = arrowAudio.get();
    if (!audio) return;
    if (audio->isPlaying()) audio->Stop();
    audio->SetTime(startTime);
    // The pitch follows the time scale, so slow motion also slows and deepens the sound.
    audio->pitch = engine::Time::timeScale();
    audio->Play();
    // The end is set on the audio clock, not by counting frames: for the impact window it lies
    // 2.68 - 2.462 = 0.218 s from now.
    audio->SetScheduledEndTime(engine::AudioSettings::dspTime() + (endTime - startTime));
}

}  // namespace Torvik
