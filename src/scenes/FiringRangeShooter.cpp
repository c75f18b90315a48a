/*
 * Plays a list of steps against the world by posing a headset and two controllers. Each frame
 * BeforeFrame runs the current step, which changes the shooter's two Hand records or waits for
 * something in the world, and Pose then writes those records to the devices. The functions at the
 * top each append one weapon's or tool's steps, and DefaultPlan joins them in an order that
 * matters, since later parts rely on what earlier ones knocked down or put back. A step that never
 * succeeds is dropped at its timeout, so it delays the plan but doesn't stop it.
 */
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
#include "scenes/FiringRangeSteps.h"
#include "scenes/FiringRangeTally.h"
#include "weapons/Bow.h"
#include "weapons/Damageable.h"
#include "weapons/LaserSword.h"
#include "weapons/MagazineSlide.h"
#include "weapons/PunctureCollider.h"
#include "weapons/RaycastWeapon.h"
#include "weapons/Revolver.h"
#include "weapons/WeaponSlide.h"
#include "weapons/WeaponSpinner.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Vector3;
using engine::World;

using namespace range;

const Vector3 kHeadAt(0.0f, 1.65f, 0.0f);
// Paths name an object through its parents, separated by slashes, and are looked up when a step
// runs.
constexpr const char* kPistolWell = "Pistol/Pistol Well";
constexpr const char* kRevolverChamber = "Revolver/Revolver Graphics/Cylinder Arm/Cylinder/Chamber 1";
const Vector3 kBowDownAt(-1.45f, 1.31f, 0.35f);
const Vector3 kLineFrom(-2.25f, 0.845f, 1.2f);
const Vector3 kLineTo(-1.55f, 0.845f, 1.2f);
const Vector3 kSwordFrom(-3.0f, 1.3f, 2.65f);
const Vector3 kBladesDownAt(-1.5f, 0.95f, 0.9f);

// The gun stays in the right hand throughout while the left fetches magazines and works the slide.
// The plan is built without a world, so each condition looks its objects up again when it runs,
// and an object that isn't found counts as "not yet" until the step times out.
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
    // The hand opens only after the well reports a lock; letting go earlier would release a
    // magazine that nothing holds yet.
    plan.push_back(Grip(Side::Left, false));
    // Rack: the slide pulled back by 6 cm, then let go.
    Take(plan, Side::Left, "Pistol/Pistol Slide", "Pistol Slide");
    // The point is computed from the live objects because the gun's place isn't known while the
    // plan is being built. Using the pistol's own forward keeps the pull along the barrel wherever
    // it aims. If either object is missing there is no point to reach for.
    plan.push_back(ReachComputed(Side::Left, "rack the slide", [](World& w) -> std::optional<Vector3> {
        GameObject* slide = w.Find("Pistol/Pistol Slide");
        GameObject* pistol = w.Find("Pistol");
        if (!slide || !pistol) return std::nullopt;
        return slide->transform().position() - pistol->transform().forward() * 0.06f;
    }));
    // Checked while the left hand still grips the slide; the grip opens in the next step.
    plan.push_back(Until("round chambered", 1.0, [](World& w) {
        auto* gun = Find<Torvik::RaycastWeapon>(w, "Pistol");
        return gun && gun->BulletInChamber;
    }));
    plan.push_back(Grip(Side::Left, false));
    plan.push_back(Rest(Side::Left));
    // Empty it: four rounds break the crate, one drops each plate, then the slide stays back.
    plan.push_back(FireAt(Side::Right, "Crate A", 6, 0.3));
    // Four rounds for the crate and one for each of the three plates make seven. The counts given
    // to FireAt are higher than that.
    for (const char* plate : {"Plate 1", "Plate 2", "Plate 3"})
        plan.push_back(FireAt(Side::Right, plate, 2, 0.3));
    plan.push_back(Until("slide locked back", 1.0, [](World& w) {
        auto* slide = Find<Torvik::WeaponSlide>(w, "Pistol/Pistol Slide");
        return slide && slide->LockedBack;
    }));
    plan.push_back(Fire(Side::Right, "Backstop", 2, 0.3));  // each pull clicks once
    // Eject, and reload from the dispenser; the release chambers the new magazine's first round.
    plan.push_back(Press(Side::Right, false));
    // An empty HeldMagazine shows that the old magazine has left the well, which must be free
    // before the next one is brought to it.
    plan.push_back(Until("magazine out", 1.0, [](World& w) {
        auto* well = Find<Torvik::MagazineSlide>(w, kPistolWell);
        return well && !well->HeldMagazine;
    }));
    // The dispenser looks at the gun in the other hand, so the pistol has to stay in the right
    // hand for this to yield a pistol magazine.
    Take(plan, Side::Left, "Ammo Dispenser", "PistolClip(Clone)");
    plan.push_back(Reach(Side::Left, kPistolWell));
    plan.push_back(Until("magazine locks", 2.5, [](World& w) {
        auto* well = Find<Torvik::MagazineSlide>(w, kPistolWell);
        return well && well->MagazineLocked();
    }));
    plan.push_back(Grip(Side::Left, false));
    plan.push_back(Rest(Side::Left));
    // The flag picks the button: true is button 1, which releases the slide here, and false is
    // button 2, which ejected the magazine above.
    plan.push_back(Press(Side::Right, true));
    // A chambered round alone isn't enough: the slide must also have left its locked position.
    // Slide() is tested for null before it is read.
    plan.push_back(Until("released and chambered", 1.0, [](World& w) {
        auto* gun = Find<Torvik::RaycastWeapon>(w, "Pistol");
        return gun && gun->BulletInChamber && gun->Slide() && !gun->Slide()->LockedBack;
    }));
    // Slow motion (the left hand's Y): the shot flies, and completes as a ray once time runs again.
    plan.push_back(HoldButton(Side::Left, false, true));
    // Waits for the time scale itself to drop, not just for the button, so that the next shot is
    // certain to start in slow motion unless this step times out.
    plan.push_back(Until("time slows", 1.0, [](World&) { return engine::Time::timeScale() < 1.0f; }));
    plan.push_back(Fire(Side::Right, "Crate B", 1, 0.1));
    plan.push_back(HoldButton(Side::Left, false, false));
    plan.push_back(Until("time runs again", 2.0, [](World&) { return engine::Time::timeScale() >= 1.0f; }));
    plan.push_back(Wait(0.2));
    plan.push_back(FireAt(Side::Right, "Crate B", 6, 0.3));
    PutDown(plan, Side::Right, kPistolDownAt);
}

// Covers the hanging target and two plates, then the full cycle of emptying, opening, loading one
// round, closing and spinning.
void Revolver(std::vector<Step>& plan) {
    Take(plan, Side::Right, "Revolver", "Revolver");
    plan.push_back(ShootingStance());
    plan.push_back(FireAt(Side::Right, "Hanging Target", 4, 0.3));
    for (const char* plate : {"Plate 1", "Plate 2"}) {
        const std::string name = plate;
        // The pistol has already dropped these plates, so each must come back up before it can be
        // shot again. The lambda runs long after this loop has ended and therefore keeps its own
        // copy of the name; a reference would dangle.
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
    // Each chamber is a MagazineSlide, and so is the pistol's well, so the search covers them all
    // and tells the fresh round by its name. Any chamber will do, not just the one the hand
    // reached for. HeldMagazine is tested before its object is read.
    plan.push_back(Until("round in a chamber", 2.5, [](World& w) {
        for (auto* chamber : w.FindObjectsOfType<Torvik::MagazineSlide>())
            if (chamber->MagazineLocked() && chamber->HeldMagazine &&
                chamber->HeldMagazine->gameObject().name() == "Bullet Spare")
                return true;
        return false;
    }));
    plan.push_back(Grip(Side::Left, false));
    plan.push_back(Rest(Side::Left));
    // This angular velocity is what the controller reports as the flick. It stays on until the
    // zero spin below clears it.
    plan.push_back(Spin(Side::Right, Vector3(0.0f, 0.0f, -6.0f)));
    // Both tests are needed: the cylinder must be in and must have stopped moving before the gun
    // is fired.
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

// Loads two shells one at a time, then fires at the crate that the gun has been aimed at during
// loading.
void Shotgun(std::vector<Step>& plan) {
    Take(plan, Side::Right, "Shotgun", "Shotgun");
    plan.push_back(ShootingStance());
    plan.push_back(Aim(Side::Right, "Crate C"));
    for (int i = 0; i < 2; ++i) {
        Take(plan, Side::Left, "Ammo Dispenser", "ShotgunShell(Clone)");
        plan.push_back(Reach(Side::Left, "Shotgun/Shotgun Port"));
        // The port takes the shell out of the hand, so an empty left hand is the sign that it went
        // in. The grip opens afterwards, ready for the next grab.
        plan.push_back(Until("shell in", 1.0, [](World& w) { return HoldsNothing(w, Side::Left); }));
        plan.push_back(Grip(Side::Left, false));
    }
    plan.push_back(Rest(Side::Left));
    plan.push_back(FireAt(Side::Right, "Crate C", 3, 0.7));
    PutDown(plan, Side::Right);
}

// Takes the rifle from its rack, braces it with the left hand, and brings it back to the rack at
// the end instead of laying it on the table.
void Rifle(std::vector<Step>& plan) {
    Take(plan, Side::Right, "Rifle Rack", "Rifle");
    plan.push_back(ShootingStance());
    plan.push_back(Aim(Side::Right, "Ball"));
    // The left hand on the fore-end: the rifle in two hands.
    plan.push_back(Grip(Side::Left, false));
    // The fore-end is taken as 20 cm ahead of the rifle's origin along its forward, so the point
    // is right however the rifle is turned.
    plan.push_back(ReachComputed(Side::Left, "the fore-end", [](World& w) -> std::optional<Vector3> {
        GameObject* rifle = w.Find("Rifle");
        if (!rifle) return std::nullopt;
        return rifle->transform().position() + rifle->transform().forward() * 0.2f;
    }));
    // The grip was opened before the reach, so closing it here is a fresh grab at the fore-end.
    plan.push_back(Grip(Side::Left, true));
    plan.push_back(Until("rifle in two hands", 1.0, [](World& w) {
        auto* rifle = Find<Torvik::Grabbable>(w, "Rifle");
        return rifle && rifle->BeingHeldWithTwoHands();
    }));
    // One round sends the ball into the crate behind it.
    plan.push_back(Fire(Side::Right, "Ball", 1, 0.3));
    // The round is aimed at the ball, so the crate falls only once the ball has travelled to it;
    // hence a wait instead of more shots.
    plan.push_back(Until("Crate D struck down", 2.0, [](World& w) { return Down(w, "Crate D"); }));
    // The dummy's arm comes off into the left hand, then the rifle drops the dummy.
    plan.push_back(Grip(Side::Left, false));
    // The hand closes on the dummy's arm but ends up with an object of another name, "Dummy Arm
    // Copy".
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

// Uses the left hand alone. Gripping the launcher's button is what fires it, and the plate going
// down confirms the hit.
void LauncherAndFlashlight(std::vector<Step>& plan) {
    plan.push_back(Grip(Side::Left, false));
    plan.push_back(Reach(Side::Left, "Launcher Button"));
    plan.push_back(Grip(Side::Left, true));
    plan.push_back(Until("Launcher Plate down", 2.0, [](World& w) { return Down(w, "Launcher Plate"); }));
    Take(plan, Side::Left, "Flashlight", "Flashlight");
    // Holds the trigger for half a second, then releases it. The step runs on to 0.55 s so that
    // Pose can send the released value before the plan moves on; at 100 frames a second that is
    // about five frames. Both times fit within the timeout of 1 s.
    plan.push_back({"light it", 1.0, [](FiringRangeShooter& s, World&, double t) {
                        s.hand(Side::Left).trigger = t < 0.5 ? 1.0f : 0.0f;
                        return t >= 0.55;
                    }});
    PutDown(plan, Side::Left);
}
// The pistol again, once the dummy by the table is gone from its line of fire: a barrel's blast
// throws the crates around it and sets off the other barrel.
void Barrels(std::vector<Step>& plan) {
    Take(plan, Side::Right, "Pistol", "Pistol");
    plan.push_back(ShootingStance());
    plan.push_back(FireAt(Side::Right, "Barrel 1", 3, 0.3));
    // Nothing is fired at the second barrel, so its going down shows that the first one's blast
    // reached it.
    plan.push_back(Until("Barrel 2 goes off", 1.0, [](World& w) { return Down(w, "Barrel 2"); }));
    PutDown(plan, Side::Right, kPistolDownAt);
}

// The bow in the left hand: at each target the right hand draws a fresh arrow at the string, pulls
// it back and lets go.
void BowAndArrows(std::vector<Step>& plan) {
    TakeBow(plan);
    for (const char* target : {"Wooden Target", "Swinging Target", "Rail Target"})
        LooseArrowAt(plan, target);
    plan.push_back(Rest(Side::Right));
    PutDown(plan, Side::Left, kBowDownAt);
}

// The knife, the marker and the sword are each laid down at the same spot, one after the other,
// before the next tool is picked up.
void Knife(std::vector<Step>& plan) {
    Take(plan, Side::Right, "Knife", "Knife");
    StabDummy(plan);
    PullOutOfDummy(plan);
    PutDown(plan, Side::Right, kBladesDownAt);
}

// A line across the board on the side table.
void Marker(std::vector<Step>& plan) {
    Take(plan, Side::Right, "Marker", "Marker");
    // In from beside the board at the drawing height, so the tip meets it at one width.
    plan.push_back(ReachPoint(Side::Right, kLineFrom + Vector3(0.0f, 0.1f, 0.0f), "beside the board"));
    plan.push_back(ReachPoint(Side::Right, kLineFrom, "down to the board's height"));
    plan.push_back(ReachPoint(Side::Right, kLineTo, "draw a line"));
    // Lifts straight up by 10 cm first, so that the trip to the put-down point doesn't drag the
    // tip across the board.
    plan.push_back(ReachPoint(Side::Right, kLineTo + Vector3(0.0f, 0.1f, 0.0f), "lift the marker"));
    PutDown(plan, Side::Right, kBladesDownAt);
}

// The laser sword switched on with B at arm's length from the wall, and off again.
void Sword(std::vector<Step>& plan) {
    Take(plan, Side::Right, "Laser Sword", "Laser Sword");
    // The blade's direction is set before the hand moves to the wall and before the blade is
    // switched on.
    plan.push_back(Point(Side::Right, kBladeForward));
    plan.push_back(ReachPoint(Side::Right, kSwordFrom, "before the wall"));
    plan.push_back(Press(Side::Right, false));
    plan.push_back(Until("the blade meets the wall", 1.0, [](World& w) {
        auto* sword = Find<Torvik::LaserSword>(w, "Laser Sword");
        return sword && sword->Colliding;
    }));
    // The same button as before, pressed a second time, switches the blade off.
    plan.push_back(Press(Side::Right, false));
    PutDown(plan, Side::Right, kBladesDownAt);
}
}  // namespace

// The order carries dependencies: the revolver waits for plates the pistol dropped, the barrels
// come after the rifle has cleared the dummy from the line of fire, and they reuse the pistol that
// the first part laid down.
std::vector<Step> FiringRangeShooter::DefaultPlan() {
    std::vector<Step> plan;
    plan.push_back(Wait(0.5));
    Pistol(plan);
    Revolver(plan);
    Shotgun(plan);
    Rifle(plan);
    LauncherAndFlashlight(plan);
    Barrels(plan);
    BowAndArrows(plan);
    Knife(plan);
    Marker(plan);
    Sword(plan);
    plan.push_back(Wait(0.5));
    return plan;
}

// Both hands start at their rest positions, because Pose sends them to the controllers from the
// first frame, whatever the first step does.
FiringRangeShooter::FiringRangeShooter(std::vector<Step> steps) : plan(std::move(steps)) {
    leftHand.position = kLeftRest;
    rightHand.position = kRightRest;
}

// A null device is accepted: Pose leaves it out and the steps still run.
void FiringRangeShooter::SetDevices(std::shared_ptr<engine::XRDevice> headset,
                                    std::shared_ptr<engine::XRDevice> l,
                                    std::shared_ptr<engine::XRDevice> r) {
    head = std::move(headset);
    left = std::move(l);
    right = std::move(r);
}

// Adds up the timeouts of the whole plan, including steps already done and steps appended later.
// Timeouts of 2.5, 1.0 and 0.5 give 4.0 seconds.
double FiringRangeShooter::length() const {
    double total = 0.0;
    for (const Step& step : plan)
        total += step.timeout;
    return total;
}

// Moves the stored hand, not the device; Pose sends the new position later in the frame. Without a
// tracking space it returns false and moves nothing, so a step that relies on it runs into its
// timeout.
bool FiringRangeShooter::MoveTowards(World& world, Side side, const Vector3& worldPoint, float frameTime) {
    engine::Transform* space = TrackingSpace(world);
    if (!space) return false;
    Hand& h = hand(side);
    // Hands are kept in tracking space, so the world point is converted on each call and stays
    // right if the rig moves.
    const Vector3 goal = space->InverseTransformPoint(worldPoint);
    // The step is speed times frame time: 2 m/s over 0.01 s would move the hand by 2 cm. The
    // qualifier is needed because this method hides the engine's function of the same name.
    h.position = engine::MoveTowards(h.position, goal, kHandSpeed * frameTime);
    return engine::Distance(h.position, goal) <= kArrived;
}

void FiringRangeShooter::BeforeFrame(World& world, double now) {
    // Steps that finish at once run together in one frame, and the devices see only the hands'
    // final state once Pose runs.
    while (current < plan.size()) {
        Step& step = plan[current];
        // A negative start marks a step that hasn't begun; its clock starts on the first frame
        // that reaches it.
        if (stepStart < 0.0) stepStart = now;
        const double seconds = now - stepStart;
        // The act runs before the timeout is checked, so a step that succeeds in its last frame
        // counts as done. With a start at 10.0 and a timeout of 2.5, the act still gets its chance
        // at 12.5.
        if (step.act(*this, world, seconds)) {
            ++current;
            stepStart = -1.0;
            continue;  // the next step begins in this frame
        }
        if (seconds >= step.timeout) {
            engine::Debug::LogWarning(fmt::format("{} step \"{}\" timed out after {:.1f} s",
                                                  kFiringRangeLogTag, step.name, step.timeout));
            timedOut.push_back(step.name);
            // After a timeout the loop is left, so the following step begins in the next frame,
            // unlike after a success.
            ++current;
            stepStart = -1.0;
        }
        break;
    }
    // Runs even when the plan is finished, so the controllers keep reporting the hands' last
    // state.
    Pose(world);
}

// Copies the head and both hands to the devices. It is the only place here that writes to them, so
// a change to a Hand has no effect on the world until this runs.
void FiringRangeShooter::Pose(World& world) {
    if (head) {
        head->SetFeatureValue(engine::CommonUsages::userPresence, true);
        PoseDevice(*head, kHeadAt, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    }
    engine::Transform* space = TrackingSpace(world);
    for (Side side : {Side::Left, Side::Right}) {
        Hand& h = hand(side);
        engine::XRDevice* device = (side == Side::Left ? left : right).get();
        if (!device) continue;
        // Aiming is redone each frame from the hand's current position, so it follows both a
        // moving target and a moving hand. A hand at (0, 1, 0) and a target at (0, 1, 10) in
        // tracking space give the direction (0, 0, 10), straight ahead. If the target isn't found,
        // the last rotation is kept.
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
