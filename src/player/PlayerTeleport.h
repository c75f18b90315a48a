/*
 * Declares the component that lets a player aim and carry out a teleport: its tunable settings,
 * its overridable steps and the state those steps share. The steps take no arguments and pass
 * their results on through members. Those results are private, so even a subclass that replaces a
 * step reads them through the const accessors. Static events announce a move to listeners, and the
 * move itself is a coroutine, so it can spread over several frames.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/Color.h"
#include "input/InputEnums.h"

namespace engine {
// Names alone are enough here because the class holds these types only through references and
// pointers. A source file that uses their members has to include the full headers.
class CharacterController;
class Collider;
class GameObject;
class InputAction;
class LineRenderer;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Torvik {

class InputBridge;
class ScreenFader;
class TeleportDestination;
class TorvikPlayerController;

// The values are spelled out and None is not the last one: ThumbstickUp follows it at 4. A range
// test such as "less than None" would therefore miss ThumbstickUp, and renumbering would change
// the meaning of any setting stored as a number.
enum class TeleportControls {
    ThumbstickRotate = 0,
    ThumbstickDown = 1,
    BButton = 2,
    None = 3,
    ThumbstickUp = 4
};

// Aims a ballistic arc from one hand, shows a line and a marker, and on release fades out, moves
// the body to the marker and fades back, announcing the move before and after.
class PlayerTeleport : public engine::Behaviour {
public:
    engine::Ref<engine::LineRenderer> TeleportLine;
    engine::Color ValidTeleport{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color InvalidTeleport{1.0f, 0.0f, 0.0f, 1.0f};
    ControllerHand HandSide = ControllerHand::Left;
    engine::Ref<engine::Transform> TeleportBeginTransform;
    engine::Ref<engine::Transform> TeleportBeginTransformAlt;
    engine::Ref<engine::Transform> TeleportDestination;
    // The namespace is needed here: inside the class the plain name TeleportDestination means the
    // transform member declared just above, not the type.
    engine::Ref<Torvik::TeleportDestination> DestinationObject;
    engine::Ref<engine::GameObject> TeleportMarker;
    engine::Ref<engine::Transform> DirectionIndicator;
    float MaxRange = 20.0f;
    int SegmentCount = 1000;
    float SimulationVelocity = 500.0f;
    float SegmentScale = 0.01f;
    int CollisionLayers = 0;
    int ValidLayers = 0;
    TeleportControls ControlType = TeleportControls::ThumbstickRotate;
    std::shared_ptr<engine::InputAction> InitiateTeleportAction;
    bool AllowTeleportRotation = true;
    bool ForceStraightArrow = false;
    float MaxSlope = 60.0f;
    float TeleportYOffset = 0.0f;
    bool FadeScreenOnTeleport = true;
    float TeleportFadeSpeed = 10.0f;
    float TeleportDelay = 0.2f;
    engine::PhysicMaterialRef FrictionMaterial;

    // Static, so all teleporters share these events, and they carry no argument: a listener cannot
    // tell from the call which instance moved.
    static engine::StaticEvent<> OnBeforeTeleportFade;
    static engine::StaticEvent<> OnBeforeTeleport;
    static engine::StaticEvent<> OnAfterTeleport;

    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnCopied(engine::CopyMap& map) override;

    virtual void RotateMarker();
    virtual void HideTeleport();
    virtual bool KeyDownForTeleport();
    virtual void AfterTeleportFade();
    virtual void BeforeTeleport();
    virtual void AfterTeleport();
    virtual void CalculateArc();
    virtual void TryTeleport();
    virtual bool KeyUpFromTeleport();
    virtual void UpdateMarker();
    virtual bool CheckDestinationRoom();
    virtual void BeforeTeleportFade();

    void EnableTeleportation();
    void DisableTeleportation();
    void TeleportPlayer(const engine::Vector3& position, const engine::Quaternion& rotation);
    void TeleportPlayerToTransform(engine::Transform& destination);
    void TryOrHideTeleport();

    bool AimingTeleport() const { return aimingTeleport; }
    bool validDestination() const { return validTeleport; }
    bool teleportationIsEnabled() const { return teleportationEnabled; }
    int invalidFrameCount() const { return invalidFrames; }
    int arcPointCount() const { return arcPointCountValue; }
    // Returns a reference to the live vector, not a copy. Copy it to keep one arc, and take the
    // number of points from arcPointCount(), which is held in a separate field and need not equal
    // the vector's size.
    const std::vector<engine::Vector3>& arcPoints() const { return arcPointsValue; }
    engine::Vector3 hitPoint() const { return hitPointValue; }

private:
    void Setup();
    void DoCheckTeleport();
    void ReleaseStickLatch();
    engine::Transform* ArcOrigin() const;
    bool RayHits(const engine::Vector3& from);
    void LandArcAt(int index);
    bool LandingAllowed();
    bool CarriesGrabbable(const engine::Collider& collider) const;
    void ShowArcPoints();
    void FadeIn();
    float LandingHeightCorrection() const;
    // The two trailing flags are both plain bools, so swapping them still compiles; check their
    // order at each call.
    void PlaceBody(engine::Transform& body, const engine::Vector3& position,
                   const engine::Quaternion& rotation, bool rotate, bool correctHeight);
    // Position and rotation are taken by value on purpose: a coroutine keeps its own copy of them
    // across suspensions, whereas a reference could outlive the caller's variable.
    engine::Routine TeleportSequence(engine::Vector3 position, engine::Quaternion rotation, bool rotate);

    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<TorvikPlayerController> playerController;
    engine::Ref<engine::Rigidbody> playerRigidbody;
    engine::Ref<engine::Transform> cameraRig;
    engine::Ref<ScreenFader> screenFader;
    bool aimingTeleport = false;
    // Differs from the public colour ValidTeleport only in its first letter; validDestination()
    // reports this flag.
    bool validTeleport = false;
    bool teleportationEnabled = true;
    int invalidFrames = 0;
    float lineWidth = 0.0f;
    bool setupDone = false;
    engine::Ref<engine::Collider> hitCollider;
    engine::Vector3 hitPointValue{0.0f};
    float surfaceAngle = 0.0f;
    engine::RaycastHit arcHit;
    std::vector<engine::Vector3> arcPointsValue;
    engine::Vector3 arcVelocity{0.0f};
    float segmentTime = 0.0f;
    int arcPointCountValue = 0;
    bool hitDestinationObject = false;
    bool stickHeld = false;
};

}  // namespace Torvik
