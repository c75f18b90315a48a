#include "scenes/FirstStartSteps.h"

#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "grab/Grabbable.h"
#include "scenes/SetupScenes.h"
#include "session/SceneDemoManager.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Vector3;
using engine::World;

// Pointer timing: settle on a target, pull, let go (on a key: shorter, and let go still on it).
constexpr double kSettle = 0.3, kPull = 0.08, kKeyAim = 0.15;
// The calibration button: after standing still, held, then let go.
constexpr double kStandStill = 0.5, kHold = 0.3, kRelease = 0.3;
// Hand speeds (metres per second): moving about, and the slow push into a tutorial zone, so that
// the first part of the hand in stops it.
constexpr float kHandSpeed = 0.6f, kPushSpeed = 0.15f;
// The push into a zone starts this far in front of it; the hand waits there between pushes.
constexpr float kPushStart = 0.25f;
constexpr double kPushPause = 0.25;
// Held above the orb by this much at its grabber, then carried this high across.
constexpr float kAboveOrb = 0.09f;
constexpr float kCarryHeight = 1.05f;
constexpr double kGripWait = 0.5;

struct Click {
    double seconds;
    std::string path;
    bool trigger;
};
using ClickScript = std::vector<Click>;

void AddClick(ClickScript& script, const std::string& path) {
    script.push_back({kSettle, path, false});
    script.push_back({kPull, path, true});
    script.push_back({kSettle, path, false});
}

void AddKey(ClickScript& script, const std::string& key) {
    const std::string path = std::string(kHeightKeyboardName) + "/Key " + key;
    script.push_back({kKeyAim, path, false});
    script.push_back({kPull, path, true});
    // Let go while still on the key: a release elsewhere clicks nothing.
    script.push_back({kPull, path, false});
}

bool Never(World&) {
    return false;
}

// Points and clicks through a script, made again whenever it has run out without the step done.
class PointerStep : public FirstStartStep {
public:
    using Maker = std::function<ClickScript(World&)>;

    PointerStep(std::string name, Condition done, Maker make)
        : FirstStartStep(std::move(name), std::move(done)), make(std::move(make)) {}

    void Act(World& world, double now, float, PlayerMoves& moves) override {
        if (script.empty() || now - started >= length) Restart(world, now);
        double end = started;
        for (const Click& click : script) {
            end += click.seconds;
            if (now < end) {
                moves.aimAt = click.path;
                moves.trigger = click.trigger;
                return;
            }
        }
    }

private:
    void Restart(World& world, double now) {
        script = make(world);
        started = now;
        length = 0.0;
        for (const Click& click : script)
            length += click.seconds;
    }

    Maker make;
    ClickScript script;
    double started = 0.0, length = 0.0;
};

// Stands still a moment (the rig settles on the head), then holds the left controller's secondary
// button for a moment and lets go, and again; done once a whole press has been made and its
// condition holds.
class HoldButtonStep : public FirstStartStep {
public:
    using FirstStartStep::FirstStartStep;

    void Act(World&, double now, float, PlayerMoves& moves) override {
        if (started < 0.0) started = now;
        const double held = now - started - kStandStill;
        moves.leftSecondary = held >= 0.0 && std::fmod(held, kHold + kRelease) < kHold;
        pressed = pressed || moves.leftSecondary;
        released = pressed && !moves.leftSecondary;
    }
    bool Done(World& world) const override { return released && FirstStartStep::Done(world); }

private:
    double started = -1.0;
    bool pressed = false, released = false;
};

Vector3 PositionOf(World& world, const char* name) {
    const GameObject* object = world.Find(name);
    return object ? object->transform().position() : Vector3(0.0f);
}

// The right hand, moved about the world at a limited speed from where it hung at the start.
class RightHand {
public:
    // Where the hand is held now (unset until the first move).
    Vector3 Move(World& world, const Vector3& target, float speed, float frameTime) {
        if (!placed) {
            const GameObject* anchor = world.Find("RightControllerAnchor");
            at = anchor ? anchor->transform().position() : target;
            placed = true;
        }
        at = engine::MoveTowards(at, target, speed * frameTime);
        return at;
    }
    bool At(const Vector3& target) const { return placed && engine::Distance(at, target) < 1e-4f; }

    // Where the hand's grabber sits from the hand, in the world (level hand, unturned rig).
    static Vector3 GrabberOffset(World& world) {
        const GameObject* anchor = world.Find("RightControllerAnchor");
        const GameObject* grabber = world.Find("RightPhysicalGrabber");
        if (!grabber) grabber = world.Find("RightGrabber");
        if (!anchor || !grabber) return Vector3(0.0f);
        return grabber->transform().position() - anchor->transform().position();
    }

private:
    Vector3 at{0.0f};
    bool placed = false;
};

int TrackIndex() {
    const SceneDemoManager* manager = SceneDemoManager::Instance.get().get();
    return manager ? manager->trackIndex() : -1;
}

// Pushes the right hand slowly into a tutorial zone until the tutorial moves, draws it back, waits,
// and again until the step is done.
class PushZoneStep : public FirstStartStep {
public:
    PushZoneStep(std::string name, Condition done, const char* zone)
        : FirstStartStep(std::move(name), std::move(done)), zone(zone) {}

    void Act(World& world, double now, float frameTime, PlayerMoves& moves) override {
        const Vector3 center = PositionOf(world, zone);
        const Vector3 start = center - Vector3(0.0f, 0.0f, kPushStart);
        if (pushing && (TrackIndex() != indexAtPush || hand.At(center))) {
            pushing = false;
            backAt = -1.0;
        }
        if (pushing) {
            moves.rightHandAt = hand.Move(world, center, kPushSpeed, frameTime);
            return;
        }
        moves.rightHandAt = hand.Move(world, start, kHandSpeed, frameTime);
        if (!hand.At(start)) return;
        if (backAt < 0.0) backAt = now;
        if (now - backAt < kPushPause) return;
        pushing = true;
        indexAtPush = TrackIndex();
    }

private:
    const char* zone;
    RightHand hand;
    bool pushing = false;
    int indexAtPush = 0;
    double backAt = -1.0;
};

// Takes an orb from the pedestal with the right hand and carries it into the detector: over the orb,
// down until the grabber is just above it, a grip (let go and tried again when it took nothing), up,
// across and down into the detector, gripping all the way (taken again if it fell).
class CarryOrbStep : public FirstStartStep {
public:
    CarryOrbStep(std::string name, Condition done, const char* orb)
        : FirstStartStep(std::move(name), std::move(done)), orb(orb) {}

    void Act(World& world, double now, float frameTime, PlayerMoves& moves) override {
        if (!measured) {
            grabberOffset = RightHand::GrabberOffset(world);
            measured = true;
        }
        const bool held = Held(world);
        if (phase == Phase::Carry && !held) Begin(Phase::Reach, now);
        if (phase == Phase::Grip && held) Begin(Phase::Carry, now);
        if (phase == Phase::Grip && now - phaseFrom >= 2.0 * kGripWait) Begin(Phase::Grip, now);
        if (path.empty()) path = PathFor(world);
        const Vector3 target = path[leg] - grabberOffset;
        moves.rightHandAt = hand.Move(world, target, kHandSpeed, frameTime);
        if (hand.At(target) && leg + 1 < path.size()) ++leg;
        const bool arrived = leg + 1 == path.size() && hand.At(target);
        if (phase == Phase::Reach && arrived) Begin(Phase::Grip, now);
        if (phase == Phase::Grip) moves.rightGrip = now - phaseFrom < kGripWait ? 1.0f : 0.0f;
        if (phase == Phase::Carry) moves.rightGrip = 1.0f;
    }

private:
    enum class Phase { Reach, Grip, Carry };

    void Begin(Phase next, double now) {
        phase = next;
        phaseFrom = now;
        if (next != Phase::Grip) {
            path.clear();
            leg = 0;
        }
    }
    // The grabber's waypoints of the phase.
    std::vector<Vector3> PathFor(World& world) const {
        const Vector3 orbAt = PositionOf(world, orb);
        if (phase != Phase::Carry)
            return {Vector3(orbAt.x, kCarryHeight, orbAt.z), orbAt + Vector3(0.0f, kAboveOrb, 0.0f)};
        const Vector3 detectorAt = PositionOf(world, kDemoDetectorName);
        return {Vector3(orbAt.x, kCarryHeight, orbAt.z), Vector3(detectorAt.x, kCarryHeight, detectorAt.z),
                detectorAt};
    }
    bool Held(World& world) const {
        const GameObject* object = world.Find(orb);
        const auto* grabbable = object ? object->GetComponent<Torvik::Grabbable>() : nullptr;
        return grabbable && grabbable->BeingHeld;
    }

    const char* orb;
    RightHand hand;
    Vector3 grabberOffset{0.0f};
    bool measured = false;
    Phase phase = Phase::Reach;
    double phaseFrom = 0.0;
    std::vector<Vector3> path;
    size_t leg = 0;
};

ClickScript TypeHeight(World& world, const std::string& digits) {
    ClickScript script;
    AddClick(script, kHeightFieldPath);
    const GameObject* field = world.Find(kHeightFieldPath);
    const auto* input = field ? field->GetComponent<engine::InputField>() : nullptr;
    for (int i = input ? input->length() : 0; i > 0; --i)
        AddKey(script, "backspace");
    for (const char digit : digits)
        AddKey(script, std::string(1, digit));
    AddClick(script, kHeightConfirmPath);
    return script;
}

bool ErrorShown(World& world) {
    const GameObject* object = world.Find(kHeightErrorPath);
    const auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text && !text->text.empty();
}

bool Calibrated(World& world) {
    const GameObject* object = world.Find(kCalibrationStatusPath);
    const auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text && text->text.rfind("Calibrated: ", 0) == 0;
}

bool AtLastTrack(World&) {
    const SceneDemoManager* manager = SceneDemoManager::Instance.get().get();
    return manager && manager->started() && manager->trackIndex() >= manager->playlistSize() - 1;
}

template <class Step, class... Args>
void Add(FirstStartPlan& plan, Args&&... args) {
    plan.push_back(std::make_unique<Step>(std::forward<Args>(args)...));
}

void PlanDemo(FirstStartPlan& plan, const FirstStartChoices& choices) {
    Add<PushZoneStep>(plan, "step to the last track", AtLastTrack, kDemoNextZoneName);
    auto steppedBack = [last = std::make_shared<int>(-1)](World&) {
        const SceneDemoManager* manager = SceneDemoManager::Instance.get().get();
        if (!manager) return false;
        if (*last < 0) *last = manager->trackIndex();
        return manager->trackIndex() < *last;
    };
    Add<PushZoneStep>(plan, "step back once", steppedBack, kDemoBackZoneName);
    if (choices.leaveByExit)
        Add<CarryOrbStep>(plan, "carry the exit orb into the detector", Never, kDemoExitOrbName);
    else
        Add<CarryOrbStep>(plan, "carry the fight orb into the detector", Never, kDemoFightOrbName);
}
}  // namespace

FirstStartPlan PlanForScene(const std::string& scene, const FirstStartChoices& choices) {
    FirstStartPlan plan;
    if (scene == kLanguageSceneName) {
        const std::string button = LanguageButtonPath(choices.language);
        Add<PointerStep>(plan, "press the language button", Never, [button](World&) {
            ClickScript script;
            AddClick(script, button);
            return script;
        });
    } else if (scene == kSetHeightSceneName) {
        Add<PointerStep>(
            plan, "type a refused height", ErrorShown,
            [refused = choices.refusedHeight](World& world) { return TypeHeight(world, refused); });
        Add<PointerStep>(
            plan, "type the height", Never,
            [height = std::to_string(choices.heightCm)](World& world) { return TypeHeight(world, height); });
    } else if (scene == kCalibrationSceneName) {
        Add<HoldButtonStep>(plan, "calibrate", Calibrated);
        Add<PointerStep>(plan, "continue", Never, [](World&) {
            ClickScript script;
            AddClick(script, kCalibrationContinuePath);
            return script;
        });
    } else if (scene == kDemoSceneName) {
        PlanDemo(plan, choices);
    }
    return plan;
}

}  // namespace game
