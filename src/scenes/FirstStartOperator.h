#pragma once
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "scenes/FirstStartSteps.h"
#include "scenes/SceneOperator.h"
#include "scenes/SessionOperator.h"

namespace engine {
class XRDevice;
}

namespace game {

// A scene that loaded during a first start, and when (simulated seconds since the run began).
struct SceneVisit {
    double at = 0;
    std::string scene;
};

// Plays a first start from whichever set-up scene the run loaded: the scripted player presses its
// language, types a height the height scene refuses and then its own, calibrates and continues when
// sent to the calibration scene, steps the tutorial to its end and back once with its right hand and
// carries the fight orb into the detector; in the arena it plays the session as the main job does.
// Each step must be done within kStepLimit simulated seconds of its start, or the run ends with an
// error naming the scene and the step. The summary lists the scenes as they loaded and the
// preferences stored.
class FirstStartOperator : public SceneOperator {
public:
    static constexpr double kStepLimit = 60.0;

    FirstStartOperator(engine::World& world, const ArenaOptions& options, const DeviceScript& script,
                       FirstStartChoices choices);

    double DefaultSeconds(const ArenaOptions& options) const override;
    void BeforeFrame(engine::World& world, float frameTime) override;
    void AfterFrame(engine::World& world) override;
    bool Finished() const override;
    void Collect(engine::World& world, ArenaSummary& summary) override;
    void PrintText(const ArenaSummary& summary, std::ostream& out) const override;
    void AddJson(const ArenaSummary& summary, nlohmann::ordered_json& doc) const override;

    const std::vector<SceneVisit>& visits() const { return scenes; }
    // When the game asked to quit (the tutorial's way out), if it did.
    std::optional<double> quitAt() const { return quitAsked; }
    // "step ... of scene ..." that was not done in time, or empty.
    const std::string& unfinished() const { return stalled; }

    // A preference a first start stores, as the run ended.
    struct StoredValue {
        std::string key;
        std::variant<int, float, std::string> value;
    };
    const std::vector<StoredValue>& storedValues() const { return stored; }

private:
    void EnterScene(engine::World& world);
    void Apply(engine::World& world, const PlayerMoves& moves);
    void CheckTime(double now);
    std::string CurrentStepName() const;

    FirstStartChoices choices;
    std::shared_ptr<engine::XRDevice> head, left, right;
    SessionOperator session;
    std::vector<SceneVisit> scenes;
    int sceneHandle = 0;
    FirstStartPlan plan;
    size_t stepIndex = 0;
    double stepFrom = 0.0;
    bool arenaReached = false;
    std::string stalled;
    std::optional<double> quitAsked;
    engine::Vector3 aimPoint{0.0f, 1.3f, 10.0f};
    std::vector<StoredValue> stored;
};

}  // namespace game
