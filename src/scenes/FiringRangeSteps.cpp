/*
 * Builds the steps of a scripted shooter: each has a name, a timeout and a function that is called
 * again and again with the shooter, the world and the seconds `t` since the step began, until it
 * returns true. A step acts by writing to a hand (grip, trigger, aim, rotation) or by moving it,
 * and these settings outlast the step, so later steps start from what earlier ones left. Lookups
 * go by object name on each call, because targets can vanish while a step runs. Steps that must
 * remember something between calls keep it behind a shared pointer. The functions that take a
 * `plan` append several steps whose order matters.
 */
#include "scenes/FiringRangeSteps.h"

#include <utility>

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "scenes/FiringRangeKit.h"
#include "scenes/FiringRangeTally.h"
#include "weapons/Bow.h"
#include "weapons/Damageable.h"
#include "weapons/PunctureCollider.h"
#include "weapons/RaycastWeapon.h"

namespace game::range {
namespace {
using engine::GameObject;
using engine::World;

constexpr double kAimSettle = 0.2;      // seconds an aimed gun gets to follow the hand
constexpr double kPressSeconds = 0.05;  // a trigger pull or a button press
constexpr int kSteadyFrames = 2;        // a gun follows its hand a step behind
// The bow held out before the left shoulder, drawn this far (m) behind its grip.
const Vector3 kBowHold(-0.25f, 1.4f, 0.45f);
constexpr float kBowDraw = 0.38f;
// Where the knife starts its stab, before the dummy's chest.
const Vector3 kStabFrom(-2.9f, 1.2f, 1.5f);

// Sums every way of stopping, "fell" included, so it counts arrows that came to rest rather than
// hits: two "static" and one "fell" give 3. Without a tally the count is 0.
int ArrowsStuck(World& world) {
    FiringRangeTally* tally = world.FindObjectOfType<FiringRangeTally>();
    int count = 0;
    if (tally)
        for (const auto& [how, n] : tally->arrowsStuck)
            count += n;
    return count;
}

// A missing knife reads as not stabbed, so waiting for a stab goes on while waiting for its
// release ends at once.
bool Stabbed(World& world) {
    auto* knife = Find<Torvik::PunctureCollider>(world, "Knife");
    return knife && knife->HasPunctured;
}
}  // namespace

engine::Transform* TrackingSpace(World& world) {
    GameObject* space = world.Find("TrackingSpace");
    return space ? &space->transform() : nullptr;
}

// An empty result means the object isn't there at the moment. The reaching steps then leave the
// hand where it is and ask again on the next call.
std::optional<Vector3> PositionOf(World& world, const std::string& path) {
    GameObject* object = world.Find(path);
    if (!object) return std::nullopt;
    return object->transform().position();
}

Torvik::Grabber* GrabberOf(World& world, Side side) {
    return Find<Torvik::Grabber>(world, side == Side::Left ? "LeftGrabber" : "RightGrabber");
}

bool Holds(World& world, Side side, const std::string& prefix) {
    Torvik::Grabber* grabber = GrabberOf(world, side);
    Torvik::Grabbable* held = grabber ? grabber->HeldGrabbable.get() : nullptr;
    // Searching from position 0 backwards can match at the very start only, which makes this a
    // "starts with" test: "Bow" accepts "Bow 2" but not "Long Bow".
    return held && held->gameObject().name().rfind(prefix, 0) == 0;
}

// Not the opposite of Holds: with no grabber in the scene both are false, so a wait for an empty
// hand can't pass by accident.
bool HoldsNothing(World& world, Side side) {
    Torvik::Grabber* grabber = GrabberOf(world, side);
    return grabber && !grabber->HoldingItem();
}

// Gone, switched off, or dead.
bool Down(World& world, const std::string& target) {
    // A name that matches nothing counts as down, while an object that is found but has no
    // Damageable never does.
    GameObject* object = world.Find(target);
    if (!object) return true;
    auto* health = object->GetComponent<Torvik::Damageable>();
    return health && health->IsDestroyed();
}

// ---------------------------------------------------------------- steps

Step Until(std::string name, double timeout, std::function<bool(World&)> done) {
    // Touches no hand, so grip, aim and trigger stay as the steps before set them while the
    // condition is polled.
    return {std::move(name), timeout,
            [done = std::move(done)](FiringRangeShooter&, World& w, double) { return done(w); }};
}

Step Wait(double seconds) {
    // The timeout lies a second beyond the wait itself, so the wait ends first: 0.1 s gets a limit
    // of 1.1 s.
    return {fmt::format("wait {:.2f} s", seconds), seconds + 1.0,
            [seconds](FiringRangeShooter&, World&, double t) { return t >= seconds; }};
}

Step Reach(Side side, const std::string& path, double timeout) {
    return {"reach " + path, timeout, [side, path](FiringRangeShooter& s, World& w, double) {
                // Looked up on each call, so the hand follows an object that moves, such as the
                // string of a bow that is still turning. Unscaled time keeps the hand's pace
                // independent of the game's time scale.
                const std::optional<Vector3> at = PositionOf(w, path);
                return at && s.MoveTowards(w, side, *at, engine::Time::unscaledDeltaTime());
            }};
}

// A point of the player's space (the tracking space).
Step ReachLocal(Side side, const Vector3& local, const std::string& name) {
    return {name, 2.0, [side, local](FiringRangeShooter& s, World& w, double) {
                // Converted to world space on each call, so the goal travels along when the
                // tracking space moves.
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
    // The lambda can't change what it captured by value, so the point lives behind a shared
    // pointer that survives from call to call.
    auto target = std::make_shared<std::optional<Vector3>>();
    return {name, 2.0, [side, where = std::move(where), target](FiringRangeShooter& s, World& w, double t) {
                // Worked out afresh at `t` 0, so a step that is run again doesn't reuse an old
                // point. If `where` has no answer yet, it is asked again on each call until it has
                // one.
                if (t == 0.0 || !*target) *target = where(w);
                return *target && s.MoveTowards(w, side, **target, engine::Time::unscaledDeltaTime());
            }};
}

// Finishes in its first call without checking what the hand caught. Follow it with an Until on
// Holds or HoldsNothing when the plan depends on the outcome.
Step Grip(Side side, bool closed) {
    return {closed ? "close grip" : "open grip", 1.0, [side, closed](FiringRangeShooter& s, World&, double) {
                s.hand(side).grip = closed ? 1.0f : 0.0f;
                return true;
            }};
}

// Reaches an object, closes the hand and waits until it holds what its name starts with.
void Take(std::vector<Step>& plan, Side side, const std::string& path, const std::string& held) {
    // The hand opens before it travels, so that the later Grip is a real change from open to
    // closed at the object. `path` says where to reach and `held` what the caught object's name
    // starts with; the two may differ.
    plan.push_back(Grip(side, false));
    plan.push_back(Reach(side, path));
    plan.push_back(Grip(side, true));
    plan.push_back(Until("hold " + held, 1.0, [side, held](World& w) { return Holds(w, side, held); }));
}

// Only gives the hand time to turn and doesn't check the direction; OnTarget does that for the
// firing steps. The aim stays set until StopAiming, Point or another aiming step replaces it.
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
                // The call that finds the time over also releases the button and ends the step, so
                // it can't stay pressed. With calls at 0, 0.02, 0.04 and 0.06 s it is down for the
                // first three and up at the fourth.
                button = t < kPressSeconds;
                return !button;
            }};
}

// Ends at once and leaves the button as set, so other steps can run while it is held; a later call
// with `held` false lets go.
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

Step Trigger(Side side, float value) {
    return {value > 0.0f ? "pull the trigger" : "let go of the trigger", 1.0,
            [side, value](FiringRangeShooter& s, World&, double) {
                s.hand(side).trigger = value;
                return true;
            }};
}

Step Point(Side side, const engine::Quaternion& rotation) {
    return {"turn the hand", 1.0, [side, rotation](FiringRangeShooter& s, World&, double) {
                // The aim is dropped along with setting the rotation, so that a target named
                // earlier doesn't compete with the fixed turn.
                s.hand(side).aimAt.clear();
                s.hand(side).rotation = rotation;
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
    // With no ray gun in the hand, or no target left, there is nothing to line up, so the answer
    // is yes. Otherwise Fire would hold back its pulls, and its ending, for a target that has
    // already gone.
    if (!muzzle || !target) return true;
    // Measured from the muzzle to the object's own position. Half a degree is about 7 cm at 8 m,
    // so a much smaller target could still be missed.
    return engine::Angle(muzzle->forward(), *target - muzzle->position()) < 0.5f;
}

// Aims at `aimAt` and pulls the trigger (pull, let go, wait `gap`, each pull once the gun points
// there) until `done` says so or `pulls` pulls are over; without `done`, the step ends after them.
Step Fire(Side side, const std::string& aimAt, int pulls, double gap, std::function<bool(World&)> done) {
    // Made when the step is built and not reset at `t` 0, so a step from Fire serves a single run;
    // call Fire again for another burst.
    struct State {
        int pulled = 0;
        double nextPull = kAimSettle;
        double releaseAt = 0.0;
        int steadyFrames = 0;  // frames in a row the gun has pointed at the target
    };
    auto state = std::make_shared<State>();
    // Room for the settling time, every pull with its gap, and a second to spare: 3 pulls with a
    // gap of 0.3 s give 0.2 + 3 * 0.35 + 1 = 2.25 s.
    const double timeout = kAimSettle + pulls * (gap + kPressSeconds) + 1.0;
    return {"fire at " + aimAt, timeout, [=](FiringRangeShooter& s, World& w, double t) {
                FiringRangeShooter::Hand& h = s.hand(side);
                h.aimAt = aimAt;
                // The release comes before everything else, and while the trigger is down nothing
                // else is decided, so the step ends with the trigger up. A trigger left pulled by
                // an earlier step is let go in the first call, as `releaseAt` starts at 0.
                if (h.trigger > 0.0f && t >= state->releaseAt) h.trigger = 0.0f;
                if (h.trigger > 0.0f) return false;
                // Asked before the pulls are counted, so the effect of the last pull is still
                // noticed.
                if (done && done(w)) return true;
                // One call off target starts the count again, which keeps a gun that merely swings
                // past the target from firing.
                state->steadyFrames = OnTarget(w, side, aimAt) ? state->steadyFrames + 1 : 0;
                if (t < state->nextPull || state->steadyFrames < kSteadyFrames) return false;
                // When the pulls are used up, a step without `done` ends here, after the last gap.
                // One with `done` fires no more and keeps waiting for it until the timeout.
                if (state->pulled >= pulls) return !done;
                h.trigger = 1.0f;
                ++state->pulled;
                // A pull at 0.20 s with a gap of 0.3 s is released from 0.25 s on, and the next
                // may follow from 0.55 s.
                state->releaseAt = t + kPressSeconds;
                state->nextPull = t + kPressSeconds + gap;
                return false;
            }};
}

// Fires at a target until it is down.
Step FireAt(Side side, const std::string& target, int pulls, double gap) {
    // The check also runs before the first pull, so a target that is already down costs no shot.
    return Fire(side, target, pulls, gap, [target](World& w) { return Down(w, target); });
}

// Pulls at the backstop until a pull finds the gun empty.
Step FireUntilDry(Side side, int pulls) {
    // -1 marks a count not read yet. It is read when the step first runs, not when the plan is
    // built, so dry clicks from earlier steps don't end this one: starting from 2, it ends at 3.
    // `pulls` must cover the rounds left and one more for the click.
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
                // Decided anew on each call: the trigger comes up whenever the gun strays off
                // target and goes down again once it is back. In the call that finds the target
                // down it is released before the step ends.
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
void PutDown(std::vector<Step>& plan, Side side, const Vector3& at) {
    // The hand moves off to its rest only after the wait has seen it empty, so the object isn't
    // carried along.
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

void TakeBow(std::vector<Step>& plan) {
    Take(plan, Side::Left, "Bow", "Bow");
    plan.push_back(ReachLocal(Side::Left, kBowHold, "hold the bow out"));
    // The right hand must come to the string open, since LooseArrowAt works it with the trigger
    // and never changes its grip.
    plan.push_back(Grip(Side::Right, false));
}

void LooseArrowAt(std::vector<Step>& plan, const std::string& target) {
    plan.push_back(Aim(Side::Left, target));
    plan.push_back(Reach(Side::Right, "Bow/Knock"));
    plan.push_back(Trigger(Side::Right, 1.0f));
    plan.push_back(Until("arrow nocked", 1.0, [](World& w) {
        auto* bow = Find<Torvik::Bow>(w, "Bow");
        return bow && bow->GrabbedArrow;
    }));
    // Fixed once at the start of the draw, in line with where the bow points then. A bow at z 0.45
    // facing along +z puts the hand at z 0.45 - 0.38 = 0.07.
    plan.push_back(ReachComputed(Side::Right, "draw the string", [](World& w) -> std::optional<Vector3> {
        GameObject* bow = w.Find("Bow");
        if (!bow) return std::nullopt;
        return bow->transform().position() - bow->transform().forward() * kBowDraw;
    }));
    plan.push_back(Wait(0.1));
    plan.push_back(Trigger(Side::Right, 0.0f));
    // The total is first read just after the string is let go, so arrows from earlier shots don't
    // count: if 3 have stopped by then, the step waits for a fourth. Any arrow that stops will do,
    // wherever it ends up.
    auto before = std::make_shared<int>(-1);
    plan.push_back(Until("arrow stops in " + target, 2.0, [before](World& w) {
        if (*before < 0) *before = ArrowsStuck(w);
        return ArrowsStuck(w) > *before;
    }));
    plan.push_back(Reach(Side::Right, "Bow/Knock"));
}

void StabDummy(std::vector<Step>& plan) {
    // Turned before the hand moves; the reaches that follow give positions only and leave this
    // rotation set.
    plan.push_back(Point(Side::Right, kBladeForward));
    plan.push_back(ReachPoint(Side::Right, kStabFrom, "before the dummy"));
    plan.push_back(ReachPoint(Side::Right, kStabFrom + Vector3(0.0f, 0.0f, 0.25f), "stab"));
    plan.push_back(Until("stabbed", 1.0, Stabbed));
    plan.push_back(ReachPoint(Side::Right, kStabFrom + Vector3(0.0f, 0.0f, 0.3f), "push in"));
}

void PullOutOfDummy(std::vector<Step>& plan) {
    // Goes back beyond the starting point, to z 1.3 where the stab began at 1.5, before waiting
    // for the release.
    plan.push_back(ReachPoint(Side::Right, kStabFrom - Vector3(0.0f, 0.0f, 0.2f), "pull out"));
    plan.push_back(Until("let go", 1.0, [](World& w) { return !Stabbed(w); }));
}

}  // namespace game::range
