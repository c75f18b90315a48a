#include "scenes/SpellsSandboxScene.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "combat/SimpleEnemy.h"
#include "combat/SpecialAttackProjectile.h"
#include "combat/VRComboManager.h"
#include "combat/VREnemyAI.h"
#include "combat/VRSpecialAttackManager.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/xr/XRDevices.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "hands/HandController.h"
#include "scenes/ArenaRunner.h"
#include "session/VRCrystal.h"
#include "support/DeviceScriptWorld.h"
#include "support/TempDirectory.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = testsupport::DeviceScriptWorld::kFrame;

// The sandbox as the program plays it: its own device script on the simulated devices, frame by
// frame.
struct SandboxRun : testsupport::DeviceScriptWorld {
    engine::XRDevices& xr = world.Service<engine::XRDevices>();

    SandboxRun() : DeviceScriptWorld(SpellsSandboxScriptPath()) { BuildSpellsSandbox(world); }
    template <class T>
    T& On(const char* name) {
        return *world.Find(name)->GetComponent<T>();
    }
    VRSpecialAttackManager& spells() { return On<VRSpecialAttackManager>("SpecialAttacks"); }
    float Health(const char* target) { return On<VREnemyAI>(target).health; }
    int Score() const { return engine::PlayerPrefs::GetInt("CurrentSessionScore"); }
    std::vector<float> RightPulses() const {
        const auto right = script.ConnectedDevice(engine::InputDeviceCharacteristics::Right |
                                                  engine::InputDeviceCharacteristics::Controller);
        std::vector<float> out;
        for (const auto& impulse : xr.HapticImpulses())
            if (impulse.deviceId == right->id()) out.push_back(impulse.amplitude);
        return out;
    }
    int Copies(const std::string& name) {
        int n = 0;
        world.ForEachObject([&](GameObject& go) { n += go.name() == name + "(Clone)" ? 1 : 0; }, false);
        return n;
    }
};

TEST(SpellsSandbox, TheHandsCastPunchStrikeAndCollectOnTheSimulatedDevices) {
    SandboxRun run;
    run.RunUntil(1.0);
    VRSpecialAttackManager& spells = run.spells();
    // The physical hands have left their anchors; the manager found their controllers before.
    ASSERT_NE(spells.rightHandController(), nullptr);
    EXPECT_EQ(spells.rightHandController()->gameObject().name(), "RightPhysicalHand");
    EXPECT_EQ(spells.rightHandController()->transform().parent(), nullptr);

    // The right fist above the head charges a Fireball on the anchor, felt as a rising ramp.
    run.RunUntil(2.0);
    const GameObject* charge = spells.rightHand().chargingProjectile.get();
    ASSERT_NE(charge, nullptr);
    EXPECT_EQ(charge->tag(), "Fireball");
    EXPECT_EQ(charge->transform().parent()->gameObject().name(), "RightControllerAnchor");
    run.RunUntil(3.85);
    EXPECT_TRUE(spells.rightHand().isFullyCharged);
    EXPECT_EQ(spells.currentMana, 100.0f);
    const std::vector<float> ramp = run.RightPulses();
    const auto silent = std::find(ramp.begin(), ramp.end(), 0.0f);
    ASSERT_NE(silent, ramp.end());
    EXPECT_NEAR(ramp.front(), 0.1f, 0.01f);
    EXPECT_TRUE(std::is_sorted(ramp.begin(), silent));
    EXPECT_NEAR(*(silent - 1), 0.7f, 0.01f);
    EXPECT_GT(silent - ramp.begin(), 140);  // a pulse every frame of the 2 s charge
    EXPECT_TRUE(std::all_of(silent + 1, ramp.end(), [](float a) { return a == 1.0f; }));
    EXPECT_GT(ramp.end() - silent, 20);

    // Opened after aiming: thrown along the hand at the target 6 m away, for its cost.
    run.RunUntil(3.92);
    EXPECT_NEAR(spells.currentMana, 80.0f, 1.5f * 2.0f * kFrame);  // then it regenerates
    EXPECT_EQ(spells.rightHand().chargingProjectile.get(), nullptr);
    EXPECT_EQ(run.RightPulses().back(), 1.0f);  // the throw's pulse
    run.RunUntil(4.5);
    EXPECT_FLOAT_EQ(run.Health("Spell Target"), 100.0f - 50.0f - 40.0f);  // the spell's tag and itself
    EXPECT_EQ(run.Score(), 25 + 10 + 10);

    // An early release at 1.9 s fizzles into its effect at no cost.
    run.RunUntil(6.85);
    ASSERT_NE(spells.rightHand().chargingProjectile.get(), nullptr);
    EXPECT_FALSE(spells.rightHand().isFullyCharged);
    const float manaBefore = spells.currentMana;
    run.RunUntil(7.0);
    EXPECT_EQ(spells.rightHand().chargingProjectile.get(), nullptr);
    EXPECT_EQ(run.Copies("Spell Fizzle"), 1);
    EXPECT_NEAR(spells.currentMana, manaBefore + 1.5f * 0.15f, 0.02f);

    // The left fist punches at 4 m/s: a fist's 15, raised by the combo it starts.
    auto& leftHand = run.On<engine::Rigidbody>("LeftPhysicalHand");
    float fastest = 0.0f;
    while (run.world.unscaledTimeAsDouble() < 8.3) {
        run.Frame();
        fastest = std::max(fastest, engine::Magnitude(leftHand.velocity()));
    }
    EXPECT_GT(fastest, 3.0f);
    EXPECT_TRUE(run.world.log().Contains("<color=orange>[HAND]</color> Hit Type: FIST | Damage: 15"));
    EXPECT_FLOAT_EQ(run.Health("Punch Target"), 100.0f - 15.0f * 1.1f);
    EXPECT_EQ(run.On<VRComboManager>("ComboManager").moveHistory(),
              std::vector<ComboMove>{ComboMove::LeftPunch});
    EXPECT_EQ(run.Score(), 45 + 10 + 10);

    // The sword, taken by the right hand, strikes twice 0.4 s apart: the second is within its cooldown.
    run.RunUntil(9.8);
    auto& rightGrabber = run.On<Torvik::Grabber>("RightPhysicalGrabber");
    ASSERT_TRUE(rightGrabber.HeldGrabbable);
    EXPECT_EQ(rightGrabber.HeldGrabbable->gameObject().name(), "Sword");
    run.RunUntil(10.9);
    EXPECT_EQ(run.world.log().Count("<color=orange>[WEAPON]</color> Hit Melee Target for 20 damage!"), 1);
    EXPECT_FLOAT_EQ(run.Health("Melee Target"), 80.0f);
    EXPECT_EQ(run.Score(), 65 + 15 + 10);

    // The empty left hand takes the purple crystal; the right one, holding the sword, passes the white.
    const float manaAtCrystal = spells.currentMana;
    engine::Ref<GameObject> white = run.world.Find("Crystal WhiteTime");
    run.RunUntil(11.5);
    EXPECT_EQ(run.world.Find("Crystal PurpleMana"), nullptr);
    EXPECT_GT(spells.currentMana, manaAtCrystal + 24.0f);
    ASSERT_TRUE(white);
    EXPECT_FALSE(white->GetComponent<VRCrystal>()->collected());

    // The primary button launches the orb; it homes in on the hovering drone and costs it 50.
    auto& orb = run.On<SpecialAttackProjectile>("Homing Orb");
    auto& drone = run.On<SimpleEnemy>("Drone");
    EXPECT_GT(drone.transform().position().y, 2.0f);
    run.RunUntil(12.55);
    EXPECT_TRUE(orb.isLaunched());
    EXPECT_EQ(orb.homingTarget(), &drone.transform());
    run.RunUntil(14.0);
    EXPECT_EQ(run.world.Find("Homing Orb"), nullptr);
    EXPECT_FLOAT_EQ(drone.health, 50.0f);
    EXPECT_FALSE(run.world.log().Contains(engine::LogType::Warning, ""));
}

TEST(SpellsSandbox, TheProgramPlaysItsOwnScriptUnlessDevicesReplaceIt) {
    testsupport::TempDirectory dir("spells-sandbox");
    ArenaOptions options;
    options.scene = kSpellsSandboxSceneName;
    options.json = true;
    options.prefsFile = dir.path() / "prefs.json";
    std::ostringstream out, err;
    ASSERT_EQ(ArenaRunner().Run(options, out, err), 0) << err.str();
    const auto played = nlohmann::json::parse(out.str());
    EXPECT_NEAR(played["simulatedSeconds"].get<double>(), 14.0, 1e-4);
    EXPECT_EQ(played["spellsThrown"], 1);
    EXPECT_EQ(played["magicHits"], 1);
    EXPECT_EQ(played["punches"], 1);
    EXPECT_EQ(played["meleeHits"], 1);
    EXPECT_EQ(played["crystalsTaken"], 1);
    EXPECT_EQ(played["droneHealth"], 50.0);
    EXPECT_EQ(played["score"], 90);
    EXPECT_EQ(played["log"]["warning"], 0);
    EXPECT_EQ(played["log"]["error"], 0);

    const auto still = dir.path() / "still.json";
    std::ofstream(still)
        << R"({"frames": [{"t": 0, "device": "Headset", "feature": "userPresence", "value": true}]})";
    options.devicesFile = still;
    std::ostringstream quietOut, quietErr;
    ASSERT_EQ(ArenaRunner().Run(options, quietOut, quietErr), 0) << quietErr.str();
    const auto stood = nlohmann::json::parse(quietOut.str());
    EXPECT_EQ(stood["spellsThrown"], 0);
    EXPECT_EQ(stood["punches"], 0);
    EXPECT_EQ(stood["crystalsTaken"], 0);
    EXPECT_EQ(stood["score"], 0);
}

}  // namespace
}  // namespace game
