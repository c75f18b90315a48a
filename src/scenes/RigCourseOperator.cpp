/*
 * Measures a played course from outside by comparing the player's root with its pose one frame
 * earlier. AfterFrame adds up distance, turns and teleports, lets both hand records watch their
 * grabbers and catches the throw; PrintText and AddJson report the totals.
 */
#include "scenes/RigCourseOperator.h"

#include <cmath>
#include <ostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "player/TorvikPlayerController.h"

namespace game {
namespace {
constexpr double kCourseSeconds = 20.0;
// The script's moves are whole snap turns: a change of yaw this large in one frame is one.
constexpr float kSnapTurnDegrees = 30.0f;
// A move of the root this long in one frame is a teleport, not a step.
constexpr float kStepLimit = 0.5f;
// Must match the name BuildTable gives the box in RigCourseScene.cpp, or no throw is ever
// recorded.
constexpr const char* kThrownBox = "Velocity Box";
}  // namespace

double RigCourseOperator::DefaultSeconds(const ArenaOptions&) const {
    return kCourseSeconds;
}

void RigCourseOperator::AfterFrame(engine::World& world) {
    engine::GameObject* root = world.FindWithTag("Player");
    if (!root) return;
    const engine::Vector3 position = root->transform().position();
    const float yaw = root->transform().eulerAngles().y;
    auto* player = root->GetComponent<Torvik::TorvikPlayerController>();
    // The first frame has no earlier pose. Without this check the distance from the origin would
    // count as a step.
    if (started) {
        const float step =
            engine::Magnitude(engine::Vector2(position.x - lastRoot.x, position.z - lastRoot.z));
        // A step of 0.02 m adds to the walk; a jump of 3 m adds nothing. Height is left out, so
        // climbing or falling does not count.
        if (step < kStepLimit) walkedMetres += step;
        // DeltaAngle takes the short way round: from 350 to 30 degrees is a change of 40, not 320.
        if (std::fabs(engine::DeltaAngle(lastYaw, yaw)) >= kSnapTurnDegrees) ++turns;
        // Both signs are needed in the same frame: a new teleport time and a jump of the root.
        if (player && player->LastTeleportTime != lastTeleportTime && step >= kStepLimit) ++teleportCount;
    }
    started = true;
    lastRoot = position;
    lastYaw = yaw;
    if (player) lastTeleportTime = player->LastTeleportTime;
    // Copied before Watch updates the record, so that the two names together show the frame in
    // which the hand let go.
    const std::string rightBefore = rightHand.holding;
    leftHand.Watch(world, "LeftPhysicalGrabber");
    rightHand.Watch(world, "RightPhysicalGrabber");
    // Reads the box's speed in the frame the release is noticed. A later release of the same box
    // overwrites the value.
    if (rightBefore == kThrownBox && rightHand.holding.empty())
        if (engine::GameObject* box = world.Find(kThrownBox))
            if (auto* body = box->GetComponent<engine::Rigidbody>())
                thrownSpeed = engine::Magnitude(body->velocity());
}

void RigCourseOperator::PrintText(const ArenaSummary&, std::ostream& out) const {
    out << fmt::format(
        "Course\n"
        "  walked: {:.2f} m\n"
        "  snap turns: {}\n"
        "  teleports: {}\n"
        "  right hand took: {}\n"
        "  left hand took: {}\n"
        "  throw: {:.2f} m/s\n",
        walkedMetres, turns, teleportCount, JoinedNames(rightHand.took), JoinedNames(leftHand.took),
        thrownSpeed);
}

void RigCourseOperator::AddJson(const ArenaSummary&, nlohmann::ordered_json& doc) const {
    // Numbers go out unrounded here, while the text report shortens them to two decimals.
    doc["course"] = {{"walked", walkedMetres},        {"snapTurns", turns},
                     {"teleports", teleportCount},    {"rightHandTook", rightHand.took},
                     {"leftHandTook", leftHand.took}, {"throwSpeed", thrownSpeed}};
}

}  // namespace game
