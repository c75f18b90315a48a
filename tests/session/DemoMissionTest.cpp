/*
 * Checks that the demo mission reports a victory once when its listed targets are gone, and that
 * the game manager then ends the session as won. Build makes the optional manager, the targets and
 * the mission and runs a first frame; Destroy removes a target and steps. News travels one frame
 * at a time: the target goes at the end of one frame, the mission reports in the next, and the
 * manager ends the session in the one after.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "session/SetupSceneSupport.h"
#include "session/VRDemoMissionController.h"
#include "session/VRGameManager.h"

namespace game {
namespace {
using engine::GameObject;
using engine::LogType;

constexpr float kFrame = 1.0f / 72.0f;
constexpr const char* kReported =
    "<color=yellow>[DEMO HACK]</color> All targets destroyed! Reporting victory.";

class DemoMissionTest : public ::testing::Test {
protected:
    void Build(int targetCount, bool withManager = true) {
        world.Build([&] {
            if (withManager) {
                manager = &world.CreateGameObject("GameManager").AddComponent<VRGameManager>();
                manager->victorySceneName = testing::StubScene("MissionTestVictory");
            }
            for (int i = 0; i < targetCount; ++i)
                targets.push_back(&world.CreateGameObject("Target " + std::to_string(i)));
            mission = &world.CreateGameObject("Mission").AddComponent<VRDemoMissionController>();
            // The mission gets references that notice a destroyed target. The fixture's own list
            // holds plain pointers, so an entry must not be used again once it was passed to
            // Destroy.
            for (GameObject* target : targets)
                mission->targetEnemies.emplace_back(target);
        });
        world.Step(kFrame);
    }
    void Destroy(GameObject* target) {
        world.Destroy(target);
        world.Step(kFrame);
    }
    int Reports() { return world.log().Count(kReported); }

    engine::World world;
    VRGameManager* manager = nullptr;
    VRDemoMissionController* mission = nullptr;
    std::vector<GameObject*> targets;
};

TEST_F(DemoMissionTest, NothingHappensUntilTheLastTargetIsGoneThenTheSessionIsWon) {
    Build(3);
    Destroy(targets[0]);
    Destroy(targets[2]);
    EXPECT_EQ(Reports(), 0);
    EXPECT_FALSE(manager->GetMissionComplete());

    Destroy(targets[1]);
    EXPECT_EQ(Reports(), 0);  // gone at the end of that frame
    world.Step(kFrame);
    EXPECT_EQ(Reports(), 1);
    EXPECT_TRUE(mission->victoryReported);
    // The report only marks the mission as complete; the manager acts on that mark in its next
    // frame.
    EXPECT_FALSE(manager->IsGameOver());
    world.Step(kFrame);
    EXPECT_TRUE(manager->IsGameOver());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Survived", -1), 1);
    // The list stays empty of living targets, so only the mission's own flag keeps it from
    // reporting again in these frames.
    for (int i = 0; i < 5; ++i)
        world.Step(kFrame);
    EXPECT_EQ(Reports(), 1);
}

// A list without entries is different from a list whose entries are all gone: the first never
// wins, the second does.
TEST_F(DemoMissionTest, AnEmptyListNeverReports) {
    Build(0);
    for (int i = 0; i < 5; ++i)
        world.Step(kFrame);
    EXPECT_EQ(Reports(), 0);
    EXPECT_FALSE(manager->GetMissionComplete());
}

TEST_F(DemoMissionTest, ASwitchedOffTargetKeepsTheMissionOpen) {
    Build(2);
    // A switched-off object still exists, so it counts as a remaining target even after the other
    // one has been destroyed.
    targets[0]->SetActive(false);
    Destroy(targets[1]);
    world.Step(kFrame);
    EXPECT_EQ(Reports(), 0);
}

TEST_F(DemoMissionTest, EntriesNeverSetCountAsGone) {
    Build(1);
    // One living target between two empty entries is enough to hold the report back. With only
    // empty entries left, the report comes in the next frame.
    mission->targetEnemies = {nullptr, engine::Ref<GameObject>(targets[0]), nullptr};
    world.Step(kFrame);
    EXPECT_EQ(Reports(), 0);
    mission->targetEnemies = {nullptr, nullptr};
    world.Step(kFrame);
    EXPECT_EQ(Reports(), 1);
}

// The mission counts as reported even though nobody received it, so the error is not repeated in
// each later frame.
TEST_F(DemoMissionTest, WithoutAGameManagerTheErrorIsWrittenOnceAndNotRetried) {
    Build(1, false);
    Destroy(targets[0]);
    for (int i = 0; i < 5; ++i)
        world.Step(kFrame);
    EXPECT_EQ(Reports(), 1);
    EXPECT_EQ(world.log().Count("VRGameManager not found in the scene!"), 1);
}

}  // namespace
}  // namespace game
