/*
 * Drives one hand at a time through a spell, a punch or a reach for a crystal, as a state machine
 * stepped once a frame. While idle, BeforeFrame lets Choose start an action, which fills the pose
 * of the chosen hand; later frames move that pose through the action's phases until Finish empties
 * it again. The action, phase, frame counter and usingLeft are shared by all three kinds of
 * action, so each start sets the ones it reads. Positions are in tracking space, and world
 * positions are converted before use.
 */
#include "scenes/ScriptedHands.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/VRSpecialAttackManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "session/VRCrystal.h"
#include "session/VRPlayerHealth.h"

namespace game {
namespace {
using engine::Vector3;

// Caps the slots that can be cast, since each needs a gesture in the table below. Slots 0 and 1
// belong to the right hand, 2 and 3 to the left, as LeftSlot has it.
constexpr int kSlotCount = 4;
// Each slot's gesture: where its hand goes, from the head in the head's yaw frame.
const Vector3 kGestures[kSlotCount] = {
    {0.2f, 0.6f, 0.15f}, {0.75f, -0.2f, 0.1f}, {-0.2f, 0.6f, 0.15f}, {-0.75f, -0.2f, 0.1f}};
// Where a charged hand aims from, for the right hand (the left mirrors it).
const Vector3 kAim(0.2f, -0.3f, 0.45f);
// A shoulder, from the head, and the fist drawn back before a punch (the right; the left mirrors).
const Vector3 kShoulder(0.2f, -0.25f, 0.0f);
const Vector3 kChamber(0.2f, -0.25f, 0.1f);
// How far past the capsule's surface a punch follows through: the physical hand trails its anchor,
// so the fist crosses the surface while still fast.
constexpr float kFollowThrough = 0.25f;
// A charge that has not begun by then is given up (the spellcaster refused it).
constexpr int kChargeStartFrames = 36;
constexpr float kCrystalReachSeconds = 3.0f;

// Brings an angle into -180 up to but not including 180. For 190, fmod(370, 360) is 10 and the
// result -170; for -190, fmod gives -10, which is raised to 350 and becomes 170.
float WrapDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0) degrees += 360.0f;
    return degrees - 180.0f;
}

Vector3 Mirror(const Vector3& right, bool left) {
    return left ? Vector3(-right.x, right.y, right.z) : right;
}

bool LeftSlot(int slot) {
    return slot >= 2;
}

const HandChargeState& Charge(const VRSpecialAttackManager& spells, bool left) {
    return left ? spells.leftHand() : spells.rightHand();
}
}  // namespace

ScriptedHands::ScriptedHands(ScriptedHandsSettings s) : settings(s) {}

void ScriptedHands::BeforeFrame(engine::World& world, const View& view, float frameTime) {
    if (!searched) Find(world);
    // A negative frame time would move the hands away from their targets.
    frameTime = std::max(frameTime, 0.0f);
    switch (action) {
        case Action::None:
            // Choosing only places the hand at rest; its first move comes with the next frame.
            Choose(view);
            break;
        case Action::Cast:
            StepCast(view, frameTime);
            break;
        case Action::Punch:
            StepPunch(view, frameTime);
            break;
        case Action::Crystal:
            StepCrystal(view, frameTime);
            break;
    }
}

void ScriptedHands::Find(engine::World& world) {
    // Scene searches once: the spellcaster and the crystals come with the scene.
    searched = true;
    spells = world.FindObjectOfType<VRSpecialAttackManager>();
    // Crystals that appear after this search are not in the list. The references are tested for
    // null at each use.
    for (VRCrystal* found : world.FindObjectsOfType<VRCrystal>())
        crystals.emplace_back(found);
}

void ScriptedHands::Choose(const View& view) {
    if (!view.calibrated) return;
    // The order is the priority: a needed crystal comes before a punch, and a punch before a
    // spell.
    if (TryCrystal(view) || TryPunch(view)) return;
    TryCast(view);
}

Vector3 ScriptedHands::InYawFrame(const View& view, const Vector3& local) const {
    return engine::AngleAxis(view.yaw, engine::Vec3::up) * local;
}

engine::Quaternion ScriptedHands::Facing(const View& view) const {
    return engine::AngleAxis(view.yaw, engine::Vec3::up);
}

bool ScriptedHands::InFront(const View& view, const Enemy& enemy) const {
    // The difference is wrapped so that the seam at 180 does not matter: a bearing of -170 seen at
    // yaw 170 is 20 degrees off, not 340.
    return std::fabs(WrapDegrees(enemy.bearing - view.yaw)) <= settings.frontHalfAngle;
}

float ScriptedHands::CheapestUnlockedCost() const {
    // Stays infinite when nothing is unlocked, so any finite mana then counts as short.
    float cheapest = std::numeric_limits<float>::infinity();
    if (const VRSpecialAttackManager* caster = spells.get())
        for (const AttackSettings& slot : caster->attackSlots)
            if (slot.isUnlocked) cheapest = std::min(cheapest, slot.manaCost);
    return cheapest;
}

bool ScriptedHands::MoveHand(const Vector3& target, float speed, float frameTime) {
    // Needs an action under way: the held pose is dereferenced without a test, so it must not be
    // called after Finish.
    Pose& hand = *held();
    hand.position = engine::MoveTowards(hand.position, target, speed * frameTime);
    // True once the target is reached, which the phases use as their signal to go on. At 2.5 m/s
    // and 0.02 s a frame the hand covers 0.05 m per call.
    return engine::Distance(hand.position, target) < 1e-4f;
}

void ScriptedHands::Finish() {
    // Emptying the pose hands the controller back to the player's resting pose. It has to be the
    // pose of the hand just used, so usingLeft must not change before this.
    held().reset();
    action = Action::None;
    stepOffset = Vector3(0.0f);
    crystal.reset();
    slot = -1;
}

// ---------------------------------------------------------------- crystals

bool ScriptedHands::TryCrystal(const View& view) {
    const VRSpecialAttackManager* caster = spells.get();
    const VRPlayerHealth* health = VRPlayerHealth::Instance->get();
    const bool wantMana = caster && caster->currentMana < CheapestUnlockedCost();
    const bool wantLife = health && health->currentHealth < 0.5f * health->maxHealth;
    if ((!wantMana && !wantLife) || !view.trackingSpace) return false;
    for (const auto& candidate : crystals) {
        const VRCrystal* found = candidate.get();
        if (!found || found->collected()) continue;
        const bool fits = (wantMana && found->type == CrystalType::PurpleMana) ||
                          (wantLife && found->type == CrystalType::BlueLife);
        if (!fits) continue;
        crystal = candidate;
        const Vector3 at = view.trackingSpace->InverseTransformPoint(found->transform().position());
        // Undoing the head's yaw makes the sign of x tell the side: negative is left, and a
        // crystal straight ahead goes to the right hand.
        usingLeft = (engine::Inverse(Facing(view)) * (at - view.head)).x < 0.0f;
        held() = Pose{Rest(view, usingLeft), Facing(view)};
        action = Action::Crystal;
        phase = Phase::Reach;
        frames = 0;
        ++reaches;
        return true;
    }
    return false;
}

void ScriptedHands::StepCrystal(const View& view, float frameTime) {
    held()->rotation = Facing(view);
    const VRCrystal* target = crystal.get();
    if (phase == Phase::Reach) {
        ++frames;
        // Collected by this touch or in some other way, the crystal needs no more reaching.
        const bool gone = !target || target->collected();
        if (!gone && view.trackingSpace)
            MoveHand(view.trackingSpace->InverseTransformPoint(target->transform().position()),
                     settings.returnSpeed, frameTime);
        // The time is estimated as frames times the current frame's length: with a steady 0.02 s,
        // about 150 frames pass before the hand gives up.
        if (gone || frames * frameTime > kCrystalReachSeconds) phase = Phase::Back;
        return;
    }
    if (MoveHand(Rest(view, usingLeft), settings.moveSpeed, frameTime)) Finish();
}

// ---------------------------------------------------------------- punches

bool ScriptedHands::TryPunch(const View& view) {
    const Enemy* enemy = view.nearest;
    if (!view.mayPunch || !enemy || !InFront(view, *enemy)) return false;
    const bool left = WrapDegrees(enemy->bearing - view.yaw) < 0.0f;
    const Vector3 shoulder = view.head + InYawFrame(view, Mirror(kShoulder, left));
    // Raising the axis to shoulder height keeps the punch level, whatever the height of the
    // enemy's middle.
    const Vector3 axis(enemy->axis.x, shoulder.y, enemy->axis.z);
    Vector3 towards = axis - shoulder;
    towards.y = 0.0f;
    towards = engine::Normalized(towards);
    // With the shoulder right above or on the axis there is no direction to strike in.
    if (engine::IsZero(towards)) return false;
    const Vector3 surface = axis - towards * enemy->radius;
    // What the arm cannot cover, the head must step. With the surface 1.0 m away and a reach of
    // 0.7, the step is 0.3 and passes the limit of 0.5; at 1.3 m it would be 0.6 and the punch is
    // refused.
    const float step = engine::Distance(shoulder, surface) - settings.armReach;
    if (step > settings.maxStep) return false;
    usingLeft = left;
    // Fixed here for the whole punch: the fist does not follow an enemy that moves afterwards.
    strikeAt = surface + towards * kFollowThrough;
    // A surface already within reach gives a negative step, which becomes none instead of a step
    // back.
    stepTarget = towards * std::max(step, 0.0f);
    held() = Pose{Rest(view, left), engine::LookRotation(towards), 1.0f, 1.0f};
    action = Action::Punch;
    phase = Phase::Move;
    ++punches;
    return true;
}

void ScriptedHands::StepPunch(const View& view, float frameTime) {
    switch (phase) {
        case Phase::Move:
            // The fist is drawn back first, so that the strike has a distance to cover at full
            // speed.
            if (MoveHand(view.head + InYawFrame(view, Mirror(kChamber, usingLeft)), settings.moveSpeed,
                         frameTime))
                phase = Phase::Strike;
            break;
        case Phase::Strike: {
            // The head steps at half the fist's speed, 2 m/s by default, so a step of 0.3 m takes
            // 0.15 s. The phase ends with the fist's arrival, even if the step is not complete.
            stepOffset = engine::MoveTowards(stepOffset, stepTarget, 0.5f * settings.punchSpeed * frameTime);
            if (MoveHand(strikeAt, settings.punchSpeed, frameTime)) phase = Phase::Recover;
            break;
        }
        default: {
            stepOffset = engine::MoveTowards(stepOffset, Vector3(0.0f), settings.returnSpeed * frameTime);
            const bool back = MoveHand(Rest(view, usingLeft), settings.returnSpeed, frameTime);
            // Both must be home, because Finish zeroes the step and would otherwise make the head
            // jump.
            if (back && engine::IsZero(stepOffset)) Finish();
            break;
        }
    }
}

// ---------------------------------------------------------------- spells

bool ScriptedHands::TryCast(const View& view) {
    const VRSpecialAttackManager* caster = spells.get();
    const Enemy* enemy = view.nearest;
    if (!caster || !enemy || !InFront(view, *enemy) || enemy->horizontalGap < settings.spellMinRange ||
        enemy->horizontalGap > settings.spellMaxRange)
        return false;
    // With no slots the count is 0 and the loop does not run, so the remainder below never divides
    // by zero.
    const int count = std::min(static_cast<int>(caster->attackSlots.size()), kSlotCount);
    for (int tried = 0; tried < count; ++tried) {
        // Takes the slots in turn from the one after the last chosen: with nextSlot 2 and four
        // slots it tries 2, 3, 0, 1.
        const int candidate = (nextSlot + tried) % count;
        const AttackSettings& settingsOf = caster->attackSlots[static_cast<size_t>(candidate)];
        if (!settingsOf.isUnlocked || !settingsOf.projectilePrefab ||
            caster->currentMana < settingsOf.manaCost)
            continue;
        slot = candidate;
        // Moves on as soon as a slot is chosen, so a slot whose charge is refused does not get
        // tried again at once.
        nextSlot = (candidate + 1) % count;
        usingLeft = LeftSlot(candidate);
        held() = Pose{Rest(view, usingLeft), Facing(view)};
        action = Action::Cast;
        phase = Phase::Move;
        frames = 0;
        return true;
    }
    return false;
}

void ScriptedHands::StepCast(const View& view, float frameTime) {
    const VRSpecialAttackManager* caster = spells.get();
    Pose& hand = *held();
    const HandChargeState* charge = caster ? &Charge(*caster, usingLeft) : nullptr;
    switch (phase) {
        case Phase::Move:
            hand.rotation = Facing(view);
            // Not mirrored, unlike the aim: the table already holds the left hand's own positions.
            if (MoveHand(view.head + InYawFrame(view, kGestures[slot]), settings.moveSpeed, frameTime)) {
                phase = Phase::Charge;
                frames = 0;
            }
            break;
        case Phase::Charge:
            hand.grip = hand.trigger = 1.0f;
            ++frames;
            // A missing projectile is tolerated for the first 36 frames, while the charge may
            // still be starting. From frame 37 on it ends the attempt, also when a charge that had
            // begun is lost.
            if (charge && charge->isFullyCharged) {
                phase = Phase::Hold;
                frames = 0;
            } else if (!charge || (frames > kChargeStartFrames && !charge->chargingProjectile)) {
                phase = Phase::Back;  // refused or cancelled: let go
            }
            break;
        case Phase::Hold:
            // With the default of 6, the sixth frame in this phase moves on to aiming.
            if (++frames >= settings.holdFrames) phase = Phase::Aim;
            break;
        case Phase::Aim: {
            const bool there = MoveHand(view.head + InYawFrame(view, Mirror(kAim, usingLeft)),
                                        settings.moveSpeed, frameTime);
            // Turned after the move, so the line to the enemy starts from where the hand now is.
            // With no enemy left, the last rotation stays.
            if (view.nearest) hand.rotation = engine::LookRotation(view.nearest->axis - hand.position);
            // Opening waits for the next frame, so the aimed pose is seen once with the fist still
            // closed.
            if (there) phase = Phase::Release;
            break;
        }
        case Phase::Release:
            hand.grip = hand.trigger = 0.0f;
            // Counts only spells that reach the release; a refused charge goes straight to Back.
            ++casts;
            phase = Phase::Back;
            break;
        default:
            // A refused charge arrives here with the fist still closed, so this is where it opens.
            hand.grip = hand.trigger = 0.0f;
            hand.rotation = Facing(view);
            if (MoveHand(Rest(view, usingLeft), settings.moveSpeed, frameTime)) Finish();
            break;
    }
}

}  // namespace game
