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
// The spells the player throws (each its slot's attack name too), their fizzle and impact, and what
// punches and crystals leave.
inline constexpr const char* kFireballTemplate = "Fireball";
inline constexpr const char* kIceShardTemplate = "IceShard";
inline constexpr const char* kLightBlastTemplate = "LightBlast";
inline constexpr const char* kThunderTemplate = "Thunder";
inline constexpr const char* kSpellFizzleTemplate = "Spell Fizzle";
inline constexpr const char* kSpellImpactTemplate = "Spell Impact";
inline constexpr const char* kPunchImpactTemplate = "Punch Impact";
inline constexpr const char* kCrystalGlowTemplate = "Crystal Glow";

// Layers the arena names: its floor (what the avatars' feet stand on) and its enemies, which
// neither touch the floor nor each other in the physics world (the nav mesh keeps them apart).
inline constexpr int kGroundLayer = 8;
inline constexpr int kEnemyLayer = 9;
inline constexpr int kIgnoreRaycastLayer = 2;
// Thrown spells meet only enemies and the floor; the hands' punch volumes only enemies; crystals
// only the hands' touch volumes; an enemy's attack volume only the player's body parts, so a spell
// passing through one is no hit on its enemy (SetUpHandCombatLayers).
inline constexpr int kSpellLayer = 13;
inline constexpr int kHandStrikeLayer = 14;
inline constexpr int kCrystalLayer = 15;
inline constexpr int kEnemyAttackLayer = 16;

// Registers the arena's templates: two ordinary enemies, the boss, the portal, the spells and the
// effects, which remove themselves after a moment; and the game's grab ring ("RingHelper").
void RegisterArenaTemplates();

}  // namespace game
