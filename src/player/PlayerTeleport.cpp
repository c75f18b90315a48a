/*
 * Runs a teleport from aiming to landing. LateUpdate polls the input: while it is held, the line
 * and marker are shown and an arc of short rays looks for a landing spot; on release a valid spot
 * starts the teleport and an invalid one hides the aids. The teleport is a coroutine that waits
 * for the delay, moves the body while its character controller is disabled, and enables it again
 * at the end of the frame. Static events and an optional screen fade accompany the stages.
 */
#include "player/PlayerTeleport.h"

#include <cmath>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/InputAction.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "grab/Grabbable.h"
#include "input/InputBridge.h"
#include "player/InvalidTeleportArea.h"
#include "player/ScreenFader.h"
#include "player/TeleportDestination.h"
#include "player/TorvikPlayerController.h"

namespace Torvik {
namespace {
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Aiming starts at 0.75 and lasts until the stick is back within 0.25, so a stick going 0.8, 0.5,
// 0.2 aims on the first two values and lets go on the third. The gap stops a slightly moving thumb
// from firing early.
constexpr float kPressed = 0.75f;
constexpr float kReleased = 0.25f;
// Short losses of the target, up to this many frames, keep the valid colour so that the line does
// not flicker.
constexpr int kRedAfterInvalidFrames = 2;
// The teleport's landing height correction: the body's origin sits this far below the landing point.
constexpr float kLandingDrop = 1.0f;
constexpr float kTinyProduct = 1e-15f;

// Strictly beyond the limit, for release; Reaches below includes the limit, for pressing.
bool Outside(const Vector2& axis, float limit) {
    return std::fabs(axis.x) > limit || std::fabs(axis.y) > limit;
}
bool Reaches(const Vector2& axis, float limit) {
    return std::fabs(axis.x) >= limit || std::fabs(axis.y) >= limit;
}

Vector2 Stick(const InputBridge* bridge, ControllerHand hand) {
    // Without an input bridge the stick reads as centred, so nothing starts.
    if (!bridge) return Vector2(0.0f);
    return hand == ControllerHand::Right ? bridge->RightThumbstickAxis : bridge->LeftThumbstickAxis;
}

bool StickButton(const InputBridge* bridge, ControllerHand hand) {
    if (!bridge) return false;
    return hand == ControllerHand::Right ? bridge->RightThumbstick : bridge->LeftThumbstick;
}

bool HeadsetActive(const InputBridge* bridge) {
    return bridge && bridge->HMDActive;
}

// The angle about the vertical from one direction to another, on their horizontal parts.
float SignedYaw(const Vector3& from, const Vector3& to) {
    const Vector3 a(from.x, 0.0f, from.z), b(to.x, 0.0f, to.z);
    // A direction that is zero or vertical has no heading, so no turn is reported.
    if (engine::Magnitude(a) * engine::Magnitude(b) < kTinyProduct) return 0.0f;
    const float angle = engine::Angle(a, b);
    // The y of the cross product gives the side: from +z to +x it is positive, so the result is
    // +90; from +z to -x it is -90.
    return engine::Cross(from, to).y < 0.0f ? -angle : angle;
}
}  // namespace

// Static, so listeners hear the teleports of every instance.
engine::StaticEvent<> PlayerTeleport::OnBeforeTeleportFade;
engine::StaticEvent<> PlayerTeleport::OnBeforeTeleport;
engine::StaticEvent<> PlayerTeleport::OnAfterTeleport;

void PlayerTeleport::Start() {
    Setup();
}

// Finds the parts and prepares the line. It runs from Start, or from TeleportSequence when a
// teleport is requested before Start.
void PlayerTeleport::Setup() {
    playerController = GetComponent<TorvikPlayerController>();
    playerRigidbody = GetComponent<engine::Rigidbody>();
    characterController = GetComponentInChildren<engine::CharacterController>();
    if (auto* player = playerController.get()) cameraRig = player->CameraRig;
    if (auto* rig = cameraRig.get()) screenFader = rig->gameObject().GetComponentInChildren<ScreenFader>();
    // A negative count becomes an empty list instead of a huge size.
    arcPointsValue.assign(static_cast<size_t>(std::max(SegmentCount, 0)), Vector3(0.0f));
    if (auto* line = TeleportLine.get()) {
        // Detached and set to the identity pose, so the line does not move or turn with the rig.
        line->transform().SetParent(nullptr);
        line->transform().SetPositionAndRotation(Vector3(0.0f), Quaternion(1, 0, 0, 0));
        lineWidth = line->startWidth;
    }
    // An empty mask would let the arc hit nothing; 1 selects layer 0.
    if (CollisionLayers == 0) {
        engine::Debug::Log("Teleport layer not set. Setting Default.");
        CollisionLayers = 1;
    }
    const InputBridge* bridge = InputBridge::Existing();
    // Only this scheme is replaced; the others keep their setting.
    if (ControlType == TeleportControls::ThumbstickRotate && bridge && bridge->IsHTCDevice()) {
        engine::Debug::Log("HTC Device detected, switching Teleport Mode to Thumbstick Down");
        ControlType = TeleportControls::ThumbstickDown;
    }
    setupDone = true;
}

void PlayerTeleport::OnEnable() {
    auto* sphere = GetComponent<engine::SphereCollider>();
    if (sphere && FrictionMaterial) sphere->SetSharedMaterial(FrictionMaterial);
}

void PlayerTeleport::LateUpdate() {
    aimingTeleport = KeyDownForTeleport();
    if (aimingTeleport) {
        DoCheckTeleport();
    } else if (KeyUpFromTeleport()) {
        // This branch also runs on idle frames. TryTeleport clears the flag, so one release gives
        // one teleport.
        if (validTeleport)
            TryTeleport();
        else
            HideTeleport();
    }
    // Traced after the display step, so the line colour and marker show the result of the previous
    // frame, and a release uses the last spot traced.
    if (aimingTeleport) CalculateArc();
}

void PlayerTeleport::ReleaseStickLatch() {
    const InputBridge* bridge = InputBridge::Existing();
    const Vector2 stick = Stick(bridge, HandSide);
    // The action counts as centred when none is set; the stick is added to the test only in the
    // schemes that read it.
    bool centred = !InitiateTeleportAction || !Outside(InitiateTeleportAction->ReadVector2(), kReleased);
    if (ControlType == TeleportControls::ThumbstickRotate) centred = centred && !Outside(stick, kReleased);
    if (ControlType == TeleportControls::ThumbstickUp) centred = centred && stick.y <= kReleased;
    if (centred) stickHeld = false;
}

bool PlayerTeleport::KeyDownForTeleport() {
    // The latch of the analogue schemes lets go once every stick in use is back near the centre.
    ReleaseStickLatch();
    // Checked after the latch update, so a stick let go while teleporting is disabled does not
    // stay latched.
    if (!teleportationEnabled) return false;
    const InputBridge* bridge = InputBridge::Existing();
    if (InitiateTeleportAction) {
        const Vector2 value = InitiateTeleportAction->ReadVector2();
        if (Reaches(value, kPressed)) {
            stickHeld = true;
            return true;
        }
        // Between the two limits the action keeps an aim going but cannot begin one.
        if (stickHeld && Outside(value, kReleased)) return true;
    }
    const Vector2 stick = Stick(bridge, HandSide);
    switch (ControlType) {
        case TeleportControls::ThumbstickRotate:
            if (Reaches(stick, kPressed)) {
                stickHeld = true;
                return true;
            }
            return stickHeld && Outside(stick, kReleased);
        case TeleportControls::ThumbstickDown:
            // Buttons are either down or not, so they need no latch.
            return StickButton(bridge, HandSide);
        case TeleportControls::BButton:
            return bridge && bridge->BButton;
        case TeleportControls::ThumbstickUp:
            // Only a forward push counts here; sideways movement neither starts nor keeps the aim.
            if (stick.y >= kPressed) {
                stickHeld = true;
                return true;
            }
            return stickHeld && stick.y > kReleased;
        // With no scheme chosen, only the action above can start an aim.
        case TeleportControls::None:
            break;
    }
    return false;
}

// Asked only after KeyDownForTeleport returned false, so the schemes without a test of their own
// can answer true at once.
bool PlayerTeleport::KeyUpFromTeleport() {
    const InputBridge* bridge = InputBridge::Existing();
    switch (ControlType) {
        case TeleportControls::BButton:
            return !(bridge && bridge->BButton);
        case TeleportControls::ThumbstickDown:
            return !StickButton(bridge, HandSide);
        case TeleportControls::ThumbstickRotate:
            // A stick off centre that is not aiming, say at 0.5 without having reached 0.75, is
            // not yet a release.
            if (Outside(Stick(bridge, HandSide), kReleased)) return false;
            stickHeld = false;
            return true;
        case TeleportControls::None:
        case TeleportControls::ThumbstickUp:
            break;
    }
    return true;
}

void PlayerTeleport::DoCheckTeleport() {
    if (auto* line = TeleportLine.get()) {
        line->SetEnabled(true);
        // With the limit at 2, the invalid colour appears from the third invalid frame in a row.
        engine::Color color =
            validTeleport || invalidFrames <= kRedAfterInvalidFrames ? ValidTeleport : InvalidTeleport;
        color.a = 1.0f;
        line->startColor = color;
        // Full alpha at the start and none at the end makes the line fade out along its length.
        color.a = 0.0f;
        line->endColor = color;
        line->startWidth = lineWidth;
    }
    // Stamped while aiming as well as on landing, so the player controller sees a recent time
    // during the whole aim.
    if (auto* player = playerController.get()) player->LastTeleportTime = engine::Time::time();
    UpdateMarker();
}

void PlayerTeleport::UpdateMarker() {
    if (validTeleport) {
        RotateMarker();
        if (auto* player = playerController.get()) player->LastTeleportTime = engine::Time::time();
    }
    // Switched only when its state differs from the result.
    if (auto* marker = TeleportMarker.get(); marker && marker->activeSelf() != validTeleport)
        marker->SetActive(validTeleport);
}

// Turns the marker to the heading the player will face after landing, chosen with the stick.
void PlayerTeleport::RotateMarker() {
    engine::GameObject* indicator = DirectionIndicator ? &DirectionIndicator->gameObject() : nullptr;
    if (!AllowTeleportRotation) {
        if (indicator && indicator->activeSelf()) indicator->SetActive(false);
        return;
    }
    if (indicator && !indicator->activeSelf()) indicator->SetActive(true);
    engine::GameObject* marker = TeleportMarker.get();
    if (!marker) return;
    const Vector2 stick = Stick(InputBridge::Existing(), HandSide);
    const engine::Transform& body = characterController ? characterController->transform() : transform();
    // The stick is read relative to the body: pushing right on a body facing +z points the marker
    // to +x.
    const Vector3 direction = body.TransformDirection(Vector3(stick.x, 0.0f, stick.y));
    engine::Transform& markerTransform = marker->transform();
    // A centred stick gives a zero direction and so no turn, which leaves the last heading in
    // place.
    const float yaw = SignedYaw(markerTransform.forward(), direction);
    if (yaw != 0.0f) markerTransform.Rotate(Vector3(0.0f, 1.0f, 0.0f), yaw, engine::Space::Self);
    // Comes last because it overrides the heading from the stick with this object's own rotation.
    if (ForceStraightArrow) markerTransform.SetRotation(transform().rotation());
}

// May return null when the transform for the chosen hand is not set; CalculateArc then ends
// without a destination.
engine::Transform* PlayerTeleport::ArcOrigin() const {
    return HandSide == ControllerHand::Right ? TeleportBeginTransformAlt.get() : TeleportBeginTransform.get();
}

// Follows a thrown point in short segments, casting one ray for each, until something is hit or
// the segments run out. The outcome goes to validTeleport, hitCollider, hitPointValue and
// DestinationObject, which the marker and TryTeleport read later.
void PlayerTeleport::CalculateArc() {
    // Cleared first, so that the early returns below leave no result from the previous frame.
    validTeleport = false;
    hitDestinationObject = false;
    DestinationObject.reset();
    hitCollider.reset();
    arcPointCountValue = 0;
    if (SegmentCount < 1) {
        // Nothing to aim with: no points, no destination.
        arcPointsValue.clear();
        ShowArcPoints();
        ++invalidFrames;
        return;
    }
    // Follows a segment count changed while running, and keeps the indexing below within the list.
    if (static_cast<int>(arcPointsValue.size()) != SegmentCount)
        arcPointsValue.assign(static_cast<size_t>(SegmentCount), Vector3(0.0f));
    const engine::Transform* origin = ArcOrigin();
    if (!origin) {
        ShowArcPoints();
        ++invalidFrames;
        return;
    }
    arcPointsValue[0] = origin->position();
    const float scale = engine::Time::timeScale();
    // Slow motion keeps the arc's shape: its step is the unscaled one.
    const float step = scale > 0.0f && scale < 0.95f ? engine::Time::fixedUnscaledDeltaTime()
                                                     : engine::Time::fixedDeltaTime();
    arcVelocity = origin->forward() * SimulationVelocity * step;
    const Vector3 gravity = engine::Physics::gravity();
    for (int i = 0; i < SegmentCount - 1; ++i) {
        arcPointCountValue = i + 1;
        const float speed = engine::Magnitude(arcVelocity);
        // The time to cover one segment at the present speed: 0.5 units at speed 10 take 0.05 s. A
        // zero speed gives 0 instead of a division by zero.
        segmentTime = speed > 0.0f ? SegmentScale / speed : 0.0f;
        // Gravity is added before the ray is cast, so the ray and the next point use the same bent
        // direction.
        arcVelocity += gravity * segmentTime;
        const Vector3 from = arcPointsValue[static_cast<size_t>(i)];
        if (RayHits(from)) {
            LandArcAt(i);
            break;
        }
        arcPointsValue[static_cast<size_t>(i) + 1] = from + arcVelocity * segmentTime;
    }
    validTeleport = static_cast<bool>(hitCollider);
    // A destination object is accepted as it is; the checks of slope, grabbables, invalid areas,
    // room and layers apply to ordinary ground only.
    if (validTeleport && !hitDestinationObject) validTeleport = LandingAllowed();
    ShowArcPoints();
    // One valid frame resets the count.
    invalidFrames = validTeleport ? 0 : invalidFrames + 1;
}

bool PlayerTeleport::RayHits(const Vector3& from) {
    // A zero or non-finite velocity has no direction to normalise. Writing the length test as a
    // negation also refuses NaN.
    if (engine::SqrMagnitude(arcVelocity) <= 0.0f || !engine::IsFinite(arcVelocity) || !(SegmentScale > 0.0f))
        return false;
    return engine::Physics::Raycast(from, engine::Normalized(arcVelocity), arcHit, SegmentScale,
                                    CollisionLayers);
}

// Ends the arc at the hit and puts the marker there. It relies on RayHits having returned true:
// arcHit is then filled and the velocity is not zero, which the division by speed needs.
void PlayerTeleport::LandArcAt(int index) {
    const size_t i = static_cast<size_t>(index);
    hitCollider = arcHit.collider;
    const float speed = engine::Magnitude(arcVelocity);
    arcPointsValue[i + 1] = arcPointsValue[i] + engine::Normalized(arcVelocity) * arcHit.distance;
    // Takes back the gravity for the part of the segment beyond the hit. With a segment of 0.5, a
    // hit at 0.2 and speed 10, that is 0.03 s of gravity.
    arcVelocity -= engine::Physics::gravity() * (SegmentScale - arcHit.distance) / speed;
    // 0 for ground level with this object, 90 for a wall.
    surfaceAngle = engine::Angle(transform().up(), arcHit.normal);
    hitPointValue = arcPointsValue[i + 1];
    engine::GameObject* marker = TeleportMarker.get();
    if (marker) {
        engine::Transform& markerTransform = marker->transform();
        markerTransform.SetPosition(hitPointValue);
        // Tilts the marker's up axis onto the surface and leaves its heading otherwise alone, so
        // the direction chosen with the stick lasts from frame to frame.
        markerTransform.SetRotation(engine::FromToRotation(markerTransform.up(), arcHit.normal) *
                                    markerTransform.rotation());
    }
    engine::Collider* collider = hitCollider.get();
    auto* destination = collider ? collider->GetComponent<Torvik::TeleportDestination>() : nullptr;
    if (!destination) return;
    DestinationObject = destination;
    hitDestinationObject = true;
    // The destination's own pose replaces the hit point and the tilt set above.
    if (marker)
        marker->transform().SetPositionAndRotation(destination->transform().position(),
                                                   destination->transform().rotation());
}

// Decides about ordinary ground. The simple refusals come first and the physics queries for free
// room last.
bool PlayerTeleport::LandingAllowed() {
    engine::Collider* collider = hitCollider.get();
    if (!collider) return false;
    // A slope of exactly MaxSlope is still allowed.
    if (surfaceAngle > MaxSlope) return false;
    if (CarriesGrabbable(*collider)) return false;
    if (collider->GetComponent<InvalidTeleportArea>()) return false;
    return CheckDestinationRoom();
}

void PlayerTeleport::ShowArcPoints() {
    auto* line = TeleportLine.get();
    if (!line) return;
    // Passes only the points counted in this trace; the rest of the list may hold older ones. A
    // count of zero empties the line.
    line->SetPositions(
        std::vector<Vector3>(arcPointsValue.begin(), arcPointsValue.begin() + arcPointCountValue));
}

bool PlayerTeleport::CheckDestinationRoom() {
    // Looked up again while empty, as the controller may be added after Setup.
    if (!characterController) characterController = GetComponentInChildren<engine::CharacterController>();
    if (const auto* controller = characterController.get()) {
        if (const engine::Transform* destination = TeleportDestination.get()) {
            // Refuses when a sphere as wide as the body touches something at the destination.
            if (!engine::Physics::OverlapSphere(destination->position(), controller->radius(),
                                                CollisionLayers, engine::QueryTriggerInteraction::Ignore)
                     .empty())
                return false;
        }
        if (const engine::GameObject* marker = TeleportMarker.get()) {
            const engine::Transform& markerTransform = marker->transform();
            // Checks head room: under a ceiling 1.5 above the marker, a body of height 1.8 is
            // refused.
            if (engine::Physics::Raycast(markerTransform.position(), markerTransform.up(),
                                         controller->height(), CollisionLayers,
                                         engine::QueryTriggerInteraction::Ignore))
                return false;
        }
    }
    const engine::Collider* collider = hitCollider.get();
    // Without a controller this is the only test. The layer number picks one bit: layer 3 gives 8,
    // which a mask of 9 (layers 0 and 3) contains.
    return collider && (ValidLayers & (1 << collider->gameObject().layer())) != 0;
}

void PlayerTeleport::HideTeleport() {
    if (auto* line = TeleportLine.get()) line->SetEnabled(false);
    if (auto* marker = TeleportMarker.get()) marker->SetActive(false);
}

// Settles the landing pose and starts the sequence. Without a valid spot it only hides the aids.
void PlayerTeleport::TryTeleport() {
    if (validTeleport) {
        BeforeTeleportFade();
        Vector3 position = TeleportDestination ? TeleportDestination->position() : hitPointValue;
        Quaternion rotation =
            TeleportMarker ? TeleportMarker->transform().rotation() : Quaternion(1, 0, 0, 0);
        bool rotate = AllowTeleportRotation;
        engine::Collider* collider = hitCollider.get();
        // Looked up from the hit collider again, and set to null for ordinary ground, so
        // AfterTeleport notifies the right destination or none.
        DestinationObject = collider ? collider->GetComponent<Torvik::TeleportDestination>() : nullptr;
        if (auto* destination = DestinationObject.get()) {
            if (auto* landing = destination->DestinationTransform.get()) {
                position = landing->position();
                // A destination can force its rotation even when AllowTeleportRotation is off.
                if (destination->ForcePlayerRotation) {
                    rotation = landing->rotation();
                    rotate = true;
                }
            }
        }
        position.y += TeleportYOffset;
        StartCoroutine(TeleportSequence(position, rotation, rotate));
    }
    // Cleared at once, though the move may wait for the delay, so the following frames cannot
    // start a second teleport.
    aimingTeleport = false;
    validTeleport = false;
    HideTeleport();
}

void PlayerTeleport::TryOrHideTeleport() {
    if (validTeleport)
        TryTeleport();
    else
        HideTeleport();
}

// Teleports to a given pose without the validity checks and without TeleportYOffset. The first
// fade event is not raised either; the sequence starts the fade itself.
void PlayerTeleport::TeleportPlayer(const Vector3& position, const Quaternion& rotation) {
    // Dropped so that a destination aimed at earlier is not told of this teleport.
    DestinationObject.reset();
    StartCoroutine(TeleportSequence(position, rotation, true));
}

void PlayerTeleport::TeleportPlayerToTransform(engine::Transform& destination) {
    TeleportPlayer(destination.position(), destination.rotation());
}

// How far PlaceBody lowers the body. With the rig at 1.5, all of it lift for the absent headset,
// and an offset of 0, the result is 0 + 1 - 0 = 1.
float PlayerTeleport::LandingHeightCorrection() const {
    const InputBridge* bridge = InputBridge::Existing();
    const TorvikPlayerController* player = playerController.get();
    float rigHeight = cameraRig ? cameraRig->localPosition().y : 0.0f;
    // The camera rig is lifted while no headset is worn; the body's own height excludes that lift.
    if (player && player->ElevateCameraIfNoHMDPresent && !HeadsetActive(bridge))
        rigHeight -= player->ElevateCameraHeight;
    const float yOffset = player ? player->CharacterControllerYOffset : 0.0f;
    return rigHeight + kLandingDrop - yOffset;
}

void PlayerTeleport::PlaceBody(engine::Transform& body, const Vector3& position, const Quaternion& rotation,
                               bool rotate, bool correctHeight) {
    body.SetPosition(position);
    // Only a body with a character controller is lowered; otherwise the body is put exactly at the
    // position.
    if (correctHeight) {
        Vector3 local = body.localPosition();
        local.y -= LandingHeightCorrection();
        body.SetLocalPosition(local);
    }
    if (rotate) {
        body.SetRotation(rotation);
        // Keeps the heading alone, so a marker tilted to a slope does not leave the player
        // leaning.
        body.SetEulerAngles(Vector3(0.0f, body.eulerAngles().y, 0.0f));
    }
}

// Pose values are taken by value because the coroutine outlives the call that started it.
engine::Routine PlayerTeleport::TeleportSequence(Vector3 position, Quaternion rotation, bool rotate) {
    if (!setupDone) Setup();
    if (TeleportDelay > 0.0f) co_await engine::WaitForSeconds(TeleportDelay);
    BeforeTeleport();
    // A local reference, so the controller disabled here is the one enabled after the wait, even
    // if the member changes meanwhile.
    engine::Ref<engine::CharacterController> controller = characterController;
    if (auto* body = controller.get()) {
        // Disabled while the transform is set directly, so the controller takes no part in the
        // jump.
        body->SetEnabled(false);
        PlaceBody(body->transform(), position, rotation, rotate, true);
    } else {
        PlaceBody(transform(), position, rotation, rotate, false);
    }
    // Speed from before the jump, such as a fall, is not carried to the landing.
    if (auto* body = playerRigidbody.get()) body->SetVelocity(Vector3(0.0f));
    if (auto* player = playerController.get()) player->LastTeleportTime = engine::Time::time();
    // Listeners run at the new position while the controller is still disabled.
    AfterTeleport();
    co_await engine::WaitForEndOfFrame();
    // Fetched again, as the controller may have been destroyed during the wait.
    if (auto* body = controller.get()) body->SetEnabled(true);
}

// Called before the delay, which gives the fade time to cover the screen before the body moves.
void PlayerTeleport::BeforeTeleportFade() {
    OnBeforeTeleportFade.Invoke();
    FadeIn();
}

void PlayerTeleport::BeforeTeleport() {
    // Asked for again here because teleports started through TeleportPlayer skip
    // BeforeTeleportFade.
    FadeIn();
    OnBeforeTeleport.Invoke();
}

void PlayerTeleport::AfterTeleport() {
    AfterTeleportFade();
    OnAfterTeleport.Invoke();
    // The destination's own event comes after the shared one, and only when a destination was set.
    if (auto* destination = DestinationObject.get()) destination->OnPlayerTeleported.Invoke();
}

void PlayerTeleport::AfterTeleportFade() {
    if (!FadeScreenOnTeleport) return;
    if (auto* fader = screenFader.get()) fader->DoFadeOut();
}

void PlayerTeleport::FadeIn() {
    if (!FadeScreenOnTeleport) return;
    if (auto* fader = screenFader.get()) {
        // The speed is set first, so this fade already uses it.
        fader->FadeInSpeed = TeleportFadeSpeed;
        fader->DoFadeIn();
    }
}

void PlayerTeleport::EnableTeleportation() {
    teleportationEnabled = true;
}

// Ends the current aim and hides its aids. A sequence already started still runs to its end.
void PlayerTeleport::DisableTeleportation() {
    teleportationEnabled = false;
    aimingTeleport = false;
    validTeleport = false;
    HideTeleport();
}

bool PlayerTeleport::CarriesGrabbable(const engine::Collider& collider) const {
    return collider.GetComponent<Grabbable>() != nullptr;
}

void PlayerTeleport::OnCopied(engine::CopyMap& map) {
    map.Remap(TeleportLine);
    map.Remap(TeleportBeginTransform);
    map.Remap(TeleportBeginTransformAlt);
    map.Remap(TeleportDestination);
    map.Remap(DestinationObject);
    map.Remap(TeleportMarker);
    map.Remap(DirectionIndicator);
    map.Remap(characterController);
    map.Remap(playerController);
    map.Remap(playerRigidbody);
    map.Remap(cameraRig);
    map.Remap(screenFader);
    // The hit belongs to the aim of the source object, so the copy starts without one.
    hitCollider.reset();
    arcHit = {};
    // Makes the copy run Setup for itself, at the latest when its first teleport starts.
    setupDone = false;
}

}  // namespace Torvik
