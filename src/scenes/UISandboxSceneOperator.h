#pragma once
#include <optional>

#include "scenes/SceneOperator.h"
#include "scenes/UISandboxOperator.h"
#include "scenes/UISandboxTally.h"

namespace game {

// Runs "SceneUISandbox": its scripted operator works the menu and the keyboard (a --devices file
// replaces it), and the summary reports the clicks, the slider, the toggle and the field's text.
class UISandboxSceneOperator : public SceneOperator {
public:
    UISandboxSceneOperator(const ArenaOptions& options, const DeviceScript& script);

    double DefaultSeconds(const ArenaOptions& options) const override;
    void BeforeFrame(engine::World& world, float frameTime) override;
    bool Finished() const override { return finished; }
    void Collect(engine::World& world, ArenaSummary& summary) override;
    void PrintText(const ArenaSummary& summary, std::ostream& out) const override;
    void AddJson(const ArenaSummary& summary, nlohmann::ordered_json& doc) const override;

private:
    UISandboxOperator player;
    bool scripted;
    bool finished = false;
    std::optional<UISandboxSummary> collected;
};

}  // namespace game
