#pragma once
#include <optional>

#include "scenes/ControlsSandboxOperator.h"
#include "scenes/ControlsSandboxTally.h"
#include "scenes/ScriptedSceneOperator.h"

namespace game {

// Runs "SceneControlsSandbox": its scripted operator works the controls and drives the vehicle (a
// --devices file replaces it), and the summary reports each control's final state.
class ControlsSandboxSceneOperator : public ScriptedSceneOperator<ControlsSandboxOperator> {
public:
    using ScriptedSceneOperator::ScriptedSceneOperator;

    void Collect(engine::World& world, ArenaSummary& summary) override;
    void PrintText(const ArenaSummary& summary, std::ostream& out) const override;
    void AddJson(const ArenaSummary& summary, nlohmann::ordered_json& doc) const override;

private:
    std::optional<ControlsSandboxSummary> collected;
};

}  // namespace game
