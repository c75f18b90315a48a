/*
 * Gathers the sandbox's results in two ways. While the scene runs, LateUpdate counts one-shot
 * sounds by clip name, and the tally's public counters hold the lever, button, dial and handle
 * events. Read then finds the tally, copies its counts and adds the state of the controls as they
 * stand at that moment, so it belongs at the end of a run.
 */
#include "scenes/ControlsSandboxTally.h"

#include <algorithm>
#include <cmath>

#include "controls/DoorHelper.h"
#include "controls/JoystickControl.h"
#include "controls/Lever.h"
#include "controls/Slider.h"
#include "controls/SlidingDoorMover.h"
#include "controls/SteeringWheel.h"
#include "controls/VehicleController.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "scenes/ControlsSandboxScene.h"
#include "scenes/SceneParts.h"

namespace game {
namespace {

// The heading (degrees about the vertical) of a forward direction.
float Heading(const engine::Vector3& forward) {
    // With x first, 0 is straight along +z and +x gives 90, so a turn to the right is positive.
    return std::atan2(forward.x, forward.z) * engine::Rad2Deg;
}

}  // namespace

// VRUtils plays one-shots on temporary objects of this name.
void ControlsSandboxTally::LateUpdate() {
    // Refs whose source is gone test as empty; dropping them keeps the list down to the sources
    // that still exist.
    std::erase_if(heard, [](const engine::Ref<engine::AudioSource>& s) { return !s; });
    for (engine::AudioSource* source : gameObject().world().FindObjectsOfType<engine::AudioSource>()) {
        // A source without a clip is left out of the heard list too, so it can still be counted on
        // a later frame once it has one.
        if (source->gameObject().name() != "SpatialAudio - Temp" || !source->clip) continue;
        // A temporary source can last for many frames; remembering it makes each one count once,
        // not once per frame.
        if (std::find(heard.begin(), heard.end(), source) != heard.end()) continue;
        heard.emplace_back(source);
        ++sounds[source->clip->name()];
    }
}

int ControlsSandboxTally::Heard(const char* clip) const {
    // Looks the clip up without adding an entry; a clip that was not heard counts as 0.
    auto it = sounds.find(clip);
    return it == sounds.end() ? 0 : it->second;
}

std::optional<ControlsSandboxSummary> ControlsSandboxTally::Read(engine::World& world) {
    auto* tally = world.FindObjectOfType<ControlsSandboxTally>();
    if (!tally) return std::nullopt;
    ControlsSandboxSummary s;
    s.leverUps = tally->leverUps;
    s.leverDowns = tally->leverDowns;
    s.buttonDowns = tally->buttonDowns;
    s.buttonUps = tally->buttonUps;
    s.handleBroken = tally->handleBroken;
    s.dialStep = tally->dialStep;
    s.doorOpenSounds = tally->Heard(kDoorOpenClip);
    s.doorCloseSounds = tally->Heard(kDoorCloseClip);
    s.drawerOpenSounds = tally->Heard(kDrawerOpenClip);
    s.drawerCloseSounds = tally->Heard(kDrawerCloseClip);
    // From here on, a part that is not found leaves its fields at the summary's defaults: a
    // missing hinged door, for example, reads as locked at angle 0.
    if (auto* lever = FindPart<Torvik::Lever>(world, kSandboxLeverName))
        s.leverPercent = lever->LeverPercentage;
    if (engine::GameObject* door = world.Find(kSandboxSlidingDoorName))
        s.slidingDoorX = door->transform().localPosition().x;
    if (auto* door = FindPart<Torvik::DoorHelper>(world, kSandboxHingedDoorName)) {
        s.doorLocked = door->DoorIsLocked;
        s.doorAngle = door->angle;
    }
    if (auto* drawer = FindPart<Torvik::Slider>(world, kSandboxDrawerName))
        s.drawerPercent = drawer->SlidePercentage();
    if (auto* wheel = FindPart<Torvik::SteeringWheel>(world, kSandboxSteeringWheelName))
        s.wheelAngle = wheel->Angle();
    if (auto* vehicle = FindPart<Torvik::VehicleController>(world, kSandboxVehicleName)) {
        s.engineOn = vehicle->EngineOn;
        s.motorInput = vehicle->MotorInput;
        s.vehicleSpeed = vehicle->CurrentSpeed;
        engine::Vector3 moved = vehicle->transform().position() - ControlsSandboxLayout::vehicleStart;
        // Height is left out, so settling on the wheels adds no distance: a move of (3, -0.2, 4)
        // gives 5 m.
        s.vehicleDistance = engine::Magnitude(engine::Vector3(moved.x, 0.0f, moved.z));
        // Measured from +z, not from a stored starting heading. The result stays within half a
        // turn either way, so 190 degrees to the right reads as -170.
        s.vehicleTurn = engine::DeltaAngle(0.0f, Heading(vehicle->transform().forward()));
    }
    if (auto* joystick = FindPart<Torvik::JoystickControl>(world, kSandboxJoystickName))
        s.joystick = joystick->LeverVector;
    return s;
}

}  // namespace game
