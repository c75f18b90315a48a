#include "scenes/GrabCourseOperator.h"

#include <ostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "grab/SnapZone.h"

namespace game {
namespace {
constexpr double kCourseSeconds = 20.0;

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + engine::EscapeForTerminal(name);
    return text.empty() ? "nothing" : text;
}
}  // namespace

double GrabCourseOperator::DefaultSeconds(const ArenaOptions&) const {
    return kCourseSeconds;
}

void GrabCourseOperator::AfterFrame(engine::World& world) {
    WatchHand(world, "LeftGrabber", left);
    WatchHand(world, "RightGrabber", right);
    WatchZones(world);
    if (engine::GameObject* wheel = world.Find("Crank Wheel"))
        if (auto* body = wheel->GetComponent<engine::Rigidbody>())
            fastestCrank = std::max(fastestCrank, engine::Magnitude(body->angularVelocity()));
}

void GrabCourseOperator::WatchHand(engine::World& world, const char* grabberName, Hand& hand) {
    engine::GameObject* object = world.Find(grabberName);
    auto* grabber = object ? object->GetComponent<Torvik::Grabber>() : nullptr;
    const Torvik::Grabbable* held = grabber ? grabber->HeldGrabbable.get() : nullptr;
    const std::string holding = held ? held->gameObject().name() : std::string();
    if (!holding.empty() && holding != hand.holding) hand.took.push_back(holding);
    hand.holding = holding;
}

void GrabCourseOperator::WatchZones(engine::World& world) {
    for (const Torvik::SnapZone* zone : world.FindObjectsOfType<Torvik::SnapZone>()) {
        const std::string& name = zone->gameObject().name();
        auto [seen, fresh] = lastSnapTimes.try_emplace(name, 0.0f);
        if (zone->LastSnapTime != seen->second) ++snapCounts[name];
        seen->second = zone->LastSnapTime;
        if (fresh) snapCounts.try_emplace(name, 0);
    }
}

void GrabCourseOperator::PrintText(const ArenaSummary&, std::ostream& out) const {
    out << "Grab course\n"
        << fmt::format("  right hand took: {}\n  left hand took: {}\n", Joined(right.took),
                       Joined(left.took));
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
