#pragma once
#include <optional>

#include "scenes/ControlsSandboxOperator.h"
#include "scenes/ControlsSandboxTally.h"
#include "scenes/SceneOperator.h"

namespace game {

// Runs "SceneControlsSandbox": its scripted operator works the controls and drives the vehicle (a
// --devices file replaces it), and the summary reports each control's final state.
class ControlsSandboxSceneOperator : public SceneOperator {
public:
    ControlsSandboxSceneOperator(const ArenaOptions& options, const DeviceScript& script);

    double DefaultSeconds(const ArenaOptions& options) const override;
    void BeforeFrame(engine::World& world, float frameTime) override;
    bool Finished() const override { return finished; }
    void Collect(engine::World& world, ArenaSummary& summary) override;
    void PrintText(const ArenaSummary& summary, std::ostream& out) const override;
    void AddJson(const ArenaSummary& summary, nlohmann::ordered_json& doc) const override;

private:
    ControlsSandboxOperator player;
    bool scripted;
    bool finished = false;
    std::optional<ControlsSandboxSummary> collected;
};

}  // namespace game
