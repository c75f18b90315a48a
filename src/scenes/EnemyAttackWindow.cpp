#include "scenes/EnemyAttackWindow.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"

namespace game {

void EnemyAttackWindow::Awake() {
    animator = gameObject().GetComponent<engine::Animator>();
    // Attacks the animator was given before this component woke (a copy's history) are not ours.
    triggersSeen = animator ? animator->triggerHistory().size() : 0;
    SetVolumeEnabled(false);
}

void EnemyAttackWindow::LateUpdate() {
    if (!animator) return;
    const auto& history = animator->triggerHistory();
    bool attacked = false;
    for (; triggersSeen < history.size(); ++triggersSeen)
        attacked = attacked || IsAttackTrigger(history[triggersSeen]);
    if (!attacked) return;
    ++attacks;
    StopCoroutine(window);
    window = StartCoroutine(OpenWindow());
}

void EnemyAttackWindow::OnCopied(engine::CopyMap& map) {
    map.Remap(attackVolume);
}

bool EnemyAttackWindow::IsAttackTrigger(const std::string& name) const {
    return std::find(attackTriggers.begin(), attackTriggers.end(), name) != attackTriggers.end();
}

engine::Routine EnemyAttackWindow::OpenWindow() {
    // Closing first makes a volume that is already open raise a new enter for the next attack.
    SetVolumeEnabled(false);
    SetVolumeEnabled(true);
    co_await engine::WaitForSeconds(openSeconds);
    SetVolumeEnabled(false);
}

void EnemyAttackWindow::SetVolumeEnabled(bool enabled) {
    open = enabled && attackVolume;
    if (attackVolume) attackVolume->SetEnabled(enabled);
}

}  // namespace game
