#pragma once

namespace Torvik {

// Which control grabs an object. Inherit takes the grabber's default.
enum class GrabButton { Grip, Trigger, Inherit, GripOrTrigger };

// HoldDown: held while the input stays down. Toggle: press to grab, press again to let go.
enum class HoldType { HoldDown, Toggle, Inherit };

// How a held object follows its hand.
enum class GrabPhysics { PhysicsJoint = 0, Kinematic = 1, None = 2, FixedJoint = 3, Velocity = 4 };

// Snap: the grab point jumps into the hand. Precise: the object keeps its pose relative to the hand.
enum class GrabMechanic { Snap, Precise };

enum class HandPoseType { AnimatorID, HandPose, AutoPoseOnce, AutoPoseContinuous, None };

// What a second hand does with an object that is already held.
enum class OtherGrabBehavior { None, SwapHands, DualGrab };

enum class TwoHandedDropMechanic { Drop, Transfer, None };
enum class TwoHandedRotationType { Lerp, Slerp, LookAtSecondary, None };
enum class TwoHandedPositionType { Lerp, None };
enum class TwoHandedLookDirection { Horizontal, Vertical };

enum class RemoteGrabMovement { Linear, Velocity, Flick };

}  // namespace Torvik
