/*
 * Puts a ScriptedPlayer before enemies and crystals and checks what its hands do: cast, punch,
 * reach for a crystal or stay at rest. HandsScene builds the world, and in each frame the player
 * acts on the simulated devices before the world steps, so rig, spells and physics answer to that
 * frame's input. Tests watch through callbacks that run after each step and keep maxima, flags or
 * lists for the checks at the end. Mana and health are changed only after construction, when the
 * components exist.
 */
#include "scenes/ScriptedHands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "combat/VREnemyAI.h"
#include "combat/VRSpecialAttackManager.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/xr/FeatureUsage.h"
#include "engine/xr/XRDevices.h"
#include "input/InputBridge.h"
#include "scenes/ArenaTemplates.h"
#include "scenes/DeviceScript.h"
#include "scenes/HandCombatParts.h"
#include "scenes/PlayerRig.h"
#include "scenes/SceneParts.h"
#include "scenes/ScriptedPlayer.h"
#include "session/VRCrystal.h"
#include "session/VRPlayerHealth.h"
#include "session/VRWristDisplayManager.h"
#include "support/CaseNames.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = 1.0f / 72.0f;
// The height of the head while the player stands, in metres. The gesture checks measure hands from
// here, so it has to agree with the height the player really uses.
constexpr float kHead = 1.65f;

// The player rig with its spellcaster, wrist display and armed physical hands on a floor, the default devices
// worn by the scripted player, and whatever a test puts before it.
struct HandsScene {
    // Declared first, and so ready before the constructor's body runs: the furnish callbacks use
    // scene.world while the scene itself is still being constructed.
    engine::World world;
    DeviceScript script;
    ScriptedPlayer player;
    VRSpecialAttackManager* spells = nullptr;
    VRPlayerHealth* health = nullptr;
    PlayerRig rig;

    // The order matters: input subsystem, script devices, then the player that is handed them.
    // Furnish runs last inside the same build, when rig, spells and health are already set.
    explicit HandsScene(ScriptedPlayerSettings settings, const std::function<void()>& furnish = {})
        : player(settings) {
        RegisterArenaTemplates();
        auto& xr = world.Service<engine::XRDevices>();
        xr.AddInputSubsystem();
        // The same length as the frame passed to Step, which keeps physics steps level with
        // rendered frames.
        world.SetFixedDeltaTime(kFrame);
        script.Connect(xr);
        player.UseDevices(script);
        world.Build([&] {
            world.CreateGameObject("InputBridge").AddComponent<Torvik::InputBridge>();
            auto& physics = world.Service<engine::PhysicsWorld>();
            physics.IgnoreLayerCollision(kEnemyLayer, kEnemyLayer);
            physics.IgnoreLayerCollision(kEnemyLayer, kGroundLayer);
            SetUpHandCombatLayers(world);
            StaticBox(world, "Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f), kGroundLayer);
            GameObject& caster = world.CreateGameObject("SpecialAttacks");
            // A bit mask rather than a layer number, hence the shift.
            rig = BuildPlayerRig(world, PlayerRigSettings{.groundLayers = 1 << kGroundLayer});
            ArmPhysicalHands(world, rig);
            spells = &BuildSpellcaster(caster, rig);
            health = &rig.root->AddComponent<VRPlayerHealth>();
            world.CreateGameObject("WristDisplay").AddComponent<VRWristDisplayManager>().attackManager =
                spells;
            if (furnish) furnish();
        });
    }

    // Devices first, then the step; the other way round the world would answer to the previous
    // frame's input.
    void Frame() {
        player.BeforeFrame(world, kFrame);
        world.Step(kFrame);
    }
    // Plays a whole number of frames: 0.5 s is 36 and 2.5 s is 180. Rounding is needed because the
    // division can land just under the whole number, and a plain cast would then lose a frame.
    void RunFor(float seconds, const std::function<void()>& each = {}) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            Frame();
            if (each) each();
        }
    }
    std::shared_ptr<engine::XRDevice> Controller(bool left) const {
        using C = engine::InputDeviceCharacteristics;
        return script.ConnectedDevice((left ? C::Left : C::Right) | C::Controller);
    }
    // In tracking space, as the device reports it, and zero if the feature cannot be read. The
    // controller for that side has to be connected.
    Vector3 ControllerAt(bool left) const {
        Vector3 p(0.0f);
        Controller(left)->TryGetFeatureValue(engine::CommonUsages::devicePosition, p);
        return p;
    }
    float Grip(bool left) const {
        float g = 0.0f;
        Controller(left)->TryGetFeatureValue(engine::CommonUsages::grip, g);
        return g;
    }
};

// Kicks are off, so that what happens to an enemy comes from the hands alone.
ScriptedPlayerSettings Hands(bool combat = true) {
    return ScriptedPlayerSettings{.kicks = false, .handCombat = combat};
}

TEST(ScriptedHands, ChargesAboveTheHeadPastFullAndThrowsAlongALineToTheEnemy) {
    VREnemyAI* enemy = nullptr;
    HandsScene scene(Hands(),
                     [&] { enemy = &BuildTargetEnemy(scene.world, "Target", Vector3(0.0f, 0.0f, 8.0f)); });
    float highest = 0.0f;
    int fullFrames = 0, fullFramesAtRelease = 0;
    bool aimed = false;
    scene.RunFor(6.0f, [&] {
        highest = std::max(highest, scene.ControllerAt(false).y);
        const HandChargeState& charge = scene.spells->rightHand();
        if (charge.isFullyCharged) {
            ++fullFrames;
            // The throw's line: from the anchor through the spell, at the capsule's middle.
            const engine::Transform& anchor = *scene.spells->rightControllerAnchor;
            const Vector3 middle = enemy->transform().position() + Vector3(0.0f, 0.95f, 0.0f);
            // Overwritten on each fully charged frame, so the value left at the end is the aim on
            // the last of them, just before the throw.
            aimed = engine::Angle(anchor.forward(), middle - anchor.position()) < 2.0f;
        } else if (fullFrames > 0 && fullFramesAtRelease == 0) {
            // Taken once, on the first frame that is no longer fully charged. The test for
            // fullFrames > 0 keeps the frames before the charge from counting as a release.
            fullFramesAtRelease = fullFrames;
        }
    });
    // With the head at 1.65 m the hand has to rise above 2.10 m.
    EXPECT_GT(highest, kHead + 0.45f);  // the Fireball's gesture
    // Six frames are about 0.083 s at 72 frames a second.
    EXPECT_GE(fullFramesAtRelease, 6);  // held past the full charge
    EXPECT_TRUE(aimed);
    EXPECT_EQ(scene.player.handCombat().castsStarted(), 1);
    // Mana goes on regenerating in this test, so only a fall is checked and not the exact cost.
    EXPECT_LT(scene.spells->currentMana, 100.0f);
    // Leaves 10. A missed hit or an additional one changes the sum and fails.
    EXPECT_FLOAT_EQ(enemy->health, 100.0f - 50.0f - 40.0f);  // the Fireball's tag and the spell itself
}

TEST(ScriptedHands, PunchesAnEnemyInReachWithAStepAndComesBackSlowly) {
    VREnemyAI* enemy = nullptr;
    HandsScene scene(Hands(),
                     [&] { enemy = &BuildTargetEnemy(scene.world, "Target", Vector3(0.0f, 0.0f, 1.4f)); });
    const auto& hands = scene.player.handCombat();
    auto* fist = scene.rig.right.physical.body->GetComponent<engine::Rigidbody>();  // the enemy is ahead
    float fastest = 0.0f, longestStep = 0.0f, fastestBack = 0.0f;
    std::optional<Vector3> last;
    bool hit = false;
    scene.RunFor(2.5f, [&] {
        // The whole log line has to match, colour tags and damage included. Once seen, it stays
        // true.
        hit = hit || scene.world.log().Contains("<color=orange>[HAND]</color> Hit Type: FIST | Damage: 15");
        fastest = std::max(fastest, engine::Magnitude(fist->velocity()));
        longestStep = std::max(longestStep, engine::Magnitude(hands.step()));
        // Empty while the hand has no scripted pose, as at rest; false selects the right hand.
        const auto& pose = hands.pose(false);
        // Coming back: the fist's anchor moves towards the body.
        if (pose && last && pose->position.z < last->z)
            fastestBack = std::max(fastestBack, engine::Distance(pose->position, *last) / kFrame);
        // Cleared whenever there is no pose, so that a speed is not worked out across the gap
        // between two punches.
        last = pose ? std::optional<Vector3>(pose->position) : std::nullopt;
    });
    EXPECT_TRUE(hit);
    EXPECT_GE(hands.punchesStarted(), 1);
    EXPECT_LT(enemy->health, 100.0f);
    EXPECT_GT(fastest, 3.0f);
    EXPECT_GT(longestStep, 0.0f);
    // The step has to happen but may not exceed half a metre; the small margin is for float
    // rounding.
    EXPECT_LE(longestStep, 0.5f + 1e-4f);
    // At most about 2.8 cm a frame on the way back, while the fist has to pass 3 m/s at some
    // point.
    EXPECT_LT(fastestBack, 2.0f);
}

TEST(ScriptedHands, TurnsThroughTheUnlockedSlotsEachWithItsGesture) {
    VREnemyAI* enemy = nullptr;
    HandsScene scene(Hands(),
                     [&] { enemy = &BuildTargetEnemy(scene.world, "Target", Vector3(0.0f, 0.0f, 8.0f)); });
    // No regeneration and a large store of mana, so that the cost of a spell does not decide which
    // slot comes next. The enemy's health is raised to last through all the casts.
    scene.spells->manaRegenRate = 0.0f;
    scene.spells->maxMana = scene.spells->currentMana = 1000.0f;
    enemy->health = 100000.0f;
    struct Charge {
        int slot;
        bool left;
        Vector3 hand;  // relative to the head, when it began
    };
    std::vector<Charge> charges;
    const Vector3 head(0.0f, kHead, 0.0f);  // the headset, in tracking space
    scene.RunFor(16.0f, [&] {
        for (bool left : {false, true}) {
            const HandChargeState& charge = left ? scene.spells->leftHand() : scene.spells->rightHand();
            // A charge is new when its slot or hand differs from the last one recorded; otherwise
            // each of its frames would add an entry. This relies on neighbouring charges being
            // different, as 0, 1, 2, 0 are: the same slot charged twice running with the same hand
            // would be listed once.
            const bool began =
                charge.chargingProjectile &&
                (charges.empty() || charges.back().slot != charge.slotIndex || charges.back().left != left);
            if (began) charges.push_back({charge.slotIndex, left, scene.ControllerAt(left) - head});
        }
    });
    // Sixteen seconds may hold more than four charges; only the first four are compared. Stopping
    // here keeps the loop from reading past the end.
    ASSERT_GE(charges.size(), 4u);
    // The locked fourth slot is passed over; the first comes round again.
    const int expected[] = {0, 1, 2, 0};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Charge& c = charges[i];
        EXPECT_EQ(c.slot, expected[i]);
        // Only slot 2 is cast with the left hand.
        EXPECT_EQ(c.left, c.slot == 2);
        if (c.slot == 1) {
            EXPECT_GT(c.hand.x, 0.4f);  // out to the right
            EXPECT_LT(c.hand.y, 0.3f);
        } else {
            EXPECT_GT(c.hand.y, 0.3f);  // above the head
        }
    }
}

struct TargetCase {
    const char* name;
    // The distance is to the enemy's axis, but the range counts to its surface, 0.3 m nearer: 3.2
    // gives 2.9 and no cast, 3.4 gives 3.1 and a cast, 15.2 gives 14.9 and a cast, 15.4 gives 15.1
    // and none.
    float distance, mana;
    bool casts;
    friend void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }
};

struct ScriptedTargetTest : ::testing::TestWithParam<TargetCase> {};

TEST_P(ScriptedTargetTest, CastsOnlyAtAnEnemyInRangeWithManaForASlot) {
    const TargetCase& c = GetParam();
    HandsScene scene(Hands(),
                     [&] { BuildTargetEnemy(scene.world, "Target", Vector3(0.0f, 0.0f, c.distance)); });
    // With regeneration on, the case with 14 mana would soon reach the 15 that the cheapest slot
    // costs, and cast.
    scene.spells->manaRegenRate = 0.0f;
    scene.spells->currentMana = c.mana;
    scene.RunFor(6.0f);
    EXPECT_EQ(scene.player.handCombat().castsStarted() > 0, c.casts);
    EXPECT_EQ(scene.player.handCombat().punchesStarted(), 0);
}

// The capsule's surface is 0.3 m nearer than its axis.
INSTANTIATE_TEST_SUITE_P(Targets, ScriptedTargetTest,
                         ::testing::Values(TargetCase{"nearer than three metres", 3.2f, 100.0f, false},
                                           TargetCase{"just past three metres", 3.4f, 100.0f, true},
                                           TargetCase{"just inside fifteen metres", 15.2f, 100.0f, true},
                                           TargetCase{"past fifteen metres", 15.4f, 100.0f, false},
                                           TargetCase{"mana short of the cheapest slot", 8.0f, 14.0f, false}),
                         testsupport::CaseName{});

struct CrystalCase {
    const char* name;
    float mana, health;
    bool purpleTaken, blueTaken;
    friend void PrintTo(const CrystalCase& c, std::ostream* os) { *os << c.name; }
};

struct ScriptedCrystalTest : ::testing::TestWithParam<CrystalCase> {};

TEST_P(ScriptedCrystalTest, ReachesForWhatThePlayerIsShortOf) {
    const CrystalCase& c = GetParam();
    // A reference that reads as empty once its object is destroyed, which is how a taken crystal
    // is recognised below.
    engine::Ref<GameObject> purple, blue;
    HandsScene scene(Hands(), [&] {
        purple = &BuildCrystal(scene.world, CrystalType::PurpleMana, Vector3(0.29f, 0.7f, 0.4f));
        blue = &BuildCrystal(scene.world, CrystalType::BlueLife, Vector3(-0.48f, 0.7f, -0.15f));
    });
    scene.RunFor(0.5f);
    // Regeneration would spoil the exact sums below and could lift 10 mana to a spell's cost
    // without any crystal.
    scene.spells->manaRegenRate = 0.0f;
    scene.spells->currentMana = c.mana;
    scene.health->currentHealth = c.health;
    scene.RunFor(4.0f);
    EXPECT_EQ(!purple, c.purpleTaken);
    EXPECT_EQ(!blue, c.blueTaken);
    // A taken crystal adds 25 to its own value and nothing to the other. Short of both, mana goes
    // from 0 to 25 and health from 20 to 45.
    EXPECT_FLOAT_EQ(scene.spells->currentMana, c.mana + (c.purpleTaken ? 25.0f : 0.0f));
    EXPECT_FLOAT_EQ(scene.health->currentHealth, c.health + (c.blueTaken ? 25.0f : 0.0f));
    // Both hands have to be back at rest when the run ends, whether or not they reached for
    // something.
    EXPECT_FALSE(scene.player.handCombat().pose(true) || scene.player.handCombat().pose(false));
}

// The values sit at the edges of each need: 15 mana already counts as enough, and 50 health is not
// below half while 49 is.
INSTANTIATE_TEST_SUITE_P(
    Needs, ScriptedCrystalTest,
    ::testing::Values(CrystalCase{"mana short of every unlocked cost", 10.0f, 100.0f, true, false},
                      CrystalCase{"mana for the cheapest spell", 15.0f, 100.0f, false, false},
                      CrystalCase{"health below half", 100.0f, 49.0f, false, true},
                      CrystalCase{"health at half", 100.0f, 50.0f, false, false},
                      CrystalCase{"short of both", 0.0f, 20.0f, true, true}),
    testsupport::CaseName{});

// Offers an enemy in punching distance, another at casting distance and a crystal together with
// the shortage that would call for it, so that only the setting keeps the hands down.
TEST(ScriptedHands, WithoutHandCombatTheHandsStayAtRest) {
    engine::Ref<GameObject> purple;
    HandsScene scene(Hands(false), [&] {
        BuildTargetEnemy(scene.world, "Far", Vector3(0.0f, 0.0f, 8.0f));
        BuildTargetEnemy(scene.world, "Near", Vector3(0.5f, 0.0f, 1.3f));
        purple = &BuildCrystal(scene.world, CrystalType::PurpleMana, Vector3(0.29f, 0.7f, 0.4f));
    });
    scene.spells->currentMana = 0.0f;
    scene.RunFor(4.0f, [&] {
        // Checked after each frame, so even a brief lift of the right hand or a short grip fails.
        EXPECT_LT(scene.ControllerAt(false).y, 1.0f);
        EXPECT_EQ(scene.Grip(false), 0.0f);
    });
    EXPECT_TRUE(purple);
    EXPECT_EQ(scene.player.handCombat().castsStarted() + scene.player.handCombat().punchesStarted(), 0);
}

}  // namespace
}  // namespace game
