#include "scenes/UISandboxSceneOperator.h"

#include <ostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Text.h"
#include "engine/World.h"
#include "engine/xr/InputDeviceCharacteristics.h"
#include "scenes/DeviceScript.h"

namespace game {
namespace {
using C = engine::InputDeviceCharacteristics;
// A run driven by a devices file has no script of its own to measure.
constexpr double kUnscriptedSeconds = 10.0;
}  // namespace

UISandboxSceneOperator::UISandboxSceneOperator(const ArenaOptions& options, const DeviceScript& script)
    : scripted(!options.devicesFile) {
    player.SetDevices(script.ConnectedDevice(C::HeadMounted),
                      script.ConnectedDevice(C::Left | C::Controller | C::HeldInHand),
                      script.ConnectedDevice(C::Right | C::Controller | C::HeldInHand));
}

double UISandboxSceneOperator::DefaultSeconds(const ArenaOptions& /*options*/) const {
    return scripted ? player.length() : kUnscriptedSeconds;
}

void UISandboxSceneOperator::BeforeFrame(engine::World& world, float /*frameTime*/) {
    const double now = world.unscaledTimeAsDouble();
    if (scripted) player.BeforeFrame(world, now);
    finished = scripted && player.finished(now);
}

void UISandboxSceneOperator::Collect(engine::World& world, ArenaSummary& /*summary*/) {
    collected = UISandboxTally::Read(world);
}

void UISandboxSceneOperator::PrintText(const ArenaSummary& /*summary*/, std::ostream& out) const {
    if (!collected) return;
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
