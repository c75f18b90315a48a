/*
 * Registers, under each template name, a function that builds that object in a given world:
 * enemies, the portal, torches, short-lived effects and spells. The builders put together
 * components and set their numbers, and objects of one kind share a builder and differ only in the
 * values passed to it. Templates refer to each other by name: a spell loads its impact effect
 * while it is being built, so the whole set should be registered before the first spell is made.
 */
#include "scenes/ArenaTemplates.h"

#include <string>

#include "combat/EnemyHealthHandler.h"
#include "combat/VREnemyAI.h"
#include "combat/VREnemyIdentity.h"
#include "combat/VRMagicProjectile.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "input/DestroyObjectWithDelay.h"
#include "scenes/EnemyAttackWindow.h"
#include "scenes/RingHelperTemplate.h"
#include "scenes/Visuals.h"

namespace game {
namespace {
using engine::Vector3;

// One set of measures, in metres, feeds the collider, the navigation agent, the height of the
// attack volume and the drawn capsule, so they stay in step when a value changes. The designated
// initialisers below must name the fields in this order.
struct EnemyBody {
    float radius;
    float height;
    float speed;
    engine::Color color;  // of its capsule in the window
};

// How far in front of the enemy its attack reaches, and how wide and tall the blow is.
constexpr float kAttackReach = 1.8f, kAttackStart = 0.2f, kAttackWidth = 0.6f, kAttackDepthY = 0.8f;
// The capsule floats a little above the floor so it never rests on it.
constexpr float kCapsuleLift = 0.05f;
// Where the crowd brakes: inside the 1.8 m attack distance and outside the 1.2 m back-off distance.
constexpr float kAgentStoppingDistance = 1.5f;

// A list with a single clip, so each kind of voice has one sound to choose from.
VREnemyAI::VoiceList Voice(const std::string& name, float seconds) {
    return {engine::AudioClip::Create(name, seconds)};
}

// `kind` becomes the first part of each clip's name, so the names differ between enemies. The
// numbers are the clips' lengths in seconds.
void AddVoices(VREnemyAI& ai, const std::string& kind) {
    ai.spawnVoices = Voice(kind + " Emerges", 1.4f);
    ai.chaseVoices = Voice(kind + " Snarl", 0.8f);
    ai.attackVoices = Voice(kind + " Strike Cry", 0.5f);
    ai.hitVoices = Voice(kind + " Pain", 0.4f);
    ai.retreatVoices = Voice(kind + " Whimper", 0.7f);
    ai.deathVoices = Voice(kind + " Death", 1.6f);
    ai.celebrateVoices = Voice(kind + " Howl", 2.0f);
    ai.slaughterVoices = Voice(kind + " Rage", 2.0f);
    ai.perplexityVoices = Voice(kind + " Confusion", 1.5f);
}

// The box sits on a child object and not on the root, which keeps the capsule the root's first
// collider and gives the blow its own tag and layer. The EnemyAttackWindow goes on the root and is
// handed the box.
void AddAttackVolume(engine::World& world, engine::GameObject& enemy, const EnemyBody& body) {
    engine::GameObject& volume = world.CreateGameObject("Attack Volume", &enemy.transform());
    volume.SetTag("EnemyAttack");
    volume.SetLayer(kEnemyAttackLayer);
    auto* box = &volume.AddComponent<engine::BoxCollider>();
    // A trigger reports what it overlaps without pushing it away.
    box->SetIsTrigger(true);
    const float depth = kAttackReach - kAttackStart;
    // The depth is 1.8 - 0.2 = 1.6 m, so the centre lies 0.2 + 0.8 = 1.0 m ahead and the box runs
    // from 0.2 to 1.8 m in front of the enemy. For a body 1.8 m tall the centre is 1.26 m up, and
    // the box covers 0.86 to 1.66 m.
    box->SetCenter(Vector3(0.0f, 0.7f * body.height, kAttackStart + 0.5f * depth));
    box->SetSize(Vector3(kAttackWidth, kAttackDepthY, depth));
    auto* window = &enemy.AddComponent<EnemyAttackWindow>();
    window->attackVolume = box;
}

engine::GameObject& BuildEnemy(engine::World& world, const std::string& name, const EnemyBody& body) {
    engine::GameObject& enemy = world.CreateGameObject(name);
    enemy.SetTag("Enemy");
    enemy.SetLayer(kEnemyLayer);
    // The capsule must be the root's first collider: a dying enemy switches that one off.
    auto* capsule = &enemy.AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(body.radius);
    capsule->SetHeight(body.height);
    // Half the height puts the lower end on the floor and the lift raises it: a 1.8 m body is
    // centred at 0.95 m and reaches from 0.05 to 1.85 m.
    capsule->SetCenter(Vector3(0.0f, 0.5f * body.height + kCapsuleLift, 0.0f));
    auto* rigidbody = &enemy.AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, so the physics neither pushes nor drops the enemy and does
    // not work against the navigation agent that moves it.
    rigidbody->SetIsKinematic(true);
    rigidbody->SetUseGravity(false);
    auto* agent = &enemy.AddComponent<engine::NavMeshAgent>();
    agent->speed = body.speed;
    agent->acceleration = 8.0f;
    agent->angularSpeed = 360.0f;
    agent->stoppingDistance = kAgentStoppingDistance;
    // The same radius and height as the collider, so the paths leave room for the body that walks
    // them.
    agent->radius = body.radius;
    agent->height = body.height;
    enemy.AddComponent<engine::Animator>();
    auto* audio = &enemy.AddComponent<engine::AudioSource>();
    audio->playOnAwake = false;
    audio->spatialBlend = 1.0f;
    auto* ai = &enemy.AddComponent<VREnemyAI>();
    ai->attackAnimationTriggers = {"Attack"};
    // The template's name serves as the voice prefix and, below, as the enemy's name, so renaming
    // a template changes both.
    AddVoices(*ai, name);
    enemy.AddComponent<VREnemyIdentity>();
    enemy.AddComponent<EnemyHealthHandler>().enemyName = name;
    AddAttackVolume(world, enemy, body);
    // The drawn capsule matches the collider (the mesh is 1 m across and 2 m tall).
    AddShapeChild(enemy, "Body Visual", Shape::Capsule, body.color, capsule->center(),
                  Vector3(2.0f * body.radius, 0.5f * body.height, 2.0f * body.radius));
    return enemy;
}

// Particles for the window: how many a second, how fast they leave a sphere of what radius.
void SetEmission(engine::ParticleSystem& particles, float rate, float speed, float radius,
                 const engine::Color& color) {
    // Sets only the rate, speed, radius and colour. Size, lifetime and looping are left as they
    // are, so each caller sets those it needs itself.
    particles.emission.rateOverTime = rate;
    particles.main.startSpeed = speed;
    particles.shape.radius = radius;
    particles.main.startColor = color;
}

// `lifetime` serves three times: as the length of the burst, the life of each particle and the
// delay after which the object destroys itself. `size` scales only the particles: 0.4 gives
// particles of 0.08 and 3 gives 0.6.
engine::GameObject& BuildEffect(engine::World& world, const std::string& name, float lifetime, float size) {
    engine::GameObject& effect = world.CreateGameObject(name);
    auto* particles = &effect.AddComponent<engine::ParticleSystem>();
    // One burst and no repeat. At 40 particles a second a 0.5 s effect emits about 20 and a 2 s
    // one about 80.
    particles->main.loop = false;
    particles->main.duration = lifetime;
    particles->main.startLifetime = lifetime;
    particles->main.startSize = 0.2f * size;
    SetEmission(*particles, 40.0f, 1.5f, 0.1f, {1.0f, 0.85f, 0.3f, 1.0f});
    effect.AddComponent<Torvik::DestroyObjectWithDelay>().DestroySeconds = lifetime;
    return effect;
}

// A spell grows on the hand to its template's scale; its sphere meets enemies and the floor only.
engine::GameObject& BuildSpell(engine::World& world, const std::string& name, float size) {
    engine::GameObject& spell = world.CreateGameObject(name);
    spell.SetLayer(kSpellLayer);
    // The scale multiplies the collider's radius of 0.5, so `size` is the sphere's diameter: a
    // spell of size 0.3 has a radius of 0.15 m. Changing the radius below would break that match.
    spell.transform().SetLocalScale(Vector3(size));
    spell.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    // Without gravity a thrown spell does not sink on its way.
    spell.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    spell.AddComponent<engine::ParticleSystem>().main.startSize = size;
    auto* magic = &spell.AddComponent<VRMagicProjectile>();
    // Found by name at build time, so the impact template must be registered by then. The
    // registration order within RegisterArenaTemplates does not matter for this, as its builders
    // run later.
    magic->impactPrefab = engine::Resources::Load(kSpellImpactTemplate);
    magic->impactSound = engine::AudioClip::Create(name + " Burst", 0.8f);
    return spell;
}

// Unlike the effects it gets no delayed destruction, so it stays until something else removes it.
// At 30 particles a second living 1 s each, about 30 are in the air at a time.
engine::GameObject& BuildPortal(engine::World& world) {
    engine::GameObject& portal = world.CreateGameObject(kPortalTemplate);
    auto* particles = &portal.AddComponent<engine::ParticleSystem>();
    particles->main.startSize = 0.15f;
    particles->main.startLifetime = 1.0f;
    SetEmission(*particles, 30.0f, 0.4f, 1.0f, {0.6f, 0.2f, 0.9f, 1.0f});
    portal.AddComponent<engine::Light>().range = 4.0f;
    return portal;
}

// Like the portal it has no timer of its own. Its flames are 20 a second living 0.6 s, so about 12
// show at once.
engine::GameObject& BuildTorch(engine::World& world) {
    engine::GameObject& torch = world.CreateGameObject(kTorchTemplate);
    auto* light = &torch.AddComponent<engine::Light>();
    light->range = 6.0f;
    light->intensity = 0.8f;
    auto* flame = &torch.AddComponent<engine::ParticleSystem>();
    flame->main.startSize = 0.3f;
    flame->main.startLifetime = 0.6f;
    SetEmission(*flame, 20.0f, 0.5f, 0.1f, {1.0f, 0.55f, 0.1f, 1.0f});
    // A low brazier on the floor, its flames around it.
    AddShapeChild(torch, "Brazier", Shape::Cylinder, {0.35f, 0.22f, 0.1f, 1.0f}, Vector3(0.0f, 0.15f, 0.0f),
                  Vector3(0.3f, 0.15f, 0.3f));
    return torch;
}
}  // namespace

void RegisterArenaTemplates() {
    using engine::Resources;
    // The return type is spelled out in these lambdas because a deduced one drops the reference
    // and would try to return the object by value.
    Resources::Register(kStalkerTemplate, [](engine::World& world) -> engine::GameObject& {
        return BuildEnemy(
            world, kStalkerTemplate,
            EnemyBody{.radius = 0.35f, .height = 1.8f, .speed = 3.5f, .color = {0.75f, 0.15f, 0.1f, 1.0f}});
    });
    // Wider and slower than the stalker but a little shorter: its capsule is centred at 0.9 m and
    // drawn 0.9 m across.
    Resources::Register(kProwlerTemplate, [](engine::World& world) -> engine::GameObject& {
        return BuildEnemy(
            world, kProwlerTemplate,
            EnemyBody{.radius = 0.45f, .height = 1.7f, .speed = 2.6f, .color = {0.85f, 0.5f, 0.1f, 1.0f}});
    });
    // The tallest and slowest body. Its capsule is centred at 1.15 m and its attack box at 1.54 m,
    // while the reach stays the 1.8 m that all enemies share.
    Resources::Register(kBossTemplate, [](engine::World& world) -> engine::GameObject& {
        return BuildEnemy(
            world, kBossTemplate,
            EnemyBody{.radius = 0.5f, .height = 2.2f, .speed = 2.2f, .color = {0.45f, 0.1f, 0.55f, 1.0f}});
    });
    Resources::Register(kPortalTemplate,
                        [](engine::World& world) -> engine::GameObject& { return BuildPortal(world); });
    Resources::Register(kKickImpactTemplate, [](engine::World& world) -> engine::GameObject& {
        return BuildEffect(world, kKickImpactTemplate, 0.6f, 0.4f);
    });
    Resources::Register(kBodyHitTemplate, [](engine::World& world) -> engine::GameObject& {
        return BuildEffect(world, kBodyHitTemplate, 0.5f, 0.3f);
    });
    // The largest and longest effect: its particles are ten times the size of a body hit's.
    Resources::Register(kBossArrivalTemplate, [](engine::World& world) -> engine::GameObject& {
        return BuildEffect(world, kBossArrivalTemplate, 2.0f, 3.0f);
    });
    Resources::Register(kComboFinisherTemplate, [](engine::World& world) -> engine::GameObject& {
        return BuildEffect(world, kComboFinisherTemplate, 1.0f, 1.0f);
    });
    Resources::Register(kTorchTemplate,
                        [](engine::World& world) -> engine::GameObject& { return BuildTorch(world); });
    // These four share one look and differ only in name. The pointer is captured by value, because
    // the loop variable is gone when the builder runs.
    for (const char* effect :
         {kSpellFizzleTemplate, kSpellImpactTemplate, kPunchImpactTemplate, kCrystalGlowTemplate})
        Resources::Register(effect, [effect](engine::World& world) -> engine::GameObject& {
            return BuildEffect(world, effect, 0.5f, 0.3f);
        });
    // The number is the diameter of the grown spell in metres. The array is local, so the lambda
    // below copies the name and the size; capturing them by reference would leave it reading a
    // dead array.
    const std::pair<const char*, float> spells[] = {{kFireballTemplate, 0.3f},
                                                    {kIceShardTemplate, 0.2f},
                                                    {kLightBlastTemplate, 0.35f},
                                                    {kThunderTemplate, 0.3f}};
    for (const auto& [spell, size] : spells)
        Resources::Register(spell, [spell, size](engine::World& world) -> engine::GameObject& {
            return BuildSpell(world, spell, size);
        });
    RegisterRingHelperTemplate();
}

}  // namespace game
