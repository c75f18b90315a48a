/*
 * Checks how mana refills over time by setting the amount directly, stepping the world and reading
 * it back, with no hands or attack slots set up.
 */
#include <gtest/gtest.h>

#include "combat/VRSpecialAttackManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace game {
namespace {

// A quarter second is exact in binary, so the sums carry no rounding error. Four frames make one
// second.
constexpr float kFrame = 0.25f;

class SpecialAttackManaTest : public ::testing::Test {
protected:
    void SetUp() override {
        spells = &world.CreateGameObject("Spells").AddComponent<VRSpecialAttackManager>();
    }

    engine::World world;
    VRSpecialAttackManager* spells = nullptr;
};

TEST_F(SpecialAttackManaTest, StartsFullWithTheDesignDefaults) {
    EXPECT_EQ(spells->maxMana, 100.0f);
    EXPECT_EQ(spells->currentMana, 100.0f);
    EXPECT_EQ(spells->manaRegenRate, 1.5f);
    EXPECT_EQ(spells->chargeDuration, 2.0f);
    world.Step(kFrame);
    EXPECT_EQ(spells->currentMana, 100.0f);
}

TEST_F(SpecialAttackManaTest, RegeneratesAtItsRateUpToTheMaximum) {
    spells->currentMana = 97.0f;
    // One second adds 1.5. The next two would add 3 and reach 101.5, so the cap takes effect.
    for (int i = 0; i < 4; ++i)
        world.Step(kFrame);
    EXPECT_FLOAT_EQ(spells->currentMana, 98.5f);
    for (int i = 0; i < 8; ++i)
        world.Step(kFrame);
    EXPECT_EQ(spells->currentMana, 100.0f);
}

TEST_F(SpecialAttackManaTest, RegeneratesFromBelowZero) {
    spells->currentMana = -3.0f;
    // Two seconds at 1.5 bring -3 to zero; debt refills at the normal rate.
    for (int i = 0; i < 8; ++i)
        world.Step(kFrame);
    EXPECT_FLOAT_EQ(spells->currentMana, 0.0f);
}

TEST_F(SpecialAttackManaTest, ManaAboveTheMaximumIsLeftAlone) {
    // The cap limits refilling but does not pull a higher amount down.
    spells->currentMana = 125.0f;
    world.Step(kFrame);
    EXPECT_EQ(spells->currentMana, 125.0f);
}

TEST_F(SpecialAttackManaTest, NoRegenerationWhilePaused) {
    spells->currentMana = 50.0f;
    world.SetTimeScale(0.0f);
    for (int i = 0; i < 4; ++i)
        world.Step(kFrame);
    EXPECT_EQ(spells->currentMana, 50.0f);
}

}  // namespace
}  // namespace game
