#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"

namespace engine {
class World;
}

namespace game {

// What the UI sandbox's summary reports.
struct UISandboxSummary {
    int clicks = 0;      // of the menu's button
    int cubeClicks = 0;  // of the cube, through its PointerEvents
    float slider = 0.0f;
    bool toggle = false;
    std::string fieldText;
};

// Counts the clicks of the UI sandbox (the rest of its summary is read from the menu itself).
class UISandboxTally : public engine::Behaviour {
public:
    int clicks = 0;
    int cubeClicks = 0;

    // The summary of the sandbox in the world, or nothing when the world holds none.
    static std::optional<UISandboxSummary> Read(engine::World& world);
};

}  // namespace game
