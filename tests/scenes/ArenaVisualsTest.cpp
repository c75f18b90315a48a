// The arena's meshes and colours are only looked at: a seed plays the same with them and without.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/xr/XRDevices.h"
#include "scenes/CombatArenaScene.h"
#include "scenes/DeviceScript.h"
#include "scenes/SessionOperator.h"

namespace game {
namespace {

constexpr double kRate = 72.0;

struct ArenaOutcome {
    // The result as JSON text, so two runs can be compared exactly with one string comparison.
    std::string summary;
    int renderers = 0;
};

// The session as the program runs it, for the first simulated seconds.
ArenaOutcome PlayArena(bool visuals, double seconds) {
    // Both runs use seed 7 and a world of their own, which leaves the visuals setting as the one
    // input that differs.
    engine::World world(engine::WorldOptions{.seed = 7});
    DeviceScript script;
    auto& xr = world.Service<engine::XRDevices>();
    xr.SetDisplayRefreshRate(static_cast<float>(kRate));
    xr.AddInputSubsystem();
    world.SetFixedDeltaTime(static_cast<float>(1.0 / kRate));
    script.Connect(xr);
    CombatArenaSettings settings;
    settings.visuals = visuals;
    RegisterCombatArenaScenes(settings);
    world.scenes().LoadNow(kCombatArenaSceneName);
    ArenaOptions options;
    SessionOperator op(options, script);
    // 45 s at 72 frames a second makes 3240 frames; the cast drops any part of a frame.
    for (int frame = 0; frame < static_cast<int>(seconds * kRate); ++frame) {
        // Due device changes come first, then the operator's input, then the step that reads them,
        // and last the operator's look at the result. Another order would shift input by a frame.
        script.ApplyDue(world.unscaledTimeAsDouble());
        op.BeforeFrame(world, static_cast<float>(1.0 / kRate));
        world.Step(static_cast<float>(1.0 / kRate));
        op.AfterFrame(world);
    }
    ArenaSummary summary;
    op.Collect(world, summary);
    nlohmann::ordered_json doc;
    op.AddJson(summary, doc);
    // The final position is added so that a drift in movement shows even when the summary's
    // figures agree.
    const engine::Vector3 player = world.FindWithTag("Player")->transform().position();
    doc["player"] = {player.x, player.y, player.z};
    ArenaOutcome outcome{doc.dump(),
                         static_cast<int>(world.FindObjectsOfType<engine::MeshRenderer>().size())};
    return outcome;
}

TEST(ArenaVisuals, ASeedPlaysTheSameWithAndWithoutThem) {
    const ArenaOutcome shown = PlayArena(true, 45.0);
    const ArenaOutcome bare = PlayArena(false, 45.0);
    // Proves the first run really had visuals; otherwise the comparison would say nothing.
    EXPECT_GT(shown.renderers, 50) << "the floor, pillars, enemies, bones and models are drawn";
    EXPECT_LT(bare.renderers, shown.renderers);
    EXPECT_EQ(shown.summary, bare.summary);
    // Two summaries without content would also be equal, so one known key must be present.
    EXPECT_NE(shown.summary.find("\"enemiesKilled\""), std::string::npos) << shown.summary;
}

}  // namespace
}  // namespace game
