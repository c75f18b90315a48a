/*
 * Declares the turning component: its settings, the two static events around a snap turn, and
 * virtual steps that a subclass can replace one by one. Update feeds the input step into the snap
 * or the smooth step.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "input/InputEnums.h"

namespace engine {
class InputAction;
}

namespace Torvik {

enum class RotationMechanic { Snap, Smooth };

// Turns its object about the vertical axis with a thumbstick, in snap steps (announced before and
// after) or smoothly.
class PlayerRotation : public engine::Behaviour {
public:
    bool AllowInput = true;
    std::vector<InputAxis> inputAxis{InputAxis::RightThumbStickAxis};
    std::shared_ptr<engine::InputAction> RotateAction;
    RotationMechanic RotationType = RotationMechanic::Snap;
    // Degrees for each step; the smooth speed below is in degrees a second at full input.
    float SnapRotationAmount = 45.0f;
    float SnapInputAmount = 0.75f;
    float SmoothTurnSpeed = 40.0f;
    float SmoothTurnMinInput = 0.1f;

    // Static, so listeners hear the snap turns of every instance.
    static engine::StaticEvent<> OnBeforeRotate;
    static engine::StaticEvent<> OnAfterRotate;

    void Update() override;

    virtual bool RecentlySnapTurned();
    virtual float GetAxisInput();
    virtual void DoSnapRotation(float input);
    virtual void DoSmoothRotation(float input);

    float rotationAmount() const { return rotationAmountValue; }

private:
    void TurnBy(float degrees);

    // Starts below zero so that no turn counts as recent at time zero.
    float lastSnapTime = -1.0f;
    float rotationAmountValue = 0.0f;
    float currentInput = 0.0f;
    float previousInput = 0.0f;
};

}  // namespace Torvik
