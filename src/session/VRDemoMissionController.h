#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// A demonstration scene's mission: once every target is destroyed, the game manager is told the
// mission is complete (it then ends the session as a victory). Reported at most once.
class VRDemoMissionController : public engine::Behaviour {
public:
    // An entry never set, or whose object was destroyed, counts as gone; a switched-off object does not.
    std::vector<engine::Ref<engine::GameObject>> targetEnemies;
    bool victoryReported = false;

    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    bool AnyTargetLeft() const;
};

}  // namespace game
