/*
 * Feeds strikes to the combo manager and checks the multiplier, the text, the expiry time, the
 * choice of recipe and the effects of a finisher. Each strike goes through RegisterHit, which
 * extends a history and compares its end with the recipes in list order; a match fires the recipe
 * and clears the count and the history. ComboManagerTest covers this logic alone, reading fired
 * recipes from the world's log. FinisherTest adds a game manager, a camera and an effect template,
 * so that a completed recipe can also score, hit an enemy in view and leave an effect.
 */
#include <gtest/gtest.h>

#include "EnemyFixtures.h"
#include "combat/VRComboManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/xr/XRDevices.h"
#include "input/InputBridge.h"
#include "session/VRGameManager.h"

using namespace enemytest;
using game::ComboMove;
using game::ComboRecipe;
using game::VRComboManager;

namespace {

constexpr ComboMove L = ComboMove::LeftPunch;
constexpr ComboMove R = ComboMove::RightPunch;
constexpr ComboMove K = ComboMove::Kick;

// The combo member is initialised through MakeCombo, which works because the world belongs to the
// base class and is built first.
struct ComboManagerTest : CombatWorld {
    VRComboManager& combo = MakeCombo();

    VRComboManager& MakeCombo() {
        GameObject& go = world.CreateGameObject("Combo");
        return go.AddComponent<VRComboManager>();
    }

    // Bonus and reward default to zero, so tests about matching need to give only a name and a
    // sequence.
    static ComboRecipe Recipe(std::string name, std::vector<ComboMove> sequence, float bonus = 0.0f,
                              int reward = 0) {
        ComboRecipe recipe;
        recipe.name = std::move(name);
        recipe.sequence = std::move(sequence);
        recipe.damageBonus = bonus;
        recipe.scoreReward = reward;
        return recipe;
    }

    // All strikes fall into the same frame, so the combo cannot expire between them.
    void Strike(std::initializer_list<ComboMove> moves) {
        for (ComboMove move : moves)
            combo.RegisterHit(move);
    }

    // Counts log entries since the last Clear, so it adds up over a whole test. The closing " |"
    // marks the end of the name and keeps a longer name with the same beginning from matching.
    int Executed(const std::string& name) {
        return world.log().Count("<color=gold>[COMBO EXECUTED]</color> " + name + " |");
    }
};

TEST_F(ComboManagerTest, EachStrikeRaisesTheMultiplierAndTurnsTheTextRed) {
    auto& text = world.CreateGameObject("ComboText").AddComponent<Text>();
    combo.comboText = &text;
    // The manager needs one frame to start before its instance and the emptied text can be
    // checked.
    world.Step(0.05f);
    EXPECT_EQ(*VRComboManager::Instance, &combo);
    EXPECT_EQ(text.text, "");

    Strike({L, R, K});
    EXPECT_EQ(combo.currentComboCount, 3);
    // Every strike adds 0.1 to a base of 1, so three strikes give 1.3.
    EXPECT_FLOAT_EQ(combo.damageMultiplier, 1.3f);
    EXPECT_EQ(text.text, "x3");
    // Green and blue lose 0.1 per strike while red stays at 1: three strikes leave 0.7. At eleven
    // the sum would be -0.1, and the check further down expects it held at 0.
    EXPECT_NEAR(text.color.g, 0.7f, 1e-6f);
    EXPECT_NEAR(text.color.b, 0.7f, 1e-6f);
    EXPECT_EQ(text.color.r, 1.0f);

    Strike({K, K, K, K, K, K, K, K});
    EXPECT_FLOAT_EQ(combo.damageMultiplier, 2.1f);  // no upper limit
    EXPECT_EQ(text.text, "x11");
    EXPECT_EQ(text.color, Color(1.0f, 0.0f, 0.0f, 1.0f));

    combo.ResetCombo();
    EXPECT_EQ(combo.damageMultiplier, 1.0f);
    EXPECT_TRUE(combo.moveHistory().empty());
    EXPECT_EQ(text.text, "");
    EXPECT_EQ(text.color, Colors::white);
}

TEST_F(ComboManagerTest, ACombosEndsOnlyWhenMoreThanTheExpiryTimeHasPassed) {
    world.Run(0.5f, 0.25f);
    combo.RegisterHit(L);
    world.Run(1.5f, 0.25f);  // exactly 1.5 s later: the test is strict
    EXPECT_EQ(combo.currentComboCount, 1);
    // Each strike restarts the expiry time. This one comes at 2.0 s, so the combo still stands at
    // 3.5 s and ends in the frame at 3.75 s.
    combo.RegisterHit(R);
    EXPECT_EQ(combo.currentComboCount, 2);
    world.Run(1.5f, 0.25f);
    EXPECT_EQ(combo.currentComboCount, 2);
    world.Step(0.25f);
    EXPECT_EQ(combo.currentComboCount, 0);
    EXPECT_EQ(combo.damageMultiplier, 1.0f);
}

TEST_F(ComboManagerTest, TheFirstMatchingRecipeFiresAndEmptiesTheHistory) {
    struct Case {
        const char* name;
        std::vector<ComboMove> strikes;
        // The number of times each recipe must fire over all strikes of the case, not only on the
        // last one.
        int tripleFired;
        int pairFired;
        size_t historyAfter;
    };
    const Case cases[] = {
        {"triple takes priority", {L, R, K}, 1, 0, 0},
        {"pair alone", {R, K}, 0, 1, 0},
        {"no chaining after a finisher", {L, R, K, K}, 1, 0, 1},
        {"older strikes do not matter", {K, K, L, R, K}, 1, 0, 0},
        {"no match", {K, R, L}, 0, 0, 3},
    };
    // The order matters: right punch and kick also end the longer sequence, so with "Pair" listed
    // first the triple could never fire.
    combo.recipes = {Recipe("Triple", {L, R, K}), Recipe("Pair", {R, K})};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one manager, so strikes left over from the case before would otherwise
        // take part in the matching.
        combo.ResetCombo();
        world.log().Clear();
        for (ComboMove move : c.strikes)
            combo.RegisterHit(move);
        EXPECT_EQ(Executed("Triple"), c.tripleFired);
        EXPECT_EQ(Executed("Pair"), c.pairFired);
        // In the case with four strikes the third one fires and clears the history, so the last
        // kick stands alone and the size is 1. Without a match all three strikes remain.
        EXPECT_EQ(combo.moveHistory().size(), c.historyAfter);
        EXPECT_EQ(combo.currentComboCount, static_cast<int>(c.historyAfter));
    }
}

// Nothing has to be compared for an empty sequence, so the recipe fires on every strike and the
// count returns to zero each time.
TEST_F(ComboManagerTest, AnEmptySequenceMatchesEveryStrike) {
    combo.recipes = {Recipe("Any", {}, 0.0f, 5)};
    Strike({L, K});
    EXPECT_EQ(Executed("Any"), 2);
    EXPECT_TRUE(world.log().Contains("<color=gold>[COMBO EXECUTED]</color> Any | Bonus Score: 5"));
    EXPECT_EQ(combo.currentComboCount, 0);
}

// The camera stays at the origin and looks along positive z, so the tests place their enemies on
// that axis.
struct FinisherTest : ComboManagerTest {
    game::VRGameManager& manager = world.CreateGameObject("GameManager").AddComponent<game::VRGameManager>();
    GameObject& effect = MakeTemplate("Sparks");

    void SetUp() override {
        GameObject& eye = world.CreateGameObject("Head");
        eye.SetTag("MainCamera");
        eye.AddComponent<Camera>();
        ComboRecipe recipe = Recipe("Triple", {L, R, K}, 1.0f, 500);
        recipe.visualEffect = &effect;
        combo.recipes = {recipe};
    }

    std::vector<GameObject*> EffectCopies() {
        std::vector<GameObject*> copies;
        world.ForEachObject(
            [&](GameObject& go) {
                // The template's own name contains "Sparks" too, so it is left out by its address.
                if (&go != &effect && go.name().find("Sparks") != std::string::npos) copies.push_back(&go);
            },
            false);
        return copies;
    }
};

TEST_F(FinisherTest, TheFinisherStrikesTheEnemyInViewWithTheCompletingMultiplier) {
    VREnemyAI& enemy = MakeEnemy(Vector3(0.0f, 0.0f, 3.0f), [](VREnemyAI& ai) {
        // Without this the enemy would wait in its spawning state, where hits have no effect.
        // Being a boss also rules out a retreat after the hit.
        ai.attacksAlways = true;
        ai.isBoss = true;
    });
    world.Step(0.05f);
    ASSERT_EQ(manager.currentScore(), 0);
    Strike({L, R, K});
    // The damage is 60 * 1.3 = 78, which leaves 22. If the combo were reset before the finisher
    // struck, the multiplier would be 1 and 40 would remain.
    EXPECT_FLOAT_EQ(enemy.health, 100.0f - 60.0f * 1.3f);
    // The recipe brings 500 and the hit on the enemy another 10.
    EXPECT_EQ(manager.currentScore(), 510);  // the reward and the finisher's hit
    EXPECT_EQ(combo.currentComboCount, 0);
    EXPECT_EQ(Torvik::InputBridge::Existing(), nullptr);  // no bridge: no pulse, and none made

    const auto copies = EffectCopies();
    ASSERT_EQ(copies.size(), 1u);
    Ref<GameObject> copy(copies[0]);
    // The effect sits where the ray meets the collider, 0.3 m in front of the enemy's centre at 3
    // m.
    EXPECT_NEAR(copy->transform().position().z, 2.7f, 1e-3f);
    EXPECT_NEAR(copy->transform().forward().z, -1.0f, 1e-4f);  // along the surface normal
    // The copy is still there after 2.75 s and gone after 3.25 s.
    world.Run(2.75f, 0.25f);
    EXPECT_TRUE(copy);
    world.Run(0.5f, 0.25f);
    EXPECT_FALSE(copy);
}

TEST_F(FinisherTest, TheRayMissesEnemiesOutOfReachOrBehindAChildCollider) {
    VREnemyAI& far = MakeEnemy(Vector3(0.0f, 0.0f, 6.5f), [](VREnemyAI& ai) { ai.attacksAlways = true; });
    world.Step(0.05f);
    Strike({L, R, K});
    EXPECT_EQ(far.health, 100.0f);
    far.gameObject().SetActive(false);

    VREnemyAI& parent = MakeEnemy(
        Vector3(0.0f, 0.0f, 3.0f), [](VREnemyAI& ai) { ai.attacksAlways = true; },
        EnemyParts{.collider = false});
    // The ray meets this child, which has the right tag but no enemy component. The parent keeps
    // its health, so the component is not looked for further up the hierarchy.
    GameObject& limb = world.CreateGameObject("Limb", &parent.transform());
    limb.SetTag("Enemy");
    limb.AddComponent<BoxCollider>();
    world.Step(0.05f);
    Strike({L, R, K});
    EXPECT_EQ(parent.health, 100.0f);
    // The recipe fires both times, with or without a target; only the damage and the effect depend
    // on the ray.
    EXPECT_EQ(Executed("Triple"), 2);
    EXPECT_TRUE(EffectCopies().empty());
}

TEST_F(FinisherTest, AFinisherPulsesBothHandsWhenTheBridgeExists) {
    using C = InputDeviceCharacteristics;
    auto& xr = world.Service<XRDevices>();
    auto left = xr.AddDevice({.name = "Left",
                              .characteristics = C::Left | C::Controller | C::HeldInHand,
                              .haptics = HapticCapabilities{1, true}});
    auto right = xr.AddDevice({.name = "Right",
                               .characteristics = C::Right | C::Controller | C::HeldInHand,
                               .haptics = HapticCapabilities{1, true}});
    auto& bridge = world.CreateGameObject("Bridge").AddComponent<Torvik::InputBridge>();
    combo.finisherVibrationStrength = 0.8f;
    world.Step(0.05f);
    ASSERT_EQ(Torvik::InputBridge::Existing(), &bridge);
    // Drops any pulses sent before this point, so the list below holds those of the finisher
    // alone.
    xr.ClearHapticImpulses();
    Strike({L, R, K});
    const auto& pulses = xr.HapticImpulses();
    // One pulse goes to each hand, the left one first.
    ASSERT_EQ(pulses.size(), 2u);
    EXPECT_EQ(pulses[0].deviceId, left->id());
    EXPECT_EQ(pulses[1].deviceId, right->id());
    for (const HapticImpulse& pulse : pulses) {
        EXPECT_EQ(pulse.amplitude, 0.8f);
        EXPECT_EQ(pulse.duration, 1.0f);  // the configured duration goes to the ignored frequency
    }
}

}  // namespace
