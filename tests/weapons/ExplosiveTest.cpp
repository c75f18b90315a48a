/*
 * Checks what an Explosive does to the objects around it: damage in the same call, a push on a
 * later physics step, and a delayed chain to other explosives. The helpers place recording crates,
 * bare bombs or barrels in a GrabScene, and each test steps once before setting off the blast.
 * DoExplosion is called directly, or by a barrel's onDestroyed event when DealDamage kills it.
 * Since the push and the chain come later, the number of steps after the blast is part of what is
 * tested.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "support/CaseNames.h"
#include "weapons/Explosive.h"
#include "weapons/WeaponTestScene.h"

namespace Torvik {
namespace {

using namespace weapon_test;

// Remembers what each hit carried along.
class HitLog : public Damageable {
public:
    // Position and normal are optional, as in DealDamage, so a test can tell a value that was not
    // passed from a zero vector.
    struct Hit {
        float amount;
        std::optional<Vector3> position;
        std::optional<Vector3> normal;
        engine::GameObject* sender;
        engine::GameObject* receiver;
    };
    std::vector<Hit> hits;

    // Records the call first and then passes it on, so health and death work as in any Damageable.
    // An override hides the base class's other overloads of the name, and the using declaration
    // below brings them back.
    void DealDamage(float damageAmount, std::optional<Vector3> hitPosition, std::optional<Vector3> hitNormal,
                    bool reactToHit, engine::GameObject* sender, engine::GameObject* receiver) override {
        hits.push_back(Hit{damageAmount, hitPosition, hitNormal, sender, receiver});
        Damageable::DealDamage(damageAmount, hitPosition, hitNormal, reactToHit, sender, receiver);
    }
    using Damageable::DealDamage;
};

// A 0.5 m crate with a gravity-free body and the recording Damageable.
HitLog& MakeLoggedCrate(engine::World& world, const std::string& name, const Vector3& position) {
    HitLog* made = nullptr;
    world.Build([&] {
        engine::GameObject& go = world.CreateGameObject(name);
        go.transform().SetPosition(position);
        go.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.5f));
        go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        made = &go.AddComponent<HitLog>();
    });
    return *made;
}

// Makes a bare explosive without a collider, body or Damageable, so a blast has nothing of its own
// to hit.
Explosive& MakeExplosive(engine::World& world, const std::string& name, const Vector3& position,
                         float damage) {
    Explosive* made = nullptr;
    world.Build([&] {
        engine::GameObject& go = world.CreateGameObject(name);
        go.transform().SetPosition(position);
        made = &go.AddComponent<Explosive>();
        made->ExplosionDamage = damage;
    });
    return *made;
}

// A barrel: a static box with a Damageable whose death sets off its Explosive.
Explosive& MakeBarrel(engine::World& world, const std::string& name, const Vector3& position, float damage) {
    // The barrel has only 10 health, so a single 40 damage blast from a neighbour kills it and
    // sets it off in turn.
    Explosive* made = nullptr;
    world.Build([&] {
        engine::GameObject& go = world.CreateGameObject(name);
        go.transform().SetPosition(position);
        go.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.6f, 1.0f, 0.6f));
        auto& health = go.AddComponent<Damageable>();
        health.Health = 10.0f;
        made = &go.AddComponent<Explosive>();
        made->ExplosionDamage = damage;
        // Ties the explosion to the death event, so DoExplosion runs inside the DealDamage call
        // that kills the barrel.
        health.onDestroyed.AddListener(*made, &Explosive::DoExplosion);
    });
    return *made;
}

// Dereferences the lookup without a check, so it is only for objects that were built with a
// Rigidbody.
engine::Rigidbody& BodyOf(engine::Component& c) {
    return *c.GetComponent<engine::Rigidbody>();
}

TEST(ExplosiveDamage, EveryColliderInReachTakesTheFullDamageAtOnceAndCarriesTheBlastsDetails) {
    GrabScene scene;
    Explosive& bomb = MakeExplosive(scene.world, "Bomb", Vector3(0, 1, 0), 10.0f);
    // The blast reports its explosive's Euler angles as the hit normal; a 90 degree turn about Y
    // therefore arrives as (0, 90, 0).
    bomb.transform().SetEulerAngles(Vector3(0, 90, 0));
    HitLog& near = MakeLoggedCrate(scene.world, "Near", Vector3(1, 1, 0));
    // The crate's near face is 4.25 m away, close to the edge of the blast, yet it takes the same
    // 10 as the one beside the bomb.
    HitLog& far = MakeLoggedCrate(scene.world, "Far", Vector3(0, 1, 4.5f));
    HitLog& twoColliders = MakeLoggedCrate(scene.world, "TwoColliders", Vector3(-2, 1, 0));
    // A second, smaller box on the same object. Damage is dealt per collider, so this crate takes
    // 2 x 10 and ends at 80.
    scene.world.Build(
        [&] { twoColliders.gameObject().AddComponent<engine::BoxCollider>().SetSize(Vector3(0.2f)); });
    HitLog& outside = MakeLoggedCrate(scene.world, "Outside", Vector3(5.4f, 1, 0));  // nearest face 5.15 m
    scene.Step();

    bomb.DoExplosion();

    EXPECT_EQ(near.Health, 90.0f) << "no fall-off with distance";
    EXPECT_EQ(far.Health, 90.0f);
    EXPECT_EQ(twoColliders.Health, 80.0f) << "once per collider";
    EXPECT_EQ(outside.Health, 100.0f);
    // Guards the index below, and also shows that a crate with one collider is hit exactly once.
    ASSERT_EQ(near.hits.size(), 1u);
    const HitLog::Hit& hit = near.hits[0];
    ASSERT_TRUE(hit.position && hit.normal);
    // The reported position is the collider's nearest point to the blast: the centre at x = 1 less
    // half of the 0.5 m width gives 0.75.
    ExpectNear(*hit.position, Vector3(0.75f, 1, 0));
    ExpectNear(*hit.normal, Vector3(0, 90, 0), 1e-3f);
    EXPECT_EQ(hit.sender, &bomb.gameObject());
    EXPECT_EQ(hit.receiver, &near.gameObject());
}

TEST(ExplosiveDamage, DefaultDamageOfZeroHurtsNobodyButStillPushes) {
    GrabScene scene;
    Explosive& bomb = MakeExplosive(scene.world, "Bomb", Vector3(0, 1, 0), 0.0f);
    // Reads the default from a fresh object, because MakeExplosive overwrites it.
    EXPECT_EQ(Explosive().ExplosionDamage, 0.0f);
    Damageable& crate = MakeCrate(scene.world, "Crate", Vector3(1, 1, 0));
    scene.Step();

    bomb.DoExplosion();
    // Two steps, because the push is not yet in the velocity after the first one.
    scene.Step(2);

    EXPECT_EQ(crate.Health, 100.0f);
    EXPECT_GT(BodyOf(crate).velocity().x, 1.0f);
}

// Offsets lie along one axis, so the distance to the blast can be read off directly.
struct PushCase {
    std::string name;
    Vector3 offset;  // of the crate from the explosive
    float upwardsModifier;
    friend void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }
};

class ExplosivePush : public ::testing::TestWithParam<PushCase> {};

// The blast pushes for one physics step, with the engine's explosion force: falling off towards
// the radius and lifted by the modifier.
TEST_P(ExplosivePush, ComesOnePhysicsStepAfterTheDamageForOneStep) {
    const PushCase& c = GetParam();
    GrabScene scene;
    Vector3 centre(0, 1, 0);
    Explosive& bomb = MakeExplosive(scene.world, "Bomb", centre, 0.0f);
    bomb.ExplosiveUpwardsModifier = c.upwardsModifier;
    Damageable& crate = MakeCrate(scene.world, "Crate", centre + c.offset);
    // A mass other than 1 shows that the push is a force, which is divided by the mass, and not a
    // direct change of velocity.
    BodyOf(crate).SetMass(2.0f);
    scene.Step();

    bomb.DoExplosion();
    scene.Step();
    ExpectNear(BodyOf(crate).velocity(), Vector3(0.0f), 1e-6f);  // the force was added after this step
    scene.Step();

    float distance = engine::Magnitude(c.offset);
    // The fall-off is linear and uses the distance from the true centre, full at the centre and
    // zero at the radius. The upwards modifier has no part in it.
    float strength = bomb.ExplosionForce * (1.0f - distance / bomb.ExplosionRadius);
    // The modifier lowers the point the push comes from, which tilts it upwards. In the lifted
    // case the crate is at (2, 1, 0) and the origin at (0, -2, 0), so the push points along (2, 3,
    // 0), about (0.55, 0.83, 0) as a unit vector.
    Vector3 direction = engine::Normalized(centre + c.offset - (centre - Vector3(0, c.upwardsModifier, 0)));
    // Force over mass times one frame gives the change in velocity; the 2 is the mass set above.
    Vector3 expected = direction * (strength / 2.0f * kFrame);
    ExpectNear(BodyOf(crate).velocity(), expected, 1e-3f);
    // If the force lasted a second step, the velocity would grow again; it has to stay as it was.
    scene.Step();
    SCOPED_TRACE("one step of force only");
    ExpectNear(BodyOf(crate).velocity(), expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(FallOffAndLift, ExplosivePush,
                         ::testing::Values(PushCase{"close without lift", Vector3(1, 0, 0), 0.0f},
                                           PushCase{"far without lift", Vector3(0, 0, -4), 0.0f},
                                           PushCase{"lifted", Vector3(2, 0, 0), 3.0f}),
                         testsupport::CaseName());

TEST(ExplosivePush, OnlyABodyOnTheCollidersOwnObjectIsPushedAndNothingOutsideTheRadius) {
    GrabScene scene;
    Explosive& bomb = MakeExplosive(scene.world, "Bomb", Vector3(0, 1, 0), 5.0f);
    Damageable& outside = MakeCrate(scene.world, "Outside", Vector3(0, 1, 5.4f));
    engine::Rigidbody* parentBody = nullptr;
    // The child's collider is within reach but its object has no Rigidbody, while the parent has
    // one. The blast looks only at the collider's own object, so the parent stays still.
    scene.world.Build([&] {
        engine::GameObject& parent = scene.world.CreateGameObject("Parent");
        parent.transform().SetPosition(Vector3(-1, 1, 0));
        parentBody = &parent.AddComponent<engine::Rigidbody>();
        parentBody->SetUseGravity(false);
        engine::GameObject& child = scene.world.CreateGameObject("Child", &parent.transform());
        child.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.3f));
    });
    scene.Step();

    bomb.DoExplosion();
    scene.Step(2);

    EXPECT_EQ(outside.Health, 100.0f);
    ExpectNear(BodyOf(outside).velocity(), Vector3(0.0f), 1e-6f);
    SCOPED_TRACE("the collider's own object has no body");
    ExpectNear(parentBody->velocity(), Vector3(0.0f), 1e-6f);
}

// Barrels 3 m apart, each blown up by its own death (DestroyDelay 0: it is gone at the end of
// that frame), with a crate between them.
struct BarrelRow {
    // Declared first because every member below is built in this scene, and the Refs in turn need
    // the barrels.
    GrabScene scene;
    Explosive& first = MakeBarrel(scene.world, "BarrelA", Vector3(0, 1, 0), 40.0f);
    Explosive& second = MakeBarrel(scene.world, "BarrelB", Vector3(3, 1, 0), 40.0f);
    // Enough health to survive both blasts, 200 - 40 - 40 = 120, and close enough to both barrels
    // to be hit by each.
    Damageable& crate = MakeCrate(scene.world, "Crate", Vector3(1.5f, 1, 0.8f),
                                  [](engine::GameObject&, Damageable& d) { d.Health = 200.0f; });
    // The barrels vanish during the test, so first and second may be used only while these still
    // read true.
    engine::Ref<engine::GameObject> firstRef{&first.gameObject()};
    engine::Ref<engine::GameObject> secondRef{&second.gameObject()};

    BarrelRow() { scene.Step(); }
    Damageable& health(Explosive& barrel) { return *barrel.GetComponent<Damageable>(); }
};

// Follows the chain frame by frame: the first barrel dies and hits the crate at once, the second
// waits for a tenth of a second, and each blast goes on in an object of its own after its barrel
// has gone.
TEST(ExplosiveChain, TheNextBarrelGoesOffATenthOfASecondLaterAndEachBlastOutlivesItsBarrel) {
    BarrelRow row;
    Damageable& second = row.health(row.second);

    row.health(row.first).DealDamage(100.0f);
    EXPECT_EQ(row.crate.Health, 160.0f) << "the crate is hit at once";
    EXPECT_EQ(second.Health, 10.0f) << "another explosive waits";
    row.scene.Step();
    EXPECT_FALSE(row.firstRef) << "the first barrel went at the end of its frame";
    EXPECT_EQ(CountObjectsNamed(row.scene.world, "BarrelA Explosion"), 1);

    // The delay is bracketed by whole frames of 1/72 s: after 7 in total it has not run out, and
    // the eighth passes 0.1 s.
    row.scene.Step(6);  // 7 frames: 0.097 s
    EXPECT_EQ(second.Health, 10.0f);
    row.scene.Step();  // 0.111 s
    EXPECT_FALSE(row.secondRef) << "it died and went at the end of that frame";
    EXPECT_EQ(row.crate.Health, 120.0f) << "the second blast hits the crate too";
    EXPECT_GT(engine::Magnitude(BodyOf(row.crate).velocity()), 1.0f)
        << "the first push came after its barrel went";

    // Twenty frames are about 0.28 s, longer than the delay the second blast would need to strike
    // back at the first barrel, so late damage would show up by now.
    row.scene.Step(20);
    EXPECT_EQ(CountObjectsNamed(row.scene.world, "BarrelA Explosion"), 0) << "blasts remove themselves";
    EXPECT_EQ(CountObjectsNamed(row.scene.world, "BarrelB Explosion"), 0);
    EXPECT_EQ(row.crate.Health, 120.0f) << "a destroyed barrel's delayed damage is skipped";
}

TEST(ExplosiveChain, ABlastWhoseExplosiveIsDestroyedAtOnceStillPushes) {
    GrabScene scene;
    Explosive& bomb = MakeExplosive(scene.world, "Bomb", Vector3(0, 1, 0), 0.0f);
    Damageable& crate = MakeCrate(scene.world, "Crate", Vector3(1, 1, 0));
    scene.Step();

    bomb.DoExplosion();
    // Removes the bomb before a single step has run, unlike the barrels, which last to the end of
    // their frame. The push must therefore not depend on the explosive still existing.
    scene.world.DestroyImmediate(&bomb.gameObject());
    scene.Step(2);

    EXPECT_GT(BodyOf(crate).velocity().x, 1.0f);
}

}  // namespace
}  // namespace Torvik
