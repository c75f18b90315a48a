#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class AudioSource;
class World;
}  // namespace engine

namespace game {

// What the controls sandbox's summary reports: each control's final state.
struct ControlsSandboxSummary {
    int leverUps = 0, leverDowns = 0;
    float leverPercent = 0.0f;
    float slidingDoorX = 0.0f;
    int buttonDowns = 0, buttonUps = 0;
    bool doorLocked = true;
    float doorAngle = 0.0f;
    int doorOpenSounds = 0, doorCloseSounds = 0;
    float drawerPercent = 0.0f;
    int drawerOpenSounds = 0, drawerCloseSounds = 0;
    float wheelAngle = 0.0f;
    bool engineOn = false;
    float motorInput = 0.0f;
    float vehicleSpeed = 0.0f;     // km/h
    float vehicleDistance = 0.0f;  // metres from its start, across the floor
    float vehicleTurn = 0.0f;      // degrees of heading change, positive to the right
    float dialStep = 0.0f;
    bool handleBroken = false;
    engine::Vector2 joystick{0.0f};
};

// Counts the sandbox's events (lever and button switches, one-shot sounds by clip) while it runs;
// the rest of the summary is read from the controls themselves.
class ControlsSandboxTally : public engine::Behaviour {
public:
    int leverUps = 0, leverDowns = 0;
    int buttonDowns = 0, buttonUps = 0;
    bool handleBroken = false;
    float dialStep = 0.0f;
    // One-shot sounds heard so far, by clip name.
    std::map<std::string, int> sounds;

    void LateUpdate() override;

    // The summary of the sandbox in the world, or nothing when the world holds none.
    static std::optional<ControlsSandboxSummary> Read(engine::World& world);

    static constexpr const char* kDoorOpenClip = "DoorOpen";
    static constexpr const char* kDoorCloseClip = "DoorClose";
    static constexpr const char* kDrawerOpenClip = "DrawerOpen";
    static constexpr const char* kDrawerCloseClip = "DrawerClose";

private:
    int Heard(const char* clip) const;

    std::vector<engine::Ref<engine::AudioSource>> heard;
};

}  // namespace game
