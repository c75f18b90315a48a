/*
 * Watches the device sandbox frame by frame and reports what it saw. AfterFrame overwrites the
 * model name, the held object and the current wobble, while the largest wobble builds up over the
 * run. Both writers read just these fields, so they show the state after the last sampled frame.
 */
#include "scenes/DeviceSandboxOperator.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "input/LiquidWobble.h"

namespace game {
namespace {

// The script's plan ends at 6 s; the rest lets the liquid settle a little.
constexpr double kSandboxSeconds = 7.0;

// Takes the first active child in child order; a missing holder and one with all children hidden
// both give "none".
std::string ShownChild(const engine::GameObject* holder) {
    if (!holder) return "none";
    const engine::Transform& t = holder->transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (t.GetChild(i)->gameObject().activeSelf()) return t.GetChild(i)->gameObject().name();
    return "none";
}

}  // namespace

double DeviceSandboxOperator::DefaultSeconds(const ArenaOptions&) const {
    return kSandboxSeconds;
}

void DeviceSandboxOperator::AfterFrame(engine::World& world) {
    model = ShownChild(world.Find("RightControllerModels"));
    // "nothing" means an empty hand; if the grabber itself is not found, the previous value stays.
    if (const engine::GameObject* grabber = world.Find("RightGrabber"))
        if (const auto* hand = grabber->GetComponent<Torvik::Grabber>())
            held = hand->HeldGrabbable ? hand->HeldGrabbable->gameObject().name() : "nothing";
    if (const engine::GameObject* liquid = world.Find("Liquid"))
        if (const auto* wobbling = liquid->GetComponent<Torvik::LiquidWobble>()) {
            // The larger tilt of the two axes, sign ignored: -0.02 and 0.01 give 0.02.
            wobbleLast = std::max(std::fabs(wobbling->wobbleX), std::fabs(wobbling->wobbleZ));
            wobble = std::max(wobble, wobbleLast);
        }
}

void DeviceSandboxOperator::PrintText(const ArenaSummary&, std::ostream& out) const {
    out << fmt::format(
        "Right controller model: {}\nRight pinch holds: {}\nFlask wobble: at most {:.4f}, now {:.4f}\n",
        engine::EscapeForTerminal(model), engine::EscapeForTerminal(held), wobble, wobbleLast);
}

void DeviceSandboxOperator::AddJson(const ArenaSummary&, nlohmann::ordered_json& doc) const {
    doc["rightControllerModel"] = model;
    doc["rightPinchHolds"] = held;
    doc["wobbleMax"] = wobble;
    doc["wobbleNow"] = wobbleLast;
}

}  // namespace game
