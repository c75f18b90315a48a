#include "scenes/SpellsSandboxOperator.h"

#include <ostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "combat/SimpleEnemy.h"
#include "combat/VREnemyAI.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace game {
namespace {
// The sandbox's device script is over by then, and the orb has found the drone.
constexpr double kSandboxSeconds = 14.0;

VREnemyAI* EnemyNamed(engine::World& world, const char* name) {
    engine::GameObject* object = world.Find(name);
    return object ? object->GetComponent<VREnemyAI>() : nullptr;
}
}  // namespace

double SpellsSandboxOperator::DefaultSeconds(const ArenaOptions&) const {
    return kSandboxSeconds;
}

void SpellsSandboxOperator::Find(engine::World& world) {
    found = true;
    spellTarget.enemy = EnemyNamed(world, "Spell Target");
    punchTarget.enemy = EnemyNamed(world, "Punch Target");
    meleeTarget.enemy = EnemyNamed(world, "Melee Target");
    if (engine::GameObject* object = world.Find("Drone")) drone = object->GetComponent<SimpleEnemy>();
}

void SpellsSandboxOperator::AfterFrame(engine::World& world) {
    if (!found) Find(world);
    watch.AfterFrame(world);
    for (TargetWatch* target : {&spellTarget, &punchTarget, &meleeTarget})
        if (const VREnemyAI* enemy = target->enemy.get()) target->health = enemy->health;
    if (const SimpleEnemy* target = drone.get()) {
        droneHealth = target->health;
        droneDown = target->isDead();
    } else if (found) {
        droneDown = true;
    }
}

void SpellsSandboxOperator::Collect(engine::World& world, ArenaSummary&) {
    watch.Collect(world);
    meleeHits = world.log().Count("<color=orange>[WEAPON]</color> Hit ");
    score = engine::PlayerPrefs::GetInt("CurrentSessionScore");
}

void SpellsSandboxOperator::PrintText(const ArenaSummary&, std::ostream& out) const {
    out << fmt::format(
        "Spells sandbox:\n"
        "  spells thrown: {}\n"
        "  magic hits: {}\n"
        "  punches: {}\n"
        "  melee hits: {}\n"
        "  crystals taken: {}\n"
        "  health left: spell target {}, punch target {}, melee target {}\n"
        "  drone: {}\n"
        "  score: {}\n",
        watch.spellsThrown(), watch.magicHits(), watch.punches(), meleeHits, watch.crystalsTaken(),
        engine::FormatFloat(spellTarget.health), engine::FormatFloat(punchTarget.health),
        engine::FormatFloat(meleeTarget.health),
        droneDown ? std::string("down") : "health " + engine::FormatFloat(droneHealth), score);
}

void SpellsSandboxOperator::AddJson(const ArenaSummary&, nlohmann::ordered_json& doc) const {
    doc["spellsThrown"] = watch.spellsThrown();
    doc["magicHits"] = watch.magicHits();
    doc["punches"] = watch.punches();
    doc["meleeHits"] = meleeHits;
    doc["crystalsTaken"] = watch.crystalsTaken();
    doc["targetsHealth"] = {
        {"spell", spellTarget.health}, {"punch", punchTarget.health}, {"melee", meleeTarget.health}};
    doc["droneHealth"] = droneHealth;
    doc["droneDown"] = droneDown;
    doc["score"] = score;
}

}  // namespace game
