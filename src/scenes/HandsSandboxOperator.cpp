/*
 * Samples the world after each frame and turns the tallies into a text or JSON report. AfterFrame
 * fills the lists and counters and Collect adds the count of saved poses from the log, so the two
 * output methods are complete only once both have run. The text gives the left hand's hidden time
 * in seconds, the JSON as a number of frames.
 */
#include "scenes/HandsSandboxOperator.h"

#include <ostream>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "hands/HandModelSelector.h"

namespace game {
namespace {
// The sandbox's device script is over by then.
constexpr double kSandboxSeconds = 12.5;
constexpr const char* kSavedLine = "Created Hand Pose with prefix ";
}  // namespace

double HandsSandboxOperator::DefaultSeconds(const ArenaOptions&) const {
    return kSandboxSeconds;
}

void HandsSandboxOperator::AfterFrame(engine::World& world) {
    ++frames;
    if (engine::GameObject* right = world.Find("RightGrabber")) {
        const auto* grabber = right->GetComponent<Torvik::Grabber>();
        if (grabber && grabber->HeldGrabbable) {
            const std::string& name = grabber->HeldGrabbable->gameObject().name();
            // Only the last entry is compared and an empty hand adds nothing: taking A, dropping
            // it and taking A again gives one entry, while A, B, A gives three.
            if (grabbed.empty() || grabbed.back() != name) grabbed.push_back(name);
        }
    }
    if (const auto* selector = world.FindObjectOfType<Torvik::HandModelSelector>()) {
        const int index = selector->currentModelIndex();
        if (models.empty() || models.back() != index) models.push_back(index);
    }
    // The search repeats each frame until the foot target has been seen once; from then on the
    // stored reference is kept, which still answers while the object is inactive.
    if (!watched) leftModels = world.Find("LeftHandModels");
    if (leftModels && !leftModels->activeSelf()) ++framesLeftHidden;
    if (const engine::GameObject* foot = world.Find("LeftFootTarget")) {
        const float z = foot->transform().position().z;
        // The first sighting sets the start, so the travel is a signed change in z: from 0.5 to
        // 2.0 gives 1.5, and walking back lowers it.
        if (!watched) footStart = z;
        watched = true;
        footTravel = z - footStart;
    }
}

void HandsSandboxOperator::Collect(engine::World& world, ArenaSummary&) {
    posesSaved = world.log().Count(kSavedLine);
}

void HandsSandboxOperator::PrintText(const ArenaSummary& summary, std::ostream& out) const {
    std::vector<std::string> shown;
    for (const std::string& name : grabbed)
        shown.push_back(engine::EscapeForTerminal(name));
    // Turns frames into seconds by the run's average frame length: 90 hidden frames of 900 in 12.5
    // s give 12.5 * 90 / 900 = 1.25 s. A run without frames gives 0 instead of dividing by zero.
    const double hidden =
        summary.frames > 0 ? summary.simulatedSeconds * framesLeftHidden / summary.frames : 0.0;
    out << fmt::format(
        "Hands sandbox:\n"
        "  right hand held: {}\n"
        "  hand models shown: {}\n"
        "  poses saved: {}\n"
        "  left hand hidden: {:.2f} s\n"
        "  avatar's left foot travelled: {:.2f} m\n",
        shown.empty() ? "nothing" : fmt::format("{}", fmt::join(shown, ", ")), fmt::join(models, " "),
        posesSaved, hidden, footTravel);
}

void HandsSandboxOperator::AddJson(const ArenaSummary&, nlohmann::ordered_json& doc) const {
    doc["grabbed"] = grabbed;
    doc["handModels"] = models;
    doc["posesSaved"] = posesSaved;
    doc["leftHandHiddenFrames"] = framesLeftHidden;
    doc["footTravel"] = footTravel;
}

}  // namespace game
