/*
 * Splits the work between frame and physics step: Update reads the triggers, starts the engine and
 * handles sound, label and bounds, while FixedUpdate measures the speed and passes the inputs to
 * the wheels. The two sides meet in MotorInput, SteeringAngle, EngineOn and CurrentSpeed. The
 * setters only store a value, which takes effect at the next physics step.
 */
#include "controls/VehicleController.h"

#include <cmath>

#include "engine/CopyMap.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/Text.h"
#include "grab/Grabbable.h"
#include "input/InputBridge.h"
#include "input/VRUtils.h"

namespace Torvik {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kCrankThreshold = 0.01f;
constexpr float kOutOfWorldY = -500.0f;
constexpr float kSilentCollisionSpeed = 0.1f;

// 12.34567 becomes 12346 after scaling and rounding, then 12.346.
float RoundToThousandths(float x) {
    return engine::RoundHalfToEven(x * 1000.0f) / 1000.0f;
}

}  // namespace

void VehicleController::Start() {
    vehicleBody = GetComponent<engine::Rigidbody>();
    startPosition = transform().position();
}

void VehicleController::OnCopied(engine::CopyMap& map) {
    map.Remap(SteeringGrabbable);
    map.Remap(SpeedLabel);
    map.Remap(EngineAudio);
    for (WheelObject& w : Wheels) {
        map.Remap(w.Wheel);
        map.Remap(w.WheelVisual);
    }
    // A copy taken during the crank would otherwise keep the flag set, and Update would return
    // early.
    crankingEngine = false;
    holdingWheel = wasHoldingWheel = false;
}

void VehicleController::Update() {
    holdingWheel = SteeringGrabbable && SteeringGrabbable->BeingHeld;
    if (CheckTriggerInput) GetTorqueInputFromTriggers();
    // The sign does not matter, so reverse input starts the engine too. This repeats each frame
    // during the crank, and CrankEngine ignores the extra calls.
    if (std::abs(MotorInput) > kCrankThreshold && !EngineOn) CrankEngine();
    // Kept also while cranking, so a hand let go during the crank still zeroes the input once.
    wasHoldingWheel = holdingWheel;
    // Engine pitch, speed label and bounds check wait until the crank is over; steering goes on in
    // FixedUpdate.
    if (crankingEngine) return;
    UpdateEngineAudio();
    if (engine::Text* label = SpeedLabel.get()) label->text = engine::FormatN0(CurrentSpeed);
    CheckOutOfBounds();
}

// While the wheel is held the triggers overwrite MotorInput every frame. After the release it is
// zeroed once and then left to the setters.
void VehicleController::GetTorqueInputFromTriggers() {
    if (holdingWheel) {
        // The bridge is found (or made) on first use: a vehicle nobody drives by hand needs none.
        if (!input) input = &InputBridge::Instance();
        // Right forwards, left backwards: 1 and 0.25 give 0.75, and equal pulls cancel out.
        SetMotorTorqueInput(input->RightTrigger - input->LeftTrigger);
    } else if (wasHoldingWheel) {
        SetMotorTorqueInput(0.0f);
    }
}

void VehicleController::CrankEngine() {
    if (crankRoutine.IsRunning() || EngineOn) return;
    crankRoutine = StartCoroutine(CrankEngineRoutine());
}

engine::Routine VehicleController::CrankEngineRoutine() {
    crankingEngine = true;
    if (engine::AudioSource* audio = EngineAudio.get(); audio && CrankSound) {
        audio->clip = CrankSound;
        audio->loop = false;
        audio->Play();
    }
    co_await engine::WaitForSeconds(CrankTime);
    // The source is fetched again because it may have gone during the wait.
    if (engine::AudioSource* audio = EngineAudio.get(); audio && IdleSound) {
        audio->clip = IdleSound;
        audio->loop = true;
        audio->Play();
    }
    co_await engine::WaitForEndOfFrame();
    // No wait lies between these two writes, so Update never sees the crank finished with the
    // engine still off, which would start another crank.
    crankingEngine = false;
    EngineOn = true;
}

void VehicleController::UpdateEngineAudio() {
    engine::AudioSource* audio = EngineAudio.get();
    if (!audio || !EngineOn) return;
    if (!speedGuard.Check(MaxSpeed, *this, "the vehicle's MaxSpeed (the engine pitch stays as it is)"))
        return;
    // With MaxSpeed 30 the pitch is 0.5 at rest, 1.0 at 15 km/h and 1.5 at 30; it stops rising at
    // 3.0, reached at 75 km/h.
    audio->pitch = engine::Clamp(CurrentSpeed / MaxSpeed + 0.5f, -0.1f, 3.0f);
}

// A vehicle that fell out of the world comes back at its start, at rest.
void VehicleController::CheckOutOfBounds() {
    if (transform().position().y >= kOutOfWorldY) return;
    transform().SetPosition(startPosition);
    // The velocities are cleared because moving the transform alone would let the vehicle keep its
    // falling speed.
    if (engine::Rigidbody* body = vehicleBody.get()) {
        body->SetVelocity(Vector3(0.0f));
        body->SetAngularVelocity(Vector3(0.0f));
    }
}

void VehicleController::FixedUpdate() {
    // The factor 3.6 turns metres per second into km/h: 10 becomes 36.
    if (engine::Rigidbody* body = vehicleBody.get())
        CurrentSpeed = RoundToThousandths(engine::Magnitude(body->velocity()) * 3.6f);
    UpdateWheelTorque();
}

void VehicleController::UpdateWheelTorque() {
    // With the engine off a torque of 0 is still written, so driven wheels do not hold on to an
    // earlier value.
    float motor = EngineOn ? MotorInput : 0.0f;
    for (WheelObject& w : Wheels) {
        engine::WheelCollider* wheel = w.Wheel.get();
        if (!wheel) continue;
        // Half input with a maximum of 45 steers 22.5 degrees. Wheels without the flag are not
        // written to, so clearing it at run time leaves the last angle in place.
        if (w.ApplySteering) wheel->steerAngle = SteeringAngle * MaxSteeringAngle;
        if (w.ApplyTorque) wheel->motorTorque = motor * MotorTorque;
        UpdateWheelVisuals(w);
    }
}

void VehicleController::UpdateWheelVisuals(WheelObject& w) {
    engine::WheelCollider* wheel = w.Wheel.get();
    engine::Transform* visual = w.WheelVisual.get();
    if (!wheel || !visual) return;
    Vector3 position;
    engine::Quaternion rotation;
    wheel->GetWorldPose(position, rotation);
    visual->SetPositionAndRotation(position, rotation);
}

// The test for empty contacts protects the later use of the first contact point.
void VehicleController::OnCollisionEnter(const engine::Collision& collision) {
    if (engine::Magnitude(collision.relativeVelocity) <= kSilentCollisionSpeed || collision.contacts.empty())
        return;
    if (!CollisionSound) return;
    VRUtils::Instance().PlaySpatialClipAt(CollisionSound, collision.contacts.front().point, 1.0f, 1.0f, 0.0f);
}

// Stored without clamping; keeping the value within -1..1 is up to the caller.
void VehicleController::SetSteeringAngle(float v) {
    SteeringAngle = v;
}
void VehicleController::SetSteeringAngle(Vector2 v) {
    SteeringAngle = v.x;
}
void VehicleController::SetSteeringAngleInverted(float v) {
    SteeringAngle = -v;
}
void VehicleController::SetSteeringAngleInverted(Vector2 v) {
    SteeringAngle = -v.x;
}
void VehicleController::SetMotorTorqueInput(float v) {
    MotorInput = v;
}
// Motor input takes y and steering takes x, so one joystick vector can feed both.
void VehicleController::SetMotorTorqueInput(Vector2 v) {
    MotorInput = v.y;
}
void VehicleController::SetMotorTorqueInputInverted(float v) {
    MotorInput = -v;
}
void VehicleController::SetMotorTorqueInputInverted(Vector2 v) {
    MotorInput = -v.y;
}

}  // namespace Torvik
