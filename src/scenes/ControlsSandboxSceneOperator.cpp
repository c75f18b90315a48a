/*
 * Reports the controls sandbox as text or as JSON from one copied summary. Collect takes that copy
 * out of the world through the tally, and both writers then work from the copy without needing the
 * world. Collect therefore has to run first: without a copy, both writers return and add nothing.
 */
#include "scenes/ControlsSandboxSceneOperator.h"

#include <ostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/World.h"

namespace game {
namespace {
// Words for the text report; the JSON keeps the same flags as booleans.
const char* OnOff(bool value) {
    return value ? "yes" : "no";
}
}  // namespace

void ControlsSandboxSceneOperator::Collect(engine::World& world, ArenaSummary& /*summary*/) {
    // A world without a tally gives an empty optional here, which also drops a copy left by an
    // earlier Collect.
    collected = ControlsSandboxTally::Read(world);
}

void ControlsSandboxSceneOperator::PrintText(const ArenaSummary& /*summary*/, std::ostream& out) const {
    if (!collected) return;
    const ControlsSandboxSummary& s = *collected;
    // Arguments fill the placeholders by position, so a line added to the text needs its argument
    // at the same place in the list below.
    out << fmt::format(
        "Controls sandbox\n"
        "  lever: up {} / down {} at {:.1f} %\n"
        "  sliding door: x {:.2f}\n"
        "  button: down {} / up {}\n"
        "  hinged door: {}, open {:.0f} degrees, open sounds {}, close sounds {}\n"
        "  drawer: {:.0f} %, open sounds {}, close sounds {}\n"
        "  steering wheel: {:.1f} degrees\n"
        "  vehicle: engine on {}, motor input {:.2f}, {:.1f} km/h, {:.1f} m from its start, turned {:.1f} "
        "degrees\n"
        "  dial: {:.0f} degrees\n"
        "  breakaway handle: broken {}\n"
        "  joystick: {:.2f}, {:.2f}\n",
        s.leverUps, s.leverDowns, s.leverPercent, s.slidingDoorX, s.buttonDowns, s.buttonUps,
        s.doorLocked ? "locked" : "unlocked", s.doorAngle, s.doorOpenSounds, s.doorCloseSounds,
        s.drawerPercent, s.drawerOpenSounds, s.drawerCloseSounds, s.wheelAngle, OnOff(s.engineOn),
        s.motorInput, s.vehicleSpeed, s.vehicleDistance, s.vehicleTurn, s.dialStep, OnOff(s.handleBroken),
        s.joystick.x, s.joystick.y);
}

void ControlsSandboxSceneOperator::AddJson(const ArenaSummary& /*summary*/,
                                           nlohmann::ordered_json& doc) const {
    if (!collected) return;
    const ControlsSandboxSummary& s = *collected;
    // A braced list of pairs that each start with a string becomes a JSON object, and ordered_json
    // writes the keys in the order they are added here.
    doc["lever"] = {{"ups", s.leverUps}, {"downs", s.leverDowns}, {"percent", s.leverPercent}};
    doc["slidingDoorX"] = s.slidingDoorX;
    doc["button"] = {{"downs", s.buttonDowns}, {"ups", s.buttonUps}};
    doc["hingedDoor"] = {{"locked", s.doorLocked},
                         {"angle", s.doorAngle},
                         {"openSounds", s.doorOpenSounds},
                         {"closeSounds", s.doorCloseSounds}};
    doc["drawer"] = {{"percent", s.drawerPercent},
                     {"openSounds", s.drawerOpenSounds},
                     {"closeSounds", s.drawerCloseSounds}};
    doc["steeringWheelAngle"] = s.wheelAngle;
    doc["vehicle"] = {{"engineOn", s.engineOn},
                      {"motorInput", s.motorInput},
                      {"speed", s.vehicleSpeed},
                      {"distance", s.vehicleDistance},
                      {"turn", s.vehicleTurn}};
    doc["dial"] = s.dialStep;
    doc["handleBroken"] = s.handleBroken;
    // Two plain numbers in braces make an array, so this is written as [x, y] rather than as an
    // object.
    doc["joystick"] = {s.joystick.x, s.joystick.y};
}

}  // namespace game
