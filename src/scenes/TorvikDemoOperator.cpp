#include "scenes/TorvikDemoOperator.h"

#include <ostream>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "input/DemoScript.h"
#include "scenes/TorvikDemoScene.h"

namespace game {
namespace {
// The demonstration's device script is over by then.
constexpr double kDemoSeconds = 15.0;
constexpr float kInPlace = 0.01f;  // metres
constexpr const char* kGreeting = "Output text here by using VRUtils.Log";

int CountNamed(engine::World& world, const std::string& name) {
    int n = 0;
    world.ForEachObject([&](engine::GameObject& go) { n += go.name() == name && !go.destroyRequested(); },
                        false);
    return n;
}

std::string TextOf(engine::World& world, const char* name) {
    const engine::GameObject* object = world.Find(name);
    const auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "";
}
}  // namespace

double TorvikDemoOperator::DefaultSeconds(const ArenaOptions&) const {
    return kDemoSeconds;
}

void TorvikDemoOperator::AfterFrame(engine::World& world) {
    shotsAlive = CountNamed(world, kTorvikDemoShotName);
    mostShotsAlive = std::max(mostShotsAlive, shotsAlive);
    // Found once, while shown: searches pass by hidden objects.
    if (!menuLooked) menu = world.Find(kTorvikDemoMenuName);
    menuLooked = true;
    const bool active = menu && menu->activeSelf();
    if (active && !menuWasActive) ++menuShown;
    menuWasActive = active;
}

void TorvikDemoOperator::Collect(engine::World& world, ArenaSummary&) {
    greetings = world.log().Count(kGreeting);
    if (const auto* script = world.FindObjectOfType<Torvik::DemoScript>()) ammoHanded = script->ammoCount();
    joystickText = TextOf(world, kTorvikDemoJoystickTextName);
    powerText = TextOf(world, kTorvikDemoPowerTextName);
    itemsInPlace = 0;
    for (int i = 0; i < static_cast<int>(std::size(kTorvikDemoItemNames)); ++i) {
        const engine::GameObject* item = world.Find(kTorvikDemoItemNames[i]);
        const engine::Vector3 start =
            TorvikDemoLayout::firstItem +
            engine::Vector3(TorvikDemoLayout::itemSpacing * static_cast<float>(i), 0, 0);
        if (item && glm::length(item->transform().position() - start) < kInPlace) ++itemsInPlace;
    }
    cubeMaterials.clear();
    for (const char* name : kTorvikDemoCubeNames) {
        const engine::GameObject* cube = world.Find(name);
        const auto* renderer = cube ? cube->GetComponent<engine::MeshRenderer>() : nullptr;
        const auto material = renderer ? renderer->sharedMaterial() : nullptr;
        if (!cubeMaterials.empty()) cubeMaterials += ", ";
        cubeMaterials += material ? material->name : "none";
    }
}

void TorvikDemoOperator::PrintText(const ArenaSummary&, std::ostream& out) const {
    out << fmt::format(
        "Demonstration:\n"
        "  greeting lines: {}\n"
        "  shots alive: {} (at most {})\n"
        "  ammunition handed out: {}\n"
        "  joystick label: {}\n"
        "  power label: {}\n"
        "  items in place: {} of {}\n"
        "  cube materials: {}\n"
        "  menu shown: {} times\n",
        greetings, shotsAlive, mostShotsAlive, ammoHanded, engine::EscapeForTerminal(joystickText),
        engine::EscapeForTerminal(powerText), itemsInPlace, std::size(kTorvikDemoItemNames),
        engine::EscapeForTerminal(cubeMaterials), menuShown);
}

void TorvikDemoOperator::AddJson(const ArenaSummary&, nlohmann::ordered_json& doc) const {
    doc["greetings"] = greetings;
    doc["shotsAlive"] = shotsAlive;
    doc["mostShotsAlive"] = mostShotsAlive;
    doc["ammoHanded"] = ammoHanded;
    doc["joystickText"] = joystickText;
    doc["powerText"] = powerText;
    doc["itemsInPlace"] = itemsInPlace;
    doc["cubeMaterials"] = cubeMaterials;
    doc["menuShown"] = menuShown;
}

}  // namespace game
