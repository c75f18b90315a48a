#include "scenes/FiringRangeShooter.h"

#include <optional>
#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/xr/FeatureUsage.h"
#include "engine/xr/XRDevice.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "scenes/ControllerAiming.h"
#include "scenes/FiringRangeKit.h"
#include "scenes/FiringRangeScene.h"
#include "scenes/FiringRangeTally.h"
#include "weapons/Damageable.h"
#include "weapons/MagazineSlide.h"
#include "weapons/RaycastWeapon.h"
#include "weapons/Revolver.h"
#include "weapons/WeaponSlide.h"
#include "weapons/WeaponSpinner.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Vector3;
using engine::World;
using Side = FiringRangeShooter::Side;
using Step = FiringRangeShooter::Step;

constexpr float kHandSpeed = 1.5f;      // metres per second
constexpr float kArrived = 0.002f;      // metres
constexpr double kAimSettle = 0.2;      // seconds an aimed gun gets to follow the hand
constexpr double kPressSeconds = 0.05;  // a trigger pull or a button press
constexpr int kSteadyFrames = 2;        // a gun follows its hand a step behind
const Vector3 kHeadAt(0.0f, 1.65f, 0.0f);
const Vector3 kLeftRest(-0.25f, 1.0f, 0.2f);
const Vector3 kRightRest(0.25f, 1.0f, 0.2f);
// Where the guns are put down (the world's points): the pistol where it lay (it rests kinematic),
// the others over the table, clear of what lies on it.
const Vector3 kPistolDownAt(0.4f, 0.86f, 0.5f);
const Vector3 kPutDownAt(0.1f, 1.0f, 0.42f);
constexpr const char* kPistolWell = "Pistol/Pistol Well";
constexpr const char* kRevolverChamber = "Revolver/Revolver Graphics/Cylinder Arm/Cylinder/Chamber 1";

engine::Transform* TrackingSpace(World& world) {
    GameObject* space = world.Find("TrackingSpace");
    return space ? &space->transform() : nullptr;
}

std::optional<Vector3> PositionOf(World& world, const std::string& path) {
    GameObject* object = world.Find(path);
    if (!object) return std::nullopt;
    return object->transform().position();
}

template <class T>
T* Find(World& world, const std::string& path) {
    GameObject* object = world.Find(path);
    return object ? object->GetComponent<T>() : nullptr;
}

Torvik::Grabber* GrabberOf(World& world, Side side) {
    return Find<Torvik::Grabber>(world, side == Side::Left ? "LeftGrabber" : "RightGrabber");
}

bool Holds(World& world, Side side, const std::string& prefix) {
    Torvik::Grabber* grabber = GrabberOf(world, side);
    Torvik::Grabbable* held = grabber ? grabber->HeldGrabbable.get() : nullptr;
    return held && held->gameObject().name().rfind(prefix, 0) == 0;
}

bool HoldsNothing(World& world, Side side) {
    Torvik::Grabber* grabber = GrabberOf(world, side);
    return grabber && !grabber->HoldingItem();
}

// Gone, switched off, or dead.
bool Down(World& world, const std::string& target) {
    GameObject* object = world.Find(target);
    if (!object) return true;
    auto* health = object->GetComponent<Torvik::Damageable>();
    return health && health->IsDestroyed();
}

// ---------------------------------------------------------------- steps

Step Until(std::string name, double timeout, std::function<bool(World&)> done) {
    return {std::move(name), timeout,
            [done = std::move(done)](FiringRangeShooter&, World& w, double) { return done(w); }};
}

Step Wait(double seconds) {
    return {fmt::format("wait {:.2f} s", seconds), seconds + 1.0,
            [seconds](FiringRangeShooter&, World&, double t) { return t >= seconds; }};
}

Step Reach(Side side, const std::string& path, double timeout = 2.0) {
    return {"reach " + path, timeout, [side, path](FiringRangeShooter& s, World& w, double) {
                const std::optional<Vector3> at = PositionOf(w, path);
                return at && s.MoveTowards(w, side, *at, engine::Time::unscaledDeltaTime());
            }};
}

// A point of the player's space (the tracking space).
Step ReachLocal(Side side, const Vector3& local, const std::string& name) {
    return {name, 2.0, [side, local](FiringRangeShooter& s, World& w, double) {
                engine::Transform* space = TrackingSpace(w);
                return space && s.MoveTowards(w, side, space->TransformPoint(local),
                                              engine::Time::unscaledDeltaTime());
            }};
}

Step Rest(Side side) {
    return ReachLocal(side, side == Side::Left ? kLeftRest : kRightRest, "rest hand");
}

// A point worked out once, when the step starts.
Step ReachComputed(Side side, const std::string& name, std::function<std::optional<Vector3>(World&)> where) {
    auto target = std::make_shared<std::optional<Vector3>>();
    return {name, 2.0, [side, where = std::move(where), target](FiringRangeShooter& s, World& w, double t) {
                if (t == 0.0 || !*target) *target = where(w);
                return *target && s.MoveTowards(w, side, **target, engine::Time::unscaledDeltaTime());
            }};
}

Step Grip(Side side, bool closed) {
    return {closed ? "close grip" : "open grip", 1.0, [side, closed](FiringRangeShooter& s, World&, double) {
                s.hand(side).grip = closed ? 1.0f : 0.0f;
                return true;
            }};
}

// Reaches an object, closes the hand and waits until it holds what its name starts with.
void Take(std::vector<Step>& plan, Side side, const std::string& path, const std::string& held) {
    plan.push_back(Grip(side, false));
    plan.push_back(Reach(side, path));
    plan.push_back(Grip(side, true));
    plan.push_back(Until("hold " + held, 1.0, [side, held](World& w) { return Holds(w, side, held); }));
}

Step Aim(Side side, const std::string& path) {
    return {"aim at " + path, 1.0, [side, path](FiringRangeShooter& s, World&, double t) {
                s.hand(side).aimAt = path;
                return t >= kAimSettle;
            }};
}

Step StopAiming(Side side) {
    return {"stop aiming", 1.0, [side](FiringRangeShooter& s, World&, double) {
                s.hand(side).aimAt.clear();
                s.hand(side).rotation = engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
                return true;
            }};
}

// Presses button 1 (primary) or 2 (secondary) for a moment.
Step Press(Side side, bool primary) {
    return {primary ? "press button 1" : "press button 2", 1.0,
            [side, primary](FiringRangeShooter& s, World&, double t) {
                bool& button = primary ? s.hand(side).primaryButton : s.hand(side).secondaryButton;
                button = t < kPressSeconds;
                return !button;
            }};
}

Step HoldButton(Side side, bool primary, bool held) {
    return {held ? "hold button" : "let go of button", 1.0,
            [side, primary, held](FiringRangeShooter& s, World&, double) {
                (primary ? s.hand(side).primaryButton : s.hand(side).secondaryButton) = held;
                return true;
            }};
}

Step Spin(Side side, const Vector3& spin) {
    return {"turn the wrist", 1.0, [side, spin](FiringRangeShooter& s, World&, double) {
                s.hand(side).spin = spin;
                return true;
            }};
}

// Whether the gun in the hand points at the object (within half a degree), so a pull hits it.
bool OnTarget(World& world, Side side, const std::string& path) {
    Torvik::Grabber* grabber = GrabberOf(world, side);
    Torvik::Grabbable* held = grabber ? grabber->HeldGrabbable.get() : nullptr;
    auto* gun = held ? held->GetComponent<Torvik::RaycastWeapon>() : nullptr;
    engine::Transform* muzzle = gun ? gun->GetMuzzlePointTransform() : nullptr;
    const std::optional<Vector3> target = PositionOf(world, path);
    if (!muzzle || !target) return true;
    return engine::Angle(muzzle->forward(), *target - muzzle->position()) < 0.5f;
}

// Aims at `aimAt` and pulls the trigger (pull, let go, wait `gap`, each pull once the gun points
// there) until `done` says so or `pulls` pulls are over; without `done`, the step ends after them.
Step Fire(Side side, const std::string& aimAt, int pulls, double gap, std::function<bool(World&)> done = {}) {
    struct State {
        int pulled = 0;
        double nextPull = kAimSettle;
        double releaseAt = 0.0;
        int steadyFrames = 0;  // frames in a row the gun has pointed at the target
    };
    auto state = std::make_shared<State>();
    const double timeout = kAimSettle + pulls * (gap + kPressSeconds) + 1.0;
    return {"fire at " + aimAt, timeout, [=](FiringRangeShooter& s, World& w, double t) {
                FiringRangeShooter::Hand& h = s.hand(side);
                h.aimAt = aimAt;
                if (h.trigger > 0.0f && t >= state->releaseAt) h.trigger = 0.0f;
                if (h.trigger > 0.0f) return false;
                if (done && done(w)) return true;
                state->steadyFrames = OnTarget(w, side, aimAt) ? state->steadyFrames + 1 : 0;
                if (t < state->nextPull || state->steadyFrames < kSteadyFrames) return false;
                if (state->pulled >= pulls) return !done;
                h.trigger = 1.0f;
                ++state->pulled;
                state->releaseAt = t + kPressSeconds;
                state->nextPull = t + kPressSeconds + gap;
                return false;
            }};
}

// Fires at a target until it is down.
Step FireAt(Side side, const std::string& target, int pulls, double gap) {
    return Fire(side, target, pulls, gap, [target](World& w) { return Down(w, target); });
}

// Pulls at the backstop until a pull finds the gun empty.
Step FireUntilDry(Side side, int pulls) {
    auto clicks = std::make_shared<int>(-1);
    return Fire(side, "Backstop", pulls, 0.3, [clicks](World& w) {
        FiringRangeTally* tally = w.FindObjectOfType<FiringRangeTally>();
        if (!tally) return true;
        if (*clicks < 0) *clicks = tally->dryClicks;
        return tally->dryClicks > *clicks;
    });
}

// Holds an automatic's trigger on the target until it is down.
Step HoldFire(Side side, const std::string& target, double timeout) {
    return {"hold fire on " + target, timeout, [=](FiringRangeShooter& s, World& w, double t) {
                FiringRangeShooter::Hand& h = s.hand(side);
                h.aimAt = target;
                const bool down = Down(w, target);
                h.trigger = !down && t >= kAimSettle && OnTarget(w, side, target) ? 1.0f : 0.0f;
                return down;
            }};
}

// A fixed point of the world.
Step ReachPoint(Side side, const Vector3& point, const std::string& name) {
    return {name, 2.0, [side, point](FiringRangeShooter& s, World& w, double) {
                return s.MoveTowards(w, side, point, engine::Time::unscaledDeltaTime());
            }};
}

// Lets go of what the hand holds over the table.
void PutDown(std::vector<Step>& plan, Side side, const Vector3& at = kPutDownAt) {
    plan.push_back(StopAiming(side));
    plan.push_back(ReachPoint(side, at, "over the table"));
    plan.push_back(Grip(side, false));
    plan.push_back(Until("hand empty", 1.0, [side](World& w) { return HoldsNothing(w, side); }));
    plan.push_back(Rest(side));
}

// The right hand at its shooting spot.
Step ShootingStance() {
    return ReachLocal(Side::Right, kRangeAimFrom, "shooting stance");
}

void Pistol(std::vector<Step>& plan) {
    Take(plan, Side::Right, "Pistol", "Pistol");
    plan.push_back(ShootingStance());
    plan.push_back(Aim(Side::Right, "Crate A"));
    // Load: a magazine from the pouch, into the well, where it waits out its grab.
    Take(plan, Side::Left, "Magazine Pouch", "PistolClip");
    plan.push_back(Reach(Side::Left, kPistolWell));
    plan.push_back(Until("magazine locks", 2.5, [](World& w) {
        auto* well = Find<Torvik::MagazineSlide>(w, kPistolWell);
        return well && well->MagazineLocked();
    }));
    plan.push_back(Grip(Side::Left, false));
    // Rack: the slide pulled back by 6 cm, then let go.
    Take(plan, Side::Left, "Pistol/Pistol Slide", "Pistol Slide");
    plan.push_back(ReachComputed(Side::Left, "rack the slide", [](World& w) -> std::optional<Vector3> {
        GameObject* slide = w.Find("Pistol/Pistol Slide");
        GameObject* pistol = w.Find("Pistol");
        if (!slide || !pistol) return std::nullopt;
        return slide->transform().position() - pistol->transform().forward() * 0.06f;
    }));
    plan.push_back(Until("round chambered", 1.0, [](World& w) {
        auto* gun = Find<Torvik::RaycastWeapon>(w, "Pistol");
        return gun && gun->BulletInChamber;
    }));
    plan.push_back(Grip(Side::Left, false));
    plan.push_back(Rest(Side::Left));
    // Empty it: four rounds break the crate, one drops each plate, then the slide stays back.
    plan.push_back(FireAt(Side::Right, "Crate A", 6, 0.3));
    for (const char* plate : {"Plate 1", "Plate 2", "Plate 3"})
        plan.push_back(FireAt(Side::Right, plate, 2, 0.3));
    plan.push_back(Until("slide locked back", 1.0, [](World& w) {
        auto* slide = Find<Torvik::WeaponSlide>(w, "Pistol/Pistol Slide");
        return slide && slide->LockedBack;
    }));
    plan.push_back(Fire(Side::Right, "Backstop", 2, 0.3));  // each pull clicks once
    // Eject, and reload from the dispenser; the release chambers the new magazine's first round.
    plan.push_back(Press(Side::Right, false));
    plan.push_back(Until("magazine out", 1.0, [](World& w) {
        auto* well = Find<Torvik::MagazineSlide>(w, kPistolWell);
        return well && !well->HeldMagazine;
    }));
    Take(plan, Side::Left, "Ammo Dispenser", "PistolClip(Clone)");
    plan.push_back(Reach(Side::Left, kPistolWell));
    plan.push_back(Until("magazine locks", 2.5, [](World& w) {
        auto* well = Find<Torvik::MagazineSlide>(w, kPistolWell);
        return well && well->MagazineLocked();
    }));
    plan.push_back(Grip(Side::Left, false));
    plan.push_back(Rest(Side::Left));
    plan.push_back(Press(Side::Right, true));
    plan.push_back(Until("released and chambered", 1.0, [](World& w) {
        auto* gun = Find<Torvik::RaycastWeapon>(w, "Pistol");
        return gun && gun->BulletInChamber && gun->Slide() && !gun->Slide()->LockedBack;
    }));
    // Slow motion (the left hand's Y): the shot flies, and completes as a ray once time runs again.
    plan.push_back(HoldButton(Side::Left, false, true));
    plan.push_back(Until("time slows", 1.0, [](World&) { return engine::Time::timeScale() < 1.0f; }));
    plan.push_back(Fire(Side::Right, "Crate B", 1, 0.1));
    plan.push_back(HoldButton(Side::Left, false, false));
    plan.push_back(Until("time runs again", 2.0, [](World&) { return engine::Time::timeScale() >= 1.0f; }));
    plan.push_back(Wait(0.2));
    plan.push_back(FireAt(Side::Right, "Crate B", 6, 0.3));
    PutDown(plan, Side::Right, kPistolDownAt);
}

void Revolver(std::vector<Step>& plan) {
    Take(plan, Side::Right, "Revolver", "Revolver");
    plan.push_back(ShootingStance());
    plan.push_back(FireAt(Side::Right, "Hanging Target", 4, 0.3));
    for (const char* plate : {"Plate 1", "Plate 2"}) {
        const std::string name = plate;
        plan.push_back(Until(name + " stands again", 6.0, [name](World& w) { return !Down(w, name); }));
        plan.push_back(FireAt(Side::Right, name, 2, 0.3));
    }
    // What is left goes into the backstop until a pull finds the cylinder empty; button 2 swings it
    // out and the shells fly.
    plan.push_back(FireUntilDry(Side::Right, 4));
    plan.push_back(Press(Side::Right, false));
    plan.push_back(Until("cylinder open", 1.5, [](World& w) {
        auto* revolver = Find<Torvik::Revolver>(w, "Revolver");
        return revolver && revolver->CylinderOpen();
    }));
    // One fresh round into a chamber, then a flick of the wrist closes the cylinder.
    Take(plan, Side::Left, "Bullet Spare", "Bullet Spare");
    plan.push_back(Reach(Side::Left, kRevolverChamber));
    plan.push_back(Until("round in a chamber", 2.5, [](World& w) {
        for (auto* chamber : w.FindObjectsOfType<Torvik::MagazineSlide>())
            if (chamber->MagazineLocked() && chamber->HeldMagazine &&
                chamber->HeldMagazine->gameObject().name() == "Bullet Spare")
                return true;
        return false;
    }));
    plan.push_back(Grip(Side::Left, false));
    plan.push_back(Rest(Side::Left));
    plan.push_back(Spin(Side::Right, Vector3(0.0f, 0.0f, -6.0f)));
    plan.push_back(Until("cylinder closed", 1.5, [](World& w) {
        auto* revolver = Find<Torvik::Revolver>(w, "Revolver");
        return revolver && !revolver->CylinderOpen() && !revolver->CylinderMoving();
    }));
    plan.push_back(Spin(Side::Right, Vector3(0.0f)));
    plan.push_back(Fire(Side::Right, "Backstop", 1, 0.3));
    // Button 1 with the cylinder in spins the gun.
    plan.push_back(Press(Side::Right, true));
    plan.push_back(Until("spun", 2.0, [](World& w) {
        auto* spinner = Find<Torvik::WeaponSpinner>(w, "Revolver");
        return spinner && !spinner->IsSpinning();
    }));
    PutDown(plan, Side::Right);
}

void Shotgun(std::vector<Step>& plan) {
    Take(plan, Side::Right, "Shotgun", "Shotgun");
    plan.push_back(ShootingStance());
    plan.push_back(Aim(Side::Right, "Crate C"));
    for (int i = 0; i < 2; ++i) {
        Take(plan, Side::Left, "Ammo Dispenser", "ShotgunShell(Clone)");
        plan.push_back(Reach(Side::Left, "Shotgun/Shotgun Port"));
        plan.push_back(Until("shell in", 1.0, [](World& w) { return HoldsNothing(w, Side::Left); }));
        plan.push_back(Grip(Side::Left, false));
    }
    plan.push_back(Rest(Side::Left));
    plan.push_back(FireAt(Side::Right, "Crate C", 3, 0.7));
    PutDown(plan, Side::Right);
}

void Rifle(std::vector<Step>& plan) {
    Take(plan, Side::Right, "Rifle Rack", "Rifle");
    plan.push_back(ShootingStance());
    plan.push_back(Aim(Side::Right, "Ball"));
    // The left hand on the fore-end: the rifle in two hands.
    plan.push_back(Grip(Side::Left, false));
    plan.push_back(ReachComputed(Side::Left, "the fore-end", [](World& w) -> std::optional<Vector3> {
        GameObject* rifle = w.Find("Rifle");
        if (!rifle) return std::nullopt;
        return rifle->transform().position() + rifle->transform().forward() * 0.2f;
    }));
    plan.push_back(Grip(Side::Left, true));
    plan.push_back(Until("rifle in two hands", 1.0, [](World& w) {
        auto* rifle = Find<Torvik::Grabbable>(w, "Rifle");
        return rifle && rifle->BeingHeldWithTwoHands();
    }));
    // One round sends the ball into the crate behind it.
    plan.push_back(Fire(Side::Right, "Ball", 1, 0.3));
    plan.push_back(Until("Crate D struck down", 2.0, [](World& w) { return Down(w, "Crate D"); }));
    // The dummy's arm comes off into the left hand, then the rifle drops the dummy.
    plan.push_back(Grip(Side::Left, false));
    Take(plan, Side::Left, "Dummy/Dummy Arm", "Dummy Arm Copy");
    plan.push_back(Grip(Side::Left, false));
    plan.push_back(Rest(Side::Left));
    plan.push_back(HoldFire(Side::Right, "Dummy", 3.0));
    // Back into its rack.
    plan.push_back(StopAiming(Side::Right));
    plan.push_back(Reach(Side::Right, "Rifle Rack"));
    plan.push_back(Grip(Side::Right, false));
    plan.push_back(Until("rifle racked", 1.0, [](World& w) { return HoldsNothing(w, Side::Right); }));
    plan.push_back(Rest(Side::Right));
}

void LauncherAndFlashlight(std::vector<Step>& plan) {
    plan.push_back(Grip(Side::Left, false));
    plan.push_back(Reach(Side::Left, "Launcher Button"));
    plan.push_back(Grip(Side::Left, true));
    plan.push_back(Until("Launcher Plate down", 2.0, [](World& w) { return Down(w, "Launcher Plate"); }));
    Take(plan, Side::Left, "Flashlight", "Flashlight");
    plan.push_back({"light it", 1.0, [](FiringRangeShooter& s, World&, double t) {
                        s.hand(Side::Left).trigger = t < 0.5 ? 1.0f : 0.0f;
                        return t >= 0.55;
                    }});
    PutDown(plan, Side::Left);
}
}  // namespace

std::vector<Step> FiringRangeShooter::DefaultPlan() {
    std::vector<Step> plan;
    plan.push_back(Wait(0.5));
    Pistol(plan);
    Revolver(plan);
    Shotgun(plan);
    Rifle(plan);
    LauncherAndFlashlight(plan);
    plan.push_back(Wait(0.5));
    return plan;
}

FiringRangeShooter::FiringRangeShooter(std::vector<Step> steps) : plan(std::move(steps)) {
    leftHand.position = kLeftRest;
    rightHand.position = kRightRest;
}

void FiringRangeShooter::SetDevices(std::shared_ptr<engine::XRDevice> headset,
                                    std::shared_ptr<engine::XRDevice> l,
                                    std::shared_ptr<engine::XRDevice> r) {
    head = std::move(headset);
    left = std::move(l);
    right = std::move(r);
}

double FiringRangeShooter::length() const {
    double total = 0.0;
    for (const Step& step : plan)
        total += step.timeout;
    return total;
}

bool FiringRangeShooter::MoveTowards(World& world, Side side, const Vector3& worldPoint, float frameTime) {
    engine::Transform* space = TrackingSpace(world);
    if (!space) return false;
    Hand& h = hand(side);
    const Vector3 goal = space->InverseTransformPoint(worldPoint);
    h.position = engine::MoveTowards(h.position, goal, kHandSpeed * frameTime);
    return engine::Distance(h.position, goal) <= kArrived;
}

void FiringRangeShooter::BeforeFrame(World& world, double now) {
    while (current < plan.size()) {
        Step& step = plan[current];
        if (stepStart < 0.0) stepStart = now;
        const double seconds = now - stepStart;
        if (step.act(*this, world, seconds)) {
            ++current;
            stepStart = -1.0;
            continue;  // the next step begins in this frame
        }
        if (seconds >= step.timeout) {
            engine::Debug::LogWarning(fmt::format("{} step \"{}\" timed out after {:.1f} s",
                                                  kFiringRangeLogTag, step.name, step.timeout));
            timedOut.push_back(step.name);
            ++current;
            stepStart = -1.0;
        }
        break;
    }
    Pose(world);
}

void FiringRangeShooter::Pose(World& world) {
    if (head) PoseDevice(*head, kHeadAt, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    engine::Transform* space = TrackingSpace(world);
    for (Side side : {Side::Left, Side::Right}) {
        Hand& h = hand(side);
        engine::XRDevice* device = (side == Side::Left ? left : right).get();
        if (!device) continue;
        if (!h.aimAt.empty() && space)
            if (const std::optional<Vector3> target = PositionOf(world, h.aimAt))
                h.rotation = engine::LookRotation(space->InverseTransformPoint(*target) - h.position);
        PoseDevice(*device, h.position, h.rotation);
        device->SetFeatureValue(engine::CommonUsages::grip, h.grip);
        device->SetFeatureValue(engine::CommonUsages::trigger, h.trigger);
        device->SetFeatureValue(engine::CommonUsages::primaryButton, h.primaryButton);
        device->SetFeatureValue(engine::CommonUsages::secondaryButton, h.secondaryButton);
        device->SetFeatureValue(engine::CommonUsages::deviceAngularVelocity, h.spin);
    }
}

}  // namespace game
