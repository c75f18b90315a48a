/*
 * Feeds tagged trigger zones to feet that carry a list of hazards and checks the health the player
 * loses over time. The tests build a scene, add one or two feet, and call OnTriggerEnter and
 * OnTriggerExit by hand, so no test has to move a foot into a zone. Damage that is due later
 * arrives only while the world runs, so the tests run it for a chosen time and compare the loss
 * with the ticks due by then.
 */
#include <gtest/gtest.h>

#include <string>

#include "combat/VRFootManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "session/VRPlayerHealth.h"

namespace game {
namespace {

using engine::Vector3;

// A power of two, so sums of frames are exact in floating point: 64 frames make exactly 1 s, and a
// tick due at 1 s is not missed through rounding.
constexpr float kFrame = 1.0f / 64.0f;

struct HazardScene {
    engine::World world;
    VRPlayerHealth* health = nullptr;
    engine::GameObject* templates = nullptr;

    // Without health the constructor returns early and health stays null, so Lost() must not be
    // called in such a scene.
    explicit HazardScene(bool withHealth = true) {
        if (!withHealth) return;
        world.Build([&] {
            health = &world.CreateGameObject("Player").AddComponent<VRPlayerHealth>();
            // Set inside Build, before the component wakes. The pool is far larger than the ticks
            // in these tests take, so the player doesn't die halfway through a count.
            health->maxHealth = 10000.0f;
            // Short, so the two feet's staggered ticks are not swallowed.
            health->invulnerabilityDuration = 0.1f;
        });
        // One frame lets the health component start before a foot deals its first tick.
        world.Step(kFrame);
    }

    VRFootManager& AddFoot(const char* name, std::vector<HazardDamage> hazards) {
        VRFootManager* foot = nullptr;
        world.Build([&] {
            auto& go = world.CreateGameObject(name);
            go.transform().SetPosition(Vector3(0.2f, 0.05f, 0.0f));
            foot = &go.AddComponent<VRFootManager>();
            foot->hazards = std::move(hazards);
        });
        return *foot;
    }

    // The tag is what a foot compares with its hazard entries; the object's name plays no part in
    // the tests.
    engine::Collider& Zone(const char* tag) {
        auto& go = world.CreateGameObject(std::string("Zone_") + tag);
        go.SetTag(tag);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        return box;
    }

    // Templates sit under one inactive holder, made on first use, so they stay dormant themselves
    // while copies placed elsewhere can be active.
    engine::GameObject& EffectTemplate(const char* name) {
        if (!templates) {
            templates = &world.CreateGameObject("Templates");
            templates->SetActive(false);
        }
        return world.CreateGameObject(name, &templates->transform());
    }

    float Lost() const { return health->maxHealth - health->currentHealth; }
    void Run(float seconds) { world.Run(seconds, kFrame); }
};

TEST(FootHazards, TicksAtOnceAndThenEverySecond) {
    struct Case {
        float seconds;
        float lost;
    };
    // Ticks fall at 0, 1 and 2 s after entry. At 0.95 s only the first has come, at 1.0 s the
    // second is already included, and 2.5 s covers three, hence 30. A fresh scene per case starts
    // the clock again.
    for (const Case c : {Case{0.0f, 10.0f}, Case{0.95f, 10.0f}, Case{1.0f, 20.0f}, Case{2.5f, 30.0f}}) {
        SCOPED_TRACE(c.seconds);
        HazardScene scene;
        auto& foot = scene.AddFoot("LeftFoot", {{"Lava", 10.0f, {}}});
        foot.OnTriggerEnter(scene.Zone("Lava"));
        scene.Run(c.seconds);
        EXPECT_FLOAT_EQ(scene.Lost(), c.lost);
        EXPECT_TRUE(foot.IsDamaging());
    }
}

TEST(FootHazards, TheFirstMatchingEntryWins) {
    HazardScene scene;
    // The entry before the match and the duplicate after it have other rates, so a loss of 99, 50
    // or 60 would show which entry was wrongly used or added.
    auto& foot = scene.AddFoot("LeftFoot", {{"Acid", 99.0f, {}}, {"Lava", 10.0f, {}}, {"Lava", 50.0f, {}}});
    foot.OnTriggerEnter(scene.Zone("Lava"));
    EXPECT_FLOAT_EQ(scene.Lost(), 10.0f);
    EXPECT_FLOAT_EQ(foot.CurrentHazard().damagePerSecond, 10.0f);
}

TEST(FootHazards, UnknownZonesDoNothing) {
    HazardScene scene;
    auto& foot = scene.AddFoot("LeftFoot", {{"Lava", 10.0f, {}}});
    foot.OnTriggerEnter(scene.Zone("Grass"));
    scene.Run(1.5f);
    EXPECT_FLOAT_EQ(scene.Lost(), 0.0f);
    EXPECT_FALSE(foot.IsDamaging());
}

TEST(FootHazards, ChangingZonesSwitchesTheRateWithoutASecondSequence) {
    HazardScene scene;
    auto& foot = scene.AddFoot("LeftFoot", {{"ZoneA", 10.0f, {}}, {"ZoneB", 20.0f, {}}});
    auto& zoneA = scene.Zone("ZoneA");
    auto& zoneB = scene.Zone("ZoneB");
    foot.OnTriggerEnter(zoneA);  // tick 10 at 0 s
    scene.Run(0.5f);
    foot.OnTriggerEnter(zoneB);  // rate 20 from the next tick, no tick now
    EXPECT_FLOAT_EQ(scene.Lost(), 10.0f);
    scene.Run(0.75f);  // tick 20 at 1 s
    EXPECT_FLOAT_EQ(scene.Lost(), 30.0f);
    foot.OnTriggerExit(zoneA);  // not the current zone: still burning
    scene.Run(1.0f);            // tick 20 at 2 s
    EXPECT_FLOAT_EQ(scene.Lost(), 50.0f);
    foot.OnTriggerExit(zoneB);  // stops, although the foot is still in A
    EXPECT_FALSE(foot.IsDamaging());
    // Two more seconds would cover the ticks at 3 s and 4 s, so an unchanged loss proves the
    // sequence has ended.
    scene.Run(2.0f);
    EXPECT_FLOAT_EQ(scene.Lost(), 50.0f);
}

TEST(FootHazards, WrongZoneKillsAtOnce) {
    HazardScene scene;
    auto& foot = scene.AddFoot("LeftFoot", {{"Wrong", 10.0f, {}}});
    // Brings the pool down from 10000. An ordinary tick of the listed 10 would leave 90, so
    // reaching 0 shows that this tag kills whatever its rate.
    scene.health->maxHealth = 100.0f;
    scene.health->currentHealth = 100.0f;
    foot.OnTriggerEnter(scene.Zone("Wrong"));
    EXPECT_FLOAT_EQ(scene.health->currentHealth, 0.0f);
    EXPECT_FALSE(foot.IsDamaging());
}

TEST(FootHazards, EachFootTakesItsOwnTicks) {
    HazardScene scene;
    auto& left = scene.AddFoot("LeftFoot", {{"Lava", 10.0f, {}}});
    auto& right = scene.AddFoot("RightFoot", {{"Lava", 10.0f, {}}});
    auto& lava = scene.Zone("Lava");
    left.OnTriggerEnter(lava);
    scene.Run(0.25f);
    right.OnTriggerEnter(lava);
    scene.Run(1.5f);  // left at 0, 1; right at 0.25, 1.25
    EXPECT_FLOAT_EQ(scene.Lost(), 40.0f);
}

TEST(FootHazards, TheEffectFollowsTheFootAndGoesWithTheZone) {
    HazardScene scene;
    auto& steam = scene.EffectTemplate("Steam");
    auto& foot = scene.AddFoot("LeftFoot", {{"Lava", 10.0f, engine::Ref<engine::GameObject>(&steam)}});
    auto& lava = scene.Zone("Lava");
    foot.OnTriggerEnter(lava);
    engine::GameObject* effect = foot.ActiveEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().parent(), &foot.transform());
    EXPECT_EQ(effect->transform().position(), foot.transform().position());
    // Entering the zone again must keep the running effect: same pointer, and still one child
    // under the foot.
    foot.OnTriggerEnter(lava);
    EXPECT_EQ(foot.ActiveEffect(), effect);
    EXPECT_EQ(foot.transform().childCount(), 1);

    foot.OnTriggerExit(lava);
    EXPECT_EQ(foot.ActiveEffect(), nullptr);
    // The foot forgets its effect at once, but the child is counted only after a frame, when its
    // removal has taken effect.
    scene.world.Step(kFrame);
    EXPECT_EQ(foot.transform().childCount(), 0);
}

TEST(FootHazards, AFootSwitchedOffAndOnAgainBurnsAgain) {
    HazardScene scene;
    auto& foot = scene.AddFoot("LeftFoot", {{"Lava", 10.0f, {}}});
    auto& lava = scene.Zone("Lava");
    foot.OnTriggerEnter(lava);
    scene.Run(0.5f);
    // Deactivating the foot stops its routine without a trigger exit.
    foot.gameObject().SetActive(false);
    scene.Run(1.0f);
    foot.gameObject().SetActive(true);
    // The foot was off across the 1 s mark, so only the first tick counts. Its state must be
    // cleared as well, or the next enter would pass for a change of zone and not tick at once.
    EXPECT_FALSE(foot.IsDamaging());
    EXPECT_FLOAT_EQ(scene.Lost(), 10.0f);
    foot.OnTriggerEnter(lava);
    EXPECT_TRUE(foot.IsDamaging());
    EXPECT_FLOAT_EQ(scene.Lost(), 20.0f);
}

TEST(FootHazards, ACopyOfABurningFootStartsOutsideEveryZone) {
    HazardScene scene;
    auto& foot = scene.AddFoot("LeftFoot", {{"Lava", 10.0f, {}}});
    auto& lava = scene.Zone("Lava");
    foot.OnTriggerEnter(lava);
    // The copy is taken while the original burns. It must keep the hazard list, since it can burn
    // later, but not the running state.
    auto* copy = scene.world.Instantiate(foot.gameObject()).GetComponent<VRFootManager>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsDamaging());
    copy->OnTriggerEnter(lava);
    EXPECT_TRUE(copy->IsDamaging());
    EXPECT_TRUE(foot.IsDamaging());
}

TEST(FootHazards, WithoutPlayerHealthTheSequenceRunsHarmlessly) {
    HazardScene scene(/*withHealth=*/false);
    auto& foot = scene.AddFoot("LeftFoot", {{"Lava", 10.0f, {}}, {"Wrong", 1.0f, {}}});
    foot.OnTriggerEnter(scene.Zone("Lava"));
    // With no health to empty, the deadly tag does not end the sequence, so the foot still counts
    // as damaging afterwards.
    foot.OnTriggerEnter(scene.Zone("Wrong"));
    scene.Run(1.5f);
    EXPECT_TRUE(foot.IsDamaging());
}

}  // namespace
}  // namespace game
