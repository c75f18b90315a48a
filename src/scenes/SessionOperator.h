#pragma once
#include <optional>

#include "scenes/HandCombatWatch.h"
#include "scenes/PauseMenuOperator.h"
#include "scenes/SceneOperator.h"
#include "scenes/ScriptedPlayer.h"
#include "scenes/SessionObserver.h"

namespace game {

// Plays a game session: the scripted player kicks and fights with the hands until the session is
// over, the observer reports
// its progress and outcome, and the run ends once the next scene has shown. A session cut short
// reports the score, time and life it had reached. In a window nobody is scripted. With --pause-at the
// session is also paused and resumed through its pause menu.
class SessionOperator : public SceneOperator {
public:
    SessionOperator(const ArenaOptions& options, const DeviceScript& script);

    double DefaultSeconds(const ArenaOptions& options) const override;
    void BeforeFrame(engine::World& world, float frameTime) override;
    void AfterFrame(engine::World& world) override;
    bool Finished() const override { return observer.finished(); }
    void Collect(engine::World& world, ArenaSummary& summary) override;
    void PrintText(const ArenaSummary& summary, std::ostream& out) const override;
    void AddJson(const ArenaSummary& summary, nlohmann::ordered_json& doc) const override;

private:
    SessionMode mode;
    bool idle;
    bool scripted;  // a window's session is played by the person at the desk
    ScriptedPlayer player;
    SessionObserver observer;
    HandCombatWatch hands;
    std::optional<PauseMenuOperator> pauser;
};

}  // namespace game
