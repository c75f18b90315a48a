/*
 * Samples the course after each frame and keeps running results: the hands by grabber name, the
 * snap zones by their last snap time, the wheel by its top spin. PrintText and AddJson only read
 * these, so they show the results as of the last frame watched.
 */
#include "scenes/GrabCourseOperator.h"

#include <ostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"
#include "grab/SnapZone.h"

namespace game {
namespace {
constexpr double kCourseSeconds = 20.0;
}  // namespace

double GrabCourseOperator::DefaultSeconds(const ArenaOptions&) const {
    return kCourseSeconds;
}

void GrabCourseOperator::AfterFrame(engine::World& world) {
    left.Watch(world, "LeftGrabber");
    right.Watch(world, "RightGrabber");
    WatchZones(world);
    // Only the peak is kept, so a wheel slowing from 6 to 2 rad/s still reports 6. Without a wheel
    // it stays 0.
    if (engine::GameObject* wheel = world.Find("Crank Wheel"))
        if (auto* body = wheel->GetComponent<engine::Rigidbody>())
            fastestCrank = std::max(fastestCrank, engine::Magnitude(body->angularVelocity()));
}

// Counts changes of a zone's snap time between frames: readings of 0, 0, 3.2, 3.2, 7.5 make two
// snaps. The first reading is compared with 0, so a zone that already has a time counts one.
void GrabCourseOperator::WatchZones(engine::World& world) {
    for (const Torvik::SnapZone* zone : world.FindObjectsOfType<Torvik::SnapZone>()) {
        const std::string& name = zone->gameObject().name();
        auto [seen, fresh] = lastSnapTimes.try_emplace(name, 0.0f);
        if (zone->LastSnapTime != seen->second) ++snapCounts[name];
        seen->second = zone->LastSnapTime;
        // Lists a zone that has taken nothing with 0, and leaves a count just made untouched.
        if (fresh) snapCounts.try_emplace(name, 0);
    }
}

void GrabCourseOperator::PrintText(const ArenaSummary&, std::ostream& out) const {
    out << "Grab course\n"
        << fmt::format("  right hand took: {}\n  left hand took: {}\n", JoinedNames(right.took),
                       JoinedNames(left.took));
    for (const auto& [zone, count] : snapCounts)
        out << fmt::format("  {} took in: {}\n", engine::EscapeForTerminal(zone), count);
    out << fmt::format("  crank spin: {:.2f} rad/s\n", fastestCrank);
}

void GrabCourseOperator::AddJson(const ArenaSummary&, nlohmann::ordered_json& doc) const {
    nlohmann::ordered_json snapsByZone = nlohmann::ordered_json::object();
    for (const auto& [zone, count] : snapCounts)
        snapsByZone[zone] = count;
    doc["grabCourse"] = {{"rightHandTook", right.took},
                         {"leftHandTook", left.took},
                         {"snaps", snapsByZone},
                         {"crankSpin", fastestCrank}};
}

}  // namespace game
