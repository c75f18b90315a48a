/*
 * Compares parts of the movement course with their state on the frame before and logs a line for
 * each change, plus the rig's position as the seconds pass. Start finds the objects and takes the
 * first readings of height offset, trolley, scale and parent, so those starting values are not
 * reported as changes. LateUpdate then runs each watcher, and each keeps its own last value.
 */
#include "scenes/MovementCourseLog.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/ParticleSystem.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "input/VRUtils.h"
#include "player/Climbable.h"
#include "player/GrappleShot.h"
#include "player/HandJet.h"
#include "player/MovingPlatform.h"
#include "player/PlayerClimbing.h"
#include "player/PlayerMovingPlatformSupport.h"
#include "player/PlayerScaler.h"
#include "player/TorvikPlayerController.h"
#include "player/Zipline.h"

namespace game {
namespace {
// The trolley counts as running while it moves at least this far in a frame.
constexpr float kTrolleyStill = 1e-4f;

// Gives every line the same prefix, by which the course's lines can be told from the rest of the
// log.
void Say(const std::string& line) {
    Torvik::VRUtils::Instance().Log(MovementCourseLog::kPrefix + line);
}
}  // namespace

void MovementCourseLog::Start() {
    engine::World& world = gameObject().world();
    rig = world.FindWithTag("Player");
    // Without a tagged rig these references stay empty, and the watchers that depend on them find
    // nothing to report.
    if (engine::GameObject* root = rig.get()) {
        player = root->GetComponent<Torvik::TorvikPlayerController>();
        climbing = root->GetComponentInChildren<Torvik::PlayerClimbing>();
        support = root->GetComponentInChildren<Torvik::PlayerMovingPlatformSupport>();
        startParent = root->transform().parent();
    }
    // The physical hands leave the rig when they start, so the rig's grabbers are looked up in the world.
    for (Torvik::Grabber* hand : world.FindObjectsOfType<Torvik::Grabber>())
        (hand->HandSide == Torvik::ControllerHand::Left ? leftHands : rightHands).emplace_back(hand);
    if (const auto* controller = player.get()) offset = controller->CharacterControllerYOffset;
    grapple = world.FindObjectOfType<Torvik::GrappleShot>();
    if (const auto* jet = world.FindObjectOfType<Torvik::HandJet>()) jetFlame = jet->JetFX;
    zipline = world.FindObjectOfType<Torvik::Zipline>();
    if (const Torvik::Zipline* trolley = zipline.get()) trolleyAt = trolley->transform().position();
    scaler = world.FindObjectOfType<Torvik::PlayerScaler>();
    if (const Torvik::PlayerScaler* statues = scaler.get()) scale = statues->Scale;
}

// After every other frame step, so each line tells how the frame left things.
void MovementCourseLog::LateUpdate() {
    WatchHeight();
    WatchClimbing();
    WatchPlatform();
    WatchHand(leftHands, "Left", leftHeld);
    WatchHand(rightHands, "Right", rightHeld);
    WatchGrapple();
    WatchJet();
    WatchZipline();
    WatchScale();
    ReportPosition();
}

void MovementCourseLog::ReportPosition() {
    // The small addition makes up for float error in the summed time: 2.99995 s already counts as
    // second 3, not one frame later.
    const int second = static_cast<int>(std::floor(engine::Time::timeSinceLevelLoad() + 1e-4f));
    // At most one line per call: a long frame that jumps from second 4 to 6 reports only 6.
    if (second <= reportedSecond) return;
    reportedSecond = second;
    if (const engine::GameObject* root = rig.get()) {
        const engine::Vector3 at = root->transform().position();
        Say(fmt::format("{} s: rig at ({:.2f}, {:.2f}, {:.2f})", second, at.x, at.y, at.z));
    }
}

void MovementCourseLog::WatchHeight() {
    const Torvik::TorvikPlayerController* controller = player.get();
    // An exact comparison, so an offset that slides over several frames gives a line for each of
    // them.
    if (!controller || controller->CharacterControllerYOffset == offset) return;
    offset = controller->CharacterControllerYOffset;
    Say(fmt::format("Height offset {:.3f} m", offset));
}

void MovementCourseLog::WatchClimbing() {
    const Torvik::PlayerClimbing* climb = climbing.get();
    // A missing component reads as not climbing, so losing it during a climb also logs the end.
    const bool now = climb && climb->GrippingClimbable;
    if (now == climbingNow) return;
    climbingNow = now;
    Say(now ? "Climbing" : "Climbing ended");
}

void MovementCourseLog::WatchPlatform() {
    const Torvik::PlayerMovingPlatformSupport* carrier = support.get();
    const Torvik::MovingPlatform* on = carrier ? carrier->CurrentPlatform.get() : nullptr;
    const std::string name = on ? on->gameObject().name() : std::string();
    // Going straight from platform A to B logs "Off A" and "On B" in the same frame. Names are
    // compared, so two platforms of the same name count as one.
    if (name != platform) {
        if (!platform.empty()) Say("Off " + platform);
        if (!name.empty()) Say("On " + name);
        platform = name;
    }
    const engine::GameObject* root = rig.get();
    if (!root) return;
    const engine::Transform* parent = root->transform().parent();
    // Standing on a platform and being carried by it are tracked apart. Carried means that the
    // rig's parent is no longer the one noted in Start; a rig that began without a parent is back
    // when it has none again.
    const bool parented = parent != startParent.get();
    if (parented == parentedNow) return;
    parentedNow = parented;
    Say(parented && parent ? "Rig rides on " + parent->gameObject().name()
                           : "Rig back under its start parent");
}

// Climbing holds are reported as climbing, not as things taken.
void MovementCourseLog::WatchHand(const std::vector<engine::Ref<Torvik::Grabber>>& hands, const char* side,
                                  std::string& held) {
    // A side can have several grabbers; if more than one holds something, the last in the list
    // counts.
    const Torvik::Grabbable* holding = nullptr;
    for (const engine::Ref<Torvik::Grabber>& hand : hands)
        if (const Torvik::Grabber* grabber = hand.get(); grabber && grabber->HeldGrabbable)
            holding = grabber->HeldGrabbable.get();
    // A climbing hold gives an empty name, the same as an empty hand, so moving from a cup to a
    // hold logs only that the cup was let go.
    const bool counts = holding && !dynamic_cast<const Torvik::Climbable*>(holding);
    const std::string name = counts ? holding->gameObject().name() : std::string();
    if (name == held) return;
    if (!held.empty()) Say(fmt::format("{} hand let go of {}", side, held));
    if (!name.empty()) Say(fmt::format("{} hand took {}", side, name));
    held = name;
}

void MovementCourseLog::WatchGrapple() {
    const Torvik::GrappleShot* gun = grapple.get();
    // Each line marks a change, not a state. Firing is checked before hanging, so if both begin in
    // one frame they still read in that order. The end of hanging has no line of its own.
    const bool fired = gun && gun->GrappleShotFired();
    const bool hangs = gun && gun->HangingFromHook();
    if (fired && !grappleFired) Say("Grapple fired");
    if (hangs && !hanging) Say("Hanging from the grapple");
    if (!fired && grappleFired) Say("Grapple dropped");
    grappleFired = fired;
    hanging = hangs;
}

void MovementCourseLog::WatchJet() {
    // The jet is judged by whether its flame effect is playing, so without a flame it counts as
    // off.
    const engine::ParticleSystem* flame = jetFlame.get();
    const bool on = flame && flame->isPlaying();
    if (on == jetOn) return;
    jetOn = on;
    Say(on ? "Jet on" : "Jet off");
}

void MovementCourseLog::WatchZipline() {
    const Torvik::Zipline* trolley = zipline.get();
    if (!trolley) return;
    const engine::Vector3 at = trolley->transform().position();
    // The limit is a distance per frame, not a speed: at 100 frames per second, 1e-4 m is 0.01
    // m/s.
    const bool running = engine::Distance(at, trolleyAt) >= kTrolleyStill;
    // Stored before the early return, so the next call measures one frame's movement and not the
    // way since the last change.
    trolleyAt = at;
    if (running == trolleyRunning) return;
    trolleyRunning = running;
    Say(running ? "Zipline running"
                : fmt::format("Zipline stopped at ({:.2f}, {:.2f}, {:.2f})", at.x, at.y, at.z));
}

// Reported once the scale settles.
void MovementCourseLog::WatchScale() {
    const Torvik::PlayerScaler* statues = scaler.get();
    if (!statues) return;
    // For scales of 1.0, 1.2, 1.5 and 1.5 on successive frames, nothing is logged until the
    // fourth, which finds no change after one and reports 1.50.
    const bool changing = statues->Scale != scale;
    scale = statues->Scale;
    if (scaling && !changing) Say(fmt::format("Statues scaled to {:.2f}", scale));
    scaling = changing;
}

}  // namespace game
