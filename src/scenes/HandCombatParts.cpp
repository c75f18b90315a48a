/*
 * Gives scenes the parts for fighting with the hands: collision layers, spell slots, punch and
 * crystal-touch volumes, practice enemies and crystals. The layers tie the parts together:
 * SetUpHandCombatLayers decides which may meet, and the builders put their volumes on them, so a
 * part put on another layer stops reacting. Effects and projectiles are loaded by template name
 * while building, so the templates must be registered first.
 */
#include "scenes/HandCombatParts.h"

#include "combat/EnemyHealthHandler.h"
#include "combat/VREnemyAI.h"
#include "combat/VREnemyIdentity.h"
#include "combat/VRHandInteraction.h"
#include "combat/VRSpecialAttackManager.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "grab/Grabber.h"
#include "scenes/ArenaTemplates.h"
#include "scenes/PlayerRig.h"
#include "scenes/SceneParts.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Vector3;

// Layer indices run from 0 to 31; MeetOnly walks the whole range.
constexpr int kLayerCount = 32;
// The knuckles of a physical hand (its fingers point along +z) and how far they strike.
const Vector3 kKnuckles(0.0f, -0.01f, 0.14f);
// From the hand body's origin, a punch reaches 0.14 + 0.05 = 0.19 forward.
constexpr float kPunchRadius = 0.05f;
constexpr float kTouchRadius = 0.04f;
// With the touch volume's 0.04, a hand collects a crystal once their centres are within 0.12 of
// each other.
constexpr float kCrystalRadius = 0.08f;
constexpr float kTargetRadius = 0.3f, kTargetHeight = 1.8f;

// Rewrites the layer's whole row: partners are switched on and the rest off, the layer itself
// included unless listed. A pair belongs to both layers, so a later call can undo an earlier one;
// for two layers that both go through here to meet, each call must list the other.
void MeetOnly(engine::PhysicsWorld& physics, int layer, std::initializer_list<int> partners) {
    for (int other = 0; other < kLayerCount; ++other) {
        bool meets = false;
        for (int partner : partners)
            meets = meets || partner == other;
        physics.IgnoreLayerCollision(layer, other, !meets);
    }
}

// The name serves as the attack's label and as the resource key of its projectile template, so the
// two can't differ. A slot that starts unlocked gets no locked sound.
AttackSettings Slot(const char* name, float cost, float speed, bool unlocked) {
    AttackSettings slot;
    slot.attackName = name;
    slot.projectilePrefab = engine::Resources::Load(name);
    slot.fizzleEffectPrefab = engine::Resources::Load(kSpellFizzleTemplate);
    slot.manaCost = cost;
    slot.launchSpeed = speed;
    slot.isUnlocked = unlocked;
    if (!unlocked) slot.lockedSound = engine::AudioClip::Create("Spell Locked", 0.4f);
    return slot;
}

void ArmHand(engine::World& world, const PlayerHand& hand) {
    // A hand without a physical body or grabber is left unarmed.
    if (!hand.physical.body || !hand.physical.grabber) return;
    GameObject& body = *hand.physical.body;
    GameObject& knuckles = Child(world, body, "PunchVolume", kKnuckles);
    // The strike layer applies to this volume alone; the hand's body keeps its own layer and
    // collisions.
    knuckles.SetLayer(kHandStrikeLayer);
    AddTrigger<engine::SphereCollider>(knuckles).SetRadius(kPunchRadius);
    // On the hand's body, whose velocity is the punch's speed.
    auto& punch = body.AddComponent<VRHandInteraction>();
    punch.handGrabber = hand.physical.grab;
    punch.punchImpactSound = engine::AudioClip::Create("Punch Impact", 0.3f);
    punch.punchImpactEffect = engine::Resources::Load(kPunchImpactTemplate);

    // Its own body keeps its overlaps from the grabber's collector.
    GameObject& touch = Child(world, *hand.physical.grabber, "CrystalTouch");
    // Crystals meet nothing but their own layer, so the hand's volume has to be on it too.
    touch.SetLayer(kCrystalLayer);
    touch.SetTag("Hand");
    AddTrigger<engine::SphereCollider>(touch).SetRadius(kTouchRadius);
    AddKinematicBody(touch);
}
}  // namespace

void SetUpHandCombatLayers(engine::World& world) {
    world.SetLayerName(kSpellLayer, "Spell");
    world.SetLayerName(kHandStrikeLayer, "HandStrike");
    world.SetLayerName(kCrystalLayer, "Crystal");
    world.SetLayerName(kEnemyAttackLayer, "EnemyAttack");
    auto& physics = world.Service<engine::PhysicsWorld>();
    // Spells fly through hands, crystals and each other, and stop at enemies or the ground.
    MeetOnly(physics, kSpellLayer, {kEnemyLayer, kGroundLayer});
    MeetOnly(physics, kHandStrikeLayer, {kEnemyLayer});
    MeetOnly(physics, kCrystalLayer, {kCrystalLayer});
    MeetOnly(physics, kEnemyAttackLayer, {kIgnoreRaycastLayer});
}

VRSpecialAttackManager& BuildSpellcaster(GameObject& object, const PlayerRig& rig) {
    auto& spells = object.AddComponent<VRSpecialAttackManager>();
    spells.headset = &rig.head->transform();
    spells.leftControllerAnchor = &rig.left.anchor->transform();
    spells.rightControllerAnchor = &rig.right.anchor->transform();
    // Order matters: no slot names its gesture, so its index does. The first two are the right
    // hand's, up then out to the side; the last two are the left hand's in the same order.
    spells.attackSlots = {
        Slot(kFireballTemplate, 20.0f, 20.0f, true), Slot(kIceShardTemplate, 15.0f, 25.0f, true),
        Slot(kLightBlastTemplate, 30.0f, 18.0f, true), Slot(kThunderTemplate, 40.0f, 20.0f, false)};
    return spells;
}

void ArmPhysicalHands(engine::World& world, const PlayerRig& rig) {
    ArmHand(world, rig.left);
    ArmHand(world, rig.right);
}

VREnemyAI& BuildTargetEnemy(engine::World& world, const std::string& name, const Vector3& position) {
    GameObject& enemy = world.CreateGameObject(name);
    enemy.SetTag("Enemy");
    enemy.SetLayer(kEnemyLayer);
    enemy.transform().SetPosition(position);
    auto& capsule = enemy.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(kTargetRadius);
    capsule.SetHeight(kTargetHeight);
    // The centre is at 0.9 + 0.05 = 0.95 and half the height is 0.9, so the capsule's lower end
    // hovers 0.05 above the enemy's position, clear of a floor there.
    capsule.SetCenter(Vector3(0.0f, 0.5f * kTargetHeight + 0.05f, 0.0f));
    AddKinematicBody(enemy);
    enemy.AddComponent<engine::AudioSource>().playOnAwake = false;
    auto& ai = enemy.AddComponent<VREnemyAI>();
    ai.attacksAlways = true;
    ai.isBoss = true;  // never retreats, so its health alone tells the hits
    // Identity and health handler each keep the name; set both to the same one.
    enemy.AddComponent<VREnemyIdentity>().enemyName = name;
    enemy.AddComponent<EnemyHealthHandler>().enemyName = name;
    return ai;
}

std::string CrystalName(CrystalType type) {
    // Indexed by the enum's value, so the order must follow CrystalType and a new type needs an
    // entry here.
    static const char* const names[] = {"BlueLife", "PurpleMana", "WhiteTime", "YellowInvincibility",
                                        "GreenNothing"};
    return std::string("Crystal ") + names[static_cast<int>(type)];
}

GameObject& BuildCrystal(engine::World& world, CrystalType type, const Vector3& position) {
    GameObject& crystal = world.CreateGameObject(CrystalName(type));
    crystal.SetLayer(kCrystalLayer);
    crystal.transform().SetPosition(position);
    // No rigidbody is added to the crystal; the hand's CrystalTouch volume brings the one for the
    // pair.
    AddTrigger<engine::SphereCollider>(crystal).SetRadius(kCrystalRadius);
    crystal.AddComponent<engine::Light>().range = 0.5f;
    auto& reward = crystal.AddComponent<VRCrystal>();
    reward.type = type;
    reward.collectEffectPrefab = engine::Resources::Load(kCrystalGlowTemplate);
    reward.collectSound = engine::AudioClip::Create("Crystal Chime", 0.6f);
    return crystal;
}

}  // namespace game
