/*
 * Reports the sandbox's end state. Collect takes one snapshot of the world, and PrintText and
 * AddJson write out that same snapshot as text or JSON, so neither touches the world. Both write
 * nothing while no snapshot is held, which is the case before Collect has run or when it found no
 * tally.
 */
#include "scenes/UISandboxSceneOperator.h"

#include <ostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Text.h"
#include "engine/World.h"

namespace game {

void UISandboxSceneOperator::Collect(engine::World& world, ArenaSummary& /*summary*/) {
    collected = UISandboxTally::Read(world);
}

void UISandboxSceneOperator::PrintText(const ArenaSummary& /*summary*/, std::ostream& out) const {
    if (!collected) return;
    // The field's text is escaped for the terminal here; AddJson passes it raw, because the JSON
    // library escapes strings when it writes them.
    out << fmt::format(
        "UI sandbox\n"
        "  button clicks: {}\n"
        "  cube clicks: {}\n"
        "  slider: {:.3f}\n"
        "  toggle: {}\n"
        "  field text: \"{}\"\n",
        collected->clicks, collected->cubeClicks, collected->slider, collected->toggle ? "on" : "off",
        engine::EscapeForTerminal(collected->fieldText));
}

void UISandboxSceneOperator::AddJson(const ArenaSummary& /*summary*/, nlohmann::ordered_json& doc) const {
    if (!collected) return;
    doc["clicks"] = collected->clicks;
    doc["cubeClicks"] = collected->cubeClicks;
    doc["slider"] = collected->slider;
    doc["toggle"] = collected->toggle;
    doc["fieldText"] = collected->fieldText;
}

}  // namespace game
