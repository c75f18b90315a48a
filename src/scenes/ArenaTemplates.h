#pragma once

namespace game {

// Template names of the arena (engine::Resources).
inline constexpr const char* kStalkerTemplate = "Predator Stalker";
inline constexpr const char* kProwlerTemplate = "Predator Prowler";
inline constexpr const char* kBossTemplate = "Predator Alpha";
inline constexpr const char* kPortalTemplate = "Predator Portal";
inline constexpr const char* kKickImpactTemplate = "Kick Impact";
inline constexpr const char* kBodyHitTemplate = "Body Hit Flash";
inline constexpr const char* kBossArrivalTemplate = "Boss Arrival Flash";
inline constexpr const char* kComboFinisherTemplate = "Combo Finisher Burst";
inline constexpr const char* kTorchTemplate = "Arena Torch";

// Layers the arena names: its floor (what the avatars' feet stand on) and its enemies, which
// neither touch the floor nor each other in the physics world (the nav mesh keeps them apart).
inline constexpr int kGroundLayer = 8;
inline constexpr int kEnemyLayer = 9;
inline constexpr int kIgnoreRaycastLayer = 2;

// Registers the arena's templates: two ordinary enemies, the boss, the portal and the effects,
// which remove themselves after a moment; and the game's grab ring ("RingHelper").
void RegisterArenaTemplates();

}  // namespace game
