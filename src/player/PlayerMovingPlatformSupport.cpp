/*
 * Keeps the player on a moving platform. Each physics step a ray along the body's down direction
 * finds the ground and its distance; each frame Update uses that stored hit to decide whether the
 * body stands on a platform, and then moves it by the platform's displacement or parents it. When
 * the body leaves, or the platform object is destroyed, it goes back to the parent recorded in
 * Start.
 */
#include "player/PlayerMovingPlatformSupport.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "player/MovingPlatform.h"
#include "player/SmoothLocomotion.h"

namespace Torvik {
namespace {
constexpr float kGroundRayLength = 20.0f;
// Compared with a squared length, so it skips moves shorter than 0.00001 units.
constexpr float kSmallestMove = 1e-10f;
}  // namespace

void PlayerMovingPlatformSupport::Start() {
    body.smoothLocomotion = GetComponentInChildren<SmoothLocomotion>();
    body.characterController = GetComponentInChildren<engine::CharacterController>();
    parentAtStart = transform().parent();
}

void PlayerMovingPlatformSupport::FixedUpdate() {
    UpdateDistanceFromGround();
}

void PlayerMovingPlatformSupport::UpdateDistanceFromGround() {
    engine::CharacterController* controller = body.characterController.get();
    const engine::Transform& from = controller ? controller->transform() : transform();
    const engine::Vector3 origin = from.position();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, -from.up(), hit, kGroundRayLength, GroundedLayers,
                                  engine::QueryTriggerInteraction::Ignore)) {
        // An empty hit has no collider, so Update treats the body as off the ground.
        groundHit = engine::RaycastHit{};
        DistanceFromGround = kNoGroundDistance;
        return;
    }
    groundHit = hit;
    float distance = engine::Distance(origin, hit.point);
    // Turns the distance from the origin into the gap under the capsule. With centre y 0, height 2
    // and skin 0.08 the bottom lies 1.08 below the origin, so a ray of 1.08 gives 0.
    if (controller)
        distance += controller->center().y - (controller->height() * 0.5f + controller->skinWidth);
    // Rounds to thousandths: 0.0094 becomes 0.009 and counts as standing, while 0.0096 becomes
    // 0.01 and does not.
    DistanceFromGround = engine::RoundHalfToEven(distance * 1000.0f) / 1000.0f;
}

void PlayerMovingPlatformSupport::Update() {
    engine::Collider* ground = groundHit.collider.get();
    if (ground && DistanceFromGround < kStandingDistance) {
        engine::GameObject& object = ground->gameObject();
        // The platform component is looked up only when the ground object changes, not on each
        // frame.
        if (lastGroundObject.get() != &object) {
            lastGroundObject = &object;
            CurrentPlatform = object.GetComponent<MovingPlatform>();
        }
        if (const MovingPlatform* platform = CurrentPlatform.get()) {
            if (platform->MovementMethod != MovingPlatformMethod::PositionDifference)
                ParentTo(ground->transform());
            else if (engine::SqrMagnitude(platform->PositionDelta) >= kSmallestMove)
                body.Move(platform->PositionDelta);
            wasOnPlatform = true;
            return;
        }
    } else {
        CurrentPlatform = nullptr;
        // Off the ground, so landing on the same platform again carries the player again.
        lastGroundObject = nullptr;
    }
    // Runs once on leaving, since the flag is cleared just below.
    if (wasOnPlatform && parented) ReturnToStartParent();
    wasOnPlatform = false;
}

void PlayerMovingPlatformSupport::ParentTo(engine::Transform& platform) {
    // The character controller's object goes first, then this object for a rigid-body player; with
    // neither, nothing is parented.
    engine::Transform* carried = nullptr;
    if (engine::CharacterController* controller = body.characterController.get())
        carried = &controller->transform();
    else if (body.IsRigidbodyPlayer())
        carried = &transform();
    if (!carried) return;
    carried->SetParent(&platform);
    WatchHost(&platform.gameObject());
    parented = true;
}

void PlayerMovingPlatformSupport::ReturnToStartParent() {
    BodyTransform().SetParent(parentAtStart.get());
    WatchHost(nullptr);
}

// A platform destroyed with the body under it would take the rig along: on its notice the body
// goes back under the parent it had at start.
void PlayerMovingPlatformSupport::WatchHost(engine::GameObject* next) {
    // ParentTo runs on each frame of the ride, so this check keeps the listener from being added
    // again.
    if (host.get() == next) return;
    // The token belongs to the old host, so it is removed before both are overwritten.
    if (engine::GameObject* previous = host.get()) previous->onDestroying.RemoveListener(hostToken);
    host = next;
    if (next)
        hostToken = next->onDestroying.AddListener(*this, &PlayerMovingPlatformSupport::ReturnToStartParent);
}

engine::Transform& PlayerMovingPlatformSupport::BodyTransform() {
    if (engine::CharacterController* controller = body.characterController.get())
        return controller->transform();
    return transform();
}

void PlayerMovingPlatformSupport::OnCopied(engine::CopyMap& map) {
    body.Remap(map);
    map.Remap(parentAtStart);
    groundHit = engine::RaycastHit{};
    CurrentPlatform = nullptr;
    lastGroundObject = nullptr;
    // The copy has added no listener of its own, so it starts with no host and no token.
    host = nullptr;
    hostToken = 0;
}

}  // namespace Torvik
