/*
 * Polls the target list every frame and passes the result to VRGameManager, which ends the session
 * in its own Update.
 */
#include "session/VRDemoMissionController.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "session/VRGameManager.h"

namespace game {

void VRDemoMissionController::Update() {
    // An empty list does not count as a win, so a scene with no targets assigned never completes
    // by itself.
    if (victoryReported || targetEnemies.empty() || AnyTargetLeft()) return;
    // Set before the manager is looked up, so a missing manager logs one error instead of one per
    // frame.
    victoryReported = true;
    engine::Debug::Log("<color=yellow>[DEMO HACK]</color> All targets destroyed! Reporting victory.");
    if (VRGameManager* manager = VRGameManager::Instance.get().get())
        manager->SetMissionComplete(true);
    else
        engine::Debug::LogError("VRGameManager not found in the scene!");
}

bool VRDemoMissionController::AnyTargetLeft() const {
    return std::any_of(targetEnemies.begin(), targetEnemies.end(),
                       [](const engine::Ref<engine::GameObject>& target) { return static_cast<bool>(target); });
}

void VRDemoMissionController::OnCopied(engine::CopyMap& map) {
    map.Remap(targetEnemies);
}

}  // namespace game
