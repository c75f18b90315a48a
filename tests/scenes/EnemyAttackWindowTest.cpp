/*
 * Checks that an attack trigger on an enemy's animator switches a child trigger box on for a short
 * time. The fixture builds the enemy, its animator, the box and the component that links them.
 * Each test then sets an animator trigger by name, steps the world and reads the box or the
 * window's own state. A step must follow each trigger, since the window reacts while the world
 * runs.
 */
#include "scenes/EnemyAttackWindow.h"

#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"

namespace game {
namespace {

class EnemyAttackWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&] {
            auto& enemy = world.CreateGameObject("Enemy");
            animator = &enemy.AddComponent<engine::Animator>();
            auto& volume = world.CreateGameObject("Attack Volume", &enemy.transform());
            box = &volume.AddComponent<engine::BoxCollider>();
            box->SetIsTrigger(true);
            window = &enemy.AddComponent<EnemyAttackWindow>();
            window->attackVolume = box;
        });
    }
    engine::World world;
    engine::Animator* animator = nullptr;
    engine::BoxCollider* box = nullptr;
    EnemyAttackWindow* window = nullptr;
};

TEST_F(EnemyAttackWindowTest, OpensTheVolumeForAMomentOnEachAttackTrigger) {
    EXPECT_FALSE(box->enabled());
    // Another trigger on the same animator must leave the box closed.
    animator->SetTrigger("Hit");
    world.Step(0.05f);
    EXPECT_FALSE(box->enabled());
    animator->SetTrigger("Attack");
    world.Step(0.05f);
    EXPECT_TRUE(box->enabled());
    EXPECT_EQ(window->attacksSeen(), 1);
    // Still open 0.1 s after the frame that opened it, closed by 0.2 s: the window ends between
    // the two.
    world.Step(0.1f);
    EXPECT_TRUE(box->enabled());
    world.Step(0.1f);  // 0.2 s after the attack
    EXPECT_FALSE(box->enabled());
    animator->SetTrigger("Attack");
    world.Step(0.05f);
    EXPECT_TRUE(box->enabled());
    EXPECT_EQ(window->attacksSeen(), 2);
}

TEST_F(EnemyAttackWindowTest, WithoutAVolumeAnAttackOpensNothing) {
    window->attackVolume = nullptr;
    animator->SetTrigger("Attack");
    world.Step(0.05f);
    EXPECT_FALSE(window->isOpen());
    // The attack is still counted, although there is no box to open.
    EXPECT_EQ(window->attacksSeen(), 1);
}

}  // namespace
}  // namespace game
