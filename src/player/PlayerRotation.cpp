/*
 * Reads one horizontal input value each frame and turns the object about its vertical angle,
 * either by a fixed step when the stick leaves the centre or by an amount that grows with time.
 * Both ways end in TurnBy. The snap way depends on the value of the previous frame, which Update
 * stores after the turn.
 */
#include "player/PlayerRotation.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/InputAction.h"
#include "input/InputBridge.h"

namespace Torvik {
namespace {
constexpr float kSnapThreshold = 0.1f;
constexpr float kRecentSnap = 0.1f;
}  // namespace

engine::StaticEvent<> PlayerRotation::OnBeforeRotate;
engine::StaticEvent<> PlayerRotation::OnAfterRotate;

void PlayerRotation::Update() {
    if (!AllowInput) return;
    const float input = GetAxisInput();
    currentInput = input;
    if (RotationType == RotationMechanic::Smooth)
        DoSmoothRotation(input);
    else
        DoSnapRotation(input);
    // Must follow the turn: stored earlier, it would equal the new input and no snap would ever
    // start.
    previousInput = currentInput;
}

bool PlayerRotation::RecentlySnapTurned() {
    return engine::Time::time() - lastSnapTime <= kRecentSnap;
}

float PlayerRotation::GetAxisInput() {
    float result = 0.0f;
    if (const InputBridge* bridge = InputBridge::Existing()) {
        for (InputAxis axis : inputAxis) {
            const float value = bridge->GetInputAxisValue(axis).x;
            // Signed on purpose: a rightward value replaces a leftward one.
            if (result == 0.0f || (value != 0.0f && value > result)) result = value;
        }
    }
    if (RotateAction) {
        const float value = RotateAction->ReadVector2().x;
        // The action follows the same rule against the result of the axes.
        if (result == 0.0f) return value;
        return result < value && value != 0.0f ? value : result;
    }
    return result;
}

void PlayerRotation::DoSnapRotation(float input) {
    rotationAmountValue = 0.0f;
    // Only crossing the threshold turns. From 0.05 to 0.4 gives one step; from 0.4 to 0.9 gives
    // none until the stick has come back below 0.1.
    if (input >= kSnapThreshold && previousInput < kSnapThreshold)
        rotationAmountValue = SnapRotationAmount;
    else if (input <= -kSnapThreshold && previousInput > -kSnapThreshold)
        rotationAmountValue = -SnapRotationAmount;
    if (rotationAmountValue == 0.0f) return;
    OnBeforeRotate.Invoke();
    TurnBy(rotationAmountValue);
    lastSnapTime = engine::Time::time();
    OnAfterRotate.Invoke();
}

void PlayerRotation::DoSmoothRotation(float input) {
    // At speed 40, full input and a 0.02 s frame this is 0.8 degrees, so the turn rate does not
    // depend on the frame rate.
    rotationAmountValue =
        std::fabs(input) >= SmoothTurnMinInput ? SmoothTurnSpeed * input * engine::Time::deltaTime() : 0.0f;
    TurnBy(rotationAmountValue);
}

void PlayerRotation::TurnBy(float degrees) {
    // A NaN or infinite angle would spoil the stored rotation for good.
    if (!engine::IsFinite(degrees)) return;
    const engine::Vector3 euler = transform().eulerAngles();
    transform().SetEulerAngles(engine::Vector3(euler.x, euler.y + degrees, euler.z));
}

}  // namespace Torvik
