// The arena paused and resumed by the pause-menu operator, as `--pause-at` runs it.
#include "scenes/PauseMenuOperator.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/xr/XRDevices.h"
#include "scenes/CombatArenaScene.h"
#include "session/VRGameManager.h"
#include "support/SimulatedDevices.h"

namespace game {
namespace {
constexpr double kRate = 72.0;

// Runs the combat arena with the operator called around every frame. The world is declared first
// because the devices are built from it.
struct PausedArena {
    engine::World world;
    testsupport::SimulatedDevices devices{world};
    PauseMenuOperator pauser;

    explicit PausedArena(double pauseAt) : pauser(pauseAt) {
        RegisterCombatArenaScenes();
        world.scenes().LoadNow(kCombatArenaSceneName);
        pauser.SetController(devices.right);
    }
    // The operator is given unscaled time, as scaled time stands still during a pause and would
    // never reach the resume. The cast drops part frames: 0.4 s is 28.8 frames, so 28 are played.
    void RunFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * kRate); ++i) {
            pauser.BeforeFrame(world, world.unscaledTimeAsDouble());
            world.Step(static_cast<float>(1.0 / kRate));
            pauser.AfterFrame(world.unscaledTimeAsDouble());
        }
    }
    VRGameManager& manager() { return *VRGameManager::Instance.get(); }
};

TEST(PauseMenuOperatorTest, TheStickPausesAtTheSecondAndTheResumeButtonEndsThePauseASecondLater) {
    PausedArena arena(2.0);
    arena.RunFor(2.5);
    EXPECT_TRUE(arena.manager().isPaused());
    ASSERT_TRUE(arena.pauser.pausedAt());
    // Two frames of slack, about 0.028 s, cover the time between the input and the pause taking
    // effect.
    EXPECT_NEAR(*arena.pauser.pausedAt(), 2.0, 2.0 / kRate);
    // Scaled time must keep exactly this value while paused and pass it after the resume.
    const float frozen = arena.world.time();
    arena.RunFor(0.4);
    EXPECT_TRUE(arena.manager().isPaused());
    EXPECT_FLOAT_EQ(arena.world.time(), frozen);
    arena.RunFor(0.6);
    EXPECT_FALSE(arena.manager().isPaused());
    EXPECT_FLOAT_EQ(arena.world.timeScale(), 1.0f);
    ASSERT_TRUE(arena.pauser.resumedAt());
    // The resume is expected after the wait and the trigger pull, both counted from the second of
    // the pause.
    EXPECT_NEAR(*arena.pauser.resumedAt(), 2.0 + PauseMenuOperator::kResumeDelay + PauseMenuOperator::kPull,
                2.0 / kRate);
    EXPECT_GT(arena.world.time(), frozen);
    EXPECT_FALSE(arena.world.Find("PauseCanvas"));
}

TEST(PauseMenuOperatorTest, BeforeItsSecondNothingIsTouched) {
    // The run ends after 72 frames, long before second 100.
    PausedArena arena(100.0);
    arena.RunFor(1.0);
    EXPECT_FALSE(arena.manager().isPaused());
    EXPECT_FALSE(arena.pauser.pausedAt());
}

}  // namespace
}  // namespace game
