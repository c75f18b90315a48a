#pragma once

namespace game {

enum class EnemyState {
    Spawning,
    Idle,
    Chasing,
    Attacking,
    Dead,
    Celebrating,
    Slaughter,
    Perplexity,
    Retreating,
};

// Inactive enemies neither move nor take damage.
constexpr bool IsInactive(EnemyState state) {
    return state == EnemyState::Spawning || state == EnemyState::Dead || state == EnemyState::Celebrating ||
           state == EnemyState::Slaughter || state == EnemyState::Perplexity;
}

// The states an enemy is sent to when the session ends; it never leaves them.
constexpr bool IsEndOfSession(EnemyState state) {
    return state == EnemyState::Celebrating || state == EnemyState::Slaughter ||
           state == EnemyState::Perplexity;
}

}  // namespace game
