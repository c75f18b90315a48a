#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "scenes/FiringRangeShooter.h"
#include "scenes/SceneOperator.h"

namespace game {

// What a run of "SceneFiringRange" did, read from the scene when it ends.
struct FiringRangeSummary {
    int steps = 0;
    std::vector<std::string> timedOut;
    int shots = 0, dryClicks = 0, hits = 0;
    float damage = 0.0f;
    int destroyed = 0, respawned = 0;
    std::vector<std::string> targetsDestroyed;  // of the plan's targets, in their order
    int targets = 0;
    int holesAlive = 0;
    int magazinesEjected = 0;
    int pistolClips = 0, rifleClips = 0, shotgunShells = 0;  // the dispenser's stock left
    int arrowsLoosed = 0;
    std::map<std::string, int> arrowsStuck;  // "static", "jointed", "parented", "fell"
    int explosions = 0, bodiesPushed = 0;
    int stabs = 0, stabReleases = 0;
    int lines = 0, linePoints = 0;
    int swordTouches = 0;
};

// Runs "SceneFiringRange": its scripted shooter plays the plan (a --devices file replaces it), and
// the summary reports the shots, dry clicks, hits, damage, targets destroyed and back, bullet holes
// alive, magazines ejected, the dispenser's stock left, arrows loosed and how each stuck, blasts and
// the bodies they threw, stabs and releases, the marker's lines and points, and the sword's touches.
class FiringRangeOperator : public SceneOperator {
public:
    FiringRangeOperator(const ArenaOptions& options, const DeviceScript& script);

    double DefaultSeconds(const ArenaOptions& options) const override;
    void BeforeFrame(engine::World& world, float frameTime) override;
    bool Finished() const override { return finished; }
    void Collect(engine::World& world, ArenaSummary& summary) override;
    void PrintText(const ArenaSummary& summary, std::ostream& out) const override;
    void AddJson(const ArenaSummary& summary, nlohmann::ordered_json& doc) const override;

    static FiringRangeSummary Read(engine::World& world, const FiringRangeShooter* shooter);
    const std::optional<FiringRangeSummary>& summary() const { return collected; }

private:
    FiringRangeShooter shooter;
    bool scripted;
    bool finished = false;
    std::optional<FiringRangeSummary> collected;
};

}  // namespace game
