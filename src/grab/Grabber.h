/*
 * Declares the component that ties a hand's input to the object it holds. Designer values set the
 * thresholds and defaults, public state shows what is held, and the virtual operations let a
 * subclass change single steps of the cycle that Update drives. Held and flying objects sit in
 * separate references, so HoldingItem stays false until a remote object has been taken. The engine
 * types are only forward-declared, as they appear here just as references and pointers.
 */
#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "grab/GrabEnums.h"
#include "grab/GrabEventTypes.h"
#include "grab/Grabbable.h"
#include "input/InputEnums.h"

namespace engine {
class ConfigurableJoint;
class InputAction;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Torvik {

class GrabbablesInTrigger;
class InputBridge;
class VelocityTracker;

// The hand side of grabbing: reads the hand's grab input, picks what to grab from its collector's
// closest candidates, starts remote grabs and hands objects to Grabbable for the grab and release.
class Grabber : public engine::Behaviour {
public:
    // --- Designer-set values ---
    ControllerHand HandSide = ControllerHand::Left;
    // Applies to grabbables set to Inherit. If this is Inherit too, GetHoldType logs a warning and
    // falls back to HoldDown.
    HoldType DefaultHoldType = HoldType::HoldDown;
    // Follows the same rule as DefaultHoldType, with Grip as the last fallback.
    Torvik::GrabButton DefaultGrabButton = Torvik::GrabButton::Grip;
    // Optional second source of the grab value (an action of the action-based input system).
    std::shared_ptr<engine::InputAction> GrabAction;
    // Should stay above ReleaseGripAmount; if the two met, one grip value could both take and drop
    // an object.
    float GripAmount = 0.9f;
    float ReleaseGripAmount = 0.5f;
    // How long, in seconds, a closed grip may still start a grab.
    float GrabCheckSeconds = 0.5f;
    engine::Ref<Grabbable> EquipGrabbableOnStart;
    engine::Ref<engine::Transform> HandsGraphics;

    // --- Public state ---
    engine::Ref<Grabbable> HeldGrabbable;
    // Stands in for the button while true. It is not cleared by this class, so whoever sets it
    // must reset it.
    bool ForceGrab = false;
    bool ForceRelease = false;
    // Taken from engine::Time::time() in DidDrop; 0 until the first drop.
    float LastDropTime = 0.0f;
    // Not written here; the climbing hand keeps its grip anchor in these.
    engine::Vector3 PreviousPosition{0.0f};
    engine::Ref<engine::Transform> DummyTransform;
    // True while a closed grip still counts as a new one; see UpdateFreshGrip.
    bool FreshGrip = true;

    // Fires before Grabbable::GrabItem, and onAfterGrabEvent once that call has returned. A
    // handler that needs the finished grab belongs on the second.
    GrabbableEvent onGrabEvent;
    GrabbableEvent onAfterGrabEvent;
    GrabbableEvent onReleaseEvent;

    engine::Ref<VelocityTracker> velocityTracker;

    // --- Lifecycle ---
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;
    void OnCopied(engine::CopyMap& map) override;

    // --- Properties ---
    bool HoldingItem() const { return static_cast<bool>(HeldGrabbable); }
    bool RemoteGrabbingItem() const { return static_cast<bool>(remoteGrabbingGrabbable); }
    GrabbablesInTrigger* GrabsInTrigger() const { return grabsInTrigger.get(); }
    Grabbable* RemoteGrabbingGrabbable() const { return remoteGrabbingGrabbable.get(); }
    // The hand model's position in this object's space, measured once in Start; it stays zero
    // without a HandsGraphics.
    engine::Vector3 handsGraphicsGrabberOffset() const { return graphicsGrabberOffset; }
    engine::Vector3 handsGraphicsGrabberOffsetRotation() const { return graphicsGrabberOffsetRotation; }

    // --- Operations ---
    virtual Torvik::GrabButton GetGrabButton(Grabbable* grabbable);
    HoldType GetHoldType(Grabbable* grabbable);
    virtual void HideHandGraphics();
    virtual void DidDrop();
    virtual void UpdateFreshGrip();
    virtual bool GetInputDownForGrabbable(Grabbable* grabbable);
    virtual engine::Vector3 GetGrabberAveragedAngularVelocity();
    virtual bool TryGrab();
    virtual void TryRelease();
    virtual bool GetGrabButtonDown(Torvik::GrabButton button);
    virtual float GetGrabInputValue(Torvik::GrabButton button);
    virtual engine::Vector3 GetGrabberAveragedVelocity();
    virtual void GrabGrabbable(Grabbable* grabbable);
    virtual bool InputCheckRelease();
    virtual void ResetHandGraphics();
    virtual bool InputCheckGrab();
    // Gives the candidate that a grab would go for now, or null; it starts nothing.
    Grabbable* GetGrabTarget() const;
    void CancelRemoteGrab();
    void UpdateClosestGrabbables();

private:
    void EnsureKinematicBody();
    void NotifyClosestChange(Grabbable* previous, Grabbable* current, bool remote);

    engine::Ref<GrabbablesInTrigger> grabsInTrigger;
    engine::Ref<Grabbable> remoteGrabbingGrabbable;
    // The candidates seen on the last update, kept so that listeners hear of a change once and not
    // every frame.
    engine::Ref<Grabbable> previousClosestGrabbable;
    engine::Ref<Grabbable> previousClosestRemoteGrabbable;
    engine::Ref<engine::Transform> handsGraphicsParent;
    engine::Vector3 handsGraphicsPosition{0.0f};
    engine::Quaternion handsGraphicsRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 graphicsGrabberOffset{0.0f};
    engine::Vector3 graphicsGrabberOffsetRotation{0.0f};
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<InputBridge> input;
    engine::Ref<engine::ConfigurableJoint> joint;
    // Seconds the grip has spent above GripAmount since it was last open.
    float gripHeldSeconds = 0.0f;
    float remoteGrabElapsed = 0.0f;
    bool quitting = false;
};

}  // namespace Torvik
