#pragma once
#include <set>
#include <string>

#include "engine/Component.h"

namespace game {

// Counts what happens on the firing range: every gun's shots, dry clicks, ray hits and magazine
// ejections, and every target's damage, deaths and returns. It listens to the guns and targets
// that are in the scene when it starts, and writes each death and return to the log.
class FiringRangeTally : public engine::Behaviour {
public:
    int shots = 0;
    int dryClicks = 0;
    int hits = 0;
    float damage = 0.0f;
    int destroyed = 0;
    int respawned = 0;
    int magazinesEjected = 0;
    // The targets that died at least once.
    std::set<std::string> destroyedTargets;

    void Start() override;

private:
    void Died(const std::string& target);
    void CameBack(const std::string& target);
};

}  // namespace game
