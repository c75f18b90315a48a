/*
 * Moves a tagged visitor in and out of a trigger zone and checks what the zone sets off. An entry
 * by the player is logged, switches on the listed objects and starts both kinds of spawner.
 * Entries come from the physics steps, so each test builds the scene, visits and then looks at the
 * flags and the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "combat/VRBossSpawner.h"
#include "combat/VRRandomObjectSpawner.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "session/VRTriggerZone.h"

namespace game {
namespace {

using engine::Vector3;

// The text ends with the name of the zone's object, so it must change along with the "ArenaGate"
// created in Build. Counting it in the log counts the accepted entries.
const char* const kEntered = "<color=green>[TRIGGER]</color> Player entered zone: ArenaGate";
const Vector3 kInside{0, 0, 0};
const Vector3 kOutside{0, 0, 10};

class TriggerZoneTest : public ::testing::Test {
protected:
    void Build(bool once, const std::string& visitorTag = "Player") {
        world.Build([&] {
            auto& gate = world.CreateGameObject("ArenaGate");
            gate.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
            zone = &gate.AddComponent<VRTriggerZone>();
            zone->triggerOnce = once;

            door = &world.CreateGameObject("Door");
            door->SetActive(false);
            boss = &world.CreateGameObject("BossSpawner").AddComponent<VRBossSpawner>();
            scatter = &world.CreateGameObject("Scatter").AddComponent<VRRandomObjectSpawner>();
            // With spawnOnStart off, isSpawning() can become true only through the zone. The 30 s
            // delay outlasts the fraction of a second a test simulates, so the spawner is still
            // waiting when it is checked.
            scatter->spawnOnStart = false;
            scatter->startDelay = 30.0f;
            // The null entries stand after a valid entry here and before one in the next list, so
            // the zone must skip them and carry on with the rest.
            zone->objectsToActivate = {door, nullptr};
            zone->bossSpawners = {nullptr, boss};
            zone->randomObjectSpawners = {scatter};

            visitor = &world.CreateGameObject("Visitor");
            visitor->SetTag(visitorTag);
            // The visitor starts 10 units away, so that moving it to the origin is a real entry
            // and not an overlap present from the start.
            visitor->transform().SetPosition(kOutside);
            visitor->AddComponent<engine::Rigidbody>().SetIsKinematic(true);
            visitor->AddComponent<engine::BoxCollider>();
        });
        // These steps let the components start before the first visit.
        Steps(2);
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(0.02f);
    }
    void Visit() {
        visitor->transform().SetPosition(kInside);
        Steps(3);
        // Leaving again matters: the next Visit can then count as a new entry instead of a
        // continued overlap.
        visitor->transform().SetPosition(kOutside);
        Steps(3);
    }

    engine::World world;
    VRTriggerZone* zone = nullptr;
    engine::GameObject* door = nullptr;
    engine::GameObject* visitor = nullptr;
    VRBossSpawner* boss = nullptr;
    VRRandomObjectSpawner* scatter = nullptr;
};

TEST_F(TriggerZoneTest, TheFirstEntrySwitchesOnObjectsAndStartsTheSpawners) {
    Build(true);
    Visit();
    EXPECT_TRUE(zone->hasTriggered());
    EXPECT_EQ(world.log().Count(kEntered), 1);
    EXPECT_TRUE(door->activeSelf());
    EXPECT_TRUE(boss->hasTriggered());
    EXPECT_TRUE(scatter->isSpawning());
}

TEST_F(TriggerZoneTest, AOnceOnlyZoneIgnoresLaterEntries) {
    Build(true);
    Visit();
    // Switched off by hand, the door would come back on if the second visit were acted on. The
    // repeatable case below uses the same trick to expect the opposite.
    door->SetActive(false);
    Visit();
    EXPECT_EQ(world.log().Count(kEntered), 1);
    EXPECT_FALSE(door->activeSelf());
}

TEST_F(TriggerZoneTest, ARepeatableZoneActsOnEveryEntry) {
    Build(false);
    Visit();
    door->SetActive(false);
    Visit();
    EXPECT_EQ(world.log().Count(kEntered), 2);
    EXPECT_TRUE(door->activeSelf());
}

TEST_F(TriggerZoneTest, OnlyThePlayerTriggersIt) {
    // The visitor moves exactly as the player does and differs only in its tag, so the tag alone
    // decides the outcome.
    Build(true, "Enemy");
    Visit();
    EXPECT_FALSE(zone->hasTriggered());
    EXPECT_FALSE(door->activeSelf());
    EXPECT_FALSE(boss->hasTriggered());
}

}  // namespace
}  // namespace game
