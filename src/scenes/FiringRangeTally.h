#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Rigidbody;
}

namespace Torvik {
class Arrow;
class PunctureCollider;
}  // namespace Torvik

namespace game {

// Counts what happens on the firing range: every gun's shots, dry clicks, ray hits and magazine
// ejections, and every target's damage, deaths and returns. It listens to the guns and targets
// that are in the scene when it starts, and writes each death and return to the log. It also
// watches the arrows (loosed, and how each stopped), the explosive barrels (blasts, and the bodies
// around them thrown upwards), the stabbing blades (stabs and releases) and the laser swords.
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
    int arrowsLoosed = 0;
    // How loosed arrows came to rest: "static", "jointed", "parented" or "fell".
    std::map<std::string, int> arrowsStuck;
    int explosions = 0;
    int bodiesPushed = 0;
    int stabs = 0;
    int stabReleases = 0;
    int swordTouches = 0;

    void Start() override;
    void FixedUpdate() override;

private:
    void Died(const std::string& target);
    void CameBack(const std::string& target);
    void WatchArrows();
    void WatchBlasts();
    void WatchBlades();

    struct WatchedArrow {
        engine::Ref<Torvik::Arrow> arrow;
        bool flying = false;
    };
    std::vector<WatchedArrow> arrows;
    // The bodies near the barrels, until each is thrown.
    std::vector<engine::Ref<engine::Rigidbody>> blastBodies;
    std::vector<std::pair<engine::Ref<Torvik::PunctureCollider>, bool>> blades;
    bool swordTouching = false;
};

}  // namespace game
