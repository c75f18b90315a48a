#include "scenes/FiringRangeTally.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "scenes/FiringRangeScene.h"
#include "weapons/Damageable.h"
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
        const std::string name = target->gameObject().name();
        target->onDamaged.AddListener(*this, [](FiringRangeTally& t, float amount) { t.damage += amount; });
        target->onDestroyed.AddListener(*this, [name](FiringRangeTally& t) { t.Died(name); });
        target->onRespawn.AddListener(*this, [name](FiringRangeTally& t) { t.CameBack(name); });
    }
}

void FiringRangeTally::Died(const std::string& target) {
    ++destroyed;
    destroyedTargets.insert(target);
    engine::Debug::Log(std::string(kFiringRangeLogTag) + " " + target + " destroyed");
}

void FiringRangeTally::CameBack(const std::string& target) {
    ++respawned;
    engine::Debug::Log(std::string(kFiringRangeLogTag) + " " + target + " is back");
}

}  // namespace game
