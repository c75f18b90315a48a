#pragma once
// The steps the firing range's scripted shooter is made of, and what they look up in the scene.
// The shooter's own plan is built from them; so are the scene's frame-by-frame tests.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/World.h"
#include "scenes/FiringRangeShooter.h"

namespace engine {
class Transform;
}

namespace Torvik {
class Grabber;
}

namespace game::range {

using Side = FiringRangeShooter::Side;
using Step = FiringRangeShooter::Step;
using engine::Vector3;

inline constexpr float kHandSpeed = 1.5f;  // metres per second
inline constexpr float kArrived = 0.002f;  // metres from its goal a hand counts as there
// Where the hands rest, in the player's (tracking) space.
inline const Vector3 kLeftRest(-0.25f, 1.0f, 0.2f);
inline const Vector3 kRightRest(0.25f, 1.0f, 0.2f);
// Where guns are put down (world points): the pistol where it lay (it rests kinematic), the others
// over the table, clear of what lies on it.
inline const Vector3 kPistolDownAt(0.4f, 0.86f, 0.5f);
inline const Vector3 kPutDownAt(0.1f, 1.0f, 0.42f);

// ---- what the steps look up
engine::Transform* TrackingSpace(engine::World& world);
std::optional<Vector3> PositionOf(engine::World& world, const std::string& path);
template <class T>
T* Find(engine::World& world, const std::string& path) {
    engine::GameObject* object = world.Find(path);
    return object ? object->GetComponent<T>() : nullptr;
}
Torvik::Grabber* GrabberOf(engine::World& world, Side side);
// Whether the hand holds something whose name starts with `prefix`.
bool Holds(engine::World& world, Side side, const std::string& prefix);
bool HoldsNothing(engine::World& world, Side side);
// Gone, switched off, or dead.
bool Down(engine::World& world, const std::string& target);
// Whether the gun in the hand points at the object (within half a degree), so a pull hits it.
bool OnTarget(engine::World& world, Side side, const std::string& path);

// ---- steps
Step Until(std::string name, double timeout, std::function<bool(engine::World&)> done);
Step Wait(double seconds);
// The hand to an object (its path), a point of the player's space, a point of the world, its rest,
// or a point worked out when the step starts.
Step Reach(Side side, const std::string& path, double timeout = 2.0);
Step ReachLocal(Side side, const Vector3& local, const std::string& name);
Step ReachPoint(Side side, const Vector3& point, const std::string& name);
Step Rest(Side side);
Step ReachComputed(Side side, const std::string& name,
                   std::function<std::optional<Vector3>(engine::World&)> where);
Step Grip(Side side, bool closed);
// Reaches an object, closes the hand and waits until it holds what its name starts with.
void Take(std::vector<Step>& plan, Side side, const std::string& path, const std::string& held);
Step Aim(Side side, const std::string& path);
Step StopAiming(Side side);
// Presses button 1 (primary) or 2 (secondary) for a moment, or holds or lets go of it.
Step Press(Side side, bool primary);
Step HoldButton(Side side, bool primary, bool held);
Step Spin(Side side, const Vector3& spin);
// Sets the trigger and leaves it there.
Step Trigger(Side side, float value);
// Turns the hand (in the player's space) and keeps it so.
Step Point(Side side, const engine::Quaternion& rotation);
// Aims at `aimAt` and pulls the trigger (pull, let go, wait `gap`, each pull once the gun points
// there) until `done` says so or `pulls` pulls are over; without `done`, the step ends after them.
Step Fire(Side side, const std::string& aimAt, int pulls, double gap,
          std::function<bool(engine::World&)> done = {});
// Fires at a target until it is down.
Step FireAt(Side side, const std::string& target, int pulls, double gap);
// Pulls at the backstop until a pull finds the gun empty.
Step FireUntilDry(Side side, int pulls);
// Holds an automatic's trigger on the target until it is down.
Step HoldFire(Side side, const std::string& target, double timeout);
// Lets go of what the hand holds at a point of the world.
void PutDown(std::vector<Step>& plan, Side side, const Vector3& at = kPutDownAt);
// The right hand at its shooting spot.
Step ShootingStance();

// A hand turned so that what points along its up axis (a blade) points downrange.
inline const engine::Quaternion kBladeForward = engine::Euler(90.0f, 0.0f, 0.0f);
// The left hand takes the bow and holds it out.
void TakeBow(std::vector<Step>& plan);
// The bow aimed at the target, the empty right hand at the string pulls its trigger for a fresh
// arrow, draws it back and lets go; the step after waits until the arrow stops, and the hand goes
// back to the string.
void LooseArrowAt(std::vector<Step>& plan, const std::string& target);
// The knife in the right hand into the dummy's chest until it stabs, then a little deeper.
void StabDummy(std::vector<Step>& plan);
// Pulls the knife out until the stab lets go.
void PullOutOfDummy(std::vector<Step>& plan);

}  // namespace game::range
