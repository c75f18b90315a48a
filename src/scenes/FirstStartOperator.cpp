/*
 * Plays the game's start through the headset and controllers, with one plan of steps per scene.
 * BeforeFrame asks the current step for its moves and Apply writes them to the devices; after the
 * world has stepped, AfterFrame takes up a new scene, moves past finished steps and checks the
 * time. Once the arena has loaded, both calls pass to the session and the plan stays empty.
 * PrintText and AddJson read the preferences that Collect gathers, so Collect has to run first.
 */
#include "scenes/FirstStartOperator.h"

#include <ostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/xr/FeatureUsage.h"
#include "engine/xr/InputDeviceCharacteristics.h"
#include "engine/xr/XRDevice.h"
#include "scenes/CombatArenaScene.h"
#include "scenes/ControllerAiming.h"
#include "scenes/DeviceScript.h"
#include "scenes/SetupScenes.h"

namespace game {
namespace {
using engine::Vector3;
using C = engine::InputDeviceCharacteristics;

// Where the hands are held in tracking space: the right one while it points, and both at rest.
const Vector3 kPointFrom(0.2f, 1.3f, 0.3f);
const Vector3 kRightRest(0.25f, 0.9f, 0.1f);
const Vector3 kLeftRest(-0.25f, 0.9f, 0.1f);
const engine::Quaternion kLevel(1.0f, 0.0f, 0.0f, 0.0f);
// Steps enough for every scene of a first start, with the calibration scene and the tutorial twice.
constexpr int kMostSteps = 10;

enum class Kind { Int, Float, Text };
struct StoredKey {
    const char* key;
    Kind kind;
};
// What the set-up scenes and the session store, in that order.
constexpr StoredKey kStoredKeys[] = {{"SelectedLanguageStr", Kind::Text}, {"SelectedLanguageInt", Kind::Int},
                                     {"PlayerHeight", Kind::Int},         {"VR_ScaleFactor", Kind::Float},
                                     {"LastLevel", Kind::Text},           {"Survived", Kind::Int},
                                     {"LastSessionScore", Kind::Int},     {"HighScore", Kind::Int},
                                     {"TimeLeft", Kind::Float},           {"LifeLeft", Kind::Float}};

// Text is quoted, so a stored "5" can be told from the number 5. The int is read last because
// std::get throws on any other alternative.
std::string Shown(const FirstStartOperator::StoredValue& value) {
    if (const auto* text = std::get_if<std::string>(&value.value))
        return "\"" + engine::EscapeForTerminal(*text) + "\"";
    if (const auto* number = std::get_if<float>(&value.value)) return engine::FormatFloat(*number);
    return std::to_string(std::get<int>(value.value));
}

engine::Transform* TrackingSpace(engine::World& world) {
    engine::GameObject* space = world.Find("TrackingSpace");
    return space ? &space->transform() : nullptr;
}
}  // namespace

// The scene is entered in the body because EnterScene writes members that are initialised after
// the session. The world must already have an active scene, which becomes the first visit.
FirstStartOperator::FirstStartOperator(engine::World& world, const ArenaOptions& options,
                                       const DeviceScript& script, FirstStartChoices playerChoices)
    : choices(std::move(playerChoices)),
      head(script.ConnectedDevice(C::HeadMounted)),
      left(script.ConnectedDevice(C::Left | C::Controller | C::HeldInHand)),
      right(script.ConnectedDevice(C::Right | C::Controller | C::HeldInHand)),
      session(options, script) {
    EnterScene(world);
}

// Ten steps of 60 seconds give 600, on top of what the session asks for.
double FirstStartOperator::DefaultSeconds(const ArenaOptions& options) const {
    return kMostSteps * kStepLimit + session.DefaultSeconds(options);
}

// Restarts the steps and their clock for the active scene. The arena flag is never cleared, so a
// scene loaded after the arena is listed as a visit but gets no steps.
void FirstStartOperator::EnterScene(engine::World& world) {
    const engine::Scene& active = world.scenes().active();
    sceneHandle = active.handle;
    scenes.push_back({world.unscaledTimeAsDouble(), active.name});
    if (active.name == kCombatArenaSceneName) arenaReached = true;
    plan = arenaReached ? FirstStartPlan() : PlanForScene(active.name, choices);
    stepIndex = 0;
    stepFrom = world.unscaledTimeAsDouble();
}

void FirstStartOperator::BeforeFrame(engine::World& world, float frameTime) {
    if (arenaReached) {
        session.BeforeFrame(world, frameTime);
        return;
    }
    if (!stalled.empty()) return;
    PlayerMoves moves;
    // With all steps done the default moves still go out, which lets go of the trigger and buttons
    // and rests the hand until the scene changes.
    if (stepIndex < plan.size()) plan[stepIndex]->Act(world, world.unscaledTimeAsDouble(), frameTime, moves);
    Apply(world, moves);
}

void FirstStartOperator::Apply(engine::World& world, const PlayerMoves& moves) {
    if (head) {
        // Worn: the rig follows it rather than lifting the camera for a desk.
        head->SetFeatureValue(engine::CommonUsages::userPresence, true);
        PoseDevice(*head, Vector3(0.0f, static_cast<float>(choices.heightCm) / 100.0f, 0.0f), kLevel);
    }
    if (left) {
        PoseDevice(*left, kLeftRest, kLevel);
        left->SetFeatureValue(engine::CommonUsages::secondaryButton, moves.leftSecondary);
    }
    if (!right) return;
    // Buttons are written before the pose, so a release still gets through when there is no
    // tracking space to place the hand in.
    right->SetFeatureValue(engine::CommonUsages::trigger, moves.trigger ? 1.0f : 0.0f);
    right->SetFeatureValue(engine::CommonUsages::grip, moves.rightGrip);
    engine::Transform* space = TrackingSpace(world);
    if (!space) return;
    if (!moves.aimAt.empty()) {
        // A target that can't be found leaves the last aim point in use.
        if (const engine::GameObject* target = world.Find(moves.aimAt))
            aimPoint = PointOnRect(*target, moves.across);
        AimControllerAt(*right, *space, kPointFrom, aimPoint);
    } else if (moves.rightHandAt) {
        // The step gives a world point, but the device is posed within the tracking space. Undoing
        // the space's rotation keeps the hand level in the world: a space turned by 90 degrees
        // needs a hand turned by -90.
        PoseDevice(*right, space->InverseTransformPoint(*moves.rightHandAt),
                   engine::Inverse(space->rotation()));
    } else {
        PoseDevice(*right, kRightRest, kLevel);
    }
}

void FirstStartOperator::AfterFrame(engine::World& world) {
    const double now = world.unscaledTimeAsDouble();
    // Comes before the steps are checked, so they are those of the new scene. This is also how a
    // step whose condition never holds comes to an end.
    if (world.scenes().active().handle != sceneHandle) EnterScene(world);
    if (world.quitRequested && !quitAsked) quitAsked = now;
    if (arenaReached) {
        session.AfterFrame(world);
        return;
    }
    if (!stalled.empty()) return;
    // Several steps may pass in one frame. The next step's condition is asked at once, before its
    // first Act; the tutorial's step back notes its starting track on that first call.
    while (stepIndex < plan.size() && plan[stepIndex]->Done(world)) {
        ++stepIndex;
        stepFrom = now;
    }
    CheckTime(now);
}

std::string FirstStartOperator::CurrentStepName() const {
    return stepIndex < plan.size() ? plan[stepIndex]->name() : "leave the scene";
}

// Also runs when the plan is empty or used up, so leaving the scene has the same limit: with the
// last step done at 42 seconds, it stalls on the first frame after 102. A stall ends the run
// through Finished.
void FirstStartOperator::CheckTime(double now) {
    if (now - stepFrom <= kStepLimit) return;
    stalled = fmt::format("step \"{}\" of scene \"{}\"", CurrentStepName(), scenes.back().scene);
    engine::Debug::LogError(
        fmt::format("First start: {} was not done within {} simulated seconds", stalled, kStepLimit));
}

bool FirstStartOperator::Finished() const {
    return !stalled.empty() || (arenaReached && session.Finished());
}

// Clears the list first so that a second call doesn't double it. A key that isn't stored is left
// out rather than reported with a default.
void FirstStartOperator::Collect(engine::World& world, ArenaSummary& summary) {
    if (arenaReached) session.Collect(world, summary);
    summary.unfinishedStep = stalled;
    stored.clear();
    for (const StoredKey& entry : kStoredKeys) {
        if (!engine::PlayerPrefs::HasKey(entry.key)) continue;
        StoredValue value{entry.key, 0};
        if (entry.kind == Kind::Int) value.value = engine::PlayerPrefs::GetInt(entry.key);
        if (entry.kind == Kind::Float) value.value = engine::PlayerPrefs::GetFloat(entry.key);
        if (entry.kind == Kind::Text) value.value = engine::PlayerPrefs::GetString(entry.key);
        stored.push_back(std::move(value));
    }
}

void FirstStartOperator::PrintText(const ArenaSummary& summary, std::ostream& out) const {
    out << "First start\n";
    for (const SceneVisit& visit : scenes)
        out << fmt::format("  [{:8.3f} s] {}\n", visit.at, engine::EscapeForTerminal(visit.scene));
    if (quitAsked) out << fmt::format("  [{:8.3f} s] the game quit\n", *quitAsked);
    if (!stalled.empty()) out << "  not done: " << engine::EscapeForTerminal(stalled) << "\n";
    if (arenaReached) session.PrintText(summary, out);
    out << "Stored preferences\n";
    for (const StoredValue& value : stored)
        out << fmt::format("  {}: {}\n", value.key, Shown(value));
}

void FirstStartOperator::AddJson(const ArenaSummary& summary, nlohmann::ordered_json& doc) const {
    // ordered_json keeps its members in a vector, so adding a key can move the others. The array
    // is therefore filled through this reference before the next key goes in.
    auto& visits = doc["scenes"] = nlohmann::ordered_json::array();
    for (const SceneVisit& visit : scenes)
        visits.push_back({{"at", visit.at}, {"scene", visit.scene}});
    doc["quitAt"] = quitAsked ? nlohmann::ordered_json(*quitAsked) : nlohmann::ordered_json();
    doc["unfinished"] = stalled.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(stalled);
    if (arenaReached) session.AddJson(summary, doc);
    auto& keys = doc["stored"] = nlohmann::ordered_json::object();
    // Visiting keeps each value's own type, so numbers stay JSON numbers.
    for (const StoredValue& value : stored)
        std::visit([&](const auto& v) { keys[value.key] = v; }, value.value);
}

}  // namespace game
