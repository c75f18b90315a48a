#pragma once
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "scenes/ArenaRun.h"

namespace engine {
class World;
}

namespace game {

class DeviceScript;

// What a scene brings to a headless run besides its objects: the scripted operator that plays it,
// how long its run lasts, and its own part of the summary. The runner asks for one
// (MakeSceneOperator) once the scene has loaded, and calls it around every frame.
//
// A scene with its own operator adds a class of its own and one line to MakeSceneOperator; one whose
// operator is a device script names it in SceneDevicesFile. Its
// summary lines go above the runner's "Summary" block; its JSON fields go between "simulatedSeconds"
// and "log". Whatever it prints from the scene or the files is escaped (engine::EscapeForTerminal).
class SceneOperator {
public:
    virtual ~SceneOperator() = default;

    // Simulated seconds the run lasts when --seconds is not given.
    virtual double DefaultSeconds(const ArenaOptions& options) const = 0;
    // Before each frame: move the devices or the player.
    virtual void BeforeFrame(engine::World& /*world*/, float /*frameTime*/) {}
    // After each frame: watch what happened.
    virtual void AfterFrame(engine::World& /*world*/) {}
    // Without --seconds, true ends the run after the next frame.
    virtual bool Finished() const { return false; }
    // Once the frames are over (a signal may have cut them short), before the world quits.
    virtual void Collect(engine::World& /*world*/, ArenaSummary& /*summary*/) {}
    virtual void PrintText(const ArenaSummary& /*summary*/, std::ostream& /*out*/) const {}
    virtual void AddJson(const ArenaSummary& /*summary*/, nlohmann::ordered_json& /*doc*/) const {}
};

// The operator for the scene loaded in the world: a game session's when it holds a game manager,
// else one that only lets the scene run for a second.
std::unique_ptr<SceneOperator> MakeSceneOperator(engine::World& world, const ArenaOptions& options,
                                                 const DeviceScript& script);

// The device script a scene plays when --devices names none; unset: the default devices at rest.
std::optional<std::filesystem::path> SceneDevicesFile(const std::string& scene);

}  // namespace game
