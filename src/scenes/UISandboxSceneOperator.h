#pragma once
#include <optional>

#include "scenes/ScriptedSceneOperator.h"
#include "scenes/UISandboxOperator.h"
#include "scenes/UISandboxTally.h"

namespace game {

// Runs "SceneUISandbox": its scripted operator works the menu and the keyboard (a --devices file
// replaces it), and the summary reports the clicks, the slider, the toggle and the field's text.
class UISandboxSceneOperator : public ScriptedSceneOperator<UISandboxOperator> {
public:
    using ScriptedSceneOperator::ScriptedSceneOperator;

    void Collect(engine::World& world, ArenaSummary& summary) override;
    void PrintText(const ArenaSummary& summary, std::ostream& out) const override;
    void AddJson(const ArenaSummary& summary, nlohmann::ordered_json& doc) const override;

private:
    std::optional<UISandboxSummary> collected;
};

}  // namespace game
