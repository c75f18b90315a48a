/*
 * Gathers its counts in two ways. Start hooks listeners to the guns and targets present at that
 * moment, and their events raise the counters directly. What is read from state instead is polled
 * in FixedUpdate, which compares each arrow, blade and sword with what it saw the step before and
 * counts the changes. Nothing here sets a counter back, so a reader who wants to know about one
 * action must compare with an earlier value.
 */
#include "scenes/FiringRangeTally.h"

#include <algorithm>
#include "engine/Debug.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "scenes/FiringRangeScene.h"
#include "weapons/Arrow.h"
#include "weapons/CollisionSound.h"
#include "weapons/Damageable.h"
#include "weapons/Explosive.h"
#include "weapons/LaserSword.h"
#include "weapons/PunctureCollider.h"
#include "weapons/RaycastWeapon.h"

namespace game {

void FiringRangeTally::Start() {
    engine::World& world = gameObject().world();
    for (Torvik::RaycastWeapon* gun : world.FindObjectsOfType<Torvik::RaycastWeapon>()) {
        gun->onShootEvent.AddListener(*this, [](FiringRangeTally& t) { ++t.shots; });
        gun->onPlayedEmptyShotEvent.AddListener(*this, [](FiringRangeTally& t) { ++t.dryClicks; });
        gun->onRaycastHitEvent.AddListener(*this,
                                           [](FiringRangeTally& t, const engine::RaycastHit&) { ++t.hits; });
        gun->onEjectMagazineEvent.AddListener(*this, [](FiringRangeTally& t) { ++t.magazinesEjected; });
    }
    for (Torvik::Damageable* target : world.FindObjectsOfType<Torvik::Damageable>()) {
        // Copied into the listeners, so a death or return can be logged without going back to the
        // object.
        const std::string name = target->gameObject().name();
        target->onDamaged.AddListener(*this, [](FiringRangeTally& t, float amount) { t.damage += amount; });
        target->onDestroyed.AddListener(*this, [name](FiringRangeTally& t) { t.Died(name); });
        target->onRespawn.AddListener(*this, [name](FiringRangeTally& t) { t.CameBack(name); });
        // A second listener on the same event: the death of an explosive target raises both
        // `destroyed` and `explosions`.
        if (target->GetComponent<Torvik::Explosive>())
            target->onDestroyed.AddListener(*this, [](FiringRangeTally& t) { ++t.explosions; });
    }
    // What a blast can throw: the barrels and the crates that knock when struck.
    for (Torvik::Explosive* barrel : world.FindObjectsOfType<Torvik::Explosive>())
        if (auto* body = barrel->GetComponent<engine::Rigidbody>()) blastBodies.emplace_back(body);
    for (Torvik::CollisionSound* crate : world.FindObjectsOfType<Torvik::CollisionSound>())
        if (auto* body = crate->GetComponent<engine::Rigidbody>()) blastBodies.emplace_back(body);
    // Blades start as not stabbing, so one already stuck in something counts as a stab at the
    // first check.
    for (Torvik::PunctureCollider* blade : world.FindObjectsOfType<Torvik::PunctureCollider>())
        blades.emplace_back(blade, false);
}

void FiringRangeTally::FixedUpdate() {
    WatchArrows();
    WatchBlasts();
    WatchBlades();
}

namespace {
constexpr float kThrownUpwards = 1.0f;  // m/s upwards that only a blast gives a body here

std::string HowItStopped(Torvik::Arrow& arrow) {
    // The first match wins: an arrow with both a parent and a joint is "parented". "fell" is what
    // remains, including an arrow without a body.
    if (arrow.transform().parent()) return "parented";
    if (arrow.GetComponent<engine::FixedJoint>()) return "jointed";
    auto* body = arrow.GetComponent<engine::Rigidbody>();
    if (body && body->isKinematic()) return "static";
    return "fell";
}
}  // namespace

void FiringRangeTally::WatchArrows() {
    for (Torvik::Arrow* arrow : gameObject().world().FindObjectsOfType<Torvik::Arrow>()) {
        auto known = std::find_if(arrows.begin(), arrows.end(),
                                  [arrow](const WatchedArrow& w) { return w.arrow.get() == arrow; });
        if (known == arrows.end()) {
            arrows.push_back({arrow, false});
            // Adding to the vector can move its elements and invalidate iterators, so the new
            // record is looked up again.
            known = std::prev(arrows.end());
        }
        // Only changes count: Flying read as false, true, true, false over four steps gives one
        // arrow loosed and one stopped.
        if (arrow->Flying && !known->flying) ++arrowsLoosed;
        if (!arrow->Flying && known->flying) ++arrowsStuck[HowItStopped(*arrow)];
        known->flying = arrow->Flying;
    }
    // An arrow that disappears in flight has been counted as loosed but never as stopped, so the
    // two totals can differ.
    std::erase_if(arrows, [](const WatchedArrow& w) { return !w.arrow; });
}

void FiringRangeTally::WatchBlasts() {
    // The test counts as well as selects: a thrown body leaves the list at once, so its entry
    // can't count again in later steps. At 0.9 m/s upwards it stays, at 1.0 it counts and goes.
    std::erase_if(blastBodies, [this](const engine::Ref<engine::Rigidbody>& ref) {
        engine::Rigidbody* body = ref.get();
        if (!body) return true;
        if (body->velocity().y < kThrownUpwards) return false;
        ++bodiesPushed;
        return true;
    });
}

void FiringRangeTally::WatchBlades() {
    for (auto& [ref, stabbed] : blades) {
        Torvik::PunctureCollider* blade = ref.get();
        if (!blade || blade->HasPunctured == stabbed) continue;
        // The condition picks the counter itself, not a copy of its value, so the increment lands
        // in the right member.
        ++(blade->HasPunctured ? stabs : stabReleases);
        stabbed = blade->HasPunctured;
    }
    // All swords share one flag: a second sword that touches something while the first still does
    // adds nothing.
    bool touching = false;
    for (Torvik::LaserSword* sword : gameObject().world().FindObjectsOfType<Torvik::LaserSword>())
        touching = touching || sword->Colliding;
    if (touching && !swordTouching) ++swordTouches;
    swordTouching = touching;
}

void FiringRangeTally::Died(const std::string& target) {
    ++destroyed;
    // A set keeps each name once: a plate shot down twice adds 2 to `destroyed` but one name here,
    // and CameBack doesn't remove it.
    destroyedTargets.insert(target);
    engine::Debug::Log(std::string(kFiringRangeLogTag) + " " + target + " destroyed");
}

void FiringRangeTally::CameBack(const std::string& target) {
    ++respawned;
    engine::Debug::Log(std::string(kFiringRangeLogTag) + " " + target + " is back");
}

}  // namespace game
