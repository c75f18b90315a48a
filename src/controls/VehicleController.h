#pragma once
#include <memory>
#include <vector>

#include "controls/ZeroRangeGuard.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Rigidbody;
class Text;
class Transform;
class WheelCollider;
}  // namespace engine

namespace Torvik {

class Grabbable;
class InputBridge;

// One wheel of a vehicle.
struct WheelObject {
    engine::Ref<engine::WheelCollider> Wheel;
    engine::Ref<engine::Transform> WheelVisual;
    bool ApplyTorque = false;    // a driven wheel
    bool ApplySteering = false;  // a steered wheel
};

// Drives a vehicle built from wheel colliders with a steering input and a motor input in -1..1:
// from the controller triggers while a hand holds the steering grabbable, or from any control
// through the setters (a steering wheel's value, a joystick's vector). The first motor input cranks
// the engine (a crank sound, then an idle loop); from then on the driven wheels get torque. It
// measures the speed, shows it, raises the engine pitch with it, sounds collisions and puts the
// vehicle back at its start when it falls out of the world.
class VehicleController : public engine::Behaviour {
public:
    float MotorTorque = 500.0f;  // N m of a driven wheel at full input
    // km/h at which the engine pitch reaches 1.5 (it does not limit the speed).
    float MaxSpeed = 30.0f;
    float MaxSteeringAngle = 45.0f;  // degrees of a steered wheel at full input
    bool CheckTriggerInput = true;
    engine::Ref<Grabbable> SteeringGrabbable;
    bool EngineOn = false;
    float CrankTime = 0.1f;  // seconds of the crank before the idle loop
    engine::Ref<engine::Text> SpeedLabel;
    engine::Ref<engine::AudioSource> EngineAudio;
    std::shared_ptr<engine::AudioClip> IdleSound;
    std::shared_ptr<engine::AudioClip> CrankSound;
    std::shared_ptr<engine::AudioClip> CollisionSound;
    float SteeringAngle = 0.0f;  // -1..1
    float MotorInput = 0.0f;     // -1..1, negative drives backwards
    float CurrentSpeed = 0.0f;   // km/h to three decimals, written every physics step
    std::vector<WheelObject> Wheels;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCopied(engine::CopyMap& map) override;

    virtual void SetMotorTorqueInput(engine::Vector2 input);
    virtual void SetSteeringAngleInverted(engine::Vector2 input);
    virtual void SetSteeringAngle(engine::Vector2 input);
    virtual void UpdateWheelTorque();
    virtual void UpdateEngineAudio();
    virtual void CrankEngine();
    virtual void SetMotorTorqueInput(float input);
    virtual void SetMotorTorqueInputInverted(engine::Vector2 input);
    virtual void SetSteeringAngleInverted(float input);
    virtual void SetSteeringAngle(float input);
    virtual void SetMotorTorqueInputInverted(float input);
    virtual void CheckOutOfBounds();
    virtual void UpdateWheelVisuals(WheelObject& wheel);
    virtual void GetTorqueInputFromTriggers();

    bool CrankingEngine() const { return crankingEngine; }

private:
    engine::Routine CrankEngineRoutine();

    engine::Ref<engine::Rigidbody> vehicleBody;
    engine::Ref<InputBridge> input;
    engine::Vector3 startPosition{0.0f};
    bool holdingWheel = false;
    bool wasHoldingWheel = false;
    bool crankingEngine = false;
    engine::Coroutine crankRoutine;
    ZeroRangeGuard speedGuard;
};

}  // namespace Torvik
