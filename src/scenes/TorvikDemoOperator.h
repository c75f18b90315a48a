#pragma once
#include <string>

#include "engine/Ref.h"
#include "scenes/SceneOperator.h"

namespace engine {
class GameObject;
}

namespace game {

// Watches "TorvikDemo" while its device script plays: the greeting, the most shots alive at once
// and those left, the ammunition handed out, the labels, the items back in place, the cubes'
// materials and how often the menu was shown.
class TorvikDemoOperator : public SceneOperator {
public:
    double DefaultSeconds(const ArenaOptions& options) const override;
    void AfterFrame(engine::World& world) override;
    void Collect(engine::World& world, ArenaSummary& summary) override;
    void PrintText(const ArenaSummary& summary, std::ostream& out) const override;
    void AddJson(const ArenaSummary& summary, nlohmann::ordered_json& doc) const override;

private:
    int greetings = 0;
    int mostShotsAlive = 0;
    int shotsAlive = 0;
    int ammoHanded = 0;
    int itemsInPlace = 0;
    int menuShown = 0;
    bool menuWasActive = true;
    bool menuLooked = false;
    engine::Ref<engine::GameObject> menu;
    std::string joystickText, powerText;
    std::string cubeMaterials;
};

}  // namespace game
