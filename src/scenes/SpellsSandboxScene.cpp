#include "scenes/SpellsSandboxScene.h"

#include <string>

#include "combat/SimpleEnemy.h"
#include "combat/SpecialAttackProjectile.h"
#include "combat/VRComboManager.h"
#include "combat/VRFlyingVisuals.h"
#include "combat/VRMeleeWeapon.h"
#include "combat/VRSpecialAttackManager.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/ui/Slider.h"
#include "grab/Grabbable.h"
#include "input/InputBridge.h"
#include "input/VRUtils.h"
#include "scenes/ArenaTemplates.h"
#include "scenes/HandCombatParts.h"
#include "scenes/PlayerRig.h"
#include "scenes/SceneParts.h"
#include "scenes/SceneScripts.h"
#include "session/VRGameManager.h"
#include "session/VRPlayerHealth.h"
#include "session/VRWristDisplayManager.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Vector3;
using engine::World;

const Vector3 kSpellTargetAt(0.0f, 0.0f, 6.0f);
const Vector3 kPunchTargetAt(-0.35f, 0.0f, 1.1f);
const Vector3 kMeleeTargetAt(1.0f, 0.0f, 0.45f);
const Vector3 kSwordAt(0.45f, 0.95f, 0.45f);
const Vector3 kPurpleCrystalAt(-0.45f, 1.0f, 0.35f);
const Vector3 kWhiteCrystalAt(0.5f, 1.3f, 0.15f);
const Vector3 kDroneAt(-3.0f, 0.0f, 7.0f);
const Vector3 kOrbAt(-0.9f, 1.2f, 1.6f);

void SetUpLayers(World& world) {
    world.SetLayerName(kGroundLayer, "Ground");
    world.SetLayerName(kEnemyLayer, "Enemy");
    auto& physics = world.Service<engine::PhysicsWorld>();
    physics.IgnoreLayerCollision(kEnemyLayer, kEnemyLayer);
    physics.IgnoreLayerCollision(kEnemyLayer, kGroundLayer);
    SetUpHandCombatLayers(world);
}

void BuildSword(World& world) {
    GameObject& sword = world.CreateGameObject("Sword");
    sword.transform().SetPosition(kSwordAt);
    sword.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.04f, 0.04f, 0.8f));
    sword.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    sword.AddComponent<Torvik::Grabbable>();
    auto& weapon = sword.AddComponent<VRMeleeWeapon>();
    weapon.hitSound = engine::AudioClip::Create("Sword Clang", 0.4f);
    weapon.hitEffectPrefab = engine::Resources::Load(kPunchImpactTemplate);
}

void BuildDrone(World& world) {
    GameObject& drone = world.CreateGameObject("Drone");
    drone.SetTag("Drone");
    drone.transform().SetPosition(kDroneAt);
    drone.AddComponent<engine::SphereCollider>().SetRadius(0.4f);
    auto& hover = drone.AddComponent<VRFlyingVisuals>();
    hover.bobbingAmount = 0.3f;
    auto& target = drone.AddComponent<SimpleEnemy>();
    target.healthSlider =
        &Child(world, drone, "Health Bar", Vector3(0.0f, 0.6f, 0.0f)).AddComponent<engine::Slider>();
    target.deathEffect = engine::Resources::Load(kSpellImpactTemplate);
}

// The orb launches when the right controller's primary button goes down: a binding of the scene to
// its operations, as a designer would wire it.
void BuildOrb(World& world) {
    GameObject& orb = world.CreateGameObject("Homing Orb");
    orb.transform().SetPosition(kOrbAt);
    orb.AddComponent<engine::AudioSource>().playOnAwake = false;
    AddTrigger<engine::SphereCollider>(orb).SetRadius(0.15f);
    orb.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    orb.AddComponent<engine::Light>().range = 1.0f;
    auto& projectile = orb.AddComponent<SpecialAttackProjectile>();
    projectile.speed = 15.0f;
    projectile.enemyTag = "Drone";
    projectile.impactExplosionPrefab = engine::Resources::Load(kSpellImpactTemplate);
    projectile.muzzleFlashPrefab = engine::Resources::Load(kSpellFizzleTemplate);
    using engine::AudioClip;
    projectile.startChargeClip = AudioClip::Create("Orb Hum", 2.0f);
    projectile.failedChargeClip = AudioClip::Create("Orb Fizzle", 0.5f);
    projectile.readyClip = AudioClip::Create("Orb Ready", 0.5f);
    projectile.launchClip = AudioClip::Create("Orb Launch", 0.6f);
    projectile.impactEnemyClip = AudioClip::Create("Orb Strike", 0.8f);
    projectile.impactEnvClip = AudioClip::Create("Orb Thud", 0.5f);
    projectile.expirationClip = AudioClip::Create("Orb Fade", 0.7f);
    Torvik::InputBridge::OnInputsUpdated.AddListener(projectile, [](SpecialAttackProjectile& target) {
        const Torvik::InputBridge* bridge = Torvik::InputBridge::Existing();
        if (!bridge || !bridge->AButtonDown || target.isLaunched()) return;
        target.UpdateChargeProgress(1.0f);
        target.PlayReadySound();
        target.Launch(target.transform().forward());
    });
}

void BuildSession(World& world, const PlayerRig& rig, VRSpecialAttackManager& spells) {
    world.CreateGameObject("ComboManager").AddComponent<VRComboManager>();
    auto& wrist = world.CreateGameObject("WristDisplay").AddComponent<VRWristDisplayManager>();
    wrist.attackManager = &spells;
    wrist.headsetCamera = &rig.head->transform();
    auto& health = rig.root->AddComponent<VRPlayerHealth>();
    health.uiManager = &wrist;
    auto& manager = world.CreateGameObject("GameManager").AddComponent<VRGameManager>();
    manager.uiManager = &wrist;
    manager.playerHealth = &health;
    manager.headsetCamera = &rig.head->transform();
}
}  // namespace

void BuildSpellsSandbox(World& world) {
    RegisterArenaTemplates();
    world.Build([&] {
        world.CreateGameObject("VRUtils").AddComponent<Torvik::VRUtils>().DebugFont = "LiberationSans";
        world.CreateGameObject("InputBridge").AddComponent<Torvik::InputBridge>();
        SetUpLayers(world);
        world.CreateGameObject("Sun").AddComponent<engine::Light>();
        StaticBox(world, "Sandbox Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(30.0f, 1.0f, 30.0f),
                  kGroundLayer);
        GameObject& spellcaster = world.CreateGameObject("SpecialAttacks");
        const PlayerRig rig = BuildPlayerRig(world, PlayerRigSettings{.groundLayers = 1 << kGroundLayer});
        ArmPhysicalHands(world, rig);
        VRSpecialAttackManager& spells = BuildSpellcaster(spellcaster, rig);
        BuildSession(world, rig, spells);
        BuildTargetEnemy(world, "Spell Target", kSpellTargetAt);
        BuildTargetEnemy(world, "Punch Target", kPunchTargetAt);
        BuildTargetEnemy(world, "Melee Target", kMeleeTargetAt);
        BuildSword(world);
        BuildCrystal(world, CrystalType::PurpleMana, kPurpleCrystalAt);
        BuildCrystal(world, CrystalType::WhiteTime, kWhiteCrystalAt);
        BuildDrone(world);
        BuildOrb(world);
    });
}

void RegisterSpellsSandboxScene() {
    engine::SceneManager::Register(kSpellsSandboxSceneName, [](World& world) { BuildSpellsSandbox(world); });
}

std::filesystem::path SpellsSandboxScriptPath() {
    return SceneScriptPath(kSpellsSandboxScriptFile);
}

}  // namespace game
