#pragma once
#include "engine/Ref.h"
#include "scenes/HandCombatWatch.h"
#include "scenes/SceneOperator.h"

namespace game {

class SimpleEnemy;
class VREnemyAI;

// Watches "SceneSpellsSandbox" while its device script plays it: the spells thrown, magic hits,
// punches and melee hits, the crystals taken, what the targets have left, and the drone's end.
class SpellsSandboxOperator : public SceneOperator {
public:
    double DefaultSeconds(const ArenaOptions& options) const override;
    void AfterFrame(engine::World& world) override;
    void Collect(engine::World& world, ArenaSummary& summary) override;
    void PrintText(const ArenaSummary& summary, std::ostream& out) const override;
    void AddJson(const ArenaSummary& summary, nlohmann::ordered_json& doc) const override;

    const HandCombatWatch& hands() const { return watch; }

private:
    struct TargetWatch {
        engine::Ref<VREnemyAI> enemy;
        float health = 0.0f;
    };

    void Find(engine::World& world);

    HandCombatWatch watch;
    bool found = false;
    TargetWatch spellTarget, punchTarget, meleeTarget;
    engine::Ref<SimpleEnemy> drone;
    float droneHealth = 0.0f;
    bool droneDown = false;
    int meleeHits = 0;
    int score = 0;
};

}  // namespace game
